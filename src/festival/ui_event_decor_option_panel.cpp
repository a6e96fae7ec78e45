/*
 * Runs one festival decoration choice from preview to outcome. Show stores the request, fills the
 * panel, announces the preview through the event broker and takes the camera and bottom bar away
 * from the player. Cancel and save both give these back, then report the result by broker event:
 * hide with the earlier look, or saved with the festive one. The fields set by Show are the shared
 * state that both button handlers rely on.
 */
#include "festival/ui_event_decor_option_panel.h"

#include "services/scene_bindings.h"
#include "platform/save/save_journal.h"

#include "festival/event_area_manager.h"
#include "festival/event_task_handler.h"
#include "festival/event_ui_host.h"
#include "festival/ui_earn_diyas_popup.h"
#include "meta/events/event_broker.h"
#include "meta/world/camera_controller.h"
#include "persistence/game_data.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/sound_manager.h"
#include "persistence/player_counter.h"

namespace lumen {

LUMEN_COMPONENT(UIEventDecorOptionPanel) {
  t.Base<Behaviour>();
  t.Field("cancelBtn", &UIEventDecorOptionPanel::cancelBtn);
  t.Field("saveBtn", &UIEventDecorOptionPanel::saveBtn);
  t.Field("thumb", &UIEventDecorOptionPanel::thumb);
  t.Field("descTxt", &UIEventDecorOptionPanel::descTxt);
  t.Field("gemsTxt", &UIEventDecorOptionPanel::gemsTxt);
  t.Inject(&UIEventDecorOptionPanel::Init);
  t.Method("Cancel", &UIEventDecorOptionPanel::Cancel);
  t.Method("CompleteSubTaskAndSaveData", &UIEventDecorOptionPanel::CompleteSubTaskAndSaveData);
}

void UIEventDecorOptionPanel::Init(EventAreaManager* area, EventTaskHandler* tasks, CameraController* camera,
                                   GameData* data) {
  eventAreaManager = area;
  eventTaskHandler = tasks;
  cameraController = camera;
  gameData = data;
}

// Placed active so it wakes and publishes itself; hidden until asked for.
void UIEventDecorOptionPanel::Awake() {
  instance = this;
  gameObject()->SetActive(false);
}

void UIEventDecorOptionPanel::Show(AreaType area, const std::string& task, const std::string& subTask, int decor,
                                   int selection, bool redecorate) {
  areaType = area;
  taskKey = task;
  // The trimmed key serves the price lookup, the picture name and all the broker events below.
  subTaskKey = TrimKey(subTask);
  decorId = decor;
  selectionId = selection;
  redecor = redecorate;
  // Must follow the assignments above: it reads the keys to fill the panel and sends them, with
  // the selection, in the preview event.
  SetPanel();
  if (EventUiHost* host = EventUiHost::instance) host->HideBottomBar();
  if (CameraController* c = cameraController.get()) c->SetCameraControl(false);
  gameObject()->SetActive(true);
}

void UIEventDecorOptionPanel::SetPanel() {
  EventTaskHandler* h = eventTaskHandler.get();
  // Kept in the field so that the price shown is also the one checked and charged on save.
  gems = h ? h->GetSubTaskGems(taskKey, subTaskKey) : 0;
  if (Image* i = thumb.get())
    i->SetSprite(eventAreaManager ? EventAreaManager::SpriteKey(eventAreaManager->GetPanelThumb(subTaskKey)) : "");
  if (Text* d = descTxt.get()) d->SetText(h ? h->GetTaskDescription(taskKey) : "");
  if (Text* g = gemsTxt.get()) g->SetText(std::to_string(gems));
  if (Button* b = cancelBtn.get()) {
    // This runs at every Show. Without clearing, a second opening would leave two listeners, and
    // one press of save would run the purchase twice.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(this, [this] { Cancel(); });
  }
  if (Button* b = saveBtn.get()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(this, [this] { CompleteSubTaskAndSaveData(); });
  }
  // Asks for the preview of selectionId; decorId is not sent and stays here as the look to go back
  // to.
  EventBroker::CallOnOptionSelected(areaType, subTaskKey, selectionId, redecor);
}

// The shared closing step of cancel and save: it undoes what Show did to the camera and bottom
// bar, and shows the HUD as well.
void UIEventDecorOptionPanel::HideAndShowPanels() {
  if (CameraController* c = cameraController.get()) c->SetCameraControl(true);
  gameObject()->SetActive(false);
  if (EventUiHost* host = EventUiHost::instance) {
    host->ShowHud();
    host->ShowBottomBar();
  }
}

void UIEventDecorOptionPanel::Cancel() {
  if (SoundManager* s = Collaborator<SoundManager>(this)) s->PlayButtonSound(1.0f);
  HideAndShowPanels();
  // Names the look from before the preview, so listeners can put it back.
  EventBroker::CallOnOptionHide(areaType, subTaskKey, decorId, redecor);
}

void UIEventDecorOptionPanel::CompleteSubTaskAndSaveData() {
  if (SoundManager* s = Collaborator<SoundManager>(this)) {
    s->PlayButtonSound(1.0f);
    s->PlayItemUpdateSound(1.0f);
  }
  // Closes before the gem check, so the panel is gone whether the save succeeds or the earn popup
  // follows.
  HideAndShowPanels();
  GameData* data = gameData.get();
  // The exact price is enough: with a price of 50, 50 gems pass and 49 do not. Missing game data
  // is treated like too few gems.
  if (!data || data->Gems() < gems) {
    // The item goes back to the look it had: an unpaid festive look must not stay on show.
    EventBroker::CallOnOptionHide(areaType, subTaskKey, decorId, redecor);
    if (UIEarnDiyasPopup* p = UIEarnDiyasPopup::instance) p->Show();
    return;
  }
  // Lives until the function returns, so it spans both the charge and the saved event at the end.
  SaveTransaction save;  // the gems and the festive look together
  if (EventUiHost* host = EventUiHost::instance)
    host->UseGem(gems);
  else
    data->SetGems(SpendFromCounter(data->Gems(), gems));
  // The festive look is now the item's current one, so decorId no longer names the look before the
  // preview.
  decorId = kFestiveLook;
  EventBroker::CallOnTaskDataSaved(areaType, taskKey, subTaskKey, kFestiveLook, redecor);
}

}  // namespace lumen
