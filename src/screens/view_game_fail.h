#pragma once
// The fail screen: opened over a level that can no longer be won (no liquid left that can move,
// nothing the player can still release), with Retry to play the level again.
#include "platform/core/instance.h"
#include "screens/ui_view.h"

namespace lumen {

class Scene;

class ViewGameFail : public UIView {
 public:
  static inline Instance<ViewGameFail> instance;
  /// Seconds between two judgements of the running level.
  static constexpr float kJudgeEvery = 0.25f;
  /// How long a level must stay unwinnable before it is called lost: a last splash settles,
  /// a drop on its way to a target arrives.
  static constexpr float kSettle = 1.0f;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  /// Opens the screen over the running level; the level's hints go away.
  void Fail();
  /// The Retry button: the level again from its start.
  void Retry();

 private:
  Scene* WatchedLevel() const;
  int watchedScene_ = 0;
  float sinceJudged_ = 0, lostFor_ = 0;
};

}  // namespace lumen
