#pragma once
// A scene-bound notice with two objects, as the liquid collision notice (particle, other).
// Handlers are component methods void(GameObject*, GameObject*) registered with the type:
//
//   LUMEN_COMPONENT(Acid) { t.Method("DeleteOnCollide", &Acid::DeleteOnCollide); }
//
// and bound in a scene file as a list of {"object": "/Level/Acid", "component": "Acid",
// "method": "DeleteOnCollide"}. An unknown object, component or handler fails the file.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/object.h"

namespace lumen {

class Component;
class GameObject;

struct MethodInfo;

namespace PairHandlers {
/// The registered two-object method `method` of the target's type or its registered bases;
/// null when absent.
const MethodInfo* Find(const Component& target, const std::string& method);
}  // namespace PairHandlers

class PairEvent {
 public:
  struct Binding {
    std::string object, component, method;
    Ref<Component> target;
  };
  /// Calls every bound handler whose component is still alive, then the runtime listeners.
  void Invoke(GameObject* a, GameObject* b) const;
  /// A code listener (tests, game code without a scene file).
  void AddListener(std::function<void(GameObject*, GameObject*)> fn) { listeners_.push_back(std::move(fn)); }
  /// Binds a handler in code, checked like a scene binding; false (logged) when it does not resolve.
  bool Bind(Component* target, const std::string& method);
  bool empty() const { return bindings.empty() && listeners_.empty(); }

  std::vector<Binding> bindings;

 private:
  std::vector<std::function<void(GameObject*, GameObject*)>> listeners_;
};

template <>
struct FieldCodec<PairEvent> {
  static std::string Name() { return "PairEvent"; }
  static void Read(PairEvent& v, const nlohmann::json& j, FieldContext& ctx);
  static nlohmann::json Write(const PairEvent& v);
  static void Copy(PairEvent& d, const PairEvent& s, const Remap& r);
};

}  // namespace lumen
