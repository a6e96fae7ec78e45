/*
 * Lets the player pick a look for a sub-task and either saves it or drops it. Show stores the
 * request, then sets the option types, the buttons and the listeners, in that order, since each
 * step reads what the one before it set. Picking an option only updates the panel's selection and
 * raises OnOptionSelected, to which the buttons respond by moving their markers. Saving has two
 * paths: a redecoration only raises OnTaskDataSaved, while a first decoration may ask for a
 * rewarded video and then completes the sub-task as well. Cancel raises OnOptionHide with the look
 * held before the choice.
 */
#include "meta/ui/ui_decor_option_panel.h"

#include "services/scene_bindings.h"
#include "platform/save/save_journal.h"

#include <sstream>

#include "meta/events/event_broker.h"
#include "meta/ui/ui_manager.h"
#include "meta/ui/ui_bottom_panel.h"
#include "meta/ui/ui_task_panel.h"
#include "meta/world/area_manager.h"
#include "meta/world/camera_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "services/ad_manager.h"
#include "services/sound_manager.h"

namespace lumen {

LUMEN_COMPONENT(UIDecorOptionButton) {
  t.Base<Behaviour>();
  t.Field("optionId", &UIDecorOptionButton::optionId);
  t.Field("optionType", &UIDecorOptionButton::optionType);
  t.Field("decorOptionPanel", &UIDecorOptionButton::decorOptionPanel);
  t.Field("thumb", &UIDecorOptionButton::thumb);
  t.Field("options", &UIDecorOptionButton::options);
  t.Method("OptionButtonClicked", &UIDecorOptionButton::OptionButtonClicked);
}

LUMEN_COMPONENT(UIDecorOptionPanel) {
  t.Base<Behaviour>();
  t.Field("options", &UIDecorOptionPanel::options);
  t.Field("cancelButton", &UIDecorOptionPanel::cancelButton);
  t.Field("saveButton", &UIDecorOptionPanel::saveButton);
  t.Field("optionButtons", &UIDecorOptionPanel::optionButtons);
  t.Method("Cancel", &UIDecorOptionPanel::Cancel);
  t.Method("CompleteTask", &UIDecorOptionPanel::CompleteTask);
  t.Inject(&UIDecorOptionPanel::Init);
}

namespace {
void ButtonSound(const Component& from) {
  if (SoundManager* sound = Collaborator<SoundManager>(&from)) sound->PlayButtonSound(1.0f);
}
Button* ButtonOf(RectTransform* rt) { return rt ? rt->gameObject()->GetComponent<Button>() : nullptr; }
Tween SlideTo(RectTransform* rt, Vector2 end) {
  return Tweens::To<Vector2>(rt, [rt] { return rt->anchoredPosition(); }, [rt](Vector2 v) { rt->SetAnchoredPosition(v); },
                             end, 0.6f)
      .SetEase(Ease::OutBack);
}
}  // namespace

// --- option button ---

void UIDecorOptionButton::Start() {
  if (Button* b = gameObject()->GetComponent<Button>()) b->onClick.AddListener(this, [this] { OptionButtonClicked(); });
}
// Each button listens for itself, so one selection event both lights the chosen button and clears
// the others.
void UIDecorOptionButton::OnEnable() {
  optionSelected_ = EventBroker::OnOptionSelected.Subscribe(this, &UIDecorOptionButton::OnOptionSelectedHandler);
}
void UIDecorOptionButton::OnDisable() { optionSelected_.Reset(); }

void UIDecorOptionButton::InitOption(UIDecorOptionPanel* panel, int id, DecorOptionType type, const std::string& spriteKey) {
  decorOptionPanel = panel;
  optionId = id;
  optionType = type;
  if (thumb) thumb->SetSprite(spriteKey);
  // All markers start off; the selection event raised at the end of the panel's Show lights the
  // right one.
  for (auto& m : options)
    if (m) m->SetActive(false);
}

void UIDecorOptionButton::OptionButtonClicked() {
  UIDecorOptionPanel* panel = decorOptionPanel.get();
  if (!panel) return;
  // The panel is updated before the event, so listeners that read it already find the new choice.
  panel->selectionId = optionId;
  panel->optionType = optionType;
  EventBroker::CallOnOptionSelected(panel->areaType, panel->subTaskKey, optionId, panel->redecor);
}

void UIDecorOptionButton::OnOptionSelectedHandler(AreaType, const std::string&, int selection, bool) {
  for (auto& m : options)
    if (m) m->SetActive(false);
  // The option's type doubles as the index of its marker, so the order of `options` in the scene
  // must follow the values of DecorOptionType.
  const auto index = static_cast<size_t>(optionType);
  if (selection == optionId && index < options.size() && options[index]) options[index]->SetActive(true);
}

// --- panel ---

void UIDecorOptionPanel::Init(AreaManager* areas) { areaManager = areas; }

void UIDecorOptionPanel::Show(AreaType area, const Task& t, const SubTask& s, int decor, int selection, bool re) {
  task = t;
  subTask = s;
  taskKey = t.key;
  // The trimmed key is the one used for thumbnails and events; `subTask` keeps the key as it came.
  subTaskKey = TrimSpaces(s.key);
  decorId = decor;
  selectionId = selection;
  areaType = area;
  redecor = re;
  gameObject()->SetActive(true);
  if (UIManager::instance && UIManager::instance->bottomPanel) UIManager::instance->bottomPanel->Hide();
  // Camera control stays off while the panel is open, and Hide gives it back.
  if (CameraController::instance) CameraController::instance->SetCameraControl(false);
  ShowObjects();
  SetOptionsTypes();
  SetOptionButtons();
  SetPanel();
}

void UIDecorOptionPanel::Hide() {
  if (CameraController::instance) CameraController::instance->SetCameraControl(true);
  gameObject()->SetActive(false);
}

void UIDecorOptionPanel::ShowObjects() {
  RectTransform* o = options.get();
  RectTransform* c = cancelButton.get();
  RectTransform* s = saveButton.get();
  // The start positions are set first, because each tween below begins at the object's current
  // position: the options rise from y -500, and the two buttons come in from x -300 and 300.
  if (o) o->SetAnchoredPosition({0, -500});
  if (c) c->SetAnchoredPosition({-300, 0});
  if (s) s->SetAnchoredPosition({300, 0});
  Sequence seq = Tweens::Sequence();
  bool first = true;
  auto add = [&](RectTransform* rt, Vector2 end) {
    if (!rt) return;
    // The first slide is appended and the others are joined to it, so all run together. The flag
    // is needed because any of the three objects may be absent.
    seq = first ? seq.Append(SlideTo(rt, end)) : seq.Join(SlideTo(rt, end));
    first = false;
  };
  // The null tests are repeated in the arguments because these are evaluated before `add` can
  // return on a null object.
  add(o, {o ? o->anchoredPosition().x : 0, 0});
  add(c, {0, c ? c->anchoredPosition().y : 0});
  add(s, {0, s ? s->anchoredPosition().y : 0});
  seq.SetTarget(this);
}

void UIDecorOptionPanel::SetOptionsTypes() {
  // Options without an entry stay 0: "0,1" gives {0, 1, 0}, and an empty list gives three zeros.
  // Entries after the third are not read.
  optionsTypes = {0, 0, 0};
  std::stringstream in(TrimSpaces(subTask.optionsTypes.value_or("")));
  std::string piece;
  for (size_t i = 0; i < optionsTypes.size() && std::getline(in, piece, ','); ++i) {
    try {
      optionsTypes[i] = std::stoi(TrimSpaces(piece));
    } catch (const std::exception&) {
      // A malformed entry counts as a free option: the player still gets a choice.
      Log::Error("decor options of \"{}\": \"{}\" is not a number", subTaskKey, piece);
      optionsTypes[i] = 0;
    }
    // A number other than 0 or 1 falls back to 0, so "1,7" ends as {1, 0, 0} and the later cast to
    // DecorOptionType gets only these two values.
    if (optionsTypes[i] != 0 && optionsTypes[i] != 1) optionsTypes[i] = 0;
  }
  // A redecoration changes a look the player already paid for: every option is free.
  if (redecor) {
    optionsTypes = {0, 0, 0};
    return;
  }
  // With no rewarded ad ready, one is requested for later and this time every option is free, so
  // the player is not stopped by a missing video. Without an ad service the types stay as read.
  if (AdManager* ads = Collaborator<AdManager>(this); ads && !ads->IsRewardedAdLoaded()) {
    ads->RequestRewardedAd();
    optionsTypes = {0, 0, 0};
  }
}

void UIDecorOptionPanel::SetOptionButtons() {
  std::vector<Sprite*> thumbs;
  if (areaManager) thumbs = areaManager->GetNewThumbs(areaType, subTaskKey);
  for (size_t i = 0; i < optionButtons.size(); ++i) {
    UIDecorOptionButton* b = optionButtons[i].get();
    if (!b) continue;
    // Buttons beyond the three types get type 0, and those beyond the thumbnails get a null
    // sprite.
    const auto type = static_cast<DecorOptionType>(i < optionsTypes.size() ? optionsTypes[i] : 0);
    // Option ids count from 1, so the button at index 0 has id 1.
    b->InitOption(this, static_cast<int>(i) + 1, type, SpriteKey(i < thumbs.size() ? thumbs[i] : nullptr));
  }
}

void UIDecorOptionPanel::SetPanel() {
  if (Button* c = ButtonOf(cancelButton.get())) {
    // The panel is reused for each sub-task. Without the removal one click would run the listeners
    // of earlier Shows too, and a redecoration could complete a sub-task again.
    c->onClick.RemoveAllListeners();
    c->onClick.AddListener(this, [this] { Cancel(); });
  }
  if (Button* s = ButtonOf(saveButton.get())) {
    s->onClick.RemoveAllListeners();
    if (redecor)
      s->onClick.AddListener(this, [this] { SaveData(); });
    else
      s->onClick.AddListener(this, [this] { CompleteSubTaskAndSaveData(); });
  }
  // A look outside the buttons (a stale save) starts on the first option.
  if (selectionId < 1 || selectionId > static_cast<int>(optionButtons.size())) selectionId = 1;
  // The id is turned back into an index, 2 meaning optionButtons[1]. Taking the type from the
  // button makes the Save button ask for a video when the preselected option needs one.
  if (!optionButtons.empty() && optionButtons[selectionId - 1]) optionType = optionButtons[selectionId - 1]->optionType;
  // Raised even though nobody has clicked, so that the starting option is marked and announced
  // like a picked one.
  EventBroker::CallOnOptionSelected(areaType, subTaskKey, selectionId, redecor);
}

void UIDecorOptionPanel::SelectOption(int selection, DecorOptionType type) {
  selectionId = selection;
  optionType = type;
  EventBroker::CallOnOptionSelected(areaType, subTaskKey, selectionId, redecor);
}

void UIDecorOptionPanel::HideAndShowPanels() {
  Hide();
  if (UIManager::instance) UIManager::instance->ShowPanels();
}

void UIDecorOptionPanel::Cancel() {
  ButtonSound(*this);
  HideAndShowPanels();
  // Sends `decorId`, not `selectionId`: picking options changes only the latter, so listeners
  // receive the look that was passed to Show.
  EventBroker::CallOnOptionHide(areaType, subTaskKey, decorId, redecor);
}

void UIDecorOptionPanel::SaveData() {
  ButtonSound(*this);
  HideAndShowPanels();
  // The choice becomes the current look before the event goes out.
  decorId = selectionId;
  EventBroker::CallOnTaskDataSaved(areaType, taskKey, subTaskKey, selectionId, redecor);
}

void UIDecorOptionPanel::CompleteSubTaskAndSaveData() {
  ButtonSound(*this);
  if (optionType == DecorOptionType::Video) {
    // Without an ad service there is no video to watch: the choice is granted at once.
    if (AdManager* ads = Collaborator<AdManager>(this)) {
      // The panel stays open while the video is shown; the sub-task is completed only from the
      // callback.
      ads->ShowRewardedAd(VideoRewardType::DecoItem, this, [this] { CompleteTask(); });
      return;
    }
  }
  CompleteTask();
}

void UIDecorOptionPanel::CompleteTask() {
  if (SoundManager* sound = Collaborator<SoundManager>(this)) sound->PlayItemUpdateSound(1.0f);
  decorId = selectionId;
  // Copies: listeners may change the panel's fields while these are raised.
  const Task t = task;
  const SubTask s = subTask;
  // Stars, the look, the gift bar and the task list change together or not at all.
  SaveTransaction save;
  // Completion is raised before the look is saved. TaskHandler depends on both happening in this
  // one call: it waits a frame and then counts the saved entries.
  EventBroker::CallOnSubTaskCompleted(areaType, t, s, selectionId);
  EventBroker::CallOnTaskDataSaved(areaType, taskKey, subTaskKey, decorId, redecor);
  Hide();
}

}  // namespace lumen
