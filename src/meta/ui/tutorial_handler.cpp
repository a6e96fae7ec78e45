#include "meta/ui/tutorial_handler.h"

#include "meta/scene_bound.h"

// The task side's headers define their injection points inline over these records.
#include "persistence/assigned_task_data.h"
#include "persistence/decor_data.h"
#include "persistence/task_data.h"

#include "meta/tasks/task_assigner.h"
#include "meta/ui/ui_manager.h"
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
#include "platform/input/touch_camera.h"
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
  t.Method("PlayLevel", &TutorialHandler::PlayLevel);
  t.Method("StartCameraMovement", &TutorialHandler::StartCameraMovement);
  t.Inject(&TutorialHandler::Init);
}
LUMEN_COMPONENT(UIStoryPanel) {
  t.Base<Behaviour>();
  t.Field("text", &UIStoryPanel::text);
  t.Field("nextButton", &UIStoryPanel::nextButton);
  t.Field("skipTransform", &UIStoryPanel::skipTransform);
  t.Field("texts", &UIStoryPanel::texts);
  t.Method("OnTextAnimCompleted", &UIStoryPanel::OnTextAnimCompleted);
  t.Method("NextButtonClicked", &UIStoryPanel::NextButtonClicked);
}
LUMEN_COMPONENT(UIHelpPanel) {
  t.Base<Behaviour>();
  t.Field("tapToContinue", &UIHelpPanel::tapToContinue);
  t.Field("items", &UIHelpPanel::items);
  t.Method("TapToContinueClicked", &UIHelpPanel::TapToContinueClicked);
}
LUMEN_COMPONENT(StoryManager) { t.Base<Behaviour>(); }

void LogMetaEvent(const Component& from, const std::string& name) {
  if (AnalyticsManager* analytics = SceneBound<AnalyticsManager>(from)) analytics->LogEvent(name);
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
  GameData* data = gameData ? gameData.get() : GameData::instance.get();
  if (!data) return;
  if (data->TutorialStatus() == 0) StartTutorial();
  if (data->TutorialStatus() == 1 && data->HelpStatus() == 0 && Prefs::GetInt("CurrentLevelPreference", 1) == 2)
    ShowHelp();
}

void TutorialHandler::StartTutorial() {
  LogMetaEvent(*this, "first_story_start");
  if (mansionExterior) mansionExterior->gameObject()->SetActive(true);
  if (!camera) camera = CameraController::instance ? CameraController::instance->gameObject()->GetComponent<Camera>() : Camera::main();
  if (Camera* cam = camera.get()) {
    if (TouchCamera* touch = cam->gameObject()->GetComponent<TouchCamera>()) {
      touch->dragEnabled = false;
      touch->pinchEnabled = false;
      touch->wheelEnabled = false;
    }
    if (CameraController::instance) CameraController::instance->SetCameraControl(false);
    if (!wayPoints.empty() && wayPoints[0]) {
      Vector3 p = wayPoints[0]->transform()->position();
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
  Camera* cam = camera.get();
  // The tour needs its three stops; without them the story goes straight to the level.
  if (!cam || wayPoints.size() < 3 || !wayPoints[1] || !wayPoints[2]) {
    Log::Error("the camera tour needs a camera and three way points");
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
  const Vector3 stop1 = at(wayPoints[1].get()), stop2 = at(wayPoints[2].get());
  const float size2 = wayPoints[2]->Size;
  Ref<Camera> camRef = camera;
  Tweens::Move(ct, stop1, 3.f).SetSpeedBased().SetEase(Ease::Linear).SetDelay(1.0f).OnComplete([this, ct, stop2, size2, camRef] {
    Tweens::Move(ct, stop2, 3.f).SetSpeedBased().SetEase(Ease::Linear);
    Camera* c = camRef.get();
    if (!c) return;
    Tweens::To<float>(c, [c] { return c->orthographicSize; }, [c](float s) { c->orthographicSize = s; }, size2, 2.f)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .SetDelay(1.5f)
        .OnComplete([this] {
          if (gameData) gameData->SetTutorialStatus(1);
          LogMetaEvent(*this, "first_story_end");
          Invoke("PlayLevel", 1.0f);
        });
  });
}

void TutorialHandler::PlayLevel() {
  if (Ui() && Ui()->bottomPanel)
    Ui()->bottomPanel->PlayButtonOnClick();
  else
    StartCurrentLevel(*this);
}

// --- story ---

void UIStoryPanel::Show() {
  gameObject()->SetActive(true);
  if (nextButton) {
    nextButton->onClick.RemoveAllListeners();
    nextButton->onClick.AddListener(this, [this] { NextButtonClicked(); });
    nextButton->SetInteractable(false);
  }
  if (text) {
    text->onTextShowed.RemoveAllListeners();
    text->onTextShowed.AddListener(this, [this] { OnTextAnimCompleted(); });
  }
  if (skipTransform) skipTransform->gameObject()->SetActive(false);
  StartStory();
}

void UIStoryPanel::Hide() { gameObject()->SetActive(false); }

void UIStoryPanel::StartStory() {
  index = 0;
  if (text && !texts.empty()) text->ShowText(texts[0]);
}

void UIStoryPanel::OnTextAnimCompleted() {
  if (nextButton) nextButton->SetInteractable(true);
  RectTransform* rt = skipTransform.get();
  if (!rt) return;
  rt->gameObject()->SetActive(true);
  Tweens::To<float>(rt, [rt] { return rt->anchoredPosition().y; },
                    [rt](float y) { rt->SetAnchoredPosition({rt->anchoredPosition().x, y}); }, 25.f, 0.5f)
      .SetEase(Ease::InOutCubic)
      .SetLoops(10, LoopType::Yoyo);
}

void UIStoryPanel::NextButtonClicked() {
  if (RectTransform* rt = skipTransform.get()) {
    Tweens::Kill(rt);
    rt->gameObject()->SetActive(false);
  }
  if (nextButton) nextButton->SetInteractable(false);
  ++index;
  if (index < static_cast<int>(texts.size())) {
    if (text) text->ShowText(texts[index]);
    return;
  }
  Log::Error("Story completed!");
  if (TutorialHandler::instance) TutorialHandler::instance->StartCameraMovement();
  Hide();
}

// --- help ---

void UIHelpPanel::Show() {
  gameObject()->SetActive(true);
  StartCoroutine(StartAnim());
}
void UIHelpPanel::Hide() { gameObject()->SetActive(false); }

Routine UIHelpPanel::StartAnim() {
  co_await WaitForSeconds(1.0f);
  if (tapToContinue) tapToContinue->SetActive(false);
  for (auto& item : items)
    if (item) item->SetLocalScale({0, 0, 0});
  for (auto& item : items) {
    if (Transform* t = item.get()) Tweens::Scale(t, 1.f, 0.3f).SetEase(Ease::InOutQuad);
    co_await WaitForSeconds(0.3f + 0.2f);
  }
  co_await WaitForSeconds(1.0f);
  if (tapToContinue) tapToContinue->SetActive(true);
}

void UIHelpPanel::TapToContinueClicked() {
  LogMetaEvent(*this, "meta_help_end");
  if (GameData::instance) GameData::instance->SetHelpStatus(1);
  if (UIManager* ui = Ui()) {
    if (ui->mainPanel) ui->mainPanel->Show();
    if (ui->bottomPanel) ui->bottomPanel->Show();
    if (ui->hUDPanel) ui->hUDPanel->Show();
    if (ui->tutorialPanel) {
      ui->tutorialPanel->Show();
      ui->tutorialPanel->ShowTaskBook();
    }
  }
  if (TaskAssigner::instance) TaskAssigner::instance->AssignTask();
  Hide();
}

}  // namespace lumen
