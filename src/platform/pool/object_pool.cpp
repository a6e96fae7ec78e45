/*
 * Hands out copies of one template object and takes them back by deactivating them, so an inactive
 * copy is a free one. A take by name finds an enabled pool, which reuses a free copy, makes one,
 * or at its limit restarts the one taken longest ago. The copies stay in one list ordered by last
 * take, which gives that choice. Enabling and disabling a pool keeps the shared list behind the
 * name lookup current.
 */
#include "platform/pool/object_pool.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene_file.h"
#include "platform/core/content_root.h"

namespace lumen {

LUMEN_COMPONENT(ObjectPool) {
  t.Base<Behaviour>();
  t.Field("poolName", &ObjectPool::poolName);
  t.Field("prefab", &ObjectPool::prefab);
  t.Field("source", &ObjectPool::source);
  // Every copy is made when the pool wakes: a size past these is a typo, not a pool.
  t.Field("initialSize", &ObjectPool::initialSize, 0, 10000);
  t.Field("maxSize", &ObjectPool::maxSize, 0, 100000);
}

namespace {
// Enabled pools in order of enabling; looked up by their current name.
std::vector<ObjectPool*>& Enabled() {
  static std::vector<ObjectPool*> v;
  return v;
}
void Unlist(ObjectPool* p) { std::erase(Enabled(), p); }
}  // namespace

ObjectPool::~ObjectPool() { Unlist(this); }

void ObjectPool::Awake() {
  for (int i = 0; i < initialSize; ++i)
    if (!Make()) break;
}

void ObjectPool::OnEnable() { Enabled().push_back(this); }
void ObjectPool::OnDisable() { Unlist(this); }

ObjectPool* ObjectPool::Find(const std::string& name) {
  // The newest pool of a name wins (a level's pool over the main scene's).
  for (auto it = Enabled().rbegin(); it != Enabled().rend(); ++it)
    if (IsAlive(*it) && (*it)->poolName == name) return *it;
  return nullptr;
}

const GameObject* ObjectPool::Template() {
  // Looked at first on each call, so a source assigned after a failed load still works.
  if (GameObject* s = source.get()) return s;
  if (loaded_) return loaded_.get();
  if (loadFailed_) return nullptr;
  std::string error;
  try {
    auto file = ContentRoot::Resolve(prefab, error);
    if (file) {
      loaded_ = SceneFile::BuildTemplate(SceneFile::Read(*file, prefab), prefab);
      loaded_->SetActive(false);  // copies are made asleep and wake when taken
      return loaded_.get();
    }
  } catch (const SceneFileError& e) {
    error = e.what();
  }
  // Remembered so that later calls neither read the file nor log the error again.
  loadFailed_ = true;
  Log::Error("{}: ObjectPool '{}' has no template: {}", gameObject()->Path(), poolName,
             prefab.empty() ? std::string("set \"source\" or \"prefab\"") : error);
  return nullptr;
}

GameObject* ObjectPool::Make() {
  const GameObject* t = Template();
  if (!t) return nullptr;
  GameObject* copy = Instantiate(t, transform());
  if (!copy) return nullptr;
  copy->SetActive(false);
  items_.emplace_back(copy);
  return copy;
}

GameObject* ObjectPool::Take(Vector3 position, float rotation) {
  // Drops copies destroyed elsewhere; the code below dereferences entries untested and counts them
  // against maxSize.
  std::erase_if(items_, [](const Ref<GameObject>& r) { return !r; });
  GameObject* pick = nullptr;
  size_t index = 0;
  for (size_t i = 0; i < items_.size(); ++i)
    if (!items_[i]->activeSelf()) {
      pick = items_[i].get();
      index = i;
      break;
    }
  if (!pick && maxSize > 0 && static_cast<int>(items_.size()) >= maxSize && !items_.empty()) {
    pick = items_.front().get();  // the longest-running copy starts over
    index = 0;
    // Switched off first so that the activation below is a real change and the components see a
    // fresh start. With A, B, C all running and maxSize 3, A is restarted and the order becomes B,
    // C, A.
    pick->SetActive(false);
  }
  if (!pick) {
    pick = Make();
    if (!pick) return nullptr;
    index = items_.size() - 1;
  }
  // Keep the list in order of last take, so the front is the longest running.
  Ref<GameObject> ref = items_[index];
  items_.erase(items_.begin() + static_cast<long>(index));
  items_.push_back(ref);
  Transform* t = pick->transform();
  // Placed before it is activated, so its components wake at the new place.
  t->SetPosition(position);
  const Vector3 e = t->eulerAngles();
  t->SetEulerAngles({e.x, e.y, rotation});
  pick->SetActive(true);
  return pick;
}

void ObjectPool::Return(GameObject* copy) {
  for (const auto& r : items_)
    if (r.get() == copy) {
      copy->SetActive(false);
      return;
    }
}

int ObjectPool::activeCount() const {
  // Destroyed copies stay listed until the next Take, so each reference is tested first.
  return static_cast<int>(std::count_if(items_.begin(), items_.end(), [](const Ref<GameObject>& r) { return r && r->activeSelf(); }));
}

GameObject* Pools::Take(const std::string& name, Vector3 position, float rotation) {
  ObjectPool* pool = ObjectPool::Find(name);
  if (!pool) {
    Log::Error("Pools: no pool named '{}' is loaded; add an ObjectPool with that poolName to the scene", name);
    return nullptr;
  }
  return pool->Take(position, rotation);
}

void Pools::Return(GameObject* copy) {
  // The parent leads to the pool because Make puts copies under the pool's transform; a copy moved
  // to another parent is left alone.
  if (!IsAlive(copy) || !copy->parent()) return;
  if (auto* pool = copy->parent()->GetComponent<ObjectPool>()) pool->Return(copy);
}

}  // namespace lumen
