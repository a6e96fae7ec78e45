#pragma once
// What a coin box and its coin burst need of the box game screen they sit on: the opening
// allowance, the prize range, the burst template, the coin total they fly to and pay into. The
// screen implements it and binds it as BoxGameHost in its scene.
namespace lumen {

class CoinAnimation;
class Transform;

class BoxGameHost {
 public:
  virtual ~BoxGameHost() = default;

  /// Reserves one opening; false (nothing changes) while a box opens or none are left.
  virtual bool RequestOpenBox() = 0;
  /// A box pays a random multiple in [MinPrize, MaxPrize) of 5 coins (MinPrize when empty).
  virtual int MinPrize() const = 0;
  virtual int MaxPrize() const = 0;
  /// The burst copied for each opened box, and the layer the copies go on.
  virtual CoinAnimation* CoinBurst() const = 0;
  virtual Transform* BurstLayer() const = 0;
  /// Where the coins of a burst fly to; null when the screen shows no total.
  virtual Transform* CoinTotal() const = 0;
  virtual void AddTotalPrize(int coins) = 0;
  /// The opened box's prize is shown: another box may open.
  virtual void BoxSettled() = 0;
  /// A box has opened: once every opening is spent the screen offers the way on.
  virtual void BoxOpened() = 0;
};

}  // namespace lumen
