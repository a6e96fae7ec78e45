/*
 * Checks that a finished tutorial is remembered in Prefs, under one key for each type, and that
 * this stored value decides whether the tutorial's hand object is shown. Tests get their managers
 * from the fixture, which wires a manager before activating it, so Prefs must hold the wanted
 * value before Manager() is called. `hand` is replaced at each call and refers to the newest
 * manager's object, while `disabled` adds up the events of all managers made in a test.
 */
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/physics/box_collider2d.h"
#include "platform/prefs/prefs.h"
#include "puzzles/drag_to_dig_tutorial.h"
#include "puzzles/drag_tutorial.h"
#include "puzzles/puzzle_fixture.h"
#include "puzzles/tutorial_manager.h"

namespace lumen::testing {
namespace {

class TutorialTest : public PuzzleTest {
 protected:
  // A manager whose tutorial object starts shown; woken only when `wake`.
  TutorialManager* Manager(TutorialType type) {
    GameObject* go = GameObject::Create("Tutorial");
    // Kept inactive until the listener is attached: activation can raise DisablingEvent at once,
    // and a listener added later would miss it.
    go->SetActive(false);
    hand = GameObject::Create("Hand", go->transform());
    auto* m = go->AddComponent<TutorialManager>();
    m->type = type;
    m->tutorial = hand;
    m->DisablingEvent.AddListener([this] { ++disabled; });
    go->SetActive(true);
    return m;
  }
  GameObject* hand = nullptr;
  int disabled = 0;
};

TEST_F(TutorialTest, KeysAreThePrefixAndTheTypeName) {
  const std::pair<TutorialType, const char*> cases[] = {
      {TutorialType::PinTap, "TutorialPinTap"},
      {TutorialType::DragToDig, "TutorialDragToDig"},
      {TutorialType::DonutAbsorb, "TutorialDonutAbsorb"},
      {TutorialType::WaterCannon, "TutorialWaterCannon"},
  };
  for (auto [type, key] : cases) {
    TutorialManager* m = Manager(type);
    EXPECT_EQ(m->PreferenceKey(), key);
    m->FinishTutorial();
    EXPECT_EQ(Prefs::GetString(key), "True") << key;
  }
}

TEST_F(TutorialTest, AFinishedTutorialHidesWhenItsManagerIsCreated) {
  Prefs::SetString("TutorialDragToDig", "True");
  TutorialManager* m = Manager(TutorialType::DragToDig);
  EXPECT_FALSE(hand->activeSelf());
  EXPECT_EQ(disabled, 1);
  EXPECT_TRUE(m->SetTutorialStatus());
}

TEST_F(TutorialTest, OnlyTheTextTrueCountsAsFinished) {
  // The comparison is exact, so even the lower-case "true" leaves the tutorial shown.
  for (const char* stored : {"", "False", "true", "1"}) {
    Prefs::SetString("TutorialPinTap", stored);
    TutorialManager* m = Manager(TutorialType::PinTap);
    EXPECT_TRUE(hand->activeSelf()) << stored;
    EXPECT_FALSE(m->SetTutorialStatus()) << stored;
  }
  EXPECT_EQ(disabled, 0);
}

TEST_F(TutorialTest, FinishingOneTypeLeavesTheOthersShown) {
  Manager(TutorialType::PinTap)->FinishTutorial();
  Manager(TutorialType::WaterCannon);
  EXPECT_TRUE(hand->activeSelf());
  // `hand` now belongs to this new PinTap manager, which hides it from the stored value alone.
  Manager(TutorialType::PinTap);
  EXPECT_FALSE(hand->activeSelf());
}

TEST_F(TutorialTest, TheButtonStartsTheDigStepOnlyWhileUnfinished) {
  TutorialManager* m = Manager(TutorialType::DragToDig);
  GameObject* go = GameObject::Create("Step");
  auto* area = go->AddComponent<BoxCollider2D>();
  area->SetEnabled(false);
  GameObject* ui = GameObject::Create("TutorialUI");
  ui->SetActive(false);
  auto* step = go->AddComponent<DragTutorial>();
  step->tutorialManager = m;
  step->dragToDigTutorialCollider = area;
  step->tutorialUI = ui;

  step->DragToDigTutorialClicked();
  EXPECT_TRUE(area->enabled());
  EXPECT_TRUE(ui->activeSelf());

  // Undo the first click, or its effects would still be there when the second one is checked.
  area->SetEnabled(false);
  ui->SetActive(false);
  m->FinishTutorial();
  step->DragToDigTutorialClicked();
  EXPECT_FALSE(area->enabled());
  EXPECT_FALSE(ui->activeSelf());
  EXPECT_FALSE(hand->activeSelf());
  EXPECT_EQ(disabled, 1);
}

}  // namespace
}  // namespace lumen::testing
