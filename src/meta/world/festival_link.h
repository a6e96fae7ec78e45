#pragma once
// What the house and its interface ask of the festival, which is built above them. The festival
// implements it and the scene binds it; without one (a scene without the festival, tests) the
// callers skip these calls.
#include <optional>

#include "persistence/area_type.h"
#include "platform/core/component.h"

namespace lumen {

class FestivalLink : public Behaviour {
 public:
  struct Clock {
    bool running = false;
    /// Days left to show on the event button.
    int daysToShow = 0;
  };

  /// The area whose decorations offer the festive fourth look.
  virtual std::optional<AreaType> FestiveArea() const = 0;
  /// The festival's clock; nullopt while it has none.
  virtual std::optional<Clock> ReadClock() const = 0;
  /// The festival's task list (the entrance is unlocked) or its lock notice (not yet).
  virtual void ShowTaskPopup() = 0;
  virtual void ShowLockPopup() = 0;
};

}  // namespace lumen
