/*
 * Builds the window's ad overlay and purchase dialog out of ordinary UI objects. Small helpers
 * create widgets, labels and buttons, and ModalRoot supplies the full-screen layer on which both
 * are laid out. Button presses travel back through the callbacks that came with the ad or the
 * purchase. Each overlay keeps a reference to its root object and destroys the old one before
 * opening another, and WindowOverlays connects both to their services.
 */
#include "platform/services/window_overlays.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/services/ad_network.h"
#include "platform/services/service_call.h"
#include "platform/services/store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace lumen {
namespace {

constexpr Color kInk{1, 1, 1, 1};
constexpr Color kAccent{0.98f, 0.62f, 0.18f, 1};

// Both anchors are set to the same point, which makes sizeDelta the widget's actual size instead
// of an offset from its parent's.
RectTransform* Widget(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rt = go->ReplaceTransform<RectTransform>();
  rt->anchorMin = rt->anchorMax = anchor;
  rt->sizeDelta = size;
  rt->SetAnchoredPosition(position);
  return rt;
}

// Anchors at opposite corners with a zero sizeDelta make the widget fill its parent at whatever
// size that has.
RectTransform* Stretch(const char* name, Transform* parent) {
  RectTransform* rt = Widget(name, parent, {0, 0}, {0, 0}, {0, 0});
  rt->anchorMax = {1, 1};
  return rt;
}

Text* Label(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size, const std::string& text,
            int fontSize, bool bold, Color color = kInk) {
  auto* t = Widget(name, parent, anchor, position, size)->gameObject()->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->bold = bold;
  t->color = color;
  // Text lets presses through, so a caption does not take the ones meant for the button beneath
  // it.
  t->raycastTarget = false;
  return t;
}

Button* MakeButton(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size, Color fill,
                   const std::string& caption, int fontSize) {
  RectTransform* rt = Widget(name, parent, anchor, position, size);
  auto* image = rt->gameObject()->AddComponent<Image>();
  image->color = fill;
  auto* button = rt->gameObject()->AddComponent<Button>();
  button->targetGraphic = image;
  Text* label = Label("Label", rt, {0.5f, 0.5f}, {0, 0}, size, caption, fontSize, true);
  label->alignment = TextAnchor::MiddleCenter;
  return button;
}

// A modal layer: a top canvas over everything with a dim cover that swallows presses.
GameObject* ModalRoot(const char* name, Color dim) {
  GameObject* root = GameObject::CreateInScene(name, Scenes().mainScene());
  auto* rt = root->ReplaceTransform<RectTransform>();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
  auto* canvas = root->AddComponent<Canvas>();
  // The high order puts the layer above canvases with lower values; anything meant to show over a
  // modal must exceed it.
  canvas->sortingOrder = 30000;
  canvas->referenceResolution = {720, 1280};
  canvas->matchWidthOrHeight = 0.5f;
  auto* cover = Stretch("Cover", rt)->gameObject()->AddComponent<Image>();
  cover->color = dim;
  return root;
}

// Counts the ad's seconds down on wall time: the game under it may be paused.
class AdCountdown : public Behaviour {
 public:
  Ref<Text> label;
  float remaining = 0;
  void Update() override {
    remaining = std::max(0.0f, remaining - Time::unscaledDeltaTime());
    if (!label) return;
    // Rounding up keeps the number from reaching 0 early: 4.2 seconds left shows 5 and 0.3 shows
    // 1. The closing text appears only at exactly 0, which the clamp above guarantees is reached.
    label->text = remaining > 0 ? "Ends in " + std::to_string(static_cast<int>(std::ceil(remaining))) + " s"
                                : "Thanks for watching - close the ad";
  }
};

}  // namespace

WindowAdOverlay::~WindowAdOverlay() { Close(); }

void WindowAdOverlay::Open(const AdPresentation& ad) {
  Close();
  GameObject* root = ModalRoot("AdOverlay", {0.06f, 0.05f, 0.12f, 0.96f});
  root_ = root;
  Transform* t = root->transform();
  const char* kind = ad.format == AdFormat::Rewarded ? "Rewarded video" : "Advertisement";
  Label("Title", t, {0.5f, 0.62f}, {0, 0}, {640, 90}, kind, 60, true);
  Label("Unit", t, {0.5f, 0.55f}, {0, 0}, {640, 50}, ad.unitId, 26, false, {0.7f, 0.7f, 0.8f, 1});
  auto* clock = root->AddComponent<AdCountdown>();
  clock->label = Label("countdown", t, {0.5f, 0.45f}, {0, 0}, {640, 60}, "", 36, false, kAccent);
  clock->remaining = ad.seconds;
  // Called once by hand so that the label, created empty, has its text at once. This also takes
  // one frame's time off the countdown.
  clock->Update();
  Button* close = MakeButton("closeButton", t, {1, 1}, {-70, -70}, {96, 96}, {1, 1, 1, 0.18f}, "X", 44);
  // Copied because the listener runs long after this call, when the ad passed by reference may be
  // gone.
  auto done = ad.close;
  // The button does not remove the overlay itself; it only reports the press, and the overlay
  // stays until Close is called or it is destroyed.
  close->onClick.AddListener([done] {
    if (done) done();
  });
}

// Can be called repeatedly or with nothing open, as the root is tested first and cleared
// afterwards.
void WindowAdOverlay::Close() {
  if (root_) Destroy(root_.get());
  root_ = nullptr;
}

WindowPurchaseDialog::~WindowPurchaseDialog() {
  if (root_) Destroy(root_.get());
}

void WindowPurchaseDialog::Confirm(const Product& product, std::function<void(bool buy)> done) {
  if (root_) Destroy(root_.get());
  GameObject* root = ModalRoot("PurchaseDialog", {0, 0, 0, 0.6f});
  root_ = root;
  RectTransform* panel = Widget("Panel", root->transform(), {0.5f, 0.5f}, {0, 0}, {600, 420});
  panel->gameObject()->AddComponent<Image>()->color = {0.16f, 0.13f, 0.28f, 1};
  Label("Title", panel, {0.5f, 1}, {0, -70}, {540, 70}, "Confirm purchase", 44, true);
  // The player sees the store's name and price, never the product id.
  const std::string& title = product.localizedTitle.empty() ? std::string("this item") : product.localizedTitle;
  Label("Product", panel, {0.5f, 0.5f}, {0, 40}, {540, 60}, title, 34, true)->alignment = TextAnchor::MiddleCenter;
  if (!product.localizedPriceString.empty())
    Label("Price", panel, {0.5f, 0.5f}, {0, -20}, {540, 50}, product.localizedPriceString, 32, false, kAccent)
        ->alignment = TextAnchor::MiddleCenter;
  Ref<GameObject> self = root;
  // Each dialog's buttons remember their own root. If a newer dialog has taken its place, a late
  // press leaves root_ alone. The reference is cleared before done runs, so done can open another
  // dialog without having it forgotten.
  auto answer = [this, self, done](bool buy) {
    if (self) Destroy(self.get());
    if (root_ == self) root_ = nullptr;
    if (done) done(buy);
  };
  MakeButton("buyButton", panel, {0.5f, 0}, {130, 80}, {220, 90}, {0.22f, 0.72f, 0.36f, 1}, "Buy", 36)
      ->onClick.AddListener([answer] { answer(true); });
  MakeButton("cancelButton", panel, {0.5f, 0}, {-130, 80}, {220, 90}, {0.55f, 0.2f, 0.3f, 1}, "Cancel", 36)
      ->onClick.AddListener([answer] { answer(false); });
}

void WindowOverlays::Install() {
  // Neither lookup creates a service, so those to be connected must exist before this call. The
  // store keeps a bare pointer to the dialog, which therefore has to outlive its use there.
  if (AdNetwork* ads = Instance<AdNetwork>::TryGet()) ads->SetOverlay(&ad);
  if (Store* store = FindService<Store>()) store->SetDialog(&purchase);
}

}  // namespace lumen
