/*
 * Finds the UI font files once, then opens and caches one font for each pixel size and weight. Get
 * starts the font library on demand, has Locate ask fc-match for the regular and bold files, and
 * reuses what is already open. All of this lives in one State, whose destructor closes the fonts
 * before shutting the library down.
 */
#include "platform/ui/font_cache.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/core/log.h"

extern char** environ;

namespace lumen {

namespace {
struct State {
  std::map<std::pair<int, bool>, TTF_Font*> fonts;
  std::string regular, bold;
  bool located = false, warned = false;
  // Fonts live for the whole process; close them at exit so nothing is left open.
  ~State() {
    for (auto& [_, f] : fonts) TTF_CloseFont(f);
    if (TTF_WasInit()) TTF_Quit();
  }
};
State& S() {
  static State s;
  return s;
}
}  // namespace

std::string FontCache::Locate(const std::string& pattern) {
#ifdef __EMSCRIPTEN__
  // A page has no font configuration: the build preloads the two faces the UI asks for.
  const std::string file = pattern.find(":bold") != std::string::npos ? "/fonts/bold.ttf" : "/fonts/regular.ttf";
  std::error_code error;
  return std::filesystem::is_regular_file(file, error) ? file : std::string();
#endif
  int fds[2];
  if (pipe(fds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::string format = "%{file}";
  char* argv[] = {const_cast<char*>("fc-match"), const_cast<char*>("-f"), format.data(),
                  const_cast<char*>(pattern.c_str()), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, "fc-match", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its write end, or the read loop below would never see the end of the
  // output.
  close(fds[1]);
  std::string out;
  if (rc == 0) {
    char buf[512];
    // Drains the pipe before waiting: a child blocked on a full pipe would never exit.
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out.clear();
  }
  close(fds[0]);
  std::error_code ec;
  if (out.empty() || !std::filesystem::is_regular_file(out, ec)) return {};
  return out;
}

TTF_Font* FontCache::Get(int pixelSize, bool bold) {
  State& s = S();
  if (!TTF_WasInit() && TTF_Init() != 0) {
    if (!s.warned) Log::Error("the font library could not start: {}", TTF_GetError());
    s.warned = true;
    return nullptr;
  }
  if (!s.located) {
    // Set before the search, so a failed one is not repeated on each call.
    s.located = true;
    s.regular = Locate("DejaVu Sans");
    s.bold = Locate("DejaVu Sans:bold");
    if (s.regular.empty())
      Log::Error("no UI font: fontconfig finds no \"DejaVu Sans\" (install fonts-dejavu-core)");
  }
  // Clamped before the key is built, so sizes 2 and 4 share one cached font.
  pixelSize = std::clamp(pixelSize, 4, 512);
  auto key = std::make_pair(pixelSize, bold);
  if (auto it = s.fonts.find(key); it != s.fonts.end()) return it->second;
  const std::string& file = bold && !s.bold.empty() ? s.bold : s.regular;
  if (file.empty()) return nullptr;
  TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
  if (!f) {
    if (!s.warned) Log::Error("font {} cannot be opened: {}", file, TTF_GetError());
    s.warned = true;
    return nullptr;
  }
  // Without a bold file the regular face was opened, so the library is asked to embolden it.
  if (bold && s.bold.empty()) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  s.fonts[key] = f;
  return f;
}

// Pointers handed out by Get dangle after this. The located files are remembered, so the next Get
// only reopens the font.
void FontCache::Clear() {
  for (auto& [_, f] : S().fonts) TTF_CloseFont(f);
  S().fonts.clear();
}

}  // namespace lumen
