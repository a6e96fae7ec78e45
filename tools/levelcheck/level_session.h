#pragma once
// One level played headless from a fresh start, as a player meets it: the main scene boots, Play
// starts the level, and inputs go through the pointer path on simulated 1/60 s frames. The engine
// keeps process-wide state, so a process holds one session at a time.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "check_plan.h"

namespace lumen::levelcheck {

/// How one run ended.
struct RunResult {
  bool won = false;
  double time = -1;        // game seconds from Play to the win
  std::string note;        // why an input could not be made
  std::string transcript;  // random runs: the inputs as a driver script, to replay
};
nlohmann::json ToJson(const RunResult& r);
RunResult RunFromJson(const nlohmann::json& j);

/// The longest a run waits for the level to decide once its inputs are made.
inline constexpr double kSettleSeconds = 60;

class LevelSession {
 public:
  LevelSession(const std::filesystem::path& content, int level, uint64_t seed);
  ~LevelSession();
  LevelSession(const LevelSession&) = delete;
  LevelSession& operator=(const LevelSession&) = delete;

  /// Boots the main scene and starts the level; false, with `error`, when it cannot.
  bool Start(std::string& error);
  /// Plays a driver script; waits for the ending screen stop early when the level is decided.
  RunResult Play(const std::string& script);
  /// Waits for the first frame that takes input and looks at the level there; `pieces` are the
  /// level file's pieces that must all still be there.
  LevelProbe Probe(const std::vector<std::string>& pieces);
  /// A random player after `prefix`: a few taps (mostly on pins), or dense taps and drags through
  /// the play field off the HUD, for at most 60 s of game time. On a level with multi-touch
  /// switched on (`MultiTouchSetting`) the dense player also holds two fingers at once.
  RunResult PlayRandom(bool dense, const std::string& prefix, uint64_t seed);

  /// Plays `script` and stops there, without waiting for the level to decide (a solver branches at
  /// that moment); false, with `note`, when a command cannot be carried out.
  bool Advance(const std::string& script, std::string& note);
  /// Waits for the level to decide after the inputs made so far (what `Play` does at its end).
  RunResult Conclude();
  /// A fingerprint of what the player sees: the liquid on a coarse grid, and where every piece of
  /// the level is and whether it is active. Two moments with the same fingerprint play on alike.
  uint64_t StateHash();
  /// The fullest target's share of the drops it needs (0 to 1): how near a lost run came.
  double Progress();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace lumen::levelcheck
