#pragma once
// Reach into the meta UI and analytics, which are built elsewhere: each hook is empty until
// its owner installs it, and callers skip their step while it is.
#include <functional>
#include <string>

namespace lumen {

struct TaskHooks {
  /// The meta UI's common popup: (title, text). Installed by the meta UI while it exists.
  static inline std::function<void(const std::string& title, const std::string& text)> showCommonPopup;
  /// The analytics logger's task event: (event name, parameter name, value). Installed by the
  /// analytics manager while it exists.
  static inline std::function<void(const std::string& event, const std::string& parameter, const std::string& value)>
      logTaskEvent;
};

}  // namespace lumen
