/*
 * Moves the game along the chain of areas and keeps the picture atlases that other code looks up
 * by area and key. UnlockArea is the central step: it updates the game data, raises the unlock
 * event and then moves the camera. OpenNextArea puts a check and a sound in front of that step.
 * The picture getters read the map that AddThumbs fills, so they depend on the atlas having been
 * added first.
 */
#include "meta/world/area_manager.h"

#include <fmt/format.h>

#include "meta/events/event_broker.h"
#include "meta/world/area_view.h"
#include "meta/world/camera_controller.h"
#include "meta/world/festival_link.h"
#include "persistence/game_data.h"
#include "platform/assets/sprite_atlas.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/timer.h"
#include "services/scene_bindings.h"
#include "services/sound_manager.h"

namespace lumen {

LUMEN_COMPONENT(AreaManager) {
  t.Base<Behaviour>();
  t.Inject(&AreaManager::Init);
  t.Method("SetCameraPosition", &AreaManager::SetCameraPosition);
}

void AreaManager::Init(GameData* data, CameraController* camera, FestivalLink* link) {
  gameData = data;
  cameraController = camera;
  festival = link;
}

void AreaManager::Awake() { instance = this; }

void AreaManager::Start() {
  // Until the tutorial is done its camera tour owns the camera.
  if (gameData && gameData->TutorialStatus() == 1) Timer::Schedule(this, 1, [this] { SetCameraPosition(); });
}

void AreaManager::SetCameraPosition() {
  if (!gameData || !cameraController) return;
  // The scene object is found by name, so it must be called exactly what AreaTypeName returns. A
  // missing object, view or centre ends in the error below and the camera stays put.
  GameObject* area = GameObject::Find(AreaTypeName(gameData->CurrentArea()));
  AreaView* view = area ? area->GetComponent<AreaView>() : nullptr;
  Transform* center = view ? view->center.get() : nullptr;
  if (!center) {
    Log::Error("no centre for area \"{}\"", AreaTypeName(gameData->CurrentArea()));
    return;
  }
  cameraController->SetCameraPosition(center->position());
}

std::optional<AreaType> AreaManager::NextArea(AreaType areaType) {
  switch (areaType) {
    case AreaType::bedroom: return AreaType::entrance;
    case AreaType::entrance: return AreaType::kitchen;
    case AreaType::kitchen: return AreaType::front_lawn;
    case AreaType::front_lawn: return AreaType::celebration;
    default: return std::nullopt;
  }
}

void AreaManager::UnlockArea(AreaType areaType) {
  const std::optional<AreaType> next = NextArea(areaType);
  if (!next) {
    if (areaType == AreaType::celebration) Log::Error("All areas are unlocked!!");
    return;
  }
  if (!gameData) return;
  // Both writes come before the event, because Area's handler compares the current area with its
  // own type to decide whether to register its tasks. Called with kitchen, this makes front_lawn
  // current and unlocked, and the event names front_lawn.
  gameData->SetCurrentArea(*next);
  gameData->SetAreaState(*next, AreaState::unlocked);
  EventBroker::CallOnAreaUnlocked(*next);
  SetCameraPosition();
}

bool AreaManager::CanOpenNextArea() const {
  if (!gameData) return false;
  const std::optional<AreaType> next = NextArea(gameData->CurrentArea());
  // A next area that is already unlocked or completed gives false, as does celebration, which has
  // no next area.
  return next && gameData->GetAreaState(*next) == AreaState::locked;
}

bool AreaManager::OpenNextArea() {
  if (!CanOpenNextArea()) return false;
  // No unlock task played its fanfare: the opening does.
  if (SoundManager* s = Collaborator<SoundManager>(this)) s->PlayAreaUnlockSound(1);
  // CanOpenNextArea has already ruled out missing game data, so the pointer can be used directly.
  UnlockArea(gameData->CurrentArea());
  return true;
}

std::optional<AreaType> AreaManager::FestivalArea() const {
  if (FestivalLink* f = festival.get()) return f->FestiveArea();
  return std::nullopt;
}

// Without game data this returns the enum's zero value, which callers cannot tell from a real
// answer.
AreaType AreaManager::GetCurrentAreaType() const { return gameData ? gameData->CurrentArea() : AreaType{}; }

void AreaManager::AddThumbs(AreaType areaType, SpriteAtlas* atlas) {
  // Refusing null here lets the getters use a stored atlas without checking it. A later atlas for
  // the same area replaces the earlier one.
  if (atlas) thumbAtlas[areaType] = atlas;
}

Sprite* AreaManager::GetOldThumb(const std::string& key) const {
  auto it = thumbAtlas.find(GetCurrentAreaType());
  return it == thumbAtlas.end() ? nullptr : it->second->Find(fmt::format("{}_thumb", key));
}

// The result has three places even without an atlas, so a position can be read as an option: for
// key "sofa", place 0 is sofa_thumb_1 and place 2 is sofa_thumb_3.
std::vector<Sprite*> AreaManager::GetNewThumbs(AreaType areaType, const std::string& key) const {
  std::vector<Sprite*> out;
  auto it = thumbAtlas.find(areaType);
  for (int i = 1; i <= 3; ++i)
    out.push_back(it == thumbAtlas.end() ? nullptr : it->second->Find(fmt::format("{}_thumb_{}", key, i)));
  return out;
}

}  // namespace lumen
