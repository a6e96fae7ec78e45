#pragma once
// Walks the canvases in drawing order with what the canvas groups and rectangle masks above each
// graphic do to it. Drawing, hit testing and the automation driver all use this one order.
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/math.h"

namespace lumen {

class Graphic;
class GameObject;

struct UiVisit {
  Graphic* graphic;
  float alpha;
  bool interactable;
  bool blocksRaycasts;
  std::optional<Rect> clip;  // screen pixels
};

class UiTree {
 public:
  /// Calls `fn` for each enabled graphic on an active object under an enabled canvas, bottom to top.
  static void ForEach(const std::function<void(const UiVisit&)>& fn);
  /// Raycast-target graphics under screen point `p`, topmost first.
  static std::vector<Graphic*> RaycastAll(Vector2 p);
};

}  // namespace lumen
