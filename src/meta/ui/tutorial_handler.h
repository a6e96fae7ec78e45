#pragma once
// The first visits: the opening story over the house's exterior and the camera tour that ends
// in level 1, then the help screen on the first return from it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/instance.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace lumen {

class Button;
class Camera;
class CameraWayPoint;
class GameData;
class GameObject;
class LetterByLetterLabel;
class RectTransform;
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

class UIStoryPanel : public Behaviour {
 public:
  std::int32_t index = 0;
  Ref<LetterByLetterLabel> text;
  Ref<Button> nextButton;
  Ref<RectTransform> skipTransform;
  std::vector<std::string> texts;

  void Show();
  void Hide();
  void StartStory();
  void OnTextAnimCompleted();
  void NextButtonClicked();
};

class UIHelpPanel : public Behaviour {
 public:
  Ref<GameObject> tapToContinue;
  std::vector<Ref<Transform>> items;

  void Show();
  void Hide();
  Routine StartAnim();
  void TapToContinueClicked();
};

/// Holds the story's place in the scene; it has no behaviour of its own.
class StoryManager : public Behaviour {};

/// Logs an analytics event when the analytics service runs where `from` runs.
void LogMetaEvent(const Component& from, const std::string& name);

}  // namespace lumen
