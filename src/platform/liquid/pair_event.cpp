/*
 * Binds two-object handlers by name, calls them, and carries the bindings through scene JSON and
 * through copies. Read checks the form of each entry at once but leaves finding its component to a
 * deferred step; until that has run, the binding has no target and Invoke passes over it. Bind
 * fills the target straight away. All three look methods up through the same function, so a method
 * with another parameter kind is refused everywhere.
 */
#include "platform/liquid/pair_event.h"


#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"

namespace lumen {

namespace {
// Matches derived types too, so a binding may name a base class; the first live match in component
// order wins.
Component* FindComponent(GameObject* go, const std::string& typeName) {
  const TypeInfo* type = TypeRegistry::Find(typeName);
  if (!type) return nullptr;
  for (const auto& c : go->components())
    if (c->alive() && c->typeInfo() && c->typeInfo()->IsA(type)) return c.get();
  return nullptr;
}
}  // namespace

const MethodInfo* PairHandlers::Find(const Component& target, const std::string& method) {
  const MethodInfo* m = target.typeInfo() ? target.typeInfo()->FindMethod(method) : nullptr;
  return m && m->param == MethodInfo::Param::ObjectPair ? m : nullptr;
}

void PairEvent::Invoke(GameObject* a, GameObject* b) const {
  // Copies: a handler may rebind or destroy the event's owner.
  auto snapshot = bindings;
  // Each target is tested when its turn comes, so a component destroyed by an earlier handler is
  // skipped. Bindings added meanwhile wait for the next Invoke.
  for (const Binding& bd : snapshot) {
    Component* c = bd.target.get();
    if (!c) continue;
    if (const MethodInfo* h = PairHandlers::Find(*c, bd.method)) h->CallPair(*c, a, b);
  }
  auto listeners = listeners_;
  for (auto& l : listeners) l(a, b);
}

bool PairEvent::Bind(Component* target, const std::string& method) {
  if (!target || !PairHandlers::Find(*target, method)) {
    Log::Error("PairEvent: no handler '{}' on {}; register it with t.Method in the type's LUMEN_COMPONENT", method,
               target ? target->GetName() : std::string("null"));
    return false;
  }
  bindings.push_back({target->gameObject()->Path(), target->typeInfo() ? target->typeInfo()->name : "", method, target});
  return true;
}

void FieldCodec<PairEvent>::Read(PairEvent& v, const nlohmann::json& j, FieldContext& ctx) {
  if (!j.is_array()) throw FieldError(std::string("expected a list of bindings, found ") + JsonTypeName(j));
  v.bindings.clear();
  for (size_t i = 0; i < j.size(); ++i) {
    const auto& b = j[i];
    const std::string at = "binding " + std::to_string(i) + ": ";
    if (!b.is_object()) throw FieldError(at + "expected {\"object\", \"component\", \"method\"}");
    for (const char* key : {"object", "component", "method"})
      if (!b.contains(key) || !b[key].is_string()) throw FieldError(at + "\"" + key + "\" must be a string");
    for (auto it = b.begin(); it != b.end(); ++it)
      if (it.key() != "object" && it.key() != "component" && it.key() != "method")
        throw FieldError(at + "unknown key \"" + it.key() + "\"");
    PairEvent::Binding bd{b["object"].get<std::string>(), b["component"].get<std::string>(), b["method"].get<std::string>(), {}};
    if (!TypeRegistry::Find(bd.component)) throw FieldError(at + "unknown component type '" + bd.component + "'");
    v.bindings.push_back(bd);
    // The deferred step keeps an index because later push_backs may move the elements, which would
    // leave a reference dangling. The event and the context are captured by address, so both must
    // stay in place until it has run.
    const size_t index = v.bindings.size() - 1;
    PairEvent* event = &v;
    ctx.Later([event, index, at, &ctx] {
      PairEvent::Binding& bd = event->bindings[index];
      GameObject* go = ctx.findObject(bd.object);
      if (!go) throw FieldError(at + "dangling reference: no object at '" + bd.object + "'");
      Component* c = FindComponent(go, bd.component);
      if (!c) throw FieldError(at + "object '" + bd.object + "' has no " + bd.component);
      if (!PairHandlers::Find(*c, bd.method))
        throw FieldError(at + bd.component + " has no handler '" + bd.method +
                         "' (register the two-object method with t.Method in its LUMEN_COMPONENT)");
      bd.target = c;
    });
  }
}

nlohmann::json FieldCodec<PairEvent>::Write(const PairEvent& v) {
  nlohmann::json a = nlohmann::json::array();
  for (const auto& b : v.bindings) {
    Component* c = b.target.get();
    // A live target gives its current path, so moved or renamed objects are written correctly;
    // otherwise the stored path is kept.
    a.push_back({{"object", c ? c->gameObject()->Path() : b.object}, {"component", b.component}, {"method", b.method}});
  }
  return a;
}

// Replaces the bindings only: listeners of the source are not carried over, and those already on
// the destination stay.
void FieldCodec<PairEvent>::Copy(PairEvent& d, const PairEvent& s, const Remap& r) {
  d.bindings = s.bindings;
  for (auto& b : d.bindings) {
    Component* c = b.target.get();
    b.target = c ? dynamic_cast<Component*>(r.Map(c)) : nullptr;
  }
}

}  // namespace lumen
