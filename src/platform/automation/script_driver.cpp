/*
 * Plays a script by turning its commands into queued input, preference writes and simulated
 * frames, with results going to two streams. RunFile gets the text from ReadScript and hands it to
 * RunText, which parses the whole source before passing commands one at a time to Execute. The
 * engine is stepped only in Frames, which is also where a stop request is noticed. Helpers abandon
 * a command by throwing Failure or Stopped, and RunText turns these into exit codes. Held fingers
 * and the quit and failed-expectation flags are members, so they outlast a single command.
 */
#include "platform/automation/script_driver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ostream>
#include <sstream>

#include "platform/automation/selector.h"
#include "platform/automation/value_format.h"
#include "platform/core/atomic_file.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/interaction/event_system.h"
#include "platform/input/input.h"
#include "platform/input/pointer_input.h"
#include "platform/input/world_pointer_targets.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/services/ad_network.h"
#include "platform/services/analytics_service.h"
#include "platform/services/service_call.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace lumen {

namespace {
constexpr int kDriverPointer = 0;  // the driver presses as the mouse does

// Rounds up, so 0.51 s (30.6 frames) runs 31. The small subtraction keeps a whole count from
// gaining a frame when the division lands a hair above it, so 0.5 s stays at 30.
int FramesFor(double seconds) { return static_cast<int>(std::ceil(seconds / Engine::kHeadlessFrame - 1e-6)); }
// Text that does not start with a number reads as 0 without an error, so the words must have been
// checked during parsing.
double Number(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

bool IsUnder(const GameObject* o, const GameObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}
}  // namespace

ScriptDriver::ScriptDriver(Engine& engine, std::filesystem::path dataDir, RenderSystem* render, std::ostream& out,
                           std::ostream& err)
    : engine_(engine), dataDir_(std::move(dataDir)), render_(render), out_(out), err_(err) {}

std::optional<std::string> ScriptDriver::ReadScript(const std::filesystem::path& file, std::string& error) {
  // Opened without blocking so a pipe with no writer cannot hang the run; the type is checked on
  // the open descriptor, so what is read is what was checked.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = file.string() + ": cannot be read: " + std::strerror(errno);
    return std::nullopt;
  }
  // Closes the descriptor on each return below; the error strings are built first, so close cannot
  // disturb the errno they report.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st{};
  if (::fstat(fd, &st) != 0) {
    error = file.string() + ": cannot be read: " + std::strerror(errno);
    return std::nullopt;
  }
  if (S_ISDIR(st.st_mode)) {
    error = file.string() + ": is a folder, not a script file";
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) {
    error = file.string() + ": is not a regular file (a device, pipe or socket); a script is a text file";
    return std::nullopt;
  }
  const auto tooLarge = [&] {
    error = file.string() + ": is larger than " + std::to_string(kMaxScriptBytes) + " bytes; a script is a small text file";
    return std::nullopt;
  };
  if (static_cast<std::uintmax_t>(st.st_size) > kMaxScriptBytes) return tooLarge();
  std::string text;
  char buf[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      error = file.string() + ": cannot be read: " + std::strerror(errno);
      return std::nullopt;
    }
    text.append(buf, static_cast<size_t>(n));
    if (text.size() > kMaxScriptBytes) return tooLarge();  // it grew while being read
  }
  return text;
}

int ScriptDriver::RunFile(const std::filesystem::path& file) {
  std::string error;
  auto text = ReadScript(file, error);
  if (!text) {
    err_ << error << "\n";
    return kMalformed;
  }
  return RunText(*text, file.string());
}

int ScriptDriver::RunText(const std::string& source, const std::string& displayName) {
  std::vector<ScriptCommand> commands;
  if (auto e = Script::Parse(source, commands)) {
    err_ << displayName << ":" << e->line << ": " << e->reason << "\n";
    return kMalformed;
  }
  int rc = kOk;
  for (const auto& c : commands) {
    line_ = c.line;
    try {
      Execute(c);
    } catch (const Failure& f) {
      out_.flush();
      err_ << f.message << "\n";
      rc = kCannotRun;
      break;
    } catch (const Stopped&) {
      out_.flush();
      err_ << displayName << ":" << c.line << ": stopped by a signal\n";
      return kStopped;  // no frame runs after a stop, so fingers stay where they are
    }
    if (quit_) break;
  }
  out_.flush();
  // Reached after a failed command and after quit too, so fingers do not stay down because the
  // script ended early. Lifting steps a frame, which can itself meet a stop request.
  if (!keepFingers_) {
    try {
      LiftFingers();
    } catch (const Stopped&) {
      return kStopped;
    }
  }
  if (rc != kOk) return rc;
  return expectFailed_ ? kExpectFailed : kOk;
}

void ScriptDriver::LiftFingers() {
  if (fingers_.empty()) return;
  for (const Finger& f : fingers_) PointerInput::QueuePointer({f.id, PointerAction::Up, f.screen});
  // Cleared before the frame because Frames may throw Stopped; the Up events are queued by then,
  // and the same fingers are not lifted twice.
  fingers_.clear();
  Frames(1);
}

// Each branch first checks the finger against fingers_, so a finger goes down once, moves only
// while down, and lifts at the place last stored for it.
void ScriptDriver::Touch(const std::vector<std::string>& w) {
  const std::string& cmd = w[0];
  const int id = static_cast<int>(std::strtol(w[1].c_str(), nullptr, 10));
  auto held = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; });
  const std::string where = "line " + std::to_string(line_) + ": " + cmd + ": finger " + w[1];
  if (cmd == "touch-up") {
    if (held == fingers_.end()) throw Failure{where + " is not down (no touch-down before it)"};
    PointerInput::QueuePointer({id, PointerAction::Up, held->screen});
    fingers_.erase(held);
    return Frames(1);
  }
  if (cmd == "touch-down" && held != fingers_.end()) throw Failure{where + " is already down"};
  if (cmd == "touch-move" && held == fingers_.end()) throw Failure{where + " is not down (no touch-down before it)"};
  Camera* cam = Camera::main();
  if (!cam) throw Failure{"line " + std::to_string(line_) + ": " + cmd + ": no enabled camera"};
  const Vector2 to = cam->WorldToScreenPoint({static_cast<float>(Number(w[2])), static_cast<float>(Number(w[3])), 0}).xy();
  if (cmd == "touch-down") {
    fingers_.push_back({id, to});
    PointerInput::QueuePointer({id, PointerAction::Down, to});
    return Frames(1);
  }
  // A move glides over its SECONDS (one frame without), as a finger slides.
  const Vector2 from = held->screen;
  const int n = w.size() > 4 ? std::max(1, FramesFor(Number(w[4]))) : 1;
  // `from` must be copied before this, since `held` refers to the stored finger. A 0.1 s move from
  // x = 100 to x = 160 takes 6 frames and sends 110, 120 and so on up to 160.
  held->screen = to;
  for (int i = 1; i <= n; ++i) {
    PointerInput::QueuePointer({id, PointerAction::Move, from + (to - from) * (static_cast<float>(i) / n)});
    Frames(1);
  }
}

// Testing the flag before each step lets a stop request end even a long wait at the next frame, by
// throwing through whatever command is running. `stop_` is null when StopWhen was not called.
void ScriptDriver::Frames(int n) {
  for (int i = 0; i < n; ++i) {
    if (stop_ && stop_->load()) throw Stopped{};
    engine_.Step(Engine::kHeadlessFrame);
  }
}

void ScriptDriver::Press(Vector2 screen, bool down) {
  PointerInput::QueuePointer({kDriverPointer, down ? PointerAction::Down : PointerAction::Up, screen});
  Frames(1);
}

// The move is queued without a frame of its own, so it sits ahead of the press for the same step.
// The release gets the next one, making a tap two frames long.
void ScriptDriver::TapAt(Vector2 screen) {
  PointerInput::QueuePointer({kDriverPointer, PointerAction::Move, screen});
  Press(screen, true);
  Press(screen, false);
}

// Never returns null: a selector that finds nothing throws, which ends the run with kCannotRun.
// Condition calls Selector::Resolve directly because there a missing object is an answer, not a
// failure.
GameObject* ScriptDriver::Need(const std::string& sel, const std::string& command) {
  std::string why;
  GameObject* go = Selector::Resolve(sel, &why);
  if (!go) throw Failure{"line " + std::to_string(line_) + ": " + command + ": " + sel + " not found: " + why};
  return go;
}

// The first test that fails gives the reason. Objects with a RectTransform under a Canvas take the
// UI branch, others the world branch, and both meet at the screen bounds and raycast checks.
// `point` may already be set when a reason is returned, so use it only when there is none.
std::optional<std::string> ScriptDriver::Unreachable(GameObject* target, Vector2& point) {
  if (!target->activeInHierarchy()) return std::string("inactive");
  Canvas::ForceUpdateCanvases();
  if (auto* rt = dynamic_cast<RectTransform*>(target->transform()); rt && target->GetComponentInParent<Canvas>()) {
    // Each ancestor is checked, not just the nearest canvas, so a disabled outer canvas counts as
    // hiding an enabled nested one.
    for (GameObject* o = target; o; o = o->parent())
      if (auto* c = o->GetComponent<Canvas>(); c && !c->enabled()) return "hidden (canvas " + o->Path() + " is disabled)";
    if (!target->GetComponentInParent<Canvas>()->isActiveAndEnabled()) return std::string("hidden (its canvas is off)");
    auto group = CanvasGroup::EffectOn(target);
    if (group.alpha <= 0) return std::string("hidden (canvas group alpha is 0)");
    if (!group.blocksRaycasts) return std::string("hidden from presses (a canvas group does not block raycasts)");
    if (auto* s = target->GetComponent<Selectable>()) {
      if (!s->enabled()) return std::string("not interactable (the control is disabled)");
      if (!s->IsInteractable()) return std::string("not interactable");
    }
    Rect r = rt->worldRect();
    if (r.width <= 0 || r.height <= 0) return std::string("hidden (zero size)");
    point = r.center();
  } else {
    auto bounds = WorldPointerTargets::Bounds(target);
    if (!bounds) return std::string("nothing to press (no collider or sprite)");
    Camera* seen = nullptr;
    auto cams = Camera::allCameras();
    // Walks the list backwards and stops at the first match, so of two cameras that see the layer,
    // the later one supplies the point.
    for (auto it = cams.rbegin(); it != cams.rend() && !seen; ++it)
      if ((*it)->Sees(target->layer)) seen = *it;
    if (!seen) return std::string("hidden (no enabled camera draws its layer)");
    point = seen->WorldToScreenPoint(bounds->center()).xy();
    if (!seen->pixelRect().Contains(point)) return std::string("off screen");
  }
  if (point.x < 0 || point.y < 0 || point.x > Screen::width() || point.y > Screen::height())
    return std::string("off screen");
  PointerHit hit = EventSystem::Raycast(point);
  if (!hit.object) return std::string("nothing takes a press there");
  // A hit on a child counts as the target, so a button whose label takes the press is still
  // reachable. A hit on a panel lying over it does not count, and that panel's path is reported.
  if (!IsUnder(hit.object, target)) return "covered by " + hit.object->Path();
  return std::nullopt;
}

// Takes the full words of wait-until: the kind in w[1], its subject in w[2], and a value in w[3]
// for the kinds that compare one. A missing object reads as false, so a script can wait for
// something not yet created.
bool ScriptDriver::Condition(const std::vector<std::string>& w) {
  if (w[1] == "scene") {
    Scene* s = Scenes().GetActiveScene();
    return s && s->name() == w[2];
  }
  if (w[1] == "field") {
    // A field's printed value, as `print field` shows it.
    auto dot = w[2].rfind('.');
    // The last dot parts selector from field, so `@Type.field.name` asks for `name` on the object
    // that `@Type.field` refers to.
    GameObject* owner = Selector::Resolve(w[2].substr(0, dot));
    auto v = owner ? FieldValue(*owner, w[2].substr(dot + 1)) : std::nullopt;
    return v && *v == w[3];
  }
  GameObject* go = Selector::Resolve(w[2]);
  if (w[1] == "active") return go && go->activeInHierarchy();
  if (w[1] == "tappable") {
    // What `tap` would press now: shown, uncovered, interactable, on screen (a panel sliding in
    // or a loading screen still up reads false).
    Vector2 point;
    return go && !Unreachable(go, point);
  }
  if (!go) return false;
  Text* t = go->GetComponent<Text>();
  if (!t) t = go->GetComponentInChildren<Text>(true);
  return t && t->text == w[3];
}

// Shared by print and expect, so both see the same value. An absent preference, an absent save key
// and no active scene are ordinary results, while an object or field that cannot be found throws
// Failure.
std::string ScriptDriver::Evaluate(const std::vector<std::string>& f, std::string& label) {
  const std::string& k = f[0];
  if (k == "scene") {
    label = "scene";
    Scene* s = Scenes().GetActiveScene();
    return s ? s->name() : "";
  }
  if (k == "pref") {
    label = "pref " + f[1];
    return Prefs::HasKey(f[1]) ? FormatPref(f[1]) : "<absent>";
  }
  if (k == "text") {
    label = "text " + f[1];
    GameObject* go = Need(f[1], "print text");
    Text* t = go->GetComponent<Text>();
    if (!t) t = go->GetComponentInChildren<Text>(true);
    if (!t) throw Failure{"line " + std::to_string(line_) + ": print text: " + f[1] + " has no Text"};
    return t->text;
  }
  if (k == "active") {
    label = "active " + f[1];
    return Need(f[1], "print active")->activeInHierarchy() ? "true" : "false";
  }
  if (k == "field") {
    label = "field " + f[1];
    auto dot = f[1].rfind('.');
    GameObject* go = Need(f[1].substr(0, dot), "print field");
    auto v = FieldValue(*go, f[1].substr(dot + 1));
    if (!v) throw Failure{"line " + std::to_string(line_) + ": print field: " + go->Path() + " has no field " + f[1].substr(dot + 1)};
    return *v;
  }
  if (k == "tree") {
    label = "tree";
    if (f.size() == 2) return Tree(Need(f[1], "print tree"));
    return Tree(nullptr);
  }
  if (k == "save") {
    label = "save " + f[1] + " " + f[2];
    std::string why;
    auto v = SaveValue(dataDir_ / "saves", f[1], f[2], why);
    // An empty result alone is not an error: SaveValue fills `why` for a bad file name or a file
    // that is not a JSON record, and leaves it empty for a missing file or key.
    if (!why.empty()) throw Failure{"line " + std::to_string(line_) + ": print save: " + why};
    return v ? *v : "<absent>";
  }
  if (k == "analytics") {
    label = "analytics";
    std::string joined;
    if (auto* analytics = FindService<AnalyticsService>())
      for (const auto& l : analytics->LastEvents(static_cast<size_t>(Number(f[1])))) joined += (joined.empty() ? "" : "\n") + l;
    return joined;
  }
  // log N
  label = "log";
  std::string joined;
  for (const auto& l : Log::Recent(static_cast<size_t>(Number(f[1])))) joined += (joined.empty() ? "" : "\n") + l;
  return joined;
}

void ScriptDriver::Execute(const ScriptCommand& c) {
  const auto& w = c.words;
  const std::string& cmd = w[0];
  if (cmd == "wait") return Frames(FramesFor(Number(w[1])));
  if (cmd == "frames") return Frames(static_cast<int>(Number(w[1])));
  if (cmd == "wait-until") {
    int limit = FramesFor(Number(w.back()));
    // The condition is tested before any frame, so one that already holds costs no time. With a
    // limit of 0.5 s it runs at most 30 frames and tests once more after the last before giving
    // up.
    for (int i = 0; !Condition(w); ++i) {
      if (i >= limit) {
        std::string cond;
        for (size_t j = 1; j + 1 < w.size(); ++j) cond += (j > 1 ? " " : "") + w[j];
        throw Failure{"line " + std::to_string(line_) + ": wait-until: timed out after " + w.back() + " s waiting for " + cond};
      }
      Frames(1);
    }
    return;
  }
  if (cmd == "tap") {
    GameObject* go = Selector::Resolve(w[1]);
    if (!go) {
      std::string why;
      Selector::Resolve(w[1], &why);
      throw Failure{"tap: " + w[1] + " is not reachable: not found (" + why + ")"};
    }
    Vector2 p;
    if (auto why = Unreachable(go, p)) throw Failure{"tap: " + w[1] + " is not reachable: " + *why};
    return TapAt(p);
  }
  // Screen points count y from the bottom, hence the flip: on a screen 720 high, picture row 20
  // becomes y = 700.
  if (cmd == "tap-screen") {
    // Screenshot pixels: origin at the top-left, as a person reads them off a picture.
    return TapAt({static_cast<float>(Number(w[1])), static_cast<float>(Screen::height() - Number(w[2]))});
  }
  if (cmd == "tap-world" || cmd == "drag-world") {
    Camera* cam = Camera::main();
    if (!cam) throw Failure{"line " + std::to_string(line_) + ": " + cmd + ": no enabled camera"};
    auto screen = [&](size_t i) {
      return cam->WorldToScreenPoint({static_cast<float>(Number(w[i])), static_cast<float>(Number(w[i + 1])), 0}).xy();
    };
    if (cmd == "tap-world") return TapAt(screen(1));
    // Both ends are fixed before the press, so a camera that moves during the drag does not bend
    // its path. A 0.5 s drag takes 32 frames: one for the press, 30 moves and one for the release.
    Vector2 a = screen(1), b = screen(3);
    int n = std::max(1, FramesFor(Number(w[5])));
    PointerInput::QueuePointer({kDriverPointer, PointerAction::Move, a});
    Press(a, true);
    for (int i = 1; i <= n; ++i) {
      float t = static_cast<float>(i) / n;
      PointerInput::QueuePointer({kDriverPointer, PointerAction::Move, a + (b - a) * t});
      Frames(1);
    }
    return Press(b, false);
  }
  if (cmd.starts_with("touch-")) return Touch(w);
  if (cmd == "key") {
    KeyCode k = KeyCodeFromName(w[1].c_str());
    Input::QueueKey(k, true);
    Frames(1);
    Input::QueueKey(k, false);
    return Frames(1);
  }
  if (cmd == "pause" || cmd == "resume") {
    engine_.SetApplicationPaused(cmd == "pause");
    return;
  }
  if (cmd == "print") {
    std::string label;
    std::string value = Evaluate({w.begin() + 1, w.end()}, label);
    if (w[1] == "log" || w[1] == "tree" || w[1] == "analytics") {
      if (!value.empty()) out_ << value << "\n";
    } else {
      out_ << label << "=" << value << "\n";
    }
    // Out at once: a caller may be following the run line by line.
    out_.flush();
    return;
  }
  if (cmd == "expect") {
    // The first lone equals sign divides form from value, and the search needs one to be there. In
    // `expect text /Hud/Score = Level 3` the form is `text /Hud/Score` and the wanted value is
    // `Level 3`, its words joined by single spaces.
    size_t eq = 1;
    while (w[eq] != "=") ++eq;
    std::vector<std::string> form(w.begin() + 1, w.begin() + static_cast<long>(eq));
    std::string want;
    for (size_t i = eq + 1; i < w.size(); ++i) want += (i > eq + 1 ? " " : "") + w[i];
    std::string label;
    std::string got = Evaluate(form, label);
    // Multi-line forms pass when one of their lines holds the value.
    bool multiLine = form[0] == "log" || form[0] == "tree" || form[0] == "analytics";
    bool ok = multiLine ? got.find(want) != std::string::npos : got == want;
    if (!ok) {
      out_ << "expect failed: line " << c.line << ": " << label << ": expected " << want << ", got " << got << "\n";
      // Recorded without throwing, so the remaining commands still run and later expectations are
      // reported as well.
      expectFailed_ = true;
    }
    return;
  }
  if (cmd == "set") {
    if (w[2] == "int") Prefs::SetInt(w[3], static_cast<int>(std::strtol(w[4].c_str(), nullptr, 10)));
    else if (w[2] == "float") Prefs::SetFloat(w[3], static_cast<float>(Number(w[4])));
    else Prefs::SetString(w[3], w[4]);
    if (!Prefs::Save()) throw Failure{"line " + std::to_string(line_) + ": set pref: the preference store could not be written"};
    return;
  }
  if (cmd == "screenshot") {
    if (!render_) throw Failure{"line " + std::to_string(line_) + ": screenshot: nothing draws in this run"};
    std::string error;
    if (!render_->Screenshot(w[1], &error)) throw Failure{"line " + std::to_string(line_) + ": screenshot: " + error};
    return;
  }
  if (cmd == "ad") {
    auto* ads = FindService<AdNetwork>();
    if (!ads || !ads->CloseShowingAd())
      throw Failure{"line " + std::to_string(line_) + ": ad close: no full-screen ad is showing"};
    return;
  }
  // Only raises the flag; RunText leaves its loop once this command returns.
  if (cmd == "quit") quit_ = true;
}

}  // namespace lumen
