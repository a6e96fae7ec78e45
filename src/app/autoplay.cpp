#include "autoplay.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <limits>
#include <malloc.h>
#include <map>
#include <ostream>
#include <set>
#include <sstream>

#include "festival/ui_event_decor_option_panel.h"
#include "festival/ui_event_task_item_base.h"
#include "meta/ui/ui_decor_option_panel.h"
#include "meta/ui/ui_task_item_base.h"
#include "meta/ui/ui_watch_video_task_item.h"
#include "persistence/area_type.h"
#include "persistence/game_data.h"
#include "persistence/task_type.h"
#include "platform/automation/script_driver.h"
#include "platform/automation/selector.h"
#include "platform/core/asset_worker.h"
#include "platform/core/engine.h"
#include "platform/core/engine_system.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/input/pointer_input.h"
#include "platform/prefs/prefs.h"
#include "platform/render/render_system.h"
#include "platform/services/ad_network.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "puzzles/coin_box.h"
#include "screens/view_box_game.h"
#include "screens/view_game_over.h"
#include "shell/game_manager.h"

namespace lumen {

namespace {

namespace fs = std::filesystem;
using WallClock = std::chrono::steady_clock;

constexpr int kLookEvery = 6;          // frames between two looks at the screen (ten a second)
constexpr double kStuckSeconds = 300;  // game time without progress before the bot gives up
constexpr int kRestartsPerLevel = 4;   // a solution that did not win is tried again this often
constexpr int kBoxTaps = 3;            // the box game's attempts
constexpr double kRowsArrive = 1.5;    // seconds the task book's rows take to stream in at most

// Resident memory once the allocator has handed its free pages back: what the game holds, not
// what the allocator keeps in reserve from the busiest moment of the round.
long ResidentKb() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

int Stars() { return Prefs::GetInt("stars", 0); }
int Gems() { return Prefs::GetInt("gems", 0); }

template <class T>
T* On(const std::string& path) {
  GameObject* go = Selector::Resolve(path);
  return go ? go->GetComponent<T>() : nullptr;
}

// The game's own object paths: screens of the main scene, the house's interface and festival.
const std::string kUi = "/MetaUI/UICanvas/";
const std::string kPopups = "/MetaUI/PopupCanvas/";
const std::string kFestival = "/Festival/FestivalCanvas/";
const std::string kComplete = "/ViewGameOver/UICanvas/ViewContent/";

// A full-screen ad pauses the game while it shows, in a level too, where a solution's waits
// would then run against a stopped level: the player closes it at once, every frame it shows.
class AdCloser final : public EngineSystem {
 public:
  void OnInput() override {
    if (auto* ads = Instance<AdNetwork>::TryGet(); ads && ads->ShowingAd()) ads->CloseShowingAd();
  }
};

class Bot {
 public:
  Bot(Engine& engine, RenderSystem* render, const AutoplayOptions& o, std::ostream& out)
      : engine_(engine), render_(render), options_(o), out_(out) {
    out_ << std::unitbuf;  // each line as it comes, for whoever watches a long run
    engine.AddSystem(std::make_unique<AdCloser>());
  }

  bool PlayRound(int round);

 private:
  struct Tally {
    int levels = 0, restarts = 0, subTasks = 0, festive = 0, scenes = 0;
  };

  bool Stopped() const { return options_.stop && options_.stop->load(); }
  void Frames(int n) {
    for (int i = 0; i < n && !Stopped(); ++i) engine_.Step(Engine::kHeadlessFrame);
  }
  std::ostream& Say() { return out_ << "autoplay: round " << round_ << ": "; }
  void Fail(const std::string& why) {
    Say() << "error: " << why << "\n";
    failed_ = true;
  }
  void Progress() { lastProgress_ = Time::timeAsDouble(); }

  /// Taps `go` as a finger would, when a press there reaches it now.
  bool Tap(GameObject* go) {
    Vector2 p;
    if (!go || ScriptDriver::Unreachable(go, p)) return false;
    PointerInput::QueuePointer({0, PointerAction::Move, p});
    PointerInput::QueuePointer({0, PointerAction::Down, p});
    Frames(1);
    PointerInput::QueuePointer({0, PointerAction::Up, p});
    Frames(1);
    return true;
  }
  bool Tap(const std::string& path) { return Tap(Selector::Resolve(path)); }
  static bool Shown(const std::string& path) {
    GameObject* go = Selector::Resolve(path);
    return go && go->activeInHierarchy();
  }

  bool Act();
  bool PlayNewLevel();
  bool OnCompleteScreen();
  bool OnBoxGame();
  bool InHouse();
  /// Seconds the list under `path` has been seen open (rows stream in after it opens).
  double OpenFor(const std::string& path);
  bool Festival();
  bool DecorOptions();
  bool TaskBook();
  bool RoundDone() const;
  void Reset();

  Engine& engine_;
  RenderSystem* render_;
  const AutoplayOptions& options_;
  std::ostream& out_;
  int round_ = 0;
  bool failed_ = false;
  double lastProgress_ = 0;
  Tally tally_;
  std::set<int> won_;
  std::map<int, int> restarts_;
  int playedScene_ = 0;       // handle of the level scene whose solution has run
  bool houseDone_ = false;    // the game said every area is finished
  int nextPrice_ = 0;         // stars of the cheapest sub-task in the task book (0: not known)
  int lookedWithStars_ = -1;  // stars when the task book last offered nothing affordable
  int lookedWithGems_ = -1;   // gems when the festival last offered nothing affordable
  bool optionChosen_ = false; // the open decoration panel has a look chosen
  std::map<std::string, double> openedAt_;  // game time each list was first seen open
  int leaving_ = 0;           // handle of the house scene Play was pressed in
  int boxTaps_ = 0;
  int lastStars_ = 0, lastGems_ = 0;
};

// What a player could press now, to say where the bot stood when it gave up.
std::string Pressable() {
  std::string out;
  for (const auto& scene : Scenes().loadedScenes())
    for (const auto& root : scene->roots())
      for (Button* b : root->GetComponentsInChildren<Button>()) {
        Vector2 p;
        if (!ScriptDriver::Unreachable(b->gameObject(), p)) out += " " + b->gameObject()->Path();
      }
  return out.empty() ? " nothing" : out;
}

bool Bot::RoundDone() const {
  GameManager* flow = On<GameManager>("/GameManager");
  if (!houseDone_ || !flow) return false;
  for (int n = 1; n <= flow->maxLevel; ++n)
    if (!won_.count(n)) return false;
  return true;
}

// Runs the level's committed solution from its first frame, as the solution was written.
bool Bot::PlayNewLevel() {
  Scene* s = Scenes().GetActiveScene();
  const int level = s ? GameManager::LevelNumberOf(s->name()) : 0;
  if (level <= 0 || s->handle() == playedScene_) return false;
  playedScene_ = s->handle();
  const std::string name = s->name();
  std::string error;
  const auto text = ScriptDriver::ReadScript(options_.content / "levels" / "solutions" / (name + ".script"), error);
  if (!text) {
    Fail(name + " has no solution to play: " + error);
    return true;
  }
  // What the house still streams must not land in the middle of the level's first moves: the
  // art and shapes the level asked for are in place before the solution starts, on every machine.
  Instance<AssetWorker>::Require().Drain();
  std::ostringstream log;
  ScriptDriver driver(engine_, options_.data, render_, log, log);
  driver.StopWhen(options_.stop);
  const int rc = driver.RunText(*text, name + ".script");
  auto* complete = On<ViewGameOver>("/ViewGameOver");
  // A solution's checks describe a fresh player (no cutters yet, say); this one has played on,
  // and the level counts as won when its complete screen is up.
  if ((rc == ScriptDriver::kOk || rc == ScriptDriver::kExpectFailed) && complete && complete->isVisible) {
    won_.insert(level);
    restarts_.erase(level);
    ++tally_.levels;
    Progress();
    Say() << name << " won (stars " << Stars() + GameData::kLevelStars << ", gems " << Gems() << ")\n";
    return true;
  }
  if (Stopped()) return true;
  std::string why = log.str();
  while (!why.empty() && why.back() == '\n') why.pop_back();
  if (restarts_[level]++ >= kRestartsPerLevel) {
    Fail(name + " is not won by its solution (" + why + ")");
    return true;
  }
  // Where the level stood, for whoever looks into it.
  const fs::path shot = options_.data / (name + "-not-won-" + std::to_string(restarts_[level]) + ".png");
  if (render_) render_->Screenshot(shot);
  Say() << name << " not won (" << why << "), restarting; picture: " << shot.string() << "\n";
  ++tally_.restarts;
  // Retry on the fail screen once it is up, else the heads-up restart button (which takes
  // presses 3 s after the level starts).
  for (int i = 0; i < 600 && !Tap("/ViewGameFail/UICanvas/ViewContent/Panel/RetryButton") && !Tap("@ViewGamePlay.restart"); ++i)
    Frames(1);
  return true;
}

bool Bot::OnBoxGame() {
  auto* box = On<ViewBoxGame>("/ViewBoxGame");
  if (!box || !box->isVisible) return false;
  if (boxTaps_ < kBoxTaps)
    for (CoinBox* c : box->gameObject()->GetComponentsInChildren<CoinBox>())
      if (Tap(c->gameObject())) {
        ++boxTaps_;
        return true;
      }
  return box->nextButton && Tap(box->nextButton->gameObject());
}

// A player goes home when the stars buy something there, else on to the next level.
bool Bot::OnCompleteScreen() {
  auto* complete = On<ViewGameOver>("/ViewGameOver");
  if (!complete || !complete->isVisible) return false;
  if (Tap(kComplete + "crossPromotion/Panel/CloseButton")) return true;  // other games: not today
  if (Tap(kComplete + "openBoxButton")) {
    boxTaps_ = 0;
    Say() << "box game opened\n";
    return true;
  }
  const int stars = Stars() + GameData::kLevelStars;
  const bool spend = !houseDone_ && (nextPrice_ == 0 || stars >= nextPrice_);
  return Tap(kComplete + (spend ? "homeButton" : "nextButton"));
}

bool Bot::DecorOptions() {
  if (!Shown(kUi + "DecorOptionPanel")) {
    optionChosen_ = false;
    return false;
  }
  if (!optionChosen_) {
    // The first look that needs no video.
    for (int i = 1; i <= 3; ++i) {
      const std::string path = kUi + "DecorOptionPanel/OptionsHolder/Options/Option" + std::to_string(i);
      auto* option = On<UIDecorOptionButton>(path);
      if (option && option->optionType == DecorOptionType::Free && Tap(path)) {
        optionChosen_ = true;
        return true;
      }
    }
    return false;
  }
  return Tap(kUi + "DecorOptionPanel/SaveHolder/SaveButton");
}

double Bot::OpenFor(const std::string& path) {
  if (!Shown(path)) {
    openedAt_.erase(path);
    return -1;
  }
  auto [it, added] = openedAt_.try_emplace(path, Time::timeAsDouble());
  return Time::timeAsDouble() - it->second;
}

bool Bot::TaskBook() {
  const double open = OpenFor(kUi + "TaskPanel");
  if (open < 0) return false;
  GameObject* list = Selector::Resolve(kUi + "TaskPanel/Card/List/Content");
  int cheapest = std::numeric_limits<int>::max();
  if (list)
    for (const auto& row : list->children()) {
      auto* item = row->GetComponent<UITaskItemBase>();
      if (!item || row->GetComponent<UIWatchVideoTaskItem>() || item->progress >= item->TaskLenght()) continue;
      // Copied: the tap may finish the task and take its row away.
      const SubTask next = item->task.subTasks[static_cast<size_t>(item->progress)];
      const std::string what = std::string(AreaTypeName(item->areaType)) + ": " + item->task.key + "/" + next.key;
      cheapest = std::min(cheapest, next.stars);
      if (next.stars > Stars() || !item->action || !Tap(item->action->gameObject())) continue;
      Say() << what << " for " << next.stars << " stars\n";
      ++tally_.subTasks;
      nextPrice_ = 0;
      return true;
    }
  if (cheapest != std::numeric_limits<int>::max()) nextPrice_ = cheapest;
  // The rows stream in; once they had their time and none is affordable, close the book until
  // more stars come.
  if (open < kRowsArrive) return false;
  if (!Tap(kUi + "TaskPanel/Card/Back")) return false;
  lookedWithStars_ = Stars();
  return true;
}

bool Bot::Festival() {
  if (auto* panel = On<UIEventDecorOptionPanel>(kFestival + "EventDecorOptionPanel");
      panel && panel->gameObject()->activeInHierarchy()) {
    const std::string what = panel->taskKey + "/" + panel->subTaskKey;
    const int price = panel->gems;
    if (Gems() >= price && panel->saveBtn && Tap(panel->saveBtn->gameObject())) {
      Say() << "festive look " << what << " for " << price << " gems\n";
      ++tally_.festive;
      return true;
    }
    return panel->cancelBtn && Tap(panel->cancelBtn->gameObject());
  }
  for (const char* path : {"EventTutorialPanel/eventBtn/button", "EventTutorialPanel/hudGems/Bubble/continue",
                           "EventLockPopup/Panel/ok", "EarnDiyasPopup/Panel/ok", "EarnDiyasPopup/Panel/continue",
                           "EventOfferPurchasePopup/Panel/close"})
    if (Tap(kFestival + path)) return true;
  if (const double open = OpenFor(kFestival + "EventTaskPopup"); open >= 0) {
    if (GameObject* items = Selector::Resolve(kFestival + "EventTaskPopup/Panel/Items"))
      for (const auto& row : items->children()) {
        auto* item = row->GetComponent<UIEventTaskItemBase>();
        if (!item || item->progress >= item->TaskLenght()) continue;
        const int price = item->task.subTasks[static_cast<size_t>(item->progress)].gems;
        if (price <= Gems() && item->action && Tap(item->action->gameObject())) return true;
      }
    if (open < kRowsArrive || !Tap(kFestival + "EventTaskPopup/Panel/close")) return false;
    lookedWithGems_ = Gems();
    return true;
  }
  // The festival's button on the house screen: a look whenever the gems have grown.
  if (Gems() == lookedWithGems_ || !Tap(kUi + "MainPanel/EventOption")) return false;
  lookedWithGems_ = Gems();
  return true;
}

bool Bot::InHouse() {
  Scene* s = Scenes().GetActiveScene();
  if (!s || s->name() != "Meta") return false;
  for (const std::string& path : {kUi + "StoryPanel/Next", kUi + "HelpPanel/TapToContinue"})
    if (Tap(path)) return true;
  if (DecorOptions() || Festival()) return true;
  if (Shown(kPopups + "CommonPopup")) {
    if (auto* title = On<Text>(kPopups + "CommonPopup/Card/Header/Title"); title && title->text == "Completed" &&
                                                                            !houseDone_) {
      houseDone_ = true;
      Progress();
      Say() << "every area is finished\n";
    }
    if (Tap(kPopups + "CommonPopup/Card/Ok")) return true;
  }
  if (Tap(kPopups + "NotEnoughStarsPopup/Card/PlayNow")) return true;
  // The first visit's guidance points at the next thing to press; a player follows it.
  if (Shown(kUi + "TutorialPanel/Play")) return Tap(kUi + "BottomPanel/PlayHolder/PlayBtn");
  if (TaskBook()) return true;
  // Stars to spend: the task book, once its button has come in; else on to a level. Play starts
  // the level a moment later, and the house is left alone meanwhile.
  const bool affordable = !houseDone_ && Stars() != lookedWithStars_ && (nextPrice_ == 0 || Stars() >= nextPrice_);
  if (affordable) return Tap(kUi + "BottomPanel/TaskBookHolder/TaskBookBtn");
  if (RoundDone() || leaving_ == s->handle()) return false;
  if (!Tap(kUi + "BottomPanel/PlayHolder/PlayBtn")) return false;
  leaving_ = s->handle();
  return true;
}

bool Bot::Act() {
  if (PlayNewLevel()) return true;
  if (OnBoxGame() || OnCompleteScreen()) return true;
  if (Tap("/PrivacyPolicyPopupCanvas/PrivacyPolicyPopup/AcceptButton") || Tap("@ViewMainMenu.playButton")) return true;
  return InHouse();
}

void Bot::Reset() {
  // A new player on the same install: no scenes, preferences or records of the last one.
  engine_.scenes().UnloadAll();
  Prefs::DeleteAll();
  Prefs::Save();
  std::error_code ec;
  fs::remove_all(options_.data / "saves", ec);
  if (!engine_.scenes().LoadMainScene(options_.mainScene)) Fail("the main scene cannot be built again");
}

bool Bot::PlayRound(int round) {
  round_ = round;
  failed_ = false;
  tally_ = {};
  won_.clear();
  restarts_.clear();
  houseDone_ = false;
  nextPrice_ = 0;
  lookedWithStars_ = lookedWithGems_ = -1;
  playedScene_ = 0;
  if (round > 1) Reset();
  const ListenerId loaded = Scenes().sceneLoaded.AddListener([this](Scene*, LoadSceneMode) {
    ++tally_.scenes;
    Progress();
  });
  const double start = Time::timeAsDouble();
  const auto wallStart = WallClock::now();
  Progress();
  lastStars_ = Stars();
  lastGems_ = Gems();
  while (!failed_ && !Stopped() && !RoundDone()) {
    if (Stars() != lastStars_ || Gems() != lastGems_) {
      lastStars_ = Stars();
      lastGems_ = Gems();
      Progress();
    }
    if (Time::timeAsDouble() - lastProgress_ > kStuckSeconds) {
      Scene* s = Scenes().GetActiveScene();
      Fail("stuck for " + std::to_string(static_cast<int>(kStuckSeconds)) + " s in " + (s ? s->name() : "no scene") +
           "; a press reaches" + Pressable());
      if (render_) render_->Screenshot(options_.data / "stuck.png");
      break;
    }
    if (Act()) continue;
    // Idle: a level that starts is played from its first frame.
    for (int i = 0; i < kLookEvery && !Stopped(); ++i) {
      Frames(1);
      Scene* s = Scenes().GetActiveScene();
      if (s && s->handle() != playedScene_ && GameManager::LevelNumberOf(s->name()) > 0) break;
    }
  }
  Scenes().sceneLoaded.RemoveListener(loaded);
  if (Stopped()) return false;
  const double wall = std::chrono::duration<double>(WallClock::now() - wallStart).count();
  Say() << (failed_ ? "failed" : "finished") << ": levels " << tally_.levels << " (restarts " << tally_.restarts
        << "), sub-tasks " << tally_.subTasks << ", festive looks " << tally_.festive << ", scenes loaded "
        << tally_.scenes << ", game time " << static_cast<int>(Time::timeAsDouble() - start) << " s, wall "
        << static_cast<int>(wall * 1000) << " ms, rss " << ResidentKb() << " kB\n";
  return !failed_;
}

}  // namespace

int RunAutoplay(Engine& engine, RenderSystem* render, const AutoplayOptions& options, std::ostream& out) {
  Bot bot(engine, render, options, out);
  for (int r = 1; r <= options.rounds; ++r)
    if (!bot.PlayRound(r)) return 1;
  return 0;
}

}  // namespace lumen
