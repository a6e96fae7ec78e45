#pragma once
// The level complete screen's panel that advertises one of the maker's three other games that
// is not installed yet, in place of an interstitial every few level completions.
#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace lumen {

class GameFlow;

class CrossPromotion : public Behaviour {
 public:
  static constexpr const char* kGlyphRunPackage = "com.zavortek.glyphrun";
  static constexpr const char* kTinkerboPackage = "com.zavortek.tinkerbo";
  static constexpr const char* kPerchPotPackage = "com.zavortek.perch.pot.jar";

  /// The level flow whose level the banner comes back for when the panel closes.
  void Construct(GameFlow* flow);
  void Awake() override;

  /// Rolls r in 0..2 and shows the panel with the first uninstalled game in r's order.
  void Show();
  /// Show with a given roll (0: A B C, 1: B A C, 2: C B A).
  void ShowForRoll(int r);
  void Hide();
  void CloseButton_OnClick() { Hide(); }

  bool IsGlyphRunInstalled() const;
  bool IsTinkerboInstalled() const;
  bool IsPerchPotInstalled() const;
  void Show_GlyphRun();
  void Show_Tinkerbo();
  void Show_PerchPot();
  void GlyphRunPlay_OnClick();
  void TinkerboPlay_OnClick();
  void PerchPotPlay_OnClick();

  Ref<GameObject> GlyphrunObj, TinkerboObj, PerchPotObj;
  /// Put before a package id to make its store page link (cross_promotion.json "storeLinkPrefix").
  std::string storeLinkPrefix;

 private:
  void ShowOnly(const Ref<GameObject>& shown);
  Ref<GameFlow> flow_;
  void Play(const char* event, const char* package);
};

}  // namespace lumen
