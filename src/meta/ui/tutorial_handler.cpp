/*
 * Runs the first-visit story and the later help screen, choosing between them from the saved
 * statuses when the component starts. The story locks the camera at the first way point and shows
 * the story panel; StartCameraMovement then fades the exterior and chains tweens through the other
 * two way points. Only the end of that chain, or the fallback for a missing stop, sets the
 * tutorial status to 1 and schedules PlayLevel. The camera found in StartTutorial is kept and used
 * again by the tour.
 */
#include "meta/ui/tutorial_handler.h"

#include "services/scene_bindings.h"

#include "meta/tasks/task_assigner.h"
#include "meta/ui/ui_manager.h"
#include "meta/ui/ui_story_panel.h"
#include "meta/ui/ui_help_panel.h"
#include "meta/ui/ui_bottom_panel.h"
#include "meta/ui/ui_hud_panel.h"
#include "meta/ui/ui_main_panel.h"
#include "meta/ui/ui_tutorial_panel.h"
#include "meta/world/camera_controller.h"
#include "persistence/game_data.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/transform.h"
#include "platform/interaction/touch_camera.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/letter_by_letter_label.h"
#include "platform/ui/rect_transform.h"
#include "services/analytics_manager.h"

namespace lumen {

LUMEN_COMPONENT(TutorialHandler) {
  t.Base<Behaviour>();
  t.Field("mansionExterior", &TutorialHandler::mansionExterior);
  t.Field("wayPoints", &TutorialHandler::wayPoints);
  t.Field("storyPanel", &TutorialHandler::storyPanel);
  // Invoke refers to this method by the same string, so the two must be changed together.
  t.Method("PlayLevel", &TutorialHandler::PlayLevel);
  t.Method("StartCameraMovement", &TutorialHandler::StartCameraMovement);
  t.Inject(&TutorialHandler::Init);
}

void LogMetaEvent(const Component& from, const std::string& name) {
  if (AnalyticsManager* analytics = Collaborator<AnalyticsManager>(&from)) analytics->LogEvent(name);
}

namespace {
UIManager* Ui() { return UIManager::instance.get(); }
void HidePanels() {
  UIManager* ui = Ui();
  if (!ui) return;
  if (ui->mainPanel) ui->mainPanel->Hide();
  if (ui->hUDPanel) ui->hUDPanel->Hide();
  if (ui->bottomPanel) ui->bottomPanel->Hide();
}
}  // namespace

// --- handler ---

void TutorialHandler::Init(GameData* data) { gameData = data; }

void TutorialHandler::Start() {
  GameData* data = gameData.get();
  if (!data) return;
  // StartTutorial leaves the status at 0, so the help check below does not also pass during the
  // same first visit. The status is read again there rather than kept in a local.
  if (data->TutorialStatus() == 0) StartTutorial();
  if (data->TutorialStatus() == 1 && data->HelpStatus() == 0 && Prefs::GetInt("CurrentLevelPreference", 1) == 2)
    ShowHelp();
}

void TutorialHandler::StartTutorial() {
  LogMetaEvent(*this, "first_story_start");
  if (mansionExterior) mansionExterior->gameObject()->SetActive(true);
  if (!camera) camera = CameraController::instance ? CameraController::instance->gameObject()->GetComponent<Camera>() : Camera::main();
  if (Camera* cam = camera.get()) {
    // Dragging, pinching and the wheel are switched off so that the player cannot move the view
    // away from the story.
    if (TouchCamera* touch = cam->gameObject()->GetComponent<TouchCamera>()) {
      touch->dragEnabled = false;
      touch->pinchEnabled = false;
      touch->wheelEnabled = false;
    }
    if (CameraController::instance) CameraController::instance->SetCameraControl(false);
    if (!wayPoints.empty() && wayPoints[0]) {
      Vector3 p = wayPoints[0]->transform()->position();
      // Way points only place the camera in x and y; keeping its own z preserves its distance from
      // the scene.
      p.z = cam->transform()->position().z;
      cam->transform()->SetPosition(p);
      cam->orthographicSize = wayPoints[0]->Size;
    }
  }
  if (storyPanel) storyPanel->Show();
  HidePanels();
}

void TutorialHandler::ShowHelp() {
  LogMetaEvent(*this, "meta_help_start");
  HidePanels();
  if (Ui() && Ui()->helpPanel) Ui()->helpPanel->Show();
}

void TutorialHandler::StartCameraMovement() {
  if (SpriteRenderer* ext = mansionExterior.get())
    Tweens::To<float>(ext, [ext] { return ext->color.a; }, [ext](float a) { ext->color.a = a; }, 0.f, 1.f)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .SetDelay(2.5f);
  // The camera is the one stored by StartTutorial; if the tour is started without it, the fallback
  // below is taken.
  Camera* cam = camera.get();
  // The tour needs its three stops; without them the story goes straight to the level.
  if (!cam || wayPoints.size() < 3 || !wayPoints[1] || !wayPoints[2]) {
    Log::Error("the camera tour needs a camera and three way points");
    // The status is set here too, otherwise the next Start would begin the story again.
    if (gameData) gameData->SetTutorialStatus(1);
    Invoke("PlayLevel", 1.0f);
    return;
  }
  Transform* ct = cam->transform();
  auto at = [ct](CameraWayPoint* w) {
    Vector3 p = w->transform()->position();
    p.z = ct->position().z;
    return p;
  };
  // Both stops are worked out before the first move, since the callback runs long after this
  // function has returned and its locals are gone.
  const Vector3 stop1 = at(wayPoints[1].get()), stop2 = at(wayPoints[2].get());
  const float size2 = wayPoints[2]->Size;
  Ref<Camera> camRef = camera;
  // Speed-based tweens read the number as units per second: a stop 9 units away takes 3 s to
  // reach, after the 1 s delay.
  Tweens::Move(ct, stop1, 3.f).SetSpeedBased().SetEase(Ease::Linear).SetDelay(1.0f).OnComplete([this, ct, stop2, size2, camRef] {
    // The second move and the zoom overlap, the zoom starting 1.5 s after the move. The tour's end
    // hangs on the zoom, not on the move.
    Tweens::Move(ct, stop2, 3.f).SetSpeedBased().SetEase(Ease::Linear);
    Camera* c = camRef.get();
    if (!c) return;
    Tweens::To<float>(c, [c] { return c->orthographicSize; }, [c](float s) { c->orthographicSize = s; }, size2, 2.f)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .SetDelay(1.5f)
        .OnComplete([this] {
          // Until this point the status is still 0, so a tour broken off early is played again
          // from the start.
          if (gameData) gameData->SetTutorialStatus(1);
          LogMetaEvent(*this, "first_story_end");
          Invoke("PlayLevel", 1.0f);
        });
  });
}

void TutorialHandler::PlayLevel() {
  // The panel's own handler is preferred because it also switches the music and closes the Play
  // button's tutorial; the fallback only starts the level.
  if (Ui() && Ui()->bottomPanel)
    Ui()->bottomPanel->PlayButtonOnClick();
  else
    StartCurrentLevel(*this);
}

}  // namespace lumen
