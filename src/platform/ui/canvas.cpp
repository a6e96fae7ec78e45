/*
 * Keeps a list of the enabled canvases and fits their widget trees to the screen. OnEnable and
 * OnDisable maintain the list, and RootCanvases filters and sorts it. ForceUpdateCanvases then
 * sizes each root canvas before walking down its tree, because the rectangles below follow from
 * the one above.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/render/screen.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/vertical_layout_group.h"

namespace lumen {

LUMEN_COMPONENT(Canvas) {
  t.Base<Behaviour>();
  t.Field("sortingOrder", &Canvas::sortingOrder);
  t.Field("referenceResolution", &Canvas::referenceResolution);
  t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

namespace {
std::vector<Canvas*>& Enabled() {
  static std::vector<Canvas*> v;
  return v;
}
uint64_t gOrder = 0;

// Parents come before children, and a list arranges its rows before the walk enters them. The root
// skips ApplyLayout since ForceUpdateCanvases has just set its rectangle. An inactive object ends
// the walk for its whole subtree.
void LayOutTree(GameObject* go, bool isRoot) {
  if (!go->activeInHierarchy()) return;
  auto* rt = dynamic_cast<RectTransform*>(go->transform());
  if (rt && !isRoot) rt->ApplyLayout();
  if (auto* g = go->GetComponent<VerticalLayoutGroup>()) g->Arrange();
  for (const auto& c : go->children())
    if (c->alive()) LayOutTree(c.get(), false);
}
}  // namespace

void Canvas::Awake() {
  if (!rectTransform())
    Log::Error("{}: a Canvas needs a rectangle transform (\"transform\": {{\"type\": \"RectTransform\"}})",
               gameObject()->Path());
}
void Canvas::OnEnable() {
  // Taken anew on each enable, so a canvas switched off and on again sorts after others of equal
  // sortingOrder.
  order_ = ++gOrder;
  Enabled().push_back(this);
}
void Canvas::OnDisable() { std::erase(Enabled(), this); }

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

bool Canvas::isRootCanvas() const {
  for (GameObject* p = gameObject()->parent(); p; p = p->parent())
    if (p->GetComponent<Canvas>()) return false;
  return true;
}

float Canvas::scaleFactor() const {
  if (!isRootCanvas()) {
    for (GameObject* p = gameObject()->parent(); p; p = p->parent())
      if (auto* c = p->GetComponent<Canvas>(); c && c->isRootCanvas()) return c->scaleFactor();
  }
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  float sw = Screen::width() / referenceResolution.x, sh = Screen::height() / referenceResolution.y;
  float m = Mathf::Clamp01(matchWidthOrHeight);
  // Blending logarithms makes doubling and halving cancel out: with sw = 2, sh = 0.5 and m = 0.5
  // the logs 1 and -1 meet at 0, giving a scale of 1, where a plain average would give 1.25.
  return std::pow(2.0f, Mathf::Lerp(std::log2(sw), std::log2(sh), m));
}

std::vector<Canvas*> Canvas::RootCanvases() {
  std::vector<Canvas*> out;
  for (Canvas* c : Enabled())
    if (c->alive() && c->isActiveAndEnabled() && c->rectTransform() && c->isRootCanvas()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->order_ < b->order_;
  });
  return out;
}

void Canvas::ForceUpdateCanvases() {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  for (Canvas* c : RootCanvases()) {
    RectTransform* rt = c->rectTransform();
    float s = c->scaleFactor();
    // A root canvas covers the screen whatever its parent's transform says.
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->pivot = {0.5f, 0.5f};
    // Size times scale must equal the screen: 1920 pixels at s = 2 make 960 units.
    rt->sizeDelta = {w / s, h / s};
    Vector3 parentScale = rt->parent() ? rt->parent()->lossyScale() : Vector3::one();
    // Dividing by the parent's scale cancels it, leaving s overall; a parent scale of 0 counts as
    // 1 to avoid dividing by zero.
    rt->SetLocalScale({s / (parentScale.x != 0 ? parentScale.x : 1), s / (parentScale.y != 0 ? parentScale.y : 1), 1});
    rt->SetPosition({w / 2, h / 2, 0});
    LayOutTree(c->gameObject(), true);
  }
}

}  // namespace lumen
