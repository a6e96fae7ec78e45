#include "meta/world/template_loader.h"

#include <fmt/format.h>

#include <memory>

#include "platform/assets/asset_stream.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/transform.h"

namespace lumen {

LUMEN_COMPONENT(TemplateLoader) { t.Base<Behaviour>(); }
LUMEN_COMPONENT(ItemLoader) { t.Base<TemplateLoader>(); }

Ref<Transform> TransformOf(const Ref<GameObject>& o) { return o ? Ref<Transform>(o->transform()) : Ref<Transform>(); }

namespace {
// Shared by the waiting coroutine and the stream's completion callback, so a late completion still
// writes to live memory if the coroutine is gone.
struct Request {
  bool done = false;
  Ref<GameObject> original;
};
}  // namespace

Routine TemplateLoader::LoadTemplate(std::string key, Callback callback) {
  auto request = std::make_shared<Request>();
  AssetStream::LoadTemplate(key, gameObject()->scene(), [request](const GameObject* original) {
    request->original = Ref<GameObject>(const_cast<GameObject*>(original));
    request->done = true;
  });
  auto arrived = [request] { return request->done; };
  co_await WaitUntil(arrived);
  GameObject* original = request->original.get();
  // `done` only says that the request was answered; a null original ends here, without a callback.
  if (!original) co_return;
  GameObject* copy = Instantiate(original);
  if (!copy) co_return;
  // Copies go to the root of the loader's own scene, even while another scene is the active one
  // (the meta scene sets up its items before it is activated).
  if (copy->scene() != gameObject()->scene()) {
    // Parenting to the loader carries the copy into its scene; unparenting then leaves it at that
    // scene's root.
    copy->transform()->SetParent(transform(), false);
    copy->transform()->SetParent(nullptr, false);
  }
  if (callback) callback(copy);
}

Routine ItemLoader::LoadItem(std::string key, Ref<Transform> parent, Callback callBack) {
  auto delivered = std::make_shared<Ref<GameObject>>();
  // Callbacks are named before co_await: g++ 12 mishandles temporaries inside it.
  Callback keep = [delivered](GameObject* copy) { *delivered = Ref<GameObject>(copy); };
  co_await LoadTemplate(key, keep);
  // Still null if LoadTemplate never called `keep`, which is how a failed load becomes a null
  // result.
  GameObject* item = delivered->get();
  if (item) {
    Transform* t = item->transform();
    if (Transform* p = parent.get()) t->SetParent(p, false);
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalScale({1, 1, 1});
  }
  if (callBack) callBack(item);
}

Routine ItemLoader::LoadItems(AreaType areaType, std::string itemKey, int childCount, Ref<Transform> parent,
                              ListCallback callBack) {
  std::vector<Ref<GameObject>> loaded;
  for (int option = 1; option <= childCount; ++option) {
    auto delivered = std::make_shared<Ref<GameObject>>();
    Callback keep = [delivered](GameObject* item) { *delivered = Ref<GameObject>(item); };
    std::string key = fmt::format("{}_{}_new_{}_anim", AreaTypeName(areaType), itemKey, option);
    co_await LoadItem(key, parent, keep);
    // Hidden until the whole list is handed over: the caller shows the one it wants.
    if (GameObject* item = delivered->get()) item->SetActive(false);
    loaded.push_back(*delivered);
  }
  std::vector<GameObject*> items;
  for (auto& r : loaded) items.push_back(r.get());
  if (callBack) callBack(std::move(items));
}

}  // namespace lumen
