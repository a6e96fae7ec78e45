#pragma once
// Stacks the active child rectangles from the top down (rows of a list). With `controlChildWidth`
// rows stretch to the group's width; with `fitHeight` the group grows to hold its rows, so a
// scroll list's content follows its rows.
#include "platform/core/component.h"

namespace lumen {

class VerticalLayoutGroup : public Behaviour {
 public:
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  float spacing = 0;
  bool controlChildWidth = true;
  bool fitHeight = false;

  /// Places the children now; the layout pass calls it before laying the children out.
  void Arrange();
};

}  // namespace lumen
