#pragma once
// A widget's event: calls bound in the scene file ("Type.Method" on an object) plus listeners
// added at run time. RemoveAllListeners drops only the run-time listeners; the scene's bindings
// stay, as a scene author expects.
//
//   "onClick": [{"target": "/Menu/Controller", "method": "ViewMainMenu.PlayButtonClick"},
//               {"target": "/Menu/Controller", "method": "ViewMainMenu.SetLevel", "arg": 3}]
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/reflection.h"
#include "platform/core/signal.h"

namespace lumen {

struct PersistentCall {
  std::string target;  // object path as written in the file
  std::string method;  // "Type.Method"
  nlohmann::json arg;  // fixed argument; null: the event's own argument (if any)
  Ref<Component> component;
  const MethodInfo* info = nullptr;
  /// Calls the bound method; `dynamic` is the event's argument.
  void Call(const MethodArg& dynamic) const;
};

namespace detail {
inline MethodArg ToMethodArg() { return std::monostate{}; }
inline MethodArg ToMethodArg(bool v) { return v; }
inline MethodArg ToMethodArg(int v) { return v; }
inline MethodArg ToMethodArg(float v) { return v; }
inline MethodArg ToMethodArg(const std::string& v) { return v; }
/// Resolves one binding after every object of the file exists; throws FieldError.
void ResolvePersistentCall(PersistentCall& call, FieldContext& ctx);
}  // namespace detail

template <class... A>
class WidgetEvent {
 public:
  ListenerId AddListener(typename Signal<A...>::Listener l) { return listeners_.AddListener(std::move(l)); }
  ListenerId AddListener(const Object* owner, typename Signal<A...>::Listener l) {
    return listeners_.AddListener(owner, std::move(l));
  }
  void RemoveListener(ListenerId id) { listeners_.RemoveListener(id); }
  void RemoveAllListeners() { listeners_.RemoveAllListeners(); }
  size_t listenerCount() const { return listeners_.listenerCount(); }
  int GetPersistentEventCount() const { return static_cast<int>(calls.size()); }

  void Invoke(A... args) {
    MethodArg dynamic = detail::ToMethodArg(args...);
    auto snapshot = calls;
    for (const auto& c : snapshot) c.Call(dynamic);
    listeners_.Invoke(args...);
  }

  std::vector<PersistentCall> calls;

 private:
  Signal<A...> listeners_;
};

template <class... A>
struct FieldCodec<WidgetEvent<A...>> {
  static std::string Name() { return "event"; }
  static void Read(WidgetEvent<A...>& v, const nlohmann::json& j, FieldContext& ctx) {
    if (!j.is_array()) throw FieldError(std::string("expected a list of {\"target\", \"method\"}, found ") + JsonTypeName(j));
    v.calls.clear();
    v.calls.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      const auto& e = j[i];
      if (!e.is_object() || !e.contains("target") || !e.contains("method") || !e["target"].is_string() ||
          !e["method"].is_string())
        throw FieldError("item " + std::to_string(i) + ": expected {\"target\": path, \"method\": \"Type.Method\"}");
      PersistentCall c;
      c.target = e["target"].get<std::string>();
      c.method = e["method"].get<std::string>();
      if (e.contains("arg")) c.arg = e["arg"];
      v.calls.push_back(std::move(c));
    }
    for (size_t i = 0; i < v.calls.size(); ++i) {
      auto* calls = &v.calls;
      ctx.Later([calls, i, &ctx] { detail::ResolvePersistentCall((*calls)[i], ctx); });
    }
  }
  static nlohmann::json Write(const WidgetEvent<A...>& v) {
    nlohmann::json a = nlohmann::json::array();
    for (const auto& c : v.calls) {
      nlohmann::json e{{"target", c.component ? c.component->gameObject()->Path() : c.target}, {"method", c.method}};
      if (!c.arg.is_null()) e["arg"] = c.arg;
      a.push_back(e);
    }
    return a;
  }
  static void Copy(WidgetEvent<A...>& d, const WidgetEvent<A...>& s, const Remap& r) {
    d.calls = s.calls;
    for (auto& c : d.calls)
      if (Component* comp = c.component.get()) c.component = dynamic_cast<Component*>(r.Map(comp));
  }
};

}  // namespace lumen
