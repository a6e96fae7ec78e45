#pragma once
// Reach into the meta UI, which is built elsewhere: the hook is empty until the meta UI installs
// it, and callers skip their step while it is.
#include <functional>
#include <string>

namespace lumen {

struct TaskHooks {
  /// The meta UI's common popup: (title, text). Installed by the meta UI while it exists.
  static inline std::function<void(const std::string& title, const std::string& text)> showCommonPopup;
};

}  // namespace lumen
