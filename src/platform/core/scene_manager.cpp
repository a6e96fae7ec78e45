/*
 * Keeps the loaded scenes in scenes_ and turns load and unload requests into queued work that Tick
 * advances. A request either fails at once through Refuse or adds a Pending and hands back its
 * shared AsyncOperation, where Tick later writes progress, completion or an error. A load is first
 * built outside scenes_, then Integrate moves it in, activates it and raises sceneLoaded. The
 * front of scenes_ counts as the main scene: its container is the parent for later scenes, so it
 * must stay first and outlive them.
 */
#include "platform/core/scene_manager.h"

#include <algorithm>

#include "platform/core/di_container.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_file.h"

namespace lumen {

SceneManager& Scenes() { return Instance<Engine>::Require().scenes(); }

bool AsyncOperation::isDone() const {
  // A failed operation never gets done_ set, so a loop waiting for true would not end; the throw
  // breaks it out.
  if (failed()) throw SceneOperationError(error_);
  return done_;
}

float AsyncOperation::progress() const {
  if (failed()) throw SceneOperationError(error_);
  return progress_;
}

// One queued request. Loads use scene and mode, unloads use target; step counts a load's stages
// from 0 to 3, and -1 marks either kind as finished, to be erased at the end of Tick.
struct SceneManager::Pending {
  using Kind = PendingKind;
  Kind kind;
  SceneOperation op;
  std::string name;
  LoadSceneMode mode = LoadSceneMode::Additive;
  int step = 0;
  nlohmann::json doc;
  std::unique_ptr<Scene> scene;
  Scene* target = nullptr;
};

SceneManager::SceneManager() = default;

SceneManager::Pending& SceneManager::Enqueue(PendingKind kind, const std::string& name) {
  auto p = std::make_unique<Pending>();
  p->kind = kind;
  p->op = std::make_shared<AsyncOperation>();
  p->op->sceneName_ = name;
  p->name = name;
  pending_.push_back(std::move(p));
  return *pending_.back();
}
SceneManager::~SceneManager() { UnloadAll(); }

void SceneManager::AddSceneFolder(const std::filesystem::path& dir) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return;
  folders_.push_back(dir);
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      RegisterScene(entry.path().stem().string(), entry.path());
  if (ec) Log::Error("cannot list scenes in {}: {}", dir.string(), ec.message());
}

void SceneManager::RegisterScene(const std::string& name, const std::filesystem::path& file) {
  sources_[name] = Source{file, nullptr};
}

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) {
  sources_[name] = Source{{}, std::move(builder)};
}

std::string SceneManager::Explain(Problem problem, const std::string& name) const {
  switch (problem) {
    case Problem::NotInBuild: {
      std::string where;
      for (const auto& f : folders_) where += (where.empty() ? "" : ", ") + f.string();
      return "Scene '" + name + "' cannot be loaded: there is no scene of that name in the build (add " + name +
             ".json to a scene folder" + (where.empty() ? std::string(", none is registered yet") : ": " + where) +
             ")";
    }
    case Problem::NotLoaded:
      return "Scene '" + name + "' cannot be unloaded: it is not loaded (unload a scene once, after its load is done)";
    case Problem::MainScene:
      return "Scene '" + name + "' is the main scene and is never unloaded";
  }
  return {};
}

SceneOperation SceneManager::Refuse(const std::string& name, const std::string& why) {
  Log::Error("{}", why);
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName_ = name;
  op->error_ = why;
  return op;
}

Scene* SceneManager::EnsureScene() {
  // While a builder runs, the scene it fills wins over the active one, so objects made through
  // here do not land in another scene.
  if (creationTarget_) return creationTarget_;
  if (active_) return active_;
  auto scene = std::make_unique<Scene>("Untitled", nextHandle_++);
  scene->loaded_ = true;
  active_ = scene.get();
  scenes_.push_back(std::move(scene));
  return active_;
}

// The name must be registered, since at() throws otherwise; the names passed in have been through
// HasScene. Only SceneFileError becomes a false result; other exceptions pass through.
bool SceneManager::Build(const std::string& name, Scene& scene, std::string& error) {
  const Source& src = sources_.at(name);
  try {
    if (src.builder) return true;  // code-built scenes are made when they activate
    // Messages name the file as "folder/file.json", as authors find it under content/.
    std::string display = (src.file.parent_path().filename() / src.file.filename()).string();
    SceneFile::Build(SceneFile::Read(src.file, display), display, scene, ParentContainer());
    return true;
  } catch (const SceneFileError& e) {
    error = e.what();
    return false;
  }
}

void SceneManager::Integrate(std::unique_ptr<Scene> scene, LoadSceneMode mode) {
  Scene* raw = scene.get();
  raw->loaded_ = true;
  scenes_.push_back(std::move(scene));
  if (!active_) active_ = raw;
  const Source& src = sources_.at(raw->name_);
  if (src.builder) {
    creationTarget_ = raw;
    if (!raw->container_) raw->container_ = std::make_unique<DiContainer>(ParentContainer());
    src.builder(*raw);
    creationTarget_ = nullptr;
  } else {
    SceneFile::Activate(*raw);
  }
  sceneLoaded.Invoke(raw, mode);
}

// The main scene stays loaded for the whole run, so what it binds (the long-lived managers)
// is visible to every scene loaded after it.
const DiContainer* SceneManager::ParentContainer() const {
  const Scene* main = mainScene();
  return main && main->container() ? main->container() : container_;
}

bool SceneManager::LoadMainScene(const std::string& name) {
  if (!HasScene(name)) {
    Log::Error("{}", Explain(Problem::NotInBuild, name));
    return false;
  }
  auto scene = std::make_unique<Scene>(name, nextHandle_++);
  std::string error;
  if (!Build(name, *scene, error)) {
    Log::Error("{}", error);
    return false;
  }
  // Nothing is unloaded here: Single is just passed on to sceneLoaded listeners. The scene becomes
  // the main one only if scenes_ was empty.
  Integrate(std::move(scene), LoadSceneMode::Single);
  return true;
}

SceneOperation SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  if (!HasScene(name))
    return Refuse(name, Explain(Problem::NotInBuild, name));
  Pending& p = Enqueue(PendingKind::Load, name);
  p.mode = mode;
  return p.op;
}

SceneOperation SceneManager::UnloadSceneAsync(const std::string& name) {
  Scene* s = GetSceneByName(name);
  if (!s) return Refuse(name, Explain(Problem::NotLoaded, name));
  return UnloadSceneAsync(s);
}

SceneOperation SceneManager::UnloadSceneAsync(Scene* scene) {
  std::string name = scene ? scene->name() : std::string("<none>");
  if (!scene || std::none_of(scenes_.begin(), scenes_.end(), [scene](const auto& s) { return s.get() == scene; }))
    return Refuse(name, Explain(Problem::NotLoaded, name));
  if (scene == mainScene()) return Refuse(name, Explain(Problem::MainScene, name));
  Pending& p = Enqueue(PendingKind::Unload, name);
  p.target = scene;
  return p.op;
}

bool SceneManager::SetActiveScene(Scene* scene) {
  if (!scene || !scene->loaded_) {
    Log::Error("SetActiveScene: scene '{}' is not loaded", scene ? scene->name() : std::string("<none>"));
    return false;
  }
  active_ = scene;
  return true;
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
  for (const auto& s : scenes_)
    if (s->name() == name) return s.get();
  return nullptr;
}

// The scene must be in scenes_, as the search result is used unchecked. Its objects go first,
// while it is still listed, and active_ falls back to the main scene.
void SceneManager::RemoveScene(Scene* scene) {
  Engine& e = Instance<Engine>::Require();
  for (GameObject* r : scene->GetRootGameObjects()) e.QueueDestroy(r);
  e.FlushDestroyed();
  scene->loaded_ = false;
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [scene](const auto& s) { return s.get() == scene; });
  // Keeps the scene alive past the erase, so sceneUnloaded listeners get a valid pointer; it is
  // freed when this method returns.
  std::unique_ptr<Scene> owned = std::move(*it);
  scenes_.erase(it);
  if (active_ == scene) active_ = mainScene();
  sceneUnloaded.Invoke(scene);
}

// An allowed load takes three calls: the first makes the scene (0.3), the second builds it (0.6),
// the third passes 0.9 and activates it (1).
void SceneManager::Tick() {
  // One step per operation per frame, in request order.
  for (size_t i = 0; i < pending_.size(); ++i) {
    // Builders and listeners run from here may queue more requests; the size is read anew each
    // time round, so those get their first step in this same call.
    Pending& p = *pending_[i];
    AsyncOperation& op = *p.op;
    if (p.kind == Pending::Kind::Unload) {
      // An earlier unload or Single load may have removed the target: of two queued unloads of one
      // scene, the second fails here.
      bool stillLoaded = std::any_of(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == p.target; });
      if (!stillLoaded) {
        op.error_ = Explain(Problem::NotLoaded, p.name);
        Log::Error("{}", op.error_);
      } else {
        RemoveScene(p.target);
        op.progress_ = 1;
        op.done_ = true;
      }
      p.step = -1;
      continue;
    }
    switch (p.step) {
      case 0:
        p.scene = std::make_unique<Scene>(p.name, nextHandle_++);
        op.progress_ = 0.3f;
        p.step = 1;
        break;
      case 1: {
        std::string error;
        if (!Build(p.name, *p.scene, error)) {
          Log::Error("{}", error);
          op.error_ = error;
          p.step = -1;
          break;
        }
        op.progress_ = 0.6f;
        p.step = 2;
        break;
      }
      case 2:
        op.progress_ = 0.9f;
        p.step = 3;
        [[fallthrough]];
      case 3:
        // The step stays 3, so a held load is tested again on the next call, and those behind it
        // still advance.
        if (!op.allowSceneActivation) break;
        if (p.mode == LoadSceneMode::Single) {
          // Collected first because RemoveScene erases from scenes_, which would break a loop over
          // it.
          std::vector<Scene*> others;
          for (const auto& s : scenes_)
            if (s.get() != mainScene()) others.push_back(s.get());
          for (Scene* other : others) RemoveScene(other);
        }
        {
          Scene* loaded = p.scene.get();
          Integrate(std::move(p.scene), p.mode);
          // Set after Integrate, so sceneLoaded listeners still see the earlier active scene, if
          // there was one, and a choice they make is overwritten.
          if (p.mode == LoadSceneMode::Single) active_ = loaded;
        }
        op.progress_ = 1;
        op.done_ = true;
        p.step = -1;
        break;
      default:
        break;
    }
  }
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [](const auto& p) { return p->step < 0; }), pending_.end());
}

void SceneManager::UnloadAll() {
  pending_.clear();
  Engine* e = Instance<Engine>::TryGet();
  // Back to front, so the main scene and its container go last. Without an engine the scenes are
  // simply freed, and sceneUnloaded is not raised in either case.
  while (!scenes_.empty()) {
    Scene* s = scenes_.back().get();
    if (e) {
      for (GameObject* r : s->GetRootGameObjects()) e->QueueDestroy(r);
      e->FlushDestroyed();
    }
    scenes_.pop_back();
  }
  active_ = nullptr;
}

}  // namespace lumen
