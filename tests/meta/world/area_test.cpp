// Areas on the real meta scene: the first run, the unlock chain and the camera that follows it.
#include <gtest/gtest.h>

#include "meta/tasks/task_assigner.h"
#include "meta/tasks/task_handler.h"
#include "persistence/assigned_task_data.h"
#include "meta/world/house_fixture.h"
#include "platform/interaction/touch_camera.h"
#include "platform/render/camera.h"

namespace lumen::testing {
namespace {

// Follows the house's progress from area to area. UnlockArea, or a request to TaskAssigner when an
// area has run out of tasks, moves the current area and its state on in GameData; the area's
// cover, its task catalogue and the camera then follow. The tests read the outcome from these
// shared objects, so the scene has to be started first. States that only a start reads are set in
// GameData and followed by a restart.
class AreaTest : public HouseFixture {};

// In the order in which the areas open, each one unlocking the next.
constexpr AreaType kAll[] = {AreaType::bedroom, AreaType::entrance, AreaType::kitchen, AreaType::front_lawn,
                             AreaType::celebration};

TEST_F(AreaTest, FirstRunUnlocksOnlyTheBedroomAndEveryAreaSetsUpItsItems) {
  // Capturing starts before the scene does, because the catalogues are loaded during the start.
  Log::Capture log;
  ASSERT_TRUE(StartMeta());
  EXPECT_EQ(GameData::instance->CurrentArea(), AreaType::bedroom);
  for (AreaType a : kAll) {
    SCOPED_TRACE(AreaTypeName(a));
    const bool open = a == AreaType::bedroom;
    // The locked object is the cover: it is active exactly as long as the area is closed.
    EXPECT_EQ(Active(Of<AreaView>(a)->locked.get()), !open);
    EXPECT_EQ(Of<TaskData>(a)->allTasks.empty(), !open) << "only unlocked areas read their catalogue";
  }
  EXPECT_EQ(log.Count("--LoadData--"), 1u);
  EXPECT_EQ(Of<TaskData>(AreaType::bedroom)->allTasks.front().key, "bed");
  // These compare pointers: the assigner and the handler must share the bedroom's own task data,
  // not work on copies.
  EXPECT_EQ(TaskAssigner::instance->GetTaskData(), Of<TaskData>(AreaType::bedroom));
  EXPECT_EQ(TaskHandler::instance->GetTaskData(), Of<TaskData>(AreaType::bedroom));
  // Items of locked areas are set up too: renamed, placed, showing their old looks.
  for (auto [area, key] : {std::pair{AreaType::bedroom, "bed"}, {AreaType::entrance, "door"}, {AreaType::kitchen, "stove"}}) {
    GameObject* item = Item(area, key);
    ASSERT_NE(item, nullptr) << key;
    EXPECT_TRUE(Active(item->FindChild("old"))) << key;
  }
  ASSERT_TRUE(AreaManager::instance->thumbAtlas.count(AreaType::bedroom));
  EXPECT_NE(AreaManager::instance->GetOldThumb("bed"), nullptr);
  auto thumbs = AreaManager::instance->GetNewThumbs(AreaType::bedroom, "curtain");
  // One picture for each of the three looks the option panel offers.
  ASSERT_EQ(thumbs.size(), 3u);
  for (Sprite* s : thumbs) EXPECT_NE(s, nullptr);
  EXPECT_EQ(AreaManager::instance->thumbAtlas.size(), 1u) << "locked areas load no pictures";
}

TEST_F(AreaTest, TheCameraStartsCentredOnTheBedroom) {
  ASSERT_TRUE(StartMeta());
  Transform* cam = CameraController::instance->transform();
  Vector3 centre = Of<AreaView>(AreaType::bedroom)->center->position();
  // Only x and y are compared, since the camera keeps its own depth.
  EXPECT_NEAR(cam->position().x, centre.x, 1e-3);
  EXPECT_NEAR(cam->position().y, centre.y, 1e-3);
}

TEST_F(AreaTest, UnlockingFromTheBedroomOpensTheEntranceAndTheCameraFollows) {
  ASSERT_TRUE(StartMeta());
  TouchCamera* touch = CameraController::instance->touch();
  // Moves the zoom first, so that its return to the default size at the end can be seen.
  touch->SetZoom(4);
  // The argument is the area being left; the one that opens is the next in the chain.
  AreaManager::instance->UnlockArea(AreaType::bedroom);
  EXPECT_EQ(GameData::instance->CurrentArea(), AreaType::entrance);
  EXPECT_EQ(GameData::instance->GetAreaState(AreaType::entrance), AreaState::unlocked);
  // Opening the next area does not mark the one before as completed.
  EXPECT_EQ(GameData::instance->GetAreaState(AreaType::bedroom), AreaState::unlocked);
  EXPECT_FALSE(Active(Of<AreaView>(AreaType::entrance)->locked.get()));
  TaskData* entrance = Of<TaskData>(AreaType::entrance);
  ASSERT_FALSE(entrance->toDoTasks.empty());
  EXPECT_EQ(entrance->toDoTasks.front()->key, "door");
  EXPECT_EQ(TaskAssigner::instance->GetTaskData(), entrance);
  Vector3 centre = Of<AreaView>(AreaType::entrance)->center->position();
  Transform* cam = CameraController::instance->transform();
  // Kept from before the move, to show that travelling changes x and y only.
  const float z = cam->position().z;
  // Brackets the move: at 0.25 s the camera is still more than half a unit away, at 0.55 s it has
  // arrived.
  Wait(0.25);
  EXPECT_GT(std::abs(cam->position().x - centre.x), 0.5f) << "still travelling";
  Wait(0.3);
  EXPECT_NEAR(cam->position().x, centre.x, 1e-3);
  EXPECT_NEAR(cam->position().y, centre.y, 1e-3);
  EXPECT_FLOAT_EQ(cam->position().z, z);
  EXPECT_NEAR(touch->zoom(), CameraController::instance->defaultSize, 1e-3);
}

TEST_F(AreaTest, TheChainRunsOnToTheCelebrationAndStopsThere) {
  ASSERT_TRUE(StartMeta());
  // The entrance and the kitchen are still locked here. UnlockArea goes by its argument alone, so
  // the chain can be entered in the middle.
  const std::pair<AreaType, AreaType> steps[] = {{AreaType::kitchen, AreaType::front_lawn},
                                                 {AreaType::front_lawn, AreaType::celebration}};
  for (auto [from, to] : steps) {
    SCOPED_TRACE(AreaTypeName(to));
    AreaManager::instance->UnlockArea(from);
    EXPECT_EQ(GameData::instance->CurrentArea(), to);
    EXPECT_EQ(GameData::instance->GetAreaState(to), AreaState::unlocked);
    EXPECT_FALSE(Active(Of<AreaView>(to)->locked.get()));
    EXPECT_EQ(TaskAssigner::instance->GetTaskData(), Of<TaskData>(to)) << "its catalogue is the one handed out";
    EXPECT_FALSE(Of<TaskData>(to)->toDoTasks.empty());
  }
  // One capture spans both calls below, so the count of 1 at the end shows that the second added
  // no message.
  Log::Capture log;
  AreaManager::instance->UnlockArea(AreaType::celebration);
  EXPECT_TRUE(log.Contains("All areas are unlocked!!"));
  // A value outside the chain must change nothing, so the current area stays as it was.
  AreaManager::instance->UnlockArea(AreaType{9});
  EXPECT_EQ(log.Count("All areas are unlocked!!"), 1u) << "other values stop silently";
  EXPECT_EQ(GameData::instance->CurrentArea(), AreaType::celebration);
}

// The kitchen's catalogue ends without an unlock task: once its last task is done, asking for
// the next task opens the front lawn and hands out its first task.
TEST_F(AreaTest, AFinishedAreaWithoutAnUnlockTaskOpensTheNextWhenATaskIsAsked) {
  ASSERT_TRUE(StartMeta());
  AreaManager::instance->UnlockArea(AreaType::bedroom);
  AreaManager::instance->UnlockArea(AreaType::entrance);
  TaskData* kitchen = Of<TaskData>(AreaType::kitchen);
  ASSERT_EQ(TaskAssigner::instance->GetTaskData(), kitchen);
  // Emptying the list stands in for doing every kitchen task.
  kitchen->toDoTasks.clear();
  GameObject* records = GameObject::Find("Records");
  AssignedTaskData* assigned = records ? records->GetComponent<AssignedTaskData>() : nullptr;
  ASSERT_TRUE(assigned);
  const size_t before = assigned->assignedTasks.size();
  // The list is empty, but the answer is still yes, because the next area is locked and can supply
  // a task.
  EXPECT_TRUE(TaskAssigner::instance->HasTaskToAssign());
  // One call does both steps: it opens the front lawn and then assigns from the new catalogue, so
  // the record grows by exactly one.
  TaskAssigner::instance->AssignTask();
  EXPECT_EQ(GameData::instance->CurrentArea(), AreaType::front_lawn);
  EXPECT_EQ(GameData::instance->GetAreaState(AreaType::front_lawn), AreaState::unlocked);
  ASSERT_EQ(assigned->assignedTasks.size(), before + 1);
  EXPECT_EQ(assigned->assignedTasks.back().key, Of<TaskData>(AreaType::front_lawn)->allTasks.front().key);
  // An area whose next one is open already has nothing more to give.
  Of<TaskData>(AreaType::front_lawn)->toDoTasks.clear();
  // With the celebration open as well, the front lawn has neither tasks of its own nor an area
  // left to open.
  GameData::instance->SetAreaState(AreaType::celebration, AreaState::unlocked);
  EXPECT_FALSE(TaskAssigner::instance->HasTaskToAssign());
  Log::Capture log;
  // Asking in spite of the answer no must only log; the area and the record stay as they were.
  TaskAssigner::instance->AssignTask();
  EXPECT_TRUE(log.Contains("All tasks of area is completed!"));
  EXPECT_EQ(GameData::instance->CurrentArea(), AreaType::front_lawn);
  EXPECT_EQ(assigned->assignedTasks.size(), before + 1);
}

TEST_F(AreaTest, ACompletedAreaShowsItsItemsAndPicturesButLoadsNoCatalogue) {
  ASSERT_TRUE(StartMeta());
  GameData::instance->SetAreaState(AreaType::entrance, AreaState::completed);
  // Begun after the first start, so that only the catalogues loaded by the restart are counted.
  Log::Capture log;
  ASSERT_TRUE(Restart());
  EXPECT_FALSE(Active(Of<AreaView>(AreaType::entrance)->locked.get()));
  EXPECT_TRUE(Of<TaskData>(AreaType::entrance)->allTasks.empty());
  // The pictures are still needed, because the area is open and shows its items, while its tasks
  // are over.
  EXPECT_TRUE(AreaManager::instance->thumbAtlas.count(AreaType::entrance));
  EXPECT_EQ(log.Count("--LoadData--"), 1u) << "the bedroom only";
}

TEST_F(AreaTest, AfterTheTutorialTheManagerCentresTheCurrentAreaOneSecondIn) {
  ASSERT_TRUE(StartMeta());
  // Both values are set before the restart, which reads them to choose where the camera goes.
  GameData::instance->SetTutorialStatus(1);
  GameData::instance->SetCurrentArea(AreaType::kitchen);
  ASSERT_TRUE(Restart());
  const float kitchenX = Of<AreaView>(AreaType::kitchen)->center->position().x;
  Transform* cam = CameraController::instance->transform();
  EXPECT_GT(std::abs(cam->position().x - kitchenX), 1.f);
  // Covers the one-second delay and the move after it, which takes about half a second.
  Wait(1.6);
  EXPECT_NEAR(cam->position().x, kitchenX, 1e-3);
}

TEST_F(AreaTest, AnOptionIsSavedOnlyByTheAreaItWasChosenInAndOnlyWhileItIsEnabled) {
  ASSERT_TRUE(StartMeta());
  DecorData* bedroom = Of<DecorData>(AreaType::bedroom);
  DecorData* kitchen = Of<DecorData>(AreaType::kitchen);
  // The event reaches every area, and each must pick out its own: the bedroom stores look 2, while
  // the kitchen ignores this and the entrance's choice.
  EventBroker::CallOnTaskDataSaved(AreaType::bedroom, "bed", "bed", 2, false);
  EventBroker::CallOnTaskDataSaved(AreaType::entrance, "door", "door", 1, false);
  EXPECT_EQ(bedroom->GetDecorId("bed", "bed"), 2);
  EXPECT_TRUE(kitchen->tasks.empty());
  EXPECT_FALSE(std::filesystem::exists(dir / "saves" / "kitchen_decor_data.json")) << "another area's choice writes nothing";

  Area* area = Of<Area>(AreaType::kitchen);
  // Disabling has to cut the area off from the event, and enabling must connect it again; the same
  // choice is sent both times to show the difference.
  area->SetEnabled(false);
  EventBroker::CallOnTaskDataSaved(AreaType::kitchen, "stove", "stove", 1, false);
  EXPECT_TRUE(kitchen->tasks.empty()) << "a disabled area no longer saves";
  area->SetEnabled(true);
  EventBroker::CallOnTaskDataSaved(AreaType::kitchen, "stove", "stove", 1, false);
  EXPECT_EQ(kitchen->GetDecorId("stove", "stove"), 1) << "enabled again, it saves again";
}

TEST_F(AreaTest, OptionPanelsPauseThePlayersCameraControls) {
  ASSERT_TRUE(StartMeta());
  TouchCamera* t = CameraController::instance->touch();
  CameraController::instance->SetCameraControl(false);
  // Fails if even one of the three controls is left on, as the player could then move the view
  // behind the panel.
  EXPECT_FALSE(t->dragEnabled || t->pinchEnabled || t->wheelEnabled);
  CameraController::instance->SetCameraControl(true);
  EXPECT_TRUE(t->dragEnabled && t->pinchEnabled && t->wheelEnabled);
}

}  // namespace
}  // namespace lumen::testing
