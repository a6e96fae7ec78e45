#pragma once
// Base of the level screens. A screen is switched by enabling its camera and canvases, never by
// deactivating its object, so it keeps its state. Every screen object has the children
// "UICanvas" (its root canvas rectangle) / "ViewContent" (all its widgets), which the slides move
// sideways by one canvas width.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace lumen {

class Camera;
class Canvas;
class RectTransform;
class Transform;

enum class AnimationDirection { left = 0, right = 1 };

class UIView : public Behaviour {
 public:
  static constexpr float kSlideTime = 0.33f;

  Ref<Camera> cam;
  std::vector<Ref<Canvas>> canvases;
  bool isVisible = false;

  /// Collects `cam` and `canvases`; derived screens call it first.
  void Awake() override;
  virtual void Show();
  /// Slides in from `sourceDirection`; `Show()` follows 0.33 s later.
  virtual void ShowAnimated(AnimationDirection sourceDirection);
  /// Slides out towards the side opposite `getAwayDirection`; `Hide()` follows 0.33 s later.
  virtual void HideAnimated(AnimationDirection getAwayDirection);
  virtual void Hide();
  virtual void ViewWillAppear() {}
  virtual void ViewWillDisappear() {}

 protected:
  void SetDisplay(bool on);
  RectTransform* UICanvas() const;
  Transform* ViewContent() const;
  float CanvasWidth() const;
  /// Shows the screen with its content one canvas width off to `sourceDirection`, announces it
  /// and shows it fully after the slide time; the content to slide, or null when missing.
  Transform* PlaceForSlideIn(AnimationDirection sourceDirection);
  Routine ShowAfter(float seconds);
  Routine HideAfter(float seconds);
};

}  // namespace lumen
