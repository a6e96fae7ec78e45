#pragma once
// The level pieces the generator builds with, and the ideas (mechanics) it arranges them in. A
// candidate is a genome: an idea, a target, a side, and a few numbers in [0, 1] that the idea
// turns into positions, angles, sizes and amounts of prefab instances.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace lumen::levelgen {

enum class Idea {
  LavaSump,    // lava first, over a slanted pin into a pit, then that pin, then the water
  TwinTanks,   // two tanks the target needs both of, a spill pin to pull first, the second tank locked
  StoneComb,   // a stone breaks the honeycomb in the neck; the slanted pin under it is locked until then
  Cascade,     // two slanted pins over two drains, the lower one locked until the upper one is out
};
inline constexpr Idea kIdeas[] = {Idea::LavaSump, Idea::TwinTanks, Idea::StoneComb, Idea::Cascade};
const char* IdeaName(Idea i);
std::optional<Idea> IdeaFromName(const std::string& name);

enum class Target { Tree, Candy };

/// What the generator varies.
struct Genome {
  Idea idea = Idea::LavaSump;
  Target target = Target::Tree;
  bool mirrored = false;
  bool guarded = false;       // a pin across the neck's foot holds what falls until it is pulled
  std::vector<double> genes;  // kGenes numbers in [0, 1]
};
inline constexpr size_t kGenes = 8;

Genome RandomGenome(Idea idea, bool guarded, std::mt19937_64& rng);
/// A neighbour: a few genes moved, now and then the side or the target switched.
Genome Mutate(const Genome& g, std::mt19937_64& rng);
nlohmann::json ToJson(const Genome& g);
std::optional<Genome> GenomeFromJson(const nlohmann::json& j);

enum class Kind { Pin, Wall, Glass, Tank, LavaTank, Tree, Candy, Drain, Honeycomb, Stone, Lock };

/// One prefab instance (or plain object) of a level.
struct Piece {
  Kind kind = Kind::Wall;
  std::string name;
  double x = 0, y = 0, rotation = 0;
  double length = 1.22, thickness = 0.22;  // bars, pins, drains, honeycombs
  int amount = 0;                          // tanks: drops; trees and shells: drops to win
  double width = 0;                        // tanks: the width they pour over
  bool locked = false;                     // pins
  std::vector<std::string> unlocks;        // pins: the pins it unlocks when pulled out
  std::string lockOf;                      // locks: the pin they show
  int group = 0;                           // pieces of one group are built to touch
};

/// A level laid out from a genome.
struct Design {
  Genome genome;
  std::vector<Piece> pieces;
  /// The order the idea means the pins to be pulled in (names), for the solution's comment.
  std::vector<std::string> intended;
  std::string hint;  // what the player must see and do, one line
};

Design Expand(const Genome& g);

/// The placement rules: every piece inside the frame, pieces of different groups apart. Empty
/// when the design keeps them; otherwise why not.
std::string PlacementFault(const Design& d);

/// The level file (prefab instances with their overrides) of `d` as level `number`.
nlohmann::json LevelFile(const Design& d, int number);

}  // namespace lumen::levelgen
