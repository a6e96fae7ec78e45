#pragma once
// Finds scene objects for the driver and tests:
//   /Root/Child/...   a hierarchy path from a root of any loaded scene
//   @Type             the object of the first active component of that registered type
//   @Type.field       the object that reflected field of that component refers to
// followed optionally by a /Child/... suffix below the object found.
#include <string>

namespace lumen {

class GameObject;
class Component;

class Selector {
 public:
  /// The object, or null with `why` saying what was not found.
  static GameObject* Resolve(const std::string& selector, std::string* why = nullptr);
  /// The first active (and enabled) component of type `typeName` in any loaded scene.
  static Component* FindComponent(const std::string& typeName);
  /// Any loaded scene's object at "/Root/Child" (leading slash optional).
  static GameObject* FindPath(const std::string& path);
};

}  // namespace lumen
