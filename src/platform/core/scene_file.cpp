#include "platform/core/scene_file.h"

#include <functional>
#include <set>

#include "platform/core/atomic_file.h"
#include "platform/core/di_container.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"

namespace lumen {
using nlohmann::json;

struct SceneFile::Builder {
  std::string file;
  FieldContext ctx;
  std::vector<std::unique_ptr<GameObject>>* roots = nullptr;

  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw SceneFileError(file + ": " + where + ": " + what);
  }

  static void CheckKeys(const json& j, const std::set<std::string>& allowed, const std::function<void(const std::string&)>& fail) {
    for (auto it = j.begin(); it != j.end(); ++it)
      if (!allowed.count(it.key())) fail("unknown key '" + it.key() + "'");
  }

  void ReadFields(Component& c, const TypeInfo& type, const json& j, const std::string& path, const std::set<std::string>& reserved) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (reserved.count(it.key())) continue;
      const FieldInfo* f = type.FindField(it.key());
      std::string where = path + ": " + type.name + "." + it.key();
      if (!f) Fail(path, type.name + " has no field '" + it.key() + "'");
      ctx.location = where;
      try {
        f->read(c, it.value(), ctx);
      } catch (const FieldError& e) {
        Fail(where, e.what());
      }
    }
  }

  void ReadTransform(GameObject& go, const json& t, const std::string& path) {
    if (!t.is_object()) Fail(path, "transform must be an object");
    Transform* tr = go.transform();
    if (t.contains("type")) {
      const TypeInfo* type = TypeRegistry::Find(t["type"].is_string() ? t["type"].get<std::string>() : "");
      if (!type || !type->create || !dynamic_cast<Transform*>(type->create().get()))
        Fail(path, "unknown transform type " + t["type"].dump());
      std::unique_ptr<Component> made = type->create();
      std::unique_ptr<Transform> replacement(static_cast<Transform*>(made.release()));
      go.SetTransform(std::move(replacement));
      tr = go.transform();
    }
    FieldContext& c = ctx;
    auto vec = [&](const char* key, Vector3 fallback, bool scalarIsZ, bool scalarIsUniform) {
      if (!t.contains(key)) return fallback;
      const json& v = t[key];
      ctx.location = path + ": transform." + key;
      try {
        if (v.is_number()) {
          float f = v.get<float>();
          if (scalarIsZ) return Vector3{0, 0, f};
          if (scalarIsUniform) return Vector3{f, f, 1};
        }
        Vector3 out = fallback;
        FieldCodec<Vector3>::Read(out, v, c);
        if (v.is_array() && v.size() == 2 && scalarIsUniform) out.z = 1;
        return out;
      } catch (const FieldError& e) {
        Fail(ctx.location, e.what());
      }
    };
    tr->SetLocalPosition(vec("position", {}, false, false));
    tr->SetLocalEulerAngles(vec("rotation", {}, true, false));
    tr->SetLocalScale(vec("scale", {1, 1, 1}, false, true));
    if (tr->typeInfo()) ReadFields(*tr, *tr->typeInfo(), t, path, {"type", "position", "rotation", "scale"});
  }

  std::unique_ptr<GameObject> BuildObject(const json& j, GameObject* parent, Scene* scene, const std::string& parentPath) {
    if (!j.is_object()) Fail(parentPath.empty() ? "/" : parentPath, "an object entry must be a JSON object");
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
      Fail(parentPath.empty() ? "/" : parentPath, "an object needs a non-empty \"name\"");
    std::string name = j["name"].get<std::string>();
    if (name.find('/') != std::string::npos) Fail(parentPath + "/" + name, "an object name cannot contain '/'");
    std::string path = parentPath + "/" + name;
    CheckKeys(j, {"name", "tag", "layer", "active", "transform", "components", "children"},
              [&](const std::string& m) { Fail(path, m); });

    std::unique_ptr<GameObject> go(new GameObject(name));
    go->scene_ = scene;
    go->parent_ = parent;
    if (j.contains("tag")) {
      if (!j["tag"].is_string()) Fail(path, "\"tag\" must be a string");
      go->tag = j["tag"].get<std::string>();
    }
    if (j.contains("layer")) {
      if (!j["layer"].is_number_integer() || j["layer"].get<int>() < 0 || j["layer"].get<int>() > 31)
        Fail(path, "\"layer\" must be an integer 0..31");
      go->layer = j["layer"].get<int>();
    }
    if (j.contains("active")) {
      if (!j["active"].is_boolean()) Fail(path, "\"active\" must be true or false");
      go->activeSelf_ = j["active"].get<bool>();
    }
    if (j.contains("transform")) ReadTransform(*go, j["transform"], path);

    if (j.contains("components")) {
      const json& comps = j["components"];
      if (!comps.is_array()) Fail(path, "\"components\" must be a list");
      for (const json& cj : comps) {
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
          Fail(path, "each component needs a \"type\"");
        std::string typeName = cj["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type) Fail(path, "unknown component type '" + typeName + "'");
        if (!type->create) Fail(path, "component type '" + typeName + "' cannot be created from a file");
        std::unique_ptr<Component> c = type->create();
        if (dynamic_cast<Transform*>(c.get())) Fail(path, "a transform goes under \"transform\", not in \"components\"");
        c->gameObject_ = go.get();
        c->typeInfo_ = type;
        if (cj.contains("enabled")) {
          if (!cj["enabled"].is_boolean()) Fail(path + ": " + typeName, "\"enabled\" must be true or false");
          if (!c->IsBehaviour()) Fail(path + ": " + typeName, "only behaviours can be disabled");
          static_cast<Behaviour*>(c.get())->enabled_ = cj["enabled"].get<bool>();
        }
        ReadFields(*c, *type, cj, path, {"type", "enabled"});
        go->components_.push_back(std::move(c));
      }
    }
    if (j.contains("children")) {
      const json& kids = j["children"];
      if (!kids.is_array()) Fail(path, "\"children\" must be a list");
      for (const json& k : kids) go->children_.push_back(BuildObject(k, go.get(), scene, path));
    }
    return go;
  }

  GameObject* FindBuilt(const std::string& path) const {
    std::string_view p = path;
    while (p.starts_with('/')) p.remove_prefix(1);
    size_t slash = p.find('/');
    std::string_view rootName = p.substr(0, slash);
    for (const auto& r : *roots) {
      if (r->name != rootName) continue;
      if (slash == std::string_view::npos) return r.get();
      if (GameObject* found = r->FindByPath(p.substr(slash + 1))) return found;
    }
    return nullptr;
  }

  void ApplyFixups() {
    ctx.findObject = [this](const std::string& p) { return FindBuilt(p); };
    for (auto& f : ctx.fixups) {
      try {
        f.apply();
      } catch (const FieldError& e) {
        throw SceneFileError(file + ": " + f.location + ": " + e.what());
      }
    }
    ctx.fixups.clear();
  }

  void Inject(GameObject& go, DiContainer& container) {
    for (auto& c : go.components()) {
      const TypeInfo* t = c->typeInfo();
      for (; t && !t->inject; t = t->base()) {
      }
      if (!t) continue;
      try {
        t->inject(*c, container);
      } catch (const DiError& e) {
        Fail(go.Path(), c->typeInfo()->name + " cannot be injected: " + e.what());
      }
    }
    for (auto& k : go.children()) Inject(*k, container);
  }
};

json SceneFile::Parse(const std::string& text, const std::string& displayName) {
  try {
    return json::parse(text);
  } catch (const json::parse_error& e) {
    throw SceneFileError(displayName + ": malformed JSON: " + e.what());
  }
}

json SceneFile::Read(const std::filesystem::path& file, const std::string& displayName) {
  auto text = ReadFile(file);
  if (!text) throw SceneFileError(displayName + ": cannot be read");
  return Parse(*text, displayName);
}

void SceneFile::BuildRoots(Builder& b, const json& doc, Scene* scene, std::vector<std::unique_ptr<GameObject>>& roots) {
  if (!doc.is_object()) throw SceneFileError(b.file + ": the document must be a JSON object");
  Builder::CheckKeys(doc, {"format", "objects", "bindings"}, [&](const std::string& m) { throw SceneFileError(b.file + ": " + m); });
  if (doc.contains("format") && (!doc["format"].is_number_integer() || doc["format"].get<int>() != 1))
    throw SceneFileError(b.file + ": unsupported format " + doc["format"].dump() + " (this build reads format 1)");
  if (!doc.contains("objects") || !doc["objects"].is_array()) throw SceneFileError(b.file + ": needs an \"objects\" list");
  b.roots = &roots;
  for (const json& o : doc["objects"]) roots.push_back(b.BuildObject(o, nullptr, scene, ""));
  b.ApplyFixups();
}

void SceneFile::Build(const json& doc, const std::string& displayName, Scene& scene, const DiContainer* parent) {
  Builder b;
  b.file = displayName;
  std::vector<std::unique_ptr<GameObject>> roots;
  BuildRoots(b, doc, &scene, roots);

  auto container = std::make_unique<DiContainer>(parent);
  if (doc.contains("bindings")) {
    const json& binds = doc["bindings"];
    if (!binds.is_array()) throw SceneFileError(displayName + ": \"bindings\" must be a list");
    for (const json& bj : binds) {
      if (!bj.is_object() || !bj.contains("type") || !bj.contains("object") || !bj["type"].is_string() || !bj["object"].is_string())
        throw SceneFileError(displayName + ": bindings: each needs \"type\" and \"object\"");
      std::string typeName = bj["type"].get<std::string>(), path = bj["object"].get<std::string>();
      const TypeInfo* type = TypeRegistry::Find(typeName);
      if (!type) throw SceneFileError(displayName + ": bindings: unknown type '" + typeName + "'");
      GameObject* go = b.FindBuilt(path);
      if (!go) throw SceneFileError(displayName + ": bindings: no object at '" + path + "'");
      Component* found = nullptr;
      for (auto& c : go->components())
        if (c->typeInfo() && c->typeInfo()->IsA(type)) {
          found = c.get();
          break;
        }
      if (!found) throw SceneFileError(displayName + ": bindings: " + path + " has no " + typeName);
      container->BindComponent(type->type, found);
    }
  }
  for (auto& r : roots) b.Inject(*r, *container);

  scene.container_ = std::move(container);
  for (auto& r : roots) scene.roots_.push_back(std::move(r));
}

std::unique_ptr<GameObject> SceneFile::BuildTemplate(const json& doc, const std::string& displayName) {
  Builder b;
  b.file = displayName;
  std::vector<std::unique_ptr<GameObject>> roots;
  BuildRoots(b, doc, nullptr, roots);
  if (roots.size() != 1) throw SceneFileError(displayName + ": a template holds exactly one root object");
  return std::move(roots.front());
}

void SceneFile::Activate(Scene& scene) {
  std::function<void(GameObject&)> mark = [&](GameObject& go) {
    go.inWorld_ = true;
    for (auto& k : go.children_) mark(*k);
  };
  for (auto& r : scene.roots_) mark(*r);
  std::vector<GameObject*> roots;
  for (auto& r : scene.roots_) roots.push_back(r.get());
  for (GameObject* r : roots)
    if (r->alive()) Engine::Get().OnActivated(r);
}

}  // namespace lumen
