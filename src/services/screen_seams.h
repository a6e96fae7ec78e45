#pragma once
// The meta panels that the services call until the meta interface exists. Each hook is set by
// the panel that answers it while that panel exists (and cleared when it goes); an empty hook
// means the panel is absent and the service skips that step.
#include <functional>
#include <string>

namespace lumen {

struct ScreenSeams {
  // Meta UI manager (UIManager.Ins): decor option panel CompleteTask(), task panel Hide(),
  // free bear screen Show(), common popup Show(title, description).
  static inline std::function<void()> DecorOptionCompleteTask;
  static inline std::function<void()> TaskPanelHide;
  static inline std::function<void()> FreeBearShow;
  static inline std::function<void(const std::string&, const std::string&)> CommonPopupShow;

  /// Clears every hook (tests).
  static void Reset() {
    DecorOptionCompleteTask = TaskPanelHide = FreeBearShow = nullptr;
    CommonPopupShow = nullptr;
  }
};

}  // namespace lumen
