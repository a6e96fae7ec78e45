/*
 * Picks a game to advertise, opens the panel for it and sends the player to its store page. Show
 * rolls an order of preference, and ShowForRoll takes the first game in it that is not installed,
 * hides the banner and activates the panel. A play button logs its event, opens the store link and
 * closes the panel; closing brings the banner back for the current level.
 */
#include "services/cross_promotion.h"

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/reflection.h"
#include "platform/save/json_read.h"
#include "platform/services/app_links.h"
#include "platform/services/service_paths.h"
#include "services/ad_manager.h"
#include "services/analytics_events.h"
#include "services/analytics_manager.h"
#include "services/game_flow.h"

namespace lumen {

void CrossPromotion::Construct(GameFlow* flow) { flow_ = flow; }

void CrossPromotion::Awake() {
  // A prefix set on the component wins; the settings file is read only when there is none, and the
  // literal here serves when the file has no such key.
  if (storeLinkPrefix.empty()) {
    const auto j = ServicePaths::LoadSettings("cross_promotion.json");
    storeLinkPrefix = SettingsReader(j, "cross_promotion.json").Get("storeLinkPrefix", std::string("market://details?id="));
  }
}

bool CrossPromotion::IsGlyphRunInstalled() const { return Instance<AppLinks>::Require().IsAppInstalled(kGlyphRunPackage); }
bool CrossPromotion::IsTinkerboInstalled() const { return Instance<AppLinks>::Require().IsAppInstalled(kTinkerboPackage); }
bool CrossPromotion::IsPerchPotInstalled() const { return Instance<AppLinks>::Require().IsAppInstalled(kPerchPotPackage); }

// Compares the addresses of the Ref members, not the objects they point to. `shown` must therefore
// be one of the three members itself; a copy would match none and switch all three off. Unset
// references are skipped.
void CrossPromotion::ShowOnly(const Ref<GameObject>& shown) {
  for (const Ref<GameObject>* obj : {&GlyphrunObj, &TinkerboObj, &PerchPotObj})
    if (auto* o = obj->get()) o->SetActive(obj == &shown);
}

void CrossPromotion::Show_GlyphRun() { ShowOnly(GlyphrunObj); }
void CrossPromotion::Show_Tinkerbo() { ShowOnly(TinkerboObj); }
void CrossPromotion::Show_PerchPot() { ShowOnly(PerchPotObj); }

void CrossPromotion::Show() {
  const int r = Random::Range(0, 3);
  Log::Error("cross promo random number :: {}", r);
  ShowForRoll(r);
}

// For example, roll 1 tries B, A, C: with B installed and A not, A is shown and C is not looked
// at. A roll outside 0..2 uses the order of roll 0, which keeps the table index in range.
void CrossPromotion::ShowForRoll(int r) {
  enum Game { A, B, C };
  static constexpr Game kOrders[3][3] = {{A, B, C}, {B, A, C}, {C, B, A}};
  for (Game g : kOrders[r < 0 || r > 2 ? 0 : r]) {
    if (g == A && !IsGlyphRunInstalled()) { Show_GlyphRun(); break; }
    if (g == B && !IsTinkerboInstalled()) { Show_Tinkerbo(); break; }
    if (g == C && !IsPerchPotInstalled()) { Show_PerchPot(); break; }
  }
  if (AdManager::instance) AdManager::instance->HideBanner();
  gameObject()->SetActive(true);
}

// The banner needs both the ad manager and the level flow, since its level number comes from the
// flow. The panel closes even when either is absent.
void CrossPromotion::Hide() {
  if (GameFlow* flow = flow_.get(); AdManager::instance && flow) AdManager::instance->ShowBanner(flow->currentLevel);
  gameObject()->SetActive(false);
}

// The package id is joined straight onto storeLinkPrefix with no separator, so the prefix must end
// where the id begins.
void CrossPromotion::Play(const char* event, const char* package) {
  if (AnalyticsManager::instance) AnalyticsManager::instance->LogEvent(event);
  Instance<AppLinks>::Require().OpenURL(storeLinkPrefix + package);
  Hide();
}

void CrossPromotion::GlyphRunPlay_OnClick() { Play(AnalyticsEvents::glyph_run_download_click, kGlyphRunPackage); }
void CrossPromotion::TinkerboPlay_OnClick() { Play(AnalyticsEvents::tinker_bo_download_click, kTinkerboPackage); }
void CrossPromotion::PerchPotPlay_OnClick() { Play(AnalyticsEvents::perch_pot_download_click, kPerchPotPackage); }

LUMEN_COMPONENT(CrossPromotion) {
  t.Base<Behaviour>();
  t.Field("GlyphrunObj", &CrossPromotion::GlyphrunObj);
  t.Field("TinkerboObj", &CrossPromotion::TinkerboObj);
  t.Field("PerchPotObj", &CrossPromotion::PerchPotObj);
  t.Field("storeLinkPrefix", &CrossPromotion::storeLinkPrefix);
  t.Method("Show", &CrossPromotion::Show);
  t.Method("Hide", &CrossPromotion::Hide);
  t.Method("CloseButton_OnClick", &CrossPromotion::CloseButton_OnClick);
  t.Method("GlyphRunPlay_OnClick", &CrossPromotion::GlyphRunPlay_OnClick);
  t.Method("TinkerboPlay_OnClick", &CrossPromotion::TinkerboPlay_OnClick);
  t.Method("PerchPotPlay_OnClick", &CrossPromotion::PerchPotPlay_OnClick);
  t.Inject(&CrossPromotion::Construct);
}

}  // namespace lumen
