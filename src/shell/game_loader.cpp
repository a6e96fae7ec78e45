#include "shell/game_loader.h"

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/prefs/prefs.h"
#include "screens/view_game_play.h"
#include "screens/view_loading.h"
#include "screens/view_main_menu.h"
#include "services/ad_manager.h"
#include "services/game_flow.h"

namespace lumen {

namespace {

using Parts = GameLoader::Parts;

void ShowLoading(const Parts& p, const LoadingPace& pace = ViewLoading::kFullPace) {
  if (ViewLoading* loading = p.loading.get()) loading->Show(pace);
}

void HideLoading(const Parts& p) {
  if (ViewLoading* loading = p.loading.get()) loading->Hide();
}

void FollowLoad(const Parts& p, const SceneOperation& op) {
  if (ViewLoading* loading = p.loading.get()) loading->StartCoroutine(loading->LoadingCoroutine(op));
}

// Holds the loader busy until released or until the routine ends (also when it stops with an
// error, so a failed transition does not lock the game out of the next one).
class BusyScope {
 public:
  explicit BusyScope(std::shared_ptr<bool> flag) : flag_(std::move(flag)) { *flag_ = true; }
  ~BusyScope() { Release(); }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
  void Release() {
    if (flag_) *flag_ = false;
    flag_.reset();
  }

 private:
  std::shared_ptr<bool> flag_;
};

bool Refused(const std::shared_ptr<bool>& busy, const char* what, const std::string& scene) {
  if (!*busy) return false;
  Log::Info("GameLoader: {}(\"{}\") ignored, a scene transition is already running", what, scene);
  return true;
}

void Activate(const std::string& name) {
  if (!Scenes().SetActiveScene(Scenes().GetSceneByName(name))) Log::Error("GameLoader: cannot make \"{}\" active", name);
}

}  // namespace

Routine GameLoader::LoadMetaScene(std::string loadScene) {
  if (Refused(busy_, "LoadMetaScene", loadScene)) co_return;
  const Parts p = parts_;
  BusyScope busy(busy_);
  Prefs::SetFloat(bottomButtonsAnimDelay, 4);
  ShowLoading(p);
  co_await WaitForSeconds(1);

  if (ViewMainMenu* menu = p.mainMenu.get()) menu->Hide();
  SceneOperation load = Scenes().LoadSceneAsync(loadScene, LoadSceneMode::Additive);
  FollowLoad(p, load);
  while (!load->isDone()) co_await NextFrame{};

  co_await WaitForSeconds(3);
  HideLoading(p);
  Activate(loadScene);
}

Routine GameLoader::GoToLobby(std::string unloadScene) {
  if (Refused(busy_, "GoToLobby", unloadScene)) co_return;
  const Parts p = parts_;
  BusyScope busy(busy_);
  const std::string loadScene = "Meta";
  Prefs::SetFloat(bottomButtonsAnimDelay, 2);
  ShowLoading(p);
  co_await WaitForSeconds(1);

  if (ViewGamePlay* play = p.gamePlay.get()) play->Hide();
  SceneOperation load = Scenes().LoadSceneAsync(loadScene, LoadSceneMode::Additive);
  FollowLoad(p, load);
  while (!load->isDone()) co_await NextFrame{};

  Activate(loadScene);
  SceneOperation unload = Scenes().UnloadSceneAsync(unloadScene);
  while (!unload->isDone()) co_await NextFrame{};
  busy.Release();  // the meta scene is in place; what is left is the loading screen's exit

  co_await WaitForSeconds(1);
  HideLoading(p);
}

Routine GameLoader::LoadScene(std::string loadScene) {
  if (Refused(busy_, "LoadScene", loadScene)) co_return;
  const Parts p = parts_;
  BusyScope busy(busy_);
  Scene* active = Scenes().GetActiveScene();
  // Started from the main menu (a level opened directly), there is no scene to leave.
  const bool fromMain = !active || active == Scenes().mainScene();
  const std::string unloadScene = fromMain ? std::string() : active->name();
  // A restart swaps the level the player is looking at: the cover only has to be drawn once
  // before the old scene goes. A new level gets the title's fade-in first.
  const bool restart = unloadScene == loadScene;
  const LoadingPace& pace = restart ? ViewLoading::kRestartPace : ViewLoading::kLevelPace;
  ShowLoading(p, pace);
  if (restart)
    co_await NextFrame{};
  else
    co_await WaitForSeconds(pace.titleDelay + pace.titleFade);

  if (ViewGamePlay* play = p.gamePlay.get()) play->Show();
  if (!fromMain) {
    SceneOperation unload = Scenes().UnloadSceneAsync(unloadScene);
    while (!unload->isDone()) co_await NextFrame{};
  }

  SceneOperation load = Scenes().LoadSceneAsync(loadScene, LoadSceneMode::Additive);
  FollowLoad(p, load);
  while (!load->isDone()) co_await NextFrame{};

  Activate(loadScene);
  busy.Release();  // the level is in place; the restart interstitial below is no scene change
  co_await WaitForSeconds(2);
  // Only a restart's own load counts it: a level is playable within these 2 s, so a restart
  // tapped then would be counted again by the load that brought the level.
  GameFlow* flow = p.flow.get();
  if (AdManager* ads = p.ads.get(); restart && ads && flow && flow->Restarted) ads->ShowInterstitialRestart();
}

}  // namespace lumen
