/*
 * Stacks active child rectangles downward, summing their heights first so that the group can be
 * resized before the rows are placed. Both y anchors of a row end up at 1, which makes sizeDelta.y
 * its height.
 */
#include "platform/ui/vertical_layout_group.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/ui/rect_transform.h"

namespace lumen {

LUMEN_COMPONENT(VerticalLayoutGroup) {
  t.Base<Behaviour>();
  t.Field("paddingLeft", &VerticalLayoutGroup::paddingLeft);
  t.Field("paddingRight", &VerticalLayoutGroup::paddingRight);
  t.Field("paddingTop", &VerticalLayoutGroup::paddingTop);
  t.Field("paddingBottom", &VerticalLayoutGroup::paddingBottom);
  t.Field("spacing", &VerticalLayoutGroup::spacing);
  t.Field("controlChildWidth", &VerticalLayoutGroup::controlChildWidth);
  t.Field("fitHeight", &VerticalLayoutGroup::fitHeight);
}

void VerticalLayoutGroup::Arrange() {
  auto* self = dynamic_cast<RectTransform*>(transform());
  if (!self || !enabled()) return;
  float y = paddingTop;
  std::vector<RectTransform*> rows;
  for (const auto& child : gameObject()->children())
    if (child->alive() && child->activeSelf())
      if (auto* rt = dynamic_cast<RectTransform*>(child->transform())) rows.push_back(rt);
  float content = paddingTop + paddingBottom;
  // Spacing goes between rows only: heights 30 and 40, spacing 10 and paddings 5 and 5 give 90.
  for (size_t i = 0; i < rows.size(); ++i) content += rows[i]->sizeDelta.y + (i ? spacing : 0);
  if (fitHeight) self->SetSizeWithCurrentAnchors(1, content);
  for (RectTransform* rt : rows) {
    float h = rt->sizeDelta.y;
    if (controlChildWidth) {
      rt->anchorMin = {0, 1};
      rt->anchorMax = {1, 1};
      // Between stretched anchors sizeDelta.x is the difference from the group's width: paddings
      // 10 and 20 make a row 30 narrower.
      rt->sizeDelta.x = -(paddingLeft + paddingRight);
    } else {
      rt->anchorMin = rt->anchorMax = {0.5f, 1};
    }
    rt->pivot = {0.5f, 1};
    // Paddings 10 and 20 shift the centre by -5, which leaves exactly 10 free on the left and 20
    // on the right of a stretched row.
    rt->SetAnchoredPosition({(paddingLeft - paddingRight) / 2, -y});
    y += h + spacing;
  }
}

}  // namespace lumen
