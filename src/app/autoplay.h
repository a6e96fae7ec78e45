#pragma once
// A bot that plays the whole game headless the way a player would: every level by its committed
// solution, the stars spent on the task in hand, the festival's looks bought with its gems, until
// every area of the house is finished and every level has been won. One line of progress per
// step on `out`; several rounds in one process start each from a fresh player.
#include <atomic>
#include <filesystem>
#include <iosfwd>
#include <string>

namespace lumen {

class Engine;
class RenderSystem;

struct AutoplayOptions {
  int rounds = 1;
  std::string mainScene = "Main";
  std::filesystem::path content, data;
  /// The run ends before the next frame once this is true (a signal).
  const std::atomic<bool>* stop = nullptr;
};

/// Plays `options.rounds` rounds on `engine`, whose main scene is loaded. 0 when every round
/// finished the house and every level; 1 when the bot got stuck or a level was not won.
int RunAutoplay(Engine& engine, RenderSystem* render, const AutoplayOptions& options, std::ostream& out);

}  // namespace lumen
