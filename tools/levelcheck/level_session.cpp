#include "level_session.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <map>
#include <random>

#include "platform/automation/presentation.h"
#include "platform/automation/script_driver.h"
#include "platform/automation/selector.h"
#include "platform/core/data_paths.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/destructible/destructible_sprite.h"
#include "platform/interaction/event_system.h"
#include "platform/liquid/liquid_source.h"
#include "platform/liquid/liquid_system.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/services/device_info.h"
#include "puzzles/drag_to_stamp.h"
#include "puzzles/key.h"
#include "puzzles/movable_key.h"
#include "puzzles/multi_touch_setting.h"
#include "puzzles/level_outlook.h"
#include "puzzles/player.h"
#include "puzzles/sea_shell.h"
#include "puzzles/tree.h"
#include "puzzles/water_target.h"
#include "screens/view_game_fail.h"
#include "screens/view_game_over.h"
#include "screens/view_game_play.h"
#include "shell/game_manager.h"

namespace lumen::levelcheck {

namespace fs = std::filesystem;

namespace {

// The headless screen of the solution tests: the shipped portrait shape, small to draw.
constexpr int kScreenWidth = 180, kScreenHeight = 320;
// How long a level may take to become playable.
constexpr double kReadySeconds = 20;
// Random play stops at this much game time after the level is ready.
constexpr double kRandomSeconds = 60;
// A level that lies this still after the last input is lost; judged every kJudgeFrames frames.
// Longer than the slowest piece that moves without liquid (a wall lowering, a pin sliding out).
constexpr double kQuietSeconds = 8;
constexpr int kJudgeFrames = 30;

template <class T>
std::vector<T*> InLevel(Scene* scene) {
  std::vector<T*> out;
  if (!scene) return out;
  for (GameObject* root : scene->GetRootGameObjects())
    if (root->activeInHierarchy())
      for (T* c : root->GetComponentsInChildren<T>()) out.push_back(c);
  return out;
}

}  // namespace

nlohmann::json ToJson(const RunResult& r) {
  return {{"won", r.won}, {"time", r.time}, {"note", r.note}, {"transcript", r.transcript}};
}

RunResult RunFromJson(const nlohmann::json& j) {
  RunResult r;
  r.won = j.value("won", false);
  r.time = j.value("time", -1.0);
  r.note = j.value("note", "");
  r.transcript = j.value("transcript", "");
  return r;
}

struct LevelSession::Impl {
  fs::path content, dir;
  int level;
  uint64_t seed;
  std::unique_ptr<PrefsStore> store;
  std::unique_ptr<PrefsScope> prefs;
  std::unique_ptr<DataPathsScope> paths;
  std::unique_ptr<Engine> engine;
  Presentation presentation;
  std::ostringstream out, err;
  std::unique_ptr<ScriptDriver> driver;
  double started = 0;
  double wonAt = -1;

  double Now() const { return Time::unscaledTimeAsDouble() - started; }
  bool Won() {
    const bool won = ViewGameOver::instance && ViewGameOver::instance->isVisible;
    if (won && wonAt < 0) wonAt = Now();
    return won;
  }
  bool Over() { return Won() || (ViewGameFail::instance && ViewGameFail::instance->isVisible); }
  Scene* Level() const {
    Scene* s = Scenes().GetActiveScene();
    return s && GameManager::LevelNumberOf(s->name()) == level ? s : nullptr;
  }
  bool Ready() {
    return Level() && ViewGamePlay::instance && ViewGamePlay::instance->IsShowing() && PinsLive() &&
           !(GameManager::instance && GameManager::instance->gameLoader && GameManager::instance->gameLoader->busy());
  }

  // Steps up to `frames` frames; stops early once the level is decided.
  void Step(int frames) {
    for (int i = 0; i < frames && !Over(); ++i) engine->Step(Engine::kHeadlessFrame);
  }

  // One driver command; false, with the reason in `note`, when it cannot be carried out.
  bool Command(const ScriptCommand& c, std::string& note) {
    const std::string& w = c.words[0];
    if (w == "wait") {
      Step(FramesOf(std::strtod(c.words[1].c_str(), nullptr)));
      return true;
    }
    if (w == "frames") {
      Step(static_cast<int>(std::strtol(c.words[1].c_str(), nullptr, 10)));
      return true;
    }
    // Waiting for the ending screen is the settling every run gets.
    if (w == "wait-until" && c.text.find("ViewGameOver") != std::string::npos) {
      Settle(std::max(kSettleSeconds, std::strtod(c.words.back().c_str(), nullptr)));
      return true;
    }
    if (w == "expect" || w == "print" || w == "screenshot") return true;  // checks of the solution test, not inputs
    err.str("");
    const int rc = driver->RunText(c.text + "\n", "line " + std::to_string(c.line));
    if (rc == ScriptDriver::kOk) return true;
    note = err.str();
    while (!note.empty() && note.back() == '\n') note.pop_back();
    return false;
  }

  // Runs `text` command by command until the level is decided.
  bool Commands(const std::string& text, std::string& note) {
    std::vector<ScriptCommand> commands;
    if (auto e = Script::Parse(text, commands)) {
      note = "malformed script: line " + std::to_string(e->line) + ": " + e->reason;
      return false;
    }
    for (const auto& c : commands) {
      if (Over()) return true;
      if (!Command(c, note)) return false;
    }
    return true;
  }

  // Once the inputs are made: waits for the level to decide, or for it to lie still (nothing moves
  // or pours) long enough that nothing will change without another input.
  void Settle(double seconds) {
    double quiet = 0;
    for (int i = 1; i <= FramesOf(seconds) && !Over(); ++i) {
      engine->Step(Engine::kHeadlessFrame);
      if (i % kJudgeFrames) continue;
      Scene* level = Level();
      if (!level) return;
      const LevelOutlook o = JudgeLevel(*level);
      quiet = !o.won && !o.moving && !o.pouring ? quiet + kJudgeFrames * Engine::kHeadlessFrame : 0;
      if (quiet >= kQuietSeconds) return;
    }
  }

  RunResult Finish(RunResult r) {
    Settle(kSettleSeconds);
    return Outcome(std::move(r));
  }

  RunResult Outcome(RunResult r) {
    r.won = Won();
    r.time = r.won ? wonAt : -1;
    if (!r.won && ViewGameFail::instance && ViewGameFail::instance->isVisible && r.note.empty())
      r.note = fmt::format("the fail screen opened ({:.1f} s in)", Now());
    return r;
  }

  // A point of the play field on screen: inside the camera's picture, not on the HUD or any other
  // control. Nothing when none is found in a few tries.
  std::optional<Vector2> FieldPoint(std::mt19937_64& rng) {
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    const Rect r = cam->pixelRect();
    std::uniform_real_distribution<float> ux(r.x + 1, r.xMax() - 1), uy(r.y + 1, r.yMax() - 1);
    for (int tries = 0; tries < 30; ++tries) {
      Vector2 p{ux(rng), uy(rng)};
      if (!EventSystem::Raycast(p).isWidget) return p;
    }
    return std::nullopt;
  }

  std::string World(Vector2 screen) {
    const Vector3 w = Camera::main()->ScreenToWorldPoint({screen.x, screen.y, 0});
    return Coord(w.x) + " " + Coord(w.y);
  }

  // The screen points of the pins still in place that a tap reaches now.
  std::vector<Vector2> PinPoints() {
    std::vector<Vector2> out;
    Vector2 p;
    for (Key* k : InLevel<Key>(Level())) {
      const Transform* to = k->target.get();
      const bool pulled = to && (k->transform()->position().xy() - to->position().xy()).magnitude() < 0.05f;
      if (!pulled && !ScriptDriver::Unreachable(k->gameObject(), p)) out.push_back(p);
    }
    for (MovableKey* k : InLevel<MovableKey>(Level())) {
      GameObject* bar = k->key ? k->key->gameObject() : k->gameObject();
      if (!ScriptDriver::Unreachable(bar, p)) out.push_back(p);
    }
    return out;
  }
};

LevelSession::LevelSession(const fs::path& content, int level, uint64_t seed) : impl_(std::make_unique<Impl>()) {
  impl_->content = content;
  impl_->level = level;
  impl_->seed = seed;
}

LevelSession::~LevelSession() {
  if (impl_->engine) impl_->engine->scenes().UnloadAll();
  impl_->driver.reset();
  impl_->engine.reset();
  impl_->paths.reset();
  impl_->prefs.reset();
  impl_->store.reset();
  DeviceInfo::Reset();
  std::error_code ec;
  if (!impl_->dir.empty()) fs::remove_all(impl_->dir, ec);
}

bool LevelSession::Start(std::string& error) {
  Impl& s = *impl_;
  Log::SetConsole(false);
  s.dir = fs::temp_directory_path() / fmt::format("lumen-levelcheck-{}-{}-{}", ::getpid(), s.level, s.seed);
  std::error_code ec;
  fs::remove_all(s.dir, ec);
  fs::create_directories(s.dir / "saves", ec);
  if (ec) {
    error = "cannot create " + s.dir.string() + ": " + ec.message();
    return false;
  }
  s.store = std::make_unique<PrefsStore>(PrefsStore::Open(s.dir / "prefs.json"));
  s.prefs = std::make_unique<PrefsScope>(*s.store);
  Random::InitState(s.seed);
  Screen::Reset();
  DeviceInfo::Reset();
  DeviceInfo::SetOpener([](const std::string&) { return true; });
  DataPaths folders;
  folders.content = s.content;
  folders.data = s.dir;
  s.paths = std::make_unique<DataPathsScope>(folders);
  s.engine = std::make_unique<Engine>();
  PresentationOptions o;
  o.width = kScreenWidth;
  o.height = kScreenHeight;
  s.presentation = InstallPresentation(*s.engine, o);
  s.engine->scenes().AddSceneFolder(s.content / "scenes");
  s.engine->scenes().AddSceneFolder(s.content / "levels");
  s.driver = std::make_unique<ScriptDriver>(*s.engine, s.dir, s.presentation.render, s.out, s.err);
  s.driver->KeepFingersDown(true);  // commands run one at a time: a hold spans several
  Prefs::SetString("PrivacyPolicy", "True");  // the consent screen is not part of a level
  if (!s.engine->scenes().LoadMainScene("Main") || (s.engine->Step(Engine::kHeadlessFrame), !GameManager::instance)) {
    error = "the main scene did not boot";
    return false;
  }
  GameManager::instance->PlayLevel(s.level);
  s.started = Time::unscaledTimeAsDouble();
  return true;
}

RunResult LevelSession::Play(const std::string& script) {
  RunResult r;
  if (!Advance(script, r.note)) return r;
  return impl_->Finish(r);
}

bool LevelSession::Advance(const std::string& script, std::string& note) {
  const bool ran = impl_->Commands(script, note);
  impl_->driver->LiftFingers();  // as the driver does at a script's end
  return ran;
}

RunResult LevelSession::Conclude() { return impl_->Finish({}); }

namespace {

void Mix(uint64_t& h, int64_t v) {
  h ^= static_cast<uint64_t>(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
}

int64_t Cell(double v, double size) { return static_cast<int64_t>(std::floor(v / size)); }

}  // namespace

uint64_t LevelSession::StateHash() {
  Scene* level = impl_->Level();
  uint64_t h = impl_->Over() ? 1 : 0;
  if (!level) return h;
  // A histogram, so the particles' order in the solver does not matter; counts are rounded so a
  // drop or two more in a cell is still the same pool.
  std::map<std::pair<int64_t, int64_t>, int> cells;
  for (LiquidSystem* sys : LiquidSystem::All())
    sys->ForEachParticle([&](const LiquidSystem::ParticleView& p) {
      ++cells[{Cell(p.position.x, 0.5), Cell(p.position.y, 0.5)}];
    });
  for (const auto& [at, n] : cells) {
    Mix(h, at.first);
    Mix(h, at.second);
    Mix(h, (n + 2) / 5);
  }
  for (GameObject* root : level->GetRootGameObjects())
    for (Transform* t : root->GetComponentsInChildren<Transform>(true)) {
      const Vector3 p = t->position();
      Mix(h, t->gameObject()->activeInHierarchy() ? 1 : 0);
      Mix(h, Cell(p.x, 0.1));
      Mix(h, Cell(p.y, 0.1));
    }
  return h;
}

double LevelSession::Progress() {
  double best = 0;
  for (Tree* t : InLevel<Tree>(impl_->Level()))
    if (t->totalDropletsToDetect > 0) best = std::max(best, static_cast<double>(t->dropLetNumber) / t->totalDropletsToDetect);
  for (SeaShell* s : InLevel<SeaShell>(impl_->Level()))
    if (s->totalDropletsToDetect > 0) best = std::max(best, static_cast<double>(s->dropLetNumber) / s->totalDropletsToDetect);
  return std::min(best, 1.0);
}

LevelProbe LevelSession::Probe(const std::vector<std::string>& pieces) {
  Impl& s = *impl_;
  LevelProbe p;
  for (int i = 0; !s.Ready() && i < FramesOf(kReadySeconds); ++i) s.engine->Step(Engine::kHeadlessFrame);
  if (!s.Ready()) {
    p.piecesLost.emplace_back("(the level never became playable)");
    return p;
  }
  p.firstActive = s.Now();
  for (const std::string& path : pieces) {
    GameObject* go = Selector::Resolve(path);
    if (!go) p.piecesLost.push_back(path + " (destroyed)");
    else if (!go->activeInHierarchy()) p.piecesLost.push_back(path + " (hidden)");
  }
  Scene* level = s.Level();
  for (Key* k : InLevel<Key>(level)) p.pins.push_back(k->gameObject()->Path());
  for (MovableKey* k : InLevel<MovableKey>(level))
    p.pins.push_back((k->key ? k->key->gameObject() : k->gameObject())->Path());
  std::sort(p.pins.begin(), p.pins.end());
  for (LiquidSource* src : InLevel<LiquidSource>(level)) {
    const Vector3 at = src->transform()->position();
    p.sources.push_back({at.x, at.y});
  }
  for (WaterTarget* t : InLevel<WaterTarget>(level)) {
    const Vector3 at = t->transform()->position();
    p.targets.push_back({at.x, at.y});
  }
  p.dig = !InLevel<DestructibleSprite>(level).empty() && !InLevel<DragToStamp>(level).empty();
  return p;
}

RunResult LevelSession::PlayRandom(bool dense, const std::string& prefix, uint64_t seed) {
  Impl& s = *impl_;
  RunResult r;
  r.transcript = prefix;
  if (!s.Commands(prefix, r.note)) return r;
  // Each level and kind draws its own inputs: the same seed on two levels is two different players.
  std::seed_seq mix{seed, static_cast<uint64_t>(s.level), uint64_t{dense ? 2u : 1u}};
  std::mt19937_64 rng(mix);
  std::uniform_real_distribution<double> unit(0, 1);
  const double end = s.Now() + kRandomSeconds;
  auto pause = [&](double seconds) {
    const int n = std::max(1, FramesOf(seconds));
    r.transcript += "frames " + std::to_string(n) + "\n";
    s.Step(n);
  };
  auto input = [&](const std::string& line) {
    ScriptCommand c;
    c.text = line;
    std::string why;
    if (!Script::Split(line, c.words, why)) return;
    r.transcript += line + "\n";
    if (!s.Command(c, why) && r.note.empty()) r.note = why;
  };
  // On a level made for two fingers the dense player now and then holds two at once; elsewhere
  // it draws exactly as before, so other levels' runs are unchanged.
  bool twoFingers = false;
  for (MultiTouchSetting* m : InLevel<MultiTouchSetting>(s.Level())) twoFingers = twoFingers || (dense && m->isMultitouchEnabled);
  const int fewTaps = 1 + static_cast<int>(unit(rng) * 4);
  pause(dense ? 0.1 + unit(rng) * 0.5 : unit(rng) * 3);
  for (int made = 0; !s.Over() && s.Now() < end && (dense || made < fewTaps); ++made) {
    if (!Camera::main()) break;
    if (!dense) {
      // A careless player taps what looks tappable, now and then the scenery.
      auto pins = s.PinPoints();
      std::optional<Vector2> at;
      if (!pins.empty() && unit(rng) < 0.75) at = pins[static_cast<size_t>(unit(rng) * pins.size()) % pins.size()];
      else at = s.FieldPoint(rng);
      if (at) input("tap-world " + s.World(*at));
      pause(0.3 + unit(rng) * 3.7);
      continue;
    }
    auto a = s.FieldPoint(rng);
    if (twoFingers && a && unit(rng) < 0.3) {
      if (auto b = s.FieldPoint(rng)) {
        input("touch-down 1 " + s.World(*a));
        input("touch-down 2 " + s.World(*b));
        pause(0.3 + unit(rng) * 1.2);
        input("touch-up 1");
        input("touch-up 2");
      }
    } else if (a && unit(rng) < 0.5) {
      input("tap-world " + s.World(*a));
    } else if (a) {
      const Rect px = Camera::main()->pixelRect();
      const double angle = unit(rng) * 2 * Mathf::PI, length = (0.1 + unit(rng) * 0.5) * px.height;
      Vector2 b{std::clamp(a->x + static_cast<float>(std::cos(angle) * length), px.x + 1, px.xMax() - 1),
                std::clamp(a->y + static_cast<float>(std::sin(angle) * length), px.y + 1, px.yMax() - 1)};
      const Vector2 mid = (*a + b) * 0.5f;
      if (!EventSystem::Raycast(b).isWidget && !EventSystem::Raycast(mid).isWidget)
        input("drag-world " + s.World(*a) + " " + s.World(b) + " " + fmt::format("{:.2f}", 0.2 + unit(rng) * 0.6));
    }
    pause(0.15 + unit(rng) * 0.45);
  }
  if (s.Now() < end) s.Settle(end - s.Now());
  return s.Outcome(r);
}

}  // namespace lumen::levelcheck
