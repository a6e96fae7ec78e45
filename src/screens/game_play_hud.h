#pragma once
// The gameplay screen as a running level sees it: a small component beside the screen that
// answers for it as LevelHud, bound in the screen's scene so every level finds it.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "puzzles/level_hud.h"

namespace lumen {

class ViewGamePlay;

class GamePlayHud final : public Component, public LevelHud {
 public:
  /// Adds the adapter to `view`'s object and binds it as LevelHud.
  static GamePlayHud* Attach(ViewGamePlay& view);

  Camera* HudCamera() const override;
  GameObject* CutterPicture() const override;
  Transform* CutterLayer() const override;
  Image* CutterSlot(size_t i) const override;
  void HideHud() override;

 private:
  Ref<ViewGamePlay> view_;
};

}  // namespace lumen
