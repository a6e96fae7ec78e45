#pragma once
// Which slots the generator fills and how its findings are listed and shipped.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "pipeline.h"

namespace lumen::levelgen {

/// "26-30,40" → 26 27 28 29 30 40.
std::optional<std::vector<int>> ParseLevels(const std::string& text, std::string& error);
/// "19:20.5" → {19, 20.5}.
std::optional<std::pair<double, double>> ParseBand(const std::string& text, std::string& error);
/// The chain after the hand-made levels: three pins in a fixed order up to level 50, then a fourth
/// (the neck's pin) on top; the ideas take turns so no two neighbours share one.
std::vector<Slot> DefaultPlan(const std::vector<int>& levels);
/// [{"level": 26, "idea": "cascade", "band": [19, 20.5], "guarded": false}, ...]
std::optional<std::vector<Slot>> ReadPlan(const std::string& text, std::string& error);

/// The ratings in a folder (Level_N.json each), by level.
std::vector<nlohmann::json> ReadRatings(const std::filesystem::path& dir);
/// A Markdown table of them.
std::string RatingTable(const std::vector<nlohmann::json>& ratings);
/// The order a chain of rated levels ships in: in steps (every level of three pins before those of
/// four), no two neighbours sharing an idea, and inside a step never easier than the level before
/// by more than the checker's curve rule allows. A level that cannot be placed so is left out.
/// Returns indices into `ratings`.
std::vector<size_t> ChainOrder(const std::vector<nlohmann::json>& ratings, std::vector<size_t>* leftOut = nullptr);
/// Renumbers the levels in `out` to `first`, `first` + 1, ... in `order` (their files, the paths in
/// them, their ratings); the levels left out move to `out`/rejected. The pictures are to be retaken.
bool Renumber(const std::filesystem::path& out, const std::vector<nlohmann::json>& ratings, const std::vector<size_t>& order, int first,
              std::string& error);

/// Copies the rated levels, their solutions and pictures into a source tree and raises its
/// maxLevel to the last level of the unbroken chain.
bool Ship(const std::filesystem::path& out, const std::filesystem::path& repo, const std::vector<nlohmann::json>& ratings,
          std::string& error);

}  // namespace lumen::levelgen
