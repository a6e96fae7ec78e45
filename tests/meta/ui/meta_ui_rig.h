#pragma once
// A meta interface root built in code, with the panels the services and the task assigner
// reach: the common popup (its two labels), the task panel, the decor option panel and the
// free-bear screen. What they did is read back from the panels themselves.
#include <string>
#include <utility>
#include <vector>

#include "meta/events/event_broker.h"
#include "meta/ui/ui_decor_option_panel.h"
#include "meta/ui/ui_manager.h"
#include "meta/ui/ui_common_popup.h"
#include "meta/ui/ui_free_bear_screen.h"
#include "meta/ui/ui_task_panel.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace lumen::testing {

// Keeps every message the common popup was asked to show, as "title|text".
class RecordingPopup : public UICommonPopup {
 public:
  std::vector<std::string> shown;
  void Show(const std::string& title, const std::string& description) override {
    shown.push_back(title + "|" + description);
    UICommonPopup::Show(title, description);
  }
};

struct MetaUiRig {
  UIManager* ui = nullptr;
  RecordingPopup* popup = nullptr;
  UITaskPanel* tasks = nullptr;
  UIDecorOptionPanel* decor = nullptr;
  UIFreeBearScreen* bear = nullptr;
  int subTasksCompleted = 0;
  Subscription subTaskCompleted_;

  MetaUiRig() {
    GameObject* root = GameObject::Create("MetaUi");
    ui = root->AddComponent<UIManager>();
    GameObject* p = GameObject::Create("CommonPopup", root->transform());
    popup = p->AddComponent<RecordingPopup>();
    popup->titleTxt = GameObject::Create("title", p->transform())->AddComponent<Text>();
    popup->descriptionTxt = GameObject::Create("description", p->transform())->AddComponent<Text>();
    p->SetActive(false);
    tasks = GameObject::Create("TaskPanel", root->transform())->AddComponent<UITaskPanel>();
    decor = GameObject::Create("DecorOptionPanel", root->transform())->AddComponent<UIDecorOptionPanel>();
    bear = GameObject::Create("FreeBear", root->transform())->AddComponent<UIFreeBearScreen>();
    bear->gameObject()->SetActive(false);
    ui->commonPopup = popup;
    ui->taskPanel = tasks;
    ui->decorOptionPanel = decor;
    ui->freeBearScreen = bear;
    subTaskCompleted_ = EventBroker::OnSubTaskCompleted.Subscribe(this, &MetaUiRig::OnSubTaskCompleted);
  }
  MetaUiRig(const MetaUiRig&) = delete;
  MetaUiRig& operator=(const MetaUiRig&) = delete;

  void OnSubTaskCompleted(AreaType, const Task&, const SubTask&, int) { ++subTasksCompleted; }

  bool PopupShown() const { return popup->gameObject()->activeSelf(); }
  std::pair<std::string, std::string> PopupText() const {
    return {popup->titleTxt->text, popup->descriptionTxt->text};
  }
};

}  // namespace lumen::testing
