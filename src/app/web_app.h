#pragma once
// The browser build's frame loop and the hooks its page and tests call.
#include <filesystem>

namespace lumen {
class AppWindow;
class Engine;
class RenderSystem;
}  // namespace lumen

namespace lumen::web {

/// Hands the frames to the browser (one per animation frame) and never returns: main's objects
/// stay alive for the page's lifetime. With `fixedStep` every frame is 1/60 s of game time, as
/// headless runs are, so a seed and the same inputs give the same game.
[[noreturn]] void RunInPage(Engine& engine, AppWindow& window, RenderSystem& render, const std::filesystem::path& data,
                            bool fixedStep);

}  // namespace lumen::web
