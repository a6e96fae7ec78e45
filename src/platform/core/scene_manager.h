#pragma once
// Scenes by name, loaded additively over a few frames and unloaded the same way. The first
// scene loaded is the main scene and is never unloaded.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/signal.h"

namespace lumen {

class Scene;
class GameObject;
class DiContainer;

/// Single: once the new scene activates, every other loaded scene but the main one is unloaded
/// and the new scene becomes the active one. Additive: it joins the loaded scenes.
enum class LoadSceneMode { Single = 0, Additive = 1 };

/// Thrown when a routine tests an operation that the scene manager refused.
struct SceneOperationError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// A load or unload in progress. Shared by the scene manager and whoever started it.
class AsyncOperation {
 public:
  /// Done once the scene is loaded and activated (or unloaded). Throws SceneOperationError
  /// when the operation was refused.
  bool isDone() const;
  /// 0..1; a load stays at 0.9 at most until it is allowed to activate.
  float progress() const;
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  /// While false, a finished load waits at 0.9 without activating its scene.
  bool allowSceneActivation = true;
  const std::string& sceneName() const { return sceneName_; }

 private:
  friend class SceneManager;
  std::string sceneName_;
  std::string error_;
  float progress_ = 0;
  bool done_ = false;
};
using SceneOperation = std::shared_ptr<AsyncOperation>;

class SceneManager {
 public:
  /// Builds a scene in code (tests); called with the fresh scene, objects created at its root.
  using SceneBuilder = std::function<void(Scene&)>;

  SceneManager();
  ~SceneManager();

  /// Every *.json file in `dir` becomes a scene named after the file's stem.
  void AddSceneFolder(const std::filesystem::path& dir);
  void RegisterScene(const std::string& name, const std::filesystem::path& file);
  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool HasScene(const std::string& name) const { return sources_.count(name) > 0; }
  /// The container scene files bind into and inject from (the app's project container).
  void SetContainer(DiContainer* c) { container_ = c; }
  DiContainer* container() const { return container_; }

  /// Loads the main scene at once. False (logged) when it cannot be built.
  bool LoadMainScene(const std::string& name);
  /// Starts a load (additive unless told); a refused load returns an operation that has failed.
  SceneOperation LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Additive);
  SceneOperation UnloadSceneAsync(const std::string& name);
  SceneOperation UnloadSceneAsync(Scene* scene);

  Scene* GetActiveScene() const { return active_; }
  bool SetActiveScene(Scene* scene);
  Scene* GetSceneByName(const std::string& name) const;
  Scene* mainScene() const { return scenes_.empty() ? nullptr : scenes_.front().get(); }
  const std::vector<std::unique_ptr<Scene>>& loadedScenes() const { return scenes_; }
  /// A scene for objects made in code when nothing is loaded (tests).
  Scene* EnsureScene();

  /// Raised once per loaded scene, after its objects woke and before they first update.
  Signal<Scene*, LoadSceneMode> sceneLoaded;
  Signal<Scene*> sceneUnloaded;

  /// Advances operations by one step; the engine calls it at the start of every frame.
  void Tick();
  /// Destroys every scene (engine shutdown).
  void UnloadAll();

 private:
  struct Source {
    std::filesystem::path file;
    SceneBuilder builder;
  };
  struct Pending;
  SceneOperation Refuse(const std::string& name, const std::string& why);
  enum class Problem { NotInBuild, NotLoaded, MainScene };
  /// The one wording of each refusal, with what fixes it.
  std::string Explain(Problem problem, const std::string& name) const;
  enum class PendingKind { Load, Unload };
  /// A new pending operation on `name`, after those already requested.
  Pending& Enqueue(PendingKind kind, const std::string& name);
  bool Build(const std::string& name, Scene& scene, std::string& error);
  void Integrate(std::unique_ptr<Scene> scene, LoadSceneMode mode);
  void RemoveScene(Scene* scene);

  std::map<std::string, Source> sources_;
  std::vector<std::filesystem::path> folders_;  // as added, for messages
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::vector<std::unique_ptr<Pending>> pending_;
  Scene* active_ = nullptr;
  Scene* creationTarget_ = nullptr;
  const DiContainer* ParentContainer() const;
  DiContainer* container_ = nullptr;
  int nextHandle_ = 1;
};

/// The running engine's scene manager.
SceneManager& Scenes();

}  // namespace lumen
