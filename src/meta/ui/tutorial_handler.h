#pragma once
// The first visits: the opening story over the house's exterior and the camera tour that ends
// in level 1, then the help screen on the first return from it.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/instance.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace lumen {

class Camera;
class CameraWayPoint;
class GameData;
class SpriteRenderer;
class Transform;
class UIStoryPanel;

class TutorialHandler : public Behaviour {
 public:
  static inline Instance<TutorialHandler> instance;

  Ref<SpriteRenderer> mansionExterior;
  std::vector<Ref<CameraWayPoint>> wayPoints;
  Ref<UIStoryPanel> storyPanel;
  Ref<Camera> camera;
  Ref<GameData> gameData;

  void Init(GameData* data);
  void Awake() override { instance = this; }
  void Start() override;
  void StartTutorial();
  void ShowHelp();
  void StartCameraMovement();
  void PlayLevel();
};

/// Logs an analytics event when the analytics service runs where `from` runs.
void LogMetaEvent(const Component& from, const std::string& name);

}  // namespace lumen
