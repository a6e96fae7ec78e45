/*
 * Turns a selector string into an object by searching the scenes loaded at the moment of the call;
 * nothing is remembered between calls. Resolve chooses between a path and a component type by the
 * first character, follows a reference if a field is named, and then walks the suffix down from
 * the object found.
 */
#include "platform/automation/selector.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"

namespace lumen {

// When several scenes hold the same path, the first in loading-list order wins.
GameObject* Selector::FindPath(const std::string& path) {
  for (const auto& scene : Scenes().loadedScenes())
    if (GameObject* go = scene->FindByPath(path)) return go;
  return nullptr;
}

Component* Selector::FindComponent(const std::string& typeName) {
  const TypeInfo* type = TypeRegistry::Find(typeName);
  if (!type) return nullptr;
  for (const auto& scene : Scenes().loadedScenes())
    for (GameObject* root : scene->GetRootGameObjects())
      for (Component* c : root->GetComponentsInChildren<Component>(false)) {
        // IsA lets a component of a derived type match as well.
        if (!c->typeInfo() || !c->typeInfo()->IsA(type)) continue;
        // Only behaviours have an enabled flag, so other components skip this test.
        if (c->IsBehaviour() && !static_cast<Behaviour*>(c)->enabled()) continue;
        return c;
      }
  return nullptr;
}

GameObject* Selector::Resolve(const std::string& sel, std::string* why) {
  auto fail = [&](std::string m) -> GameObject* {
    if (why) *why = std::move(m);
    return nullptr;
  };
  if (sel.empty()) return fail("empty selector");
  if (sel[0] == '/') {
    GameObject* go = FindPath(sel);
    return go ? go : fail("no object at " + sel);
  }
  if (sel[0] != '@') return fail("a selector starts with / or @");
  // "@Menu.target/Panel/OK" gives the head "Menu.target" and the suffix "Panel/OK". The dot is
  // searched for in the head alone, so dots in child names do no harm.
  size_t slash = sel.find('/');
  std::string head = sel.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
  std::string suffix = slash == std::string::npos ? "" : sel.substr(slash + 1);
  size_t dot = head.find('.');
  std::string typeName = head.substr(0, dot);
  if (!TypeRegistry::Find(typeName)) return fail("no component type " + typeName);
  Component* c = FindComponent(typeName);
  if (!c) return fail("no active " + typeName);
  GameObject* go = c->gameObject();
  if (dot != std::string::npos) {
    std::string fieldName = head.substr(dot + 1);
    const FieldInfo* f = c->typeInfo()->FindField(fieldName);
    if (!f) return fail(typeName + " has no field " + fieldName);
    if (f->typeName.rfind("Ref<", 0) != 0) return fail("@" + head + " is not a reference");
    // A set reference is written out as a path string, which is then looked up again; any other
    // value counts as unset.
    nlohmann::json v = f->write(*c);
    if (!v.is_string()) return fail("@" + head + " refers to nothing");
    go = FindPath(v.get<std::string>());
    if (!go) return fail("@" + head + " refers to " + v.get<std::string>() + ", which is gone");
  }
  if (!suffix.empty()) {
    GameObject* below = go->FindByPath(suffix);
    if (!below) return fail("no " + suffix + " under " + go->Path());
    go = below;
  }
  return go;
}

}  // namespace lumen
