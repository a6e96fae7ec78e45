#pragma once
// Position, rotation (degrees about z; x and y kept for tweens) and scale of an object, local to
// its parent. World values are computed from the parent chain on demand.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace lumen {

class Transform : public Component {
 public:
  Transform() = default;

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) { localPosition_ = p; }
  Vector3 localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vector3 e) { localEuler_ = e; }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) { localScale_ = s; }

  /// World position: parents' scale, rotation about z and position applied in turn.
  Vector3 position() const;
  void SetPosition(Vector3 world);
  /// World rotation about z, degrees.
  float rotationZ() const;
  Vector3 eulerAngles() const;
  void SetEulerAngles(Vector3 world);
  /// Product of the scales up the chain (rotation ignored, as for 2D art).
  Vector3 lossyScale() const;

  /// Maps a local point of this transform to world space and back.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  Transform* parent() const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  /// Child by name, or by path "A/B/C" below this transform; null when absent.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();

 private:
  Vector3 localPosition_{};
  Vector3 localEuler_{};
  Vector3 localScale_{1, 1, 1};
};

}  // namespace lumen
