/*
 * Walks the root canvases depth first and hands enabled graphics to a callback with the alpha,
 * input flags and clip gathered from their ancestors. That state is passed by value, so a change
 * made for one subtree cannot leak into its siblings. RaycastAll uses the same bottom-to-top walk
 * and reverses its hits.
 */
#include "platform/ui/ui_tree.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"

namespace lumen {

namespace {
struct Inherited {
  float alpha = 1;
  bool interactable = true, blocks = true;
  std::optional<Rect> clip;
};

std::optional<Rect> Intersect(const std::optional<Rect>& a, Rect b) {
  if (!a) return b;
  float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
  // Disjoint rectangles give an empty clip, not a missing one: x spans 0..10 and 20..30 give x0 =
  // 20, x1 = 10 and width 0.
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Walk(GameObject* go, Inherited in, const std::function<void(const UiVisit&)>& fn) {
  if (!go->alive() || !go->activeInHierarchy()) return;
  if (auto* c = go->GetComponent<Canvas>(); c && !c->enabled()) return;
  for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    // Only the values from above are dropped; the group's own still apply below. Inherited alpha
    // 0.5 and group alpha 0.8 give 0.8 instead of 0.4.
    if (g->ignoreParentGroups) in.alpha = 1, in.interactable = true, in.blocks = true;
    in.alpha *= Mathf::Clamp01(g->alpha);
    in.interactable = in.interactable && g->interactable;
    in.blocks = in.blocks && g->blocksRaycasts;
  }
  for (Graphic* g : go->GetComponents<Graphic>())
    if (g->enabled()) fn(UiVisit{g, in.alpha, in.interactable, in.blocks, in.clip});
  // Comes after this object's own graphics, so a mask clips its descendants but not itself.
  if (auto* m = go->GetComponent<RectMask>(); m && m->enabled())
    if (auto* rt = dynamic_cast<RectTransform*>(go->transform())) in.clip = Intersect(in.clip, rt->worldRect());
  for (const auto& child : go->children()) Walk(child.get(), in, fn);
}
}  // namespace

void UiTree::ForEach(const std::function<void(const UiVisit&)>& fn) {
  for (Canvas* c : Canvas::RootCanvases()) Walk(c->gameObject(), Inherited{}, fn);
}

std::vector<Graphic*> UiTree::RaycastAll(Vector2 p) {
  std::vector<Graphic*> hits;
  ForEach([&](const UiVisit& v) {
    if (!v.graphic->raycastTarget || !v.blocksRaycasts) return;
    if (v.clip && !v.clip->Contains(p)) return;
    if (v.graphic->HitTest(p)) hits.push_back(v.graphic);
  });
  std::reverse(hits.begin(), hits.end());
  return hits;
}

}  // namespace lumen
