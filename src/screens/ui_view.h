#pragma once
// Base of the level screens. A screen is switched by enabling its camera and canvases, never by
// deactivating its object, so it keeps its state. Every screen object has the children
// "UICanvas" (its root canvas rectangle) / "ViewContent" (all its widgets), which the slides move
// sideways by one canvas width. The screens share the services the main scene binds for them.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace lumen {

class AdManager;
class AnalyticsManager;
class Camera;
class Canvas;
class CoinManager;
class GameFlow;
class RectTransform;
class SoundManager;
class Transform;

enum class AnimationDirection { left = 0, right = 1 };

class UIView : public Behaviour {
 public:
  static constexpr float kSlideTime = 0.33f;

  Ref<Camera> cam;
  std::vector<Ref<Canvas>> canvases;
  bool isVisible = false;

  /// The level flow, the wallet, the sounds, analytics and the ads; any may be absent.
  void Construct(GameFlow* flow, CoinManager* coins, SoundManager* sounds, AnalyticsManager* analytics, AdManager* ads);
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
  /// Logs analytics event `name` (without one when there is no analytics).
  void LogEvent(const char* name) const;
  void SetDisplay(bool on);
  RectTransform* UICanvas() const;
  Transform* ViewContent() const;
  float CanvasWidth() const;
  /// Shows the screen with its content one canvas width off to `sourceDirection`, announces it
  /// and shows it fully after the slide time; the content to slide, or null when missing.
  Transform* PlaceForSlideIn(AnimationDirection sourceDirection);
  Routine ShowAfter(float seconds);
  Routine HideAfter(float seconds);

  Ref<GameFlow> flow_;
  Ref<CoinManager> coins_;
  Ref<SoundManager> sounds_;
  Ref<AnalyticsManager> analytics_;
  Ref<AdManager> ads_;
};

}  // namespace lumen
