#pragma once
// Orthographic 2D camera. It looks down -z at its object's position; rotation is not applied.
// `orthographicSize` is half the view height in world units. Screen points are pixels, origin
// bottom-left (see Screen); viewport points are 0..1 over the camera's pixel rectangle.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace lumen {

class Camera : public Behaviour {
 public:
  float orthographicSize = 5;
  /// Cameras draw in increasing depth; the highest depth is on top and is asked first for taps.
  float depth = 0;
  /// Bit i set: objects on layer i are drawn. -1: everything.
  int cullingMask = -1;
  Color backgroundColor{0.12f, 0.13f, 0.16f, 1};
  /// Off: the camera draws over what earlier cameras drew.
  bool clearBackground = true;
  /// Normalised part of the screen the camera draws into.
  Rect rect{0, 0, 1, 1};

  /// The enabled camera tagged "MainCamera", else the first enabled camera; null when none.
  static Camera* main();
  /// Enabled cameras on active objects, in drawing order (increasing depth).
  static std::vector<Camera*> allCameras();

  Rect pixelRect() const;
  /// Screen pixels per world unit.
  float pixelsPerUnit() const;
  bool Sees(int layer) const { return cullingMask == -1 || (layer >= 0 && layer < 32 && (cullingMask >> layer) & 1); }

  Vector3 WorldToScreenPoint(Vector3 world) const;
  /// z of the result is the camera's z plus `screen.z` (distance in front of the camera).
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  /// World rectangle the camera shows.
  Rect worldRect() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t order_ = 0;  // enable order, breaks depth ties
};

}  // namespace lumen
