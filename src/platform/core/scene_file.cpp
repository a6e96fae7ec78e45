/*
 * Turns a JSON document into a tree of owned GameObjects, expanding prefabs in place, and hands it
 * over as a scene's roots or as one detached template. A Builder walks a file depth first; an
 * entry with "prefab" starts an inner Builder that shares the cache, cycle chain and object count
 * but keeps its own roots and fixups. Once a file's objects exist its fixups run, then the
 * outermost file's values are checked, then Build injects components, and only after that does the
 * scene receive anything. Activate is a separate, later step on a scene that Build has filled.
 */
#include "platform/core/scene_file.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "platform/core/atomic_file.h"
#include "platform/core/di_container.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/load_check.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/core/content_root.h"

namespace lumen {
using nlohmann::json;

namespace {
// Deeper trees are refused: the builder and every walk over a tree recurse per level.
constexpr int kMaxObjectDepth = 100;
// Prefabs nest, so a small file can ask for millions of objects: the count is kept while building
// and the file is refused as soon as it passes this.
constexpr size_t kMaxObjectsPerFile = 20000;
// Every position, rotation and scale a file gives stays well inside float range.
constexpr float kMaxTransformValue = 1e5f;

// "prefab" is absent because BuildObject sends such entries to BuildInstance before it checks keys
// against this set.
const std::set<std::string> kObjectKeys = {"name", "tag", "layer", "active", "transform", "components", "children"};
const std::set<std::string> kInstanceKeys = {"prefab", "name", "tag", "layer", "active", "transform", "components",
                                             "children", "overrides"};
// No "children" or "prefab" here: an override changes objects the prefab already has and cannot
// add any.
const std::set<std::string> kOverrideKeys = {"name", "tag", "layer", "active", "transform", "components"};

// Prefab documents read during one load, and the chain of prefabs being built (to refuse cycles).
struct PrefabCache {
  // Keyed by the normalised resolved path, so two spellings of one file share a single parse. It
  // must stay a container with stable elements: a prefab is built from a reference into this map
  // while nested prefabs insert more entries.
  std::map<std::string, json> docs;
  // Holds keys as the files write them, with ".json" added, outermost first. The file that started
  // the load is not in it.
  std::vector<std::string> open;
  size_t built = 0;  // objects built so far by the file being loaded, prefab contents included
};

// Returns an empty string when the values are acceptable. A value of exactly 1e5 or -1e5 passes,
// and the isfinite test is needed because NaN compares false against the limit.
std::string CheckTransformValues(const Transform& t) {
  const std::pair<const char*, Vector3> values[] = {
      {"position", t.localPosition()}, {"rotation", t.localEulerAngles()}, {"scale", t.localScale()}};
  for (const auto& [key, v] : values)
    for (float f : {v.x, v.y, v.z})
      if (!std::isfinite(f) || std::fabs(f) > kMaxTransformValue)
      {
        // A stream keeps large numbers short: 1000000 is shown as 1e+06, where std::to_string
        // would write out six decimals.
        std::ostringstream shown;
        shown << f;
        return std::string("transform.") + key + ": " + shown.str() + " is out of range (-1e5 to 1e5)";
      }
  return {};
}

// `fail` must throw. If it returned, the next line would ask a non-string value for its string.
// The slash is refused because FindBuilt splits paths on it.
void CheckName(const json& v, const std::function<void(const std::string&)>& fail) {
  if (!v.is_string() || v.get<std::string>().empty()) fail("an object needs a non-empty \"name\"");
  if (v.get<std::string>().find('/') != std::string::npos) fail("an object name cannot contain '/'");
}
}  // namespace

// State for building one file. `roots` has to be set before FindBuilt or ApplyFixups runs, and
// each prefab instance gets a Builder of its own.
struct SceneFile::Builder {
  std::string file;
  FieldContext ctx;
  // Not owned. It points at the caller's vector, so lookups work only while that vector lives.
  std::vector<std::unique_ptr<GameObject>>* roots = nullptr;
  // An inner Builder drops this fresh cache and takes the outer one's, which makes the limits and
  // the cycle check cover the whole load.
  std::shared_ptr<PrefabCache> prefabs = std::make_shared<PrefabCache>();

  // The lambdas passed as `fail` wrap this, and the checks that use them depend on it not
  // returning.
  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw SceneFileError(file + ": " + where + ": " + what);
  }

  // `j` must already be known to be an object, since asking an array element for its key throws a
  // JSON exception instead of a SceneFileError.
  static void CheckKeys(const json& j, const std::set<std::string>& allowed, const std::function<void(const std::string&)>& fail) {
    for (auto it = j.begin(); it != j.end(); ++it)
      if (!allowed.count(it.key())) fail("unknown key '" + it.key() + "'");
  }

  // Fields the JSON does not mention keep what they had: the type's defaults on a new component,
  // the prefab's values on an overridden one. Keys in `reserved` are handled by the caller.
  void ReadFields(Component& c, const TypeInfo& type, const json& j, const std::string& path, const std::set<std::string>& reserved) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (reserved.count(it.key())) continue;
      const FieldInfo* f = type.FindField(it.key());
      std::string where = path + ": " + type.name + "." + it.key();
      if (!f) Fail(path, type.name + " has no field '" + it.key() + "'");
      // Set before the read, so that the codec receives a ctx that already says which field it is
      // working on.
      ctx.location = where;
      try {
        f->read(c, it.value(), ctx);
      } catch (const FieldError& e) {
        Fail(where, e.what());
      }
    }
  }

  // Keys left out keep the transform's current values (defaults, or the prefab's).
  void ReadTransform(GameObject& go, const json& t, const std::string& path, bool mayReplace) {
    if (!t.is_object()) Fail(path, "transform must be an object");
    Transform* tr = go.transform();
    if (t.contains("type")) {
      if (!mayReplace) Fail(path + ": transform.type", "an instance keeps its prefab's transform type");
      const TypeInfo* type = TypeRegistry::Find(t["type"].is_string() ? t["type"].get<std::string>() : "");
      // A throwaway instance is created just to learn whether the type derives from Transform. The
      // static_cast below rests on this test.
      if (!type || !type->create || !dynamic_cast<Transform*>(type->create().get()))
        Fail(path, "unknown transform type " + t["type"].dump());
      std::unique_ptr<Component> made = type->create();
      std::unique_ptr<Transform> replacement(static_cast<Transform*>(made.release()));
      go.SetTransform(std::move(replacement));
      // The old pointer referred to the transform that was just replaced, so everything below has
      // to work on the new one.
      tr = go.transform();
    }
    FieldContext& c = ctx;
    // Reads one vector, or returns `fallback` if the key is absent. A single number means a turn
    // about z for rotation, so 90 gives (0, 0, 90), and an even scale in the plane for scale, so 2
    // gives (2, 2, 1). For position neither flag is set and the number goes on to the Vector3
    // codec.
    auto vec = [&](const char* key, Vector3 fallback, bool scalarIsZ, bool scalarIsUniform) {
      if (!t.contains(key)) return fallback;
      const json& v = t[key];
      ctx.location = path + ": transform." + key;
      try {
        if (v.is_number()) {
          float f = 0;
          FieldCodec<float>::Read(f, v, c);
          if (scalarIsZ) return Vector3{0, 0, f};
          if (scalarIsUniform) return Vector3{f, f, 1};
        }
        Vector3 out = fallback;
        FieldCodec<Vector3>::Read(out, v, c);
        // A two-element scale such as [2, 3] becomes (2, 3, 1), whatever z the fallback had.
        if (v.is_array() && v.size() == 2 && scalarIsUniform) out.z = 1;
        return out;
      } catch (const FieldError& e) {
        Fail(ctx.location, e.what());
      }
    };
    tr->SetLocalPosition(vec("position", tr->localPosition(), false, false));
    tr->SetLocalEulerAngles(vec("rotation", tr->localEulerAngles(), true, false));
    tr->SetLocalScale(vec("scale", tr->localScale(), false, true));
    // The four names are dealt with above; what remains must be fields of the transform's own
    // type.
    if (tr->typeInfo()) ReadFields(*tr, *tr->typeInfo(), t, path, {"type", "position", "rotation", "scale"});
  }

  // tag, layer, active and transform: the keys an object and an instance override share.
  void ReadObjectKeys(GameObject& go, const json& j, const std::string& path, bool fresh) {
    if (j.contains("tag")) {
      if (!j["tag"].is_string()) Fail(path, "\"tag\" must be a string");
      go.tag = j["tag"].get<std::string>();
    }
    if (j.contains("layer")) {
      const json& l = j["layer"];
      // The range is tested at 64 bits before narrowing. Converted to a 32-bit int first,
      // 4294967301 would turn into 5 and be accepted.
      if (!l.is_number_integer() || (l.is_number_unsigned() ? l.get<uint64_t>() > 31 : (l.get<int64_t>() < 0 || l.get<int64_t>() > 31)))
        Fail(path, "\"layer\" must be an integer 0..31");
      go.layer = l.get<int>();
    }
    if (j.contains("active")) {
      if (!j["active"].is_boolean()) Fail(path, "\"active\" must be true or false");
      // Written straight to the member so that building wakes nothing; Activate does that later.
      go.activeSelf_ = j["active"].get<bool>();
    }
    // `fresh` is true just for objects built from their own entry. Instances and overrides pass
    // false and so cannot swap the transform type.
    if (j.contains("transform")) ReadTransform(go, j["transform"], path, fresh);
  }

  // `fail` must throw, because the cast to Behaviour is valid only after the IsBehaviour test.
  // Without the key, the component keeps its current state.
  static void ReadEnabled(Component& c, const json& cj, const std::function<void(const std::string&)>& fail) {
    if (!cj.contains("enabled")) return;
    if (!cj["enabled"].is_boolean()) fail("\"enabled\" must be true or false");
    if (!c.IsBehaviour()) fail("only behaviours can be disabled");
    static_cast<Behaviour&>(c).enabled_ = cj["enabled"].get<bool>();
  }

  void BuildComponents(GameObject& go, const json& comps, const std::string& path) {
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
      // Owner and type are linked before any field is read, so the reading works on a component
      // that already knows its object.
      c->gameObject_ = &go;
      c->typeInfo_ = type;
      ReadEnabled(*c, cj, [&](const std::string& m) { Fail(path + ": " + typeName, m); });
      ReadFields(*c, *type, cj, path, {"type", "enabled"});
      // File order is kept, and it is the order that "index" counts in OverrideComponents.
      go.components_.push_back(std::move(c));
    }
  }

  // An instance's component entries change fields of the prefab's components, matched by type
  // (and "index" among several of one type).
  void OverrideComponents(GameObject& go, const json& comps, const std::string& path) {
    // Fields are read through this builder's ctx, not the prefab's, so fixups from an override run
    // with this file's ApplyFixups, after the prefab's own.
    if (!comps.is_array()) Fail(path, "\"components\" must be a list");
    for (const json& cj : comps) {
      if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
        Fail(path, "each component needs a \"type\"");
      const std::string typeName = cj["type"].get<std::string>();
      size_t index = 0;
      if (cj.contains("index")) {
        // The parser marks non-negative integers as unsigned, so -1 and 1.0 both fail here.
        if (!cj["index"].is_number_unsigned() || cj["index"].get<uint64_t>() > 1000)
          Fail(path + ": " + typeName, "\"index\" must be a small integer ≥ 0");
        index = cj["index"].get<size_t>();
      }
      Component* target = nullptr;
      size_t seen = 0;
      // `seen` advances only on a type match, because && stops early. With components A, B, A and
      // index 1, the first A is passed at 0, B is not counted and the second A is chosen. The name
      // must match exactly; a derived type does not count.
      for (auto& c : go.components_)
        if (c->typeInfo() && c->typeInfo()->name == typeName && seen++ == index) {
          target = c.get();
          break;
        }
      if (!target) {
        // Separates a type name that does not exist from a real type this object simply lacks.
        if (!TypeRegistry::Find(typeName)) Fail(path, "unknown component type '" + typeName + "'");
        Fail(path, "the prefab has no " + typeName + (index ? " number " + std::to_string(index) : "") +
                       " here; an instance only changes the fields of its prefab's components");
      }
      ReadEnabled(*target, cj, [&](const std::string& m) { Fail(path + ": " + typeName, m); });
      ReadFields(*target, *target->typeInfo(), cj, path, {"type", "enabled", "index"});
    }
  }

  std::unique_ptr<GameObject> BuildObject(const json& j, GameObject* parent, Scene* scene, const std::string& parentPath,
                                          int depth) {
    const std::string here = parentPath.empty() ? "/" : parentPath;
    if (!j.is_object()) Fail(here, "an object entry must be a JSON object");
    // Roots start at 0, so levels 0 to 99 are allowed. A prefab's root continues at the depth of
    // its instance.
    if (depth >= kMaxObjectDepth)
      Fail(here, "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    // Counted before anything is built. An instance entry counts once here and its prefab's root
    // counts again, so an instance of a three-object prefab adds four.
    if (++prefabs->built > kMaxObjectsPerFile)
      Fail(here, "the file builds more than " + std::to_string(kMaxObjectsPerFile) +
                     " objects (prefab contents included); nest fewer prefabs");
    if (j.contains("prefab")) return BuildInstance(j, parent, scene, parentPath, depth);
    if (!j.contains("name")) Fail(here, "an object needs a non-empty \"name\"");
    CheckName(j["name"], [&](const std::string& m) { Fail(here, m); });
    const std::string name = j["name"].get<std::string>();
    const std::string path = parentPath + "/" + name;
    CheckKeys(j, kObjectKeys, [&](const std::string& m) { Fail(path, m); });

    std::unique_ptr<GameObject> go(new GameObject(name));
    go->scene_ = scene;
    // The parent takes this object into children_ only after BuildObject returns. Until then the
    // link goes upwards only, and lookups from the roots cannot reach it.
    go->parent_ = parent;
    ReadObjectKeys(*go, j, path, true);
    if (j.contains("components")) BuildComponents(*go, j["components"], path);
    BuildChildren(*go, j, scene, path, depth);
    return go;
  }

  void BuildChildren(GameObject& go, const json& j, Scene* scene, const std::string& path, int depth) {
    if (!j.contains("children")) return;
    const json& kids = j["children"];
    if (!kids.is_array()) Fail(path, "\"children\" must be a list");
    // Appends, so the children an instance adds come after those of its prefab.
    for (const json& k : kids) go.children_.push_back(BuildObject(k, &go, scene, path, depth + 1));
  }

  // {"prefab": "prefabs/pin", "name": ..., "transform": ..., "components": [...],
  //  "overrides": {"Head/Glow": {...}}, "children": [...]}: the prefab's single root object, built
  // by its own file's rules (its references resolve inside it), then changed by this entry.
  std::unique_ptr<GameObject> BuildInstance(const json& j, GameObject* parent, Scene* scene, const std::string& parentPath,
                                            int depth) {
    const bool named = j.contains("name");
    const std::string here = parentPath.empty() ? "/" : parentPath;
    if (named) CheckName(j["name"], [&](const std::string& m) { Fail(here, m); });
    // Until the prefab is read, an unnamed instance is known by its parent's path.
    const std::string at = named ? parentPath + "/" + j["name"].get<std::string>() : here;
    CheckKeys(j, kInstanceKeys, [&](const std::string& m) { Fail(at, m); });
    if (!j["prefab"].is_string()) Fail(at, "\"prefab\" must be the path of a prefab file, like \"prefabs/pin\"");

    std::string key = j["prefab"].get<std::string>();
    // "prefabs/pin" becomes "prefabs/pin.json", and "pin.v2" becomes "pin.v2.json" because its
    // extension is ".v2".
    if (std::filesystem::path(key).extension() != ".json") key += ".json";
    std::string error;
    auto resolved = ContentRoot::Resolve(key, error);
    if (!resolved) Fail(at, "prefab " + error);
    const std::string id = resolved->lexically_normal().generic_string();
    auto& open = prefabs->open;
    // The second test covers the file this builder reads, since the outermost file is not in
    // `open`.
    if (std::find(open.begin(), open.end(), key) != open.end() || key == file) {
      std::string chain;
      for (const auto& f : open) chain += f + " → ";
      Fail(at, "prefab " + key + " contains itself (" + chain + key + ")");
    }

    std::unique_ptr<GameObject> go;
    try {
      auto cached = prefabs->docs.find(id);
      if (cached == prefabs->docs.end()) cached = prefabs->docs.emplace(id, SceneFile::Read(*resolved, key)).first;
      // A new Builder gives the prefab its own roots and fixups, so its paths cannot reach objects
      // of the file that uses it.
      Builder inner;
      inner.file = key;
      inner.prefabs = prefabs;
      open.push_back(key);
      go = inner.BuildPrefabRoot(cached->second, parent, scene, depth);
      open.pop_back();
    } catch (const SceneFileError& e) {
      // Read can throw before the push, and then the last entry belongs to an enclosing prefab and
      // has to stay.
      if (!open.empty() && open.back() == key) open.pop_back();
      // Each level puts its own place in front, giving for example "menu.json: /Menu/Pin: in
      // prefabs/pin.json: /Pin: ...".
      throw SceneFileError(file + ": " + at + ": in " + e.what());
    }

    // The prefab's fixups have already run under its original names, so renaming the root does not
    // disturb them. Paths in this file must use the new name.
    if (named) go->name = j["name"].get<std::string>();
    const std::string path = parentPath + "/" + go->name;
    ReadObjectKeys(*go, j, path, false);
    if (j.contains("components")) OverrideComponents(*go, j["components"], path);
    if (j.contains("overrides")) ApplyOverrides(*go, j["overrides"], path, key);
    // Children are added last, so override paths are matched against the prefab's objects alone.
    BuildChildren(*go, j, scene, path, depth);
    return go;
  }

  // Values are not checked here, because the instance may still change them; BuildRoots checks the
  // finished tree.
  std::unique_ptr<GameObject> BuildPrefabRoot(const json& doc, GameObject* parent, Scene* scene, int depth) {
    if (!doc.is_object()) throw SceneFileError(file + ": the document must be a JSON object");
    CheckKeys(doc, {"format", "objects"}, [&](const std::string& m) { throw SceneFileError(file + ": " + m + " (a prefab holds objects only)"); });
    CheckFormat(doc);
    if (!doc.contains("objects") || !doc["objects"].is_array() || doc["objects"].size() != 1)
      throw SceneFileError(file + ": a prefab holds exactly one root object");
    std::vector<std::unique_ptr<GameObject>> built;
    roots = &built;
    built.push_back(BuildObject(doc["objects"][0], parent, scene, "", depth));
    // Must run before returning, while `roots` still points at the local vector.
    ApplyFixups();
    return std::move(built.front());
  }

  // A missing "format" is accepted as 1. The number 1.0 is refused, as it is not an integer in
  // JSON terms here.
  void CheckFormat(const json& doc) const {
    if (doc.contains("format") && (!doc["format"].is_number_integer() || doc["format"] != 1))
      throw SceneFileError(file + ": unsupported format " + (doc["format"].is_primitive() ? doc["format"].dump() : JsonTypeName(doc["format"])) +
                           " (this build reads format 1)");
  }

  // Every path is found before any object changes, so a renamed object does not hide another.
  void ApplyOverrides(GameObject& root, const json& overrides, const std::string& path, const std::string& prefab) {
    if (!overrides.is_object()) Fail(path, "\"overrides\" must map object paths inside the prefab to their changes");
    std::vector<std::pair<GameObject*, const json*>> targets;
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
      const std::string where = path + "/" + it.key();
      // An empty path is refused: the prefab's root is changed by the instance entry's own keys.
      GameObject* target = it.key().empty() ? nullptr : root.FindByPath(it.key());
      if (!target) Fail(path, "overrides: " + prefab + " has no object '" + it.key() + "' under its root");
      if (!it.value().is_object()) Fail(where, "an override must be a JSON object");
      CheckKeys(it.value(), kOverrideKeys, [&](const std::string& m) { Fail(where, m); });
      if (it.value().contains("name")) CheckName(it.value()["name"], [&](const std::string& m) { Fail(where, m); });
      // Raw pointers hold through the second pass, since overrides neither add nor remove objects.
      targets.emplace_back(target, &it.value());
    }
    // Runs in step with `targets`: the first pass added one target per entry or threw.
    auto it = overrides.begin();
    for (auto [target, change] : targets) {
      const std::string where = path + "/" + (it++).key();
      if (change->contains("name")) target->name = (*change)["name"].get<std::string>();
      ReadObjectKeys(*target, *change, where, false);
      if (change->contains("components")) OverrideComponents(*target, (*change)["components"], where);
    }
  }

  // "/Menu/Play" looks for a root "Menu" and then "Play" below it. If several roots share the
  // name, the next one is tried when the rest of the path is not found in the first.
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

  // Runs after the file's objects are all in `roots`, so a reference may name an object that
  // appears further down the file.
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

  // Values a component cannot run with, found once the whole tree (and so every world pose) is built.
  void CheckValues(const GameObject& go) const {
    if (const Transform* t = go.transform())
      if (std::string e = CheckTransformValues(*t); !e.empty()) Fail(go.Path(), e);
    for (const auto& c : go.components())
      if (std::string e = CheckLoaded(*c); !e.empty()) Fail(go.Path(), e);
    for (const auto& k : go.children()) CheckValues(*k);
  }

  void Inject(GameObject& go, DiContainer& container) {
    for (auto& c : go.components()) {
      const TypeInfo* t = c->typeInfo();
      // Climbs to the nearest type in the base chain that has an inject function and calls just
      // that one. Reaching the end means the component takes no injection.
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
  } catch (const json::exception& e) {  // parse errors and numbers out of range alike
    throw SceneFileError(displayName + ": malformed JSON: " + e.what());
  }
}

json SceneFile::Read(const std::filesystem::path& file, const std::string& displayName) {
  auto text = ReadFile(file);
  if (!text) throw SceneFileError(displayName + ": cannot be read");
  return Parse(*text, displayName);
}

// `roots` must outlive the caller's later FindBuilt calls on `b`, as Build makes for its bindings.
// "bindings" is an accepted key here, but only Build reads it.
void SceneFile::BuildRoots(Builder& b, const json& doc, Scene* scene, std::vector<std::unique_ptr<GameObject>>& roots) {
  if (!doc.is_object()) throw SceneFileError(b.file + ": the document must be a JSON object");
  Builder::CheckKeys(doc, {"format", "objects", "bindings"}, [&](const std::string& m) { throw SceneFileError(b.file + ": " + m); });
  b.CheckFormat(doc);
  if (!doc.contains("objects") || !doc["objects"].is_array()) throw SceneFileError(b.file + ": needs an \"objects\" list");
  b.roots = &roots;
  for (const json& o : doc["objects"]) roots.push_back(b.BuildObject(o, nullptr, scene, "", 0));
  b.ApplyFixups();
  // Comes after the fixups and after every prefab override, so it sees final values.
  for (const auto& r : roots) b.CheckValues(*r);
}

// Works on local roots and a local container and touches `scene` in the last two statements only,
// so an error before them leaves it as it was.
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
  // Waits until the bindings are complete, so a component can receive one declared anywhere in the
  // list.
  for (auto& r : roots) b.Inject(*r, *container);

  scene.container_ = std::move(container);
  for (auto& r : roots) scene.roots_.push_back(std::move(r));
}

// The objects get a null scene, and nothing is injected here because no container is made.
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
  // The whole scene is marked before the first wake-up, so code run by one root already finds the
  // others in the world.
  for (auto& r : scene.roots_) mark(*r);
  // A copy of the list, because waking an object can run code that changes scene.roots_ during the
  // loop. The alive() test then skips a root that an earlier wake-up destroyed.
  std::vector<GameObject*> roots;
  for (auto& r : scene.roots_) roots.push_back(r.get());
  for (GameObject* r : roots)
    if (r->alive()) Instance<Engine>::Require().OnActivated(r);
}

}  // namespace lumen
