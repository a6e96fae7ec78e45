/*
 * Finds a method in the component's registered type and calls it, else answers false.
 */
#include "screens/named_call.h"

namespace lumen {

bool CallNamed(Component* c, std::string_view method, MethodArg arg) {
  if (!IsAlive(c) || !c->typeInfo()) return false;
  const MethodInfo* m = c->typeInfo()->FindMethod(method);
  if (!m) return false;
  m->Call(*c, arg);
  return true;
}

}  // namespace lumen
