// lumenhaus-validate: loads every scene, level and prefab file under the content folder the way
// the game does and prints one line per error ("FILE: /Object/Path: what"). Exit code 1 when
// any file fails, 0 when all load. With --dump FILE it prints the objects that file builds, every
// field as loaded (prefab instances resolved), to check that a rewrite of a file builds the same;
// with --enums the enumeration fields and their names (for scripts/enum_names.py).
// The settings under settings/ are read as the game reads them: a key of the wrong kind or out of
// range, which the game ignores, is an error here.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/scene_file.h"
#include "platform/core/scene_manager.h"
#include "platform/core/transform.h"
#include "platform/destructible/destructible_sprite.h"
#include "platform/destructible/mask_loader.h"
#include "platform/core/data_paths.h"
#include "platform/core/content_root.h"
#include "platform/pool/object_pool.h"
#include "platform/save/json_read.h"
#include "platform/services/ad_network.h"
#include "platform/services/analytics_service.h"
#include "platform/services/app_links.h"
#include "platform/services/lives.h"
#include "platform/services/remote_config_service.h"
#include "platform/services/review_client.h"
#include "platform/services/service_paths.h"
#include "platform/services/store.h"
#include "persistence/data_keys.h"
#include "persistence/default_game_data.h"
#include "persistence/file_settings.h"
#include "services/ad_manager.h"
#include "services/iap_data.h"
#include "shell/meta_game_settings.h"

namespace fs = std::filesystem;
using namespace lumen;

namespace {

// Lists the JSON files under dir, subfolders included. A missing folder gives an empty list and no
// error, so content without one of the folders can still be checked.
std::vector<fs::path> JsonFiles(const fs::path& dir) {
  std::vector<fs::path> out;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;
  for (const auto& e : fs::recursive_directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
  // The order of a directory walk is unspecified; sorting keeps the report the same from run to
  // run.
  std::sort(out.begin(), out.end());
  return out;
}

// Longest mask side accepted, in pixels, with the limit itself still allowed.
constexpr int kMaxMaskSide = 16384;

// Files that components name: they load when the object wakes, so check them here.
void CheckReferencedFiles(const GameObject& go, const std::string& file, std::vector<std::string>& errors) {
  for (const auto& c : go.components()) {
    std::string error;
    if (auto* s = dynamic_cast<DestructibleSprite*>(c.get()); s && !s->maskFile.empty()) {
      auto path = ContentRoot::Resolve(s->maskFile, error);
      // Size in units times pixels per unit: 2 units at 100 pixels each make a side of 200.
      const double pw = double(s->size.x) * s->pixelsPerUnit, ph = double(s->size.y) * s->pixelsPerUnit;
      // Written as a negated test so that a NaN size, which fails every comparison, is refused
      // too. It must stay ahead of the casts to int below, which are undefined for values an int
      // cannot hold.
      if (!(pw >= 0 && ph >= 0 && pw <= kMaxMaskSide && ph <= kMaxMaskSide)) {
        errors.push_back(file + ": " + go.Path() + ": DestructibleSprite.size: the mask would be " + std::to_string(pw) +
                         " × " + std::to_string(ph) + " pixels (0 to " + std::to_string(kMaxMaskSide) + " a side)");
        continue;
      }
      // Without a resolved path the loader is not called, and both failures are reported through
      // the same error text.
      if (!path || !MaskLoader::Load(*path, static_cast<int>(pw), static_cast<int>(ph), error))
        errors.push_back(file + ": " + go.Path() + ": DestructibleSprite.maskFile: " + error);
    }
    // A pool with a source object needs no prefab file, so the checks below are for pools without
    // one.
    if (auto* p = dynamic_cast<ObjectPool*>(c.get()); p && !p->source) {
      if (p->prefab.empty()) {
        errors.push_back(file + ": " + go.Path() + ": ObjectPool '" + p->poolName + "' needs \"source\" or \"prefab\"");
        continue;
      }
      // Building the template is the whole test and its result is dropped. Catching the error
      // here, for each pool, lets the walk go on to the remaining components and children.
      try {
        auto path = ContentRoot::Resolve(p->prefab, error);
        if (!path)
          errors.push_back(file + ": " + go.Path() + ": ObjectPool.prefab: " + error);
        else
          SceneFile::BuildTemplate(SceneFile::Read(*path, p->prefab), p->prefab);
      } catch (const SceneFileError& e) {
        errors.push_back(file + ": " + go.Path() + ": ObjectPool.prefab: " + e.what());
      }
    }
  }
  for (const auto& child : go.children()) CheckReferencedFiles(*child, file, errors);
}

// Collects a component's fields by walking from its own type up through the base types. The first
// type to supply a name wins, so a derived type's field hides a base field of the same name.
// Fields without a write function are left out.
nlohmann::json Fields(const Component& c) {
  nlohmann::json out = nlohmann::json::object();
  for (const TypeInfo* t = c.typeInfo(); t; t = t->base())
    for (const auto& f : t->fields)
      if (f.write && !out.contains(f.name)) out[f.name] = f.write(c);
  return out;
}

// Local and world transforms, components in order with their fields, then the children.
nlohmann::json Dump(const GameObject& go) {
  const Transform* t = go.transform();
  nlohmann::json j = {{"name", go.name}, {"path", go.Path()}, {"tag", go.tag}, {"layer", go.layer}, {"active", go.activeSelf()}};
  auto vec = [](Vector3 v) { return nlohmann::json::array({v.x, v.y, v.z}); };
  j["transform"] = {{"type", t->typeInfo() ? t->typeInfo()->name : "Transform"},
                    {"position", vec(t->localPosition())},
                    {"rotation", vec(t->localEulerAngles())},
                    {"scale", vec(t->localScale())},
                    {"worldPosition", vec(t->position())},
                    {"worldRotation", t->rotationZ()},
                    {"worldScale", vec(t->lossyScale())},
                    {"fields", t->typeInfo() ? Fields(*t) : nlohmann::json::object()}};
  j["components"] = nlohmann::json::array();
  for (const auto& c : go.components()) {
    // The transform already has its own entry above, and a component without type info has no type
    // name or fields to print.
    if (c.get() == t || !c->typeInfo()) continue;
    nlohmann::json cj = {{"type", c->typeInfo()->name}, {"fields", Fields(*c)}};
    // The IsBehaviour test is what makes this unchecked cast valid.
    if (c->IsBehaviour()) cj["enabled"] = static_cast<const Behaviour&>(*c).enabled();
    j["components"].push_back(std::move(cj));
  }
  j["children"] = nlohmann::json::array();
  for (const auto& k : go.children()) j["children"].push_back(Dump(*k));
  return j;
}

// Every reader of a settings file, as the game calls it; each logs its own errors. Scenes name
// the record assets under settings/files/, and read them again as they load.
void ReadSettingsFiles(const fs::path& root) {
  const auto ads = ServicePaths::LoadSettings("ads.json");
  (void)AdUnitIds::FromSettings();
  (void)AdNetworkSettings::FromJson(SettingsReader(ads, "ads.json").Section("network").json());
  (void)AnalyticsSettings::FromJson(ServicePaths::LoadSettings("analytics.json"));
  (void)RemoteConfigSettings::FromJson(ServicePaths::LoadSettings("remote_config.json"));
  (void)ReviewSettings::FromJson(ServicePaths::LoadSettings("review.json"));
  (void)StoreSettings::FromJson(ServicePaths::LoadSettings("store.json"));
  (void)LivesSettings::FromSettings();
  (void)IAPData::Load();
  const auto promotion = ServicePaths::LoadSettings("cross_promotion.json");
  (void)SettingsReader(promotion, "cross_promotion.json").Get("storeLinkPrefix", std::string());
  (void)ListedAppLinks::InstalledFromSettings();
  auto present = [&](const char* name) { return fs::exists(root / "settings" / name); };
  if (present("game_settings.json")) (void)GameSettings::Load("game_settings.json");
  if (present("data_keys.json")) (void)DataKeys::LoadAsset("data_keys.json");
  if (present("default_game_data.json")) (void)DefaultGameData::LoadAsset("default_game_data.json");
  for (const fs::path& f : JsonFiles(root / "settings" / "files"))
    (void)FileSettings::LoadAsset(fs::relative(f, root / "settings").generic_string());
}

// Errors the game logs while reading a file (a settings asset a scene names, with a key of the
// wrong kind, say): settings errors name their file, others are placed in `file`.
void Report(const Log::Capture& log, const std::string& file, std::set<std::string>& out) {
  for (const auto& e : log.Errors())
    out.insert(e.find(": setting \"") != std::string::npos ? "settings/" + e : file + ": " + e);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Checks every scene, level and prefab of the game's content"};
  std::string content = LUMEN_CONTENT_DIR;
  app.add_option("--content", content, "Content folder (default: the build's)");
  std::string dump;
  app.add_option("--dump", dump, "Print what one file (\"levels/Level_2.json\") builds, as JSON, and check nothing else");
  bool enums = false;
  app.add_flag("--enums", enums, "Print every component field that holds an enumeration, with its names, as JSON");
  CLI11_PARSE(app, argc, argv);

  if (enums) {
    // {"Image": {"imageType": {"0": "Simple", …}}}: what scripts/enum_names.py rewrites by.
    nlohmann::json out = nlohmann::json::object();
    for (const TypeInfo* type : TypeRegistry::All())
      for (const TypeInfo* t = type; t; t = t->base())
        for (const auto& f : t->fields)
          if (!f.enumerators.empty() && !(out.contains(type->name) && out[type->name].contains(f.name)))
            for (const auto& [value, name] : f.enumerators) out[type->name][f.name][std::to_string(value)] = name;
    std::cout << out.dump(1) << "\n";
    return 0;
  }

  Log::SetConsole(false);  // the report is ours; component logs would only repeat it
  Engine engine;
  const fs::path root(content);
  DataPaths paths;
  paths.content = root;
  DataPaths::Set(paths);
  std::vector<std::string> errors;
  std::set<std::string> logged;  // one asset may be read by several scenes
  int files = 0;
  auto display = [&](const fs::path& p) { return fs::relative(p, root).generic_string(); };

  if (!dump.empty()) {
    std::string error;
    auto file = ContentRoot::Resolve(dump, error);
    if (!file) {
      std::cerr << dump << ": " << error << "\n";
      return 1;
    }
    try {
      Scene scene(file->stem().string(), -1);
      SceneFile::Build(SceneFile::Read(*file, dump), dump, scene, engine.scenes().container());
      nlohmann::json out = nlohmann::json::array();
      for (const auto& r : scene.roots()) out.push_back(Dump(*r));
      std::cout << out.dump(1) << "\n";
      return 0;
    } catch (const std::exception& e) {
      std::cerr << e.what() << "\n";
      return 1;
    }
  }

  for (const char* folder : {"scenes", "levels"}) {
    for (const fs::path& f : JsonFiles(root / folder)) {
      ++files;
      const std::string name = display(f);
      Log::Capture log;
      try {
        Scene scene(f.stem().string(), -1 - files);
        SceneFile::Build(SceneFile::Read(f, name), name, scene, engine.scenes().container());
        for (const auto& r : scene.roots()) CheckReferencedFiles(*r, name, errors);
      } catch (const SceneFileError& e) {
        errors.push_back(e.what());
      } catch (const std::exception& e) {
        errors.push_back(name + ": cannot be loaded: " + e.what());
      }
      Report(log, name, logged);
    }
  }
  for (const fs::path& f : JsonFiles(root / "prefabs")) {
    ++files;
    const std::string name = display(f);
    Log::Capture log;
    try {
      auto t = SceneFile::BuildTemplate(SceneFile::Read(f, name), name);
      CheckReferencedFiles(*t, name, errors);
    } catch (const SceneFileError& e) {
      errors.push_back(e.what());
    } catch (const std::exception& e) {
      errors.push_back(name + ": cannot be loaded: " + e.what());
    }
    Report(log, name, logged);
  }

  {
    Log::Capture log;
    ReadSettingsFiles(root);
    Report(log, "settings", logged);
  }
  errors.insert(errors.end(), logged.begin(), logged.end());

  for (const auto& e : errors) std::cout << e << "\n";
  if (files == 0) {
    std::cout << content << ": no scene, level or prefab files found\n";
    return 1;
  }
  std::cerr << files << " files checked, " << errors.size() << " errors\n";
  return errors.empty() ? 0 : 1;
}
