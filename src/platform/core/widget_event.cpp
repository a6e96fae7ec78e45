/*
 * Ties the "Type.Method" calls of a scene file to live components and runs them.
 * ResolvePersistentCall looks up the names once and stores the component and method in the call.
 * Call then works from those two and the argument, so a call not yet resolved does nothing.
 */
#include "platform/core/widget_event.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace lumen {

void detail::ResolvePersistentCall(PersistentCall& call, FieldContext& ctx) {
  // Splits at the first dot: "Menu.Open" gives "Menu" and "Open", while "Open", ".Open" and
  // "Menu." all throw.
  auto dot = call.method.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == call.method.size())
    throw FieldError("event method \"" + call.method + "\" must be written \"Type.Method\"");
  std::string typeName = call.method.substr(0, dot), methodName = call.method.substr(dot + 1);
  const TypeInfo* type = TypeRegistry::Find(typeName);
  if (!type) throw FieldError("event method \"" + call.method + "\": no component type " + typeName);
  const MethodInfo* m = type->FindMethod(methodName);
  if (!m) throw FieldError("event method \"" + call.method + "\": " + typeName + " registers no method " + methodName);
  if (m->param == MethodInfo::Param::ObjectPair)
    throw FieldError("event method \"" + call.method + "\" takes two objects: bind it to a two-object notice");
  GameObject* go = ctx.findObject(call.target);
  if (!go) throw FieldError("event target: no object at '" + call.target + "'");
  Component* found = nullptr;
  for (const auto& c : go->components())
    if (c->typeInfo() && c->typeInfo()->IsA(type)) {
      found = c.get();
      break;
    }
  if (!found) throw FieldError("event target '" + call.target + "' has no " + typeName);
  // Set only after every check has passed, so a throw leaves the call as it was.
  call.component = found;
  call.info = m;
}

void PersistentCall::Call(const MethodArg& dynamic) const {
  Component* c = component.get();
  if (!c || !info) return;
  if (info->param == MethodInfo::Param::None) {
    info->Call(*c, std::monostate{});
    return;
  }
  MethodArg a = dynamic;
  // A fixed argument replaces the event's own. A value of the wrong kind becomes false or 0, so
  // "3" for an Int gives 0, while a String parameter takes the number 3 as its text "3".
  if (!arg.is_null()) {
    switch (info->param) {
      case MethodInfo::Param::Bool: a = arg.is_boolean() ? arg.get<bool>() : false; break;
      case MethodInfo::Param::Int: a = arg.is_number() ? arg.get<int>() : 0; break;
      case MethodInfo::Param::Float: a = arg.is_number() ? arg.get<float>() : 0.0f; break;
      case MethodInfo::Param::String: a = arg.is_string() ? arg.get<std::string>() : arg.dump(); break;
      default: break;
    }
  }
  info->Call(*c, a);
}

}  // namespace lumen
