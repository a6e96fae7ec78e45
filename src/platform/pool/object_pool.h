#pragma once
// A named pool of copies of one effect template (a prefab file under the content folder, or an
// object in the scene). Taking an effect activates a free copy at a place; the copy returns
// when its PooledEffect finishes or when returned by hand. Copies are children of the pool's
// object; activation and deactivation notices reach their components as usual.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace lumen {

class GameObject;

class ObjectPool : public Behaviour {
 public:
  ~ObjectPool() override;

  std::string poolName;
  /// Template file relative to ContentRoot ("prefabs/dust.json"); used when `source` is null.
  std::string prefab;
  /// A scene object to copy; keep it inactive, or each copy wakes once when it is made.
  Ref<GameObject> source;
  /// Copies made when the pool starts.
  int initialSize = 0;
  /// Most copies; at the limit the longest-running one is taken back. 0: no limit.
  int maxSize = 0;

  /// A free copy (made if needed) moved to `position`, turned to `rotation` degrees about z, and
  /// activated. Null (logged) when the template is missing.
  GameObject* Take(Vector3 position, float rotation = 0);
  /// Deactivates a copy of this pool; others are ignored.
  void Return(GameObject* copy);
  int activeCount() const;
  int size() const { return static_cast<int>(items_.size()); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  /// The enabled pool named `name`, or null.
  static ObjectPool* Find(const std::string& name);

 private:
  GameObject* Make();
  const GameObject* Template();
  std::unique_ptr<GameObject> loaded_;
  bool loadFailed_ = false;
  std::vector<Ref<GameObject>> items_;  // in order of last take
};

namespace Pools {
/// Takes an effect from the pool named `poolName` (see ObjectPool::Take). Null (logged) when no
/// such pool is enabled.
GameObject* Take(const std::string& poolName, Vector3 position, float rotation = 0);
/// Returns a copy to whichever pool made it.
void Return(GameObject* copy);
}  // namespace Pools

}  // namespace lumen
