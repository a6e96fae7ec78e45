#pragma once
// Plays a driver script against the running engine on simulated time (1/60 s frames) and prints
// one line per print. Exit codes: 0 success, 2 malformed script (or no script file that can be
// read), 3 an expectation failed, 4 a command could not be carried out, 5 stopped from outside (a
// signal) before the end; the program reports that last one as 128 + the signal, as shells do.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/automation/script.h"
#include "platform/core/math.h"

namespace lumen {

class Engine;
class GameObject;
class RenderSystem;

class ScriptDriver {
 public:
  static constexpr int kOk = 0, kMalformed = 2, kExpectFailed = 3, kCannotRun = 4, kStopped = 5;

  /// `dataDir` holds the saves that `print save` reads; `render` takes screenshots (may be null).
  ScriptDriver(Engine& engine, std::filesystem::path dataDir, RenderSystem* render, std::ostream& out,
               std::ostream& err);

  /// The run ends before the next frame once `*flag` is true (set from a signal handler).
  void StopWhen(const std::atomic<bool>* flag) { stop_ = flag; }

  /// Scripts are small text files; anything larger is refused rather than read.
  static constexpr std::uintmax_t kMaxScriptBytes = 1u << 20;
  /// The text of a script file: a readable regular file of at most kMaxScriptBytes. Folders,
  /// devices, pipes and sockets are refused without reading. Otherwise nothing, and `error`
  /// says why ("FILE: ...").
  static std::optional<std::string> ReadScript(const std::filesystem::path& file, std::string& error);

  int RunFile(const std::filesystem::path& file);
  int RunText(const std::string& source, const std::string& displayName);

  /// Fingers still down when a run ends are lifted (one frame) unless `keep`: a caller that feeds
  /// a script line by line keeps them between runs and lifts them itself.
  void KeepFingersDown(bool keep) { keepFingers_ = keep; }
  /// Lifts every finger a script holds, in the order they went down; one frame when any is down.
  void LiftFingers();

  /// Why `target` cannot be tapped now, or nothing when it can; `point` gets the screen point.
  static std::optional<std::string> Unreachable(GameObject* target, Vector2& point);

 private:
  struct Failure {
    std::string message;
  };
  struct Stopped {};
  void Execute(const ScriptCommand& c);
  /// The value a print form shows after "=" (multi-line forms: lines joined by \n).
  std::string Evaluate(const std::vector<std::string>& form, std::string& label);
  GameObject* Need(const std::string& sel, const std::string& command);
  void Frames(int n);
  void Press(Vector2 screen, bool down);
  void TapAt(Vector2 screen);
  bool Condition(const std::vector<std::string>& w);
  void Touch(const std::vector<std::string>& w);

  Engine& engine_;
  std::filesystem::path dataDir_;
  RenderSystem* render_;
  std::ostream& out_;
  std::ostream& err_;
  const std::atomic<bool>* stop_ = nullptr;
  bool expectFailed_ = false, quit_ = false, keepFingers_ = false;
  struct Finger {
    int id;
    Vector2 screen;
  };
  std::vector<Finger> fingers_;  // held by touch-down, in the order they went down
  int line_ = 0;
};

}  // namespace lumen
