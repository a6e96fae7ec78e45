#pragma once
// Unlocks the next area in the fixed chain bedroom → entrance → kitchen → front lawn →
// celebration, moves the camera to the current area and serves the areas' pictures to the task
// list and the option panel.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "persistence/area_type.h"
#include "platform/core/component.h"
#include "platform/core/instance.h"

namespace lumen {

class CameraController;
class FestivalLink;
class GameData;
class SpriteAtlas;
struct Sprite;

class AreaManager : public Behaviour {
 public:
  static inline Instance<AreaManager> instance;

  /// Loaded picture atlas of each area; empty until an atlas arrives.
  std::map<AreaType, SpriteAtlas*> thumbAtlas;

  void Init(GameData* gameData, CameraController* cameraController, FestivalLink* festival);
  void Awake() override;
  void Start() override;

  /// Moves the camera to the centre of the area named after the current area.
  void SetCameraPosition();
  /// The area after `areaType` in the unlock chain; none after the last and for other values.
  static std::optional<AreaType> NextArea(AreaType areaType);
  /// Unlocks the area after `areaType` (the area being left).
  void UnlockArea(AreaType areaType);
  /// Unlocks the area after the current one if it is still locked: the way on from an area
  /// whose catalogue ends without an unlock task. False when there is nothing to open.
  bool OpenNextArea();
  /// Whether OpenNextArea would open an area now.
  bool CanOpenNextArea() const;
  AreaType GetCurrentAreaType() const;
  /// The area whose decorations offer the festive fourth look: the festival's own setting;
  /// none without the festival.
  std::optional<AreaType> FestivalArea() const;
  void AddThumbs(AreaType areaType, SpriteAtlas* atlas);
  /// "{key}_thumb" from the current area's atlas; null while it is not loaded or lacks it.
  Sprite* GetOldThumb(const std::string& key) const;
  /// "{key}_thumb_1" to "_3" from the area's atlas, in that order (null places for missing ones).
  std::vector<Sprite*> GetNewThumbs(AreaType areaType, const std::string& key) const;

 private:
  Ref<GameData> gameData;
  Ref<CameraController> cameraController;
  Ref<FestivalLink> festival;
};

}  // namespace lumen
