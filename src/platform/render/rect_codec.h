#pragma once
// Rectangles in scene files: [x, y, width, height].
#include "platform/core/field_codec.h"

namespace lumen {

template <>
struct FieldCodec<Rect> {
  static std::string Name() { return "Rect"; }
  static void Read(Rect& v, const nlohmann::json& j, FieldContext&) { ReadFloats(j, &v.x, 4, 4, "[x, y, width, height]"); }
  static nlohmann::json Write(Rect v) { return {v.x, v.y, v.width, v.height}; }
  static void Copy(Rect& d, Rect s, const Remap&) { d = s; }
};

}  // namespace lumen
