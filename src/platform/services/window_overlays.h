#pragma once
// In the window, a full-screen ad is an overlay with a countdown and a close button, and a
// purchase asks for confirmation in a dialog. Both are widgets on a top canvas of the main scene,
// so that they survive the scene changes beneath them. Headless runs install neither.
#include "platform/core/object.h"
#include "platform/services/ad_types.h"
#include "platform/services/store_types.h"

namespace lumen {

class GameObject;

class WindowAdOverlay : public AdOverlay {
 public:
  ~WindowAdOverlay() override;
  void Open(const AdPresentation& ad) override;
  void Close() override;
  /// The overlay's root while an ad shows (tests tap its close button).
  GameObject* root() const { return root_.get(); }

 private:
  Ref<GameObject> root_;
};

class WindowPurchaseDialog : public PurchaseDialog {
 public:
  ~WindowPurchaseDialog() override;
  void Confirm(const Product& product, std::function<void(bool buy)> done) override;
  GameObject* root() const { return root_.get(); }

 private:
  Ref<GameObject> root_;
};

/// Both, for the app. Declare it before the Engine so that it outlives the services it is
/// installed on.
struct WindowOverlays {
  WindowAdOverlay ad;
  WindowPurchaseDialog purchase;
  /// Installs both on the running engine's ad network and store (when they exist).
  void Install();
};

}  // namespace lumen
