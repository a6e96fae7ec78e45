#include "persistence/coin_manager.h"

#include <charconv>
#include <limits>
#include <string>

#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/prefs/prefs.h"
#include "persistence/player_counter.h"

namespace lumen {

void CoinManager::Awake() {
  instance = this;
  TotalCoinsChanged.Invoke(GetScore());
}

void CoinManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

int64_t CoinManager::GetScore() const {
  const std::string text = Prefs::GetString(totalCoin, "0");
  int64_t value = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  if (r.ec == std::errc() && r.ptr == text.data() + text.size() && !text.empty()) return value;
  // Only tampering writes such a text; the run goes on with an empty wallet rather than failing
  // every screen that shows coins, and the stored text stays for inspection until a credit.
  if (!reportedBadTotal_) {
    reportedBadTotal_ = true;
    Log::Error("CoinManager: stored \"{}\" is \"{}\", not a whole number; counting 0 coins until the next credit",
               totalCoin, text);
  }
  return 0;
}

void CoinManager::AddScore(int64_t amount) {
  const int64_t before = GetScore();
  const int64_t total = AddToCounter(before, amount);
  if (static_cast<__int128>(before) + amount != total)
    Log::Error("CoinManager: {} {:+} coins does not fit; the total stays at {}", before, amount, total);
  Prefs::SetString(totalCoin, std::to_string(total));
  TotalCoinsChanged.Invoke(total);
}

LUMEN_COMPONENT(CoinManager) {
  t.Base<Behaviour>();
  t.Field("TotalCoinsChanged", &CoinManager::TotalCoinsChanged);
}

}  // namespace lumen
