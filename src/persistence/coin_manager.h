#pragma once
// The coin wallet: the player's coin total, kept in the preference store as decimal text because
// preference integers are 32-bit, and the event that tells the screens when it changes.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/instance.h"
#include "platform/core/signal.h"
#include "platform/core/widget_event.h"

namespace lumen {

/// Carries the new total: scene-bound calls get its decimal text (first, in file order), then
/// code listeners get the number, in the order they were added.
class CoinsChanged : public Signal<int64_t> {
 public:
  WidgetEvent<std::string> bound;
  void Invoke(int64_t total) {
    bound.Invoke(std::to_string(total));
    Signal<int64_t>::Invoke(total);
  }
};

template <>
struct FieldCodec<CoinsChanged> {
  using Inner = FieldCodec<WidgetEvent<std::string>>;
  static std::string Name() { return Inner::Name(); }
  static void Read(CoinsChanged& v, const nlohmann::json& j, FieldContext& ctx) { Inner::Read(v.bound, j, ctx); }
  static nlohmann::json Write(const CoinsChanged& v) { return Inner::Write(v.bound); }
  static void Copy(CoinsChanged& d, const CoinsChanged& s, const Remap& r) { Inner::Copy(d.bound, s.bound, r); }
};

class CoinManager : public Behaviour {
 public:
  /// Preference key of the total.
  static constexpr const char* totalCoin = "TotalCoin";
  /// The wallet of the main scene, from its creation on; null when there is none.
  static inline Instance<CoinManager> instance;

  CoinsChanged TotalCoinsChanged;

  void Awake() override;
  void OnDestroy() override;

  /// The stored total, read anew each time. A stored text that is not a decimal 64-bit integer
  /// reads as 0 (one error logged per run) and is left as it is until the next credit.
  int64_t GetScore() const;
  /// Stores total + `amount`, then notifies with the new total. A sum beyond the 64-bit range
  /// stops at the range's end (logged).
  void AddScore(int64_t amount);

 private:
  mutable bool reportedBadTotal_ = false;
};

}  // namespace lumen
