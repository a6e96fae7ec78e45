#pragma once
// The box game screen as its coin boxes see it: a small component beside the screen that
// answers for it as BoxGameHost, bound in the screen's scene.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "puzzles/box_game_host.h"

namespace lumen {

class ViewBoxGame;

class BoxGameScreenHost final : public Component, public BoxGameHost {
 public:
  /// Adds the adapter to `view`'s object and binds it as BoxGameHost.
  static BoxGameScreenHost* Attach(ViewBoxGame& view);

  bool RequestOpenBox() override;
  int MinPrize() const override;
  int MaxPrize() const override;
  CoinAnimation* CoinBurst() const override;
  Transform* BurstLayer() const override;
  Transform* CoinTotal() const override;
  void AddTotalPrize(int coins) override;
  void BoxSettled() override;
  void BoxOpened() override;

 private:
  Ref<ViewBoxGame> view_;
};

}  // namespace lumen
