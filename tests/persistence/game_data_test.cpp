/*
 * Checks the player's record from first entry to later ones: what it reads before anything is
 * written, how first-run defaults are applied and what survives reopening. Open runs the creation
 * step, and Start then counts the entry and applies the defaults if this is the first. Stars also
 * go through the prefs store that the fixture puts in place, while area states are read back from
 * the record's own file.
 */
#include "persistence/game_data.h"

#include <gtest/gtest.h>

#include <optional>

#include "persistence/gift_data.h"
#include "persistence/records_fixture.h"
#include "platform/core/data_paths.h"
#include "platform/prefs/prefs.h"

namespace lumen {
namespace {

class GameDataTest : public test::RecordsFixture {
 protected:
  // The store lives in the fixture's temporary folder. It is declared before the scope that refers
  // to it, so it is built first and destroyed last.
  PrefsStore prefs = PrefsStore::Open(dirs.data() / "prefs.json");
  PrefsScope scope{prefs};

  // Plays one entry into the game. The defaults must be set between Open and Start, because Start
  // is what applies them.
  std::unique_ptr<GameData> Enter(std::optional<DefaultGameData> defaults) {
    auto g = Open<GameData>("game_data.json");
    g->defaultData = std::move(defaults);
    g->Start();
    return g;
  }

  static DefaultGameData Defaults() {
    DefaultGameData d;
    d.TutorialStatus = 1;
    d.HelpStatus = 1;
    d.Stars = 20;
    d.Gems = 7;
    d.CurrentArea = AreaType::entrance;
    // The kitchen is not listed, which lets the first-entry test see that an unlisted area stays
    // locked.
    d.areaTypeStates = {{AreaType::bedroom, AreaState::completed}, {AreaType::entrance, AreaState::unlocked}};
    return d;
  }
};

TEST_F(GameDataTest, NothingWrittenReadsAsTheDocumentedDefaults) {
  auto g = Open<GameData>("game_data.json");
  EXPECT_EQ(GameData::instance, g.get());
  EXPECT_EQ(g->TutorialStatus(), 0);
  EXPECT_EQ(g->PlayCount(), 0);
  // Compared as a number because 0 is not one of the named areas.
  EXPECT_EQ(static_cast<int>(g->CurrentArea()), 0);
  EXPECT_EQ(g->Stars(), 1000);
  EXPECT_EQ(g->Gems(), 1000);
  EXPECT_EQ(g->DiwaliEventStart(), 1);
  EXPECT_EQ(g->DiwaliEventLock(), 0);
  for (AreaType a : {AreaType::bedroom, AreaType::kitchen, AreaType::celebration})
    EXPECT_EQ(g->GetAreaState(a), AreaState::locked);
}

TEST_F(GameDataTest, FirstEntryAppliesTheDefaultsAndLaterEntriesOnlyCount) {
  auto g = Enter(Defaults());
  EXPECT_EQ(g->PlayCount(), 1);
  EXPECT_EQ(g->TutorialStatus(), 1);
  EXPECT_EQ(g->HelpStatus(), 1);
  EXPECT_EQ(g->Stars(), 20);
  EXPECT_EQ(g->Gems(), 7);
  EXPECT_EQ(g->CurrentArea(), AreaType::entrance);
  EXPECT_EQ(g->GetAreaState(AreaType::bedroom), AreaState::completed);
  EXPECT_EQ(g->GetAreaState(AreaType::kitchen), AreaState::locked) << "unlisted areas keep their state";
  EXPECT_EQ(g->UITutorialStatus(), 0) << "not part of the defaults";
  // A second store opened on the same file sees what is on disk; an unsaved value would read as
  // the fallback 0.
  EXPECT_EQ(PrefsStore::Open(dirs.data() / "prefs.json").GetInt("stars", 0), 20) << "written out at once";

  g->SetStars(5);
  g->SetTutorialStatus(0);
  // The first record is gone before the second entry, so the second one has to find its values in
  // storage. Stars of 5 instead of 20, and a tutorial status of 0 instead of 1, show that the
  // defaults were not applied again.
  g.reset();
  auto again = Enter(Defaults());
  EXPECT_EQ(again->PlayCount(), 2);
  EXPECT_EQ(again->Stars(), 5);
  EXPECT_EQ(again->TutorialStatus(), 0);
}

TEST_F(GameDataTest, WithoutDefaultsOnlyThePlayCountChanges) {
  auto g = Enter(std::nullopt);
  EXPECT_EQ(g->PlayCount(), 1);
  EXPECT_EQ(g->Stars(), 1000);
  EXPECT_EQ(g->GetAreaState(AreaType::bedroom), AreaState::locked);
}

TEST_F(GameDataTest, AreaStatesAreStoredUnderTheAreaNames) {
  auto g = Open<GameData>("game_data.json");
  g->SetAreaState(AreaType::kitchen, AreaState::unlocked);
  g->SetAreaState(AreaType::front_lawn, AreaState::completed);
  // The stored numbers are part of the save format: unlocked is 1 and completed is 2.
  EXPECT_EQ(g->file().Load<int>("kitchen"), 1);
  EXPECT_EQ(g->file().Load<int>("front_lawn"), 2);
  EXPECT_EQ(Open<GameData>("game_data.json")->GetAreaState(AreaType::kitchen), AreaState::unlocked);
}

TEST_F(GameDataTest, ShippedDefaultsUnlockOnlyTheBedroom) {
  // Held in an optional so that it can end early: content points at the shipped folder while the
  // three settings are read, and the record is opened after the reset.
  std::optional<DataPaths::Scope> shipped;
  shipped.emplace(DataPaths::Get().WithContent(LUMEN_CONTENT_DIR));
  auto defaults = DefaultGameData::LoadAsset("default_game_data.json");
  ASSERT_TRUE(defaults);
  auto keys = DataKeys::LoadAsset("data_keys.json");
  ASSERT_TRUE(keys);
  EXPECT_EQ(keys->Assigned_TaskData, "assigned_task_data");
  auto settings = FileSettings::LoadAsset("files/game_data.json");
  ASSERT_TRUE(settings);
  shipped.reset();

  auto g = Open<GameData>(settings->fileName);
  g->defaultData = defaults;
  g->Start();
  EXPECT_EQ(g->CurrentArea(), AreaType::bedroom);
  EXPECT_EQ(g->GetAreaState(AreaType::bedroom), AreaState::unlocked);
  for (AreaType a : {AreaType::entrance, AreaType::kitchen, AreaType::front_lawn, AreaType::celebration})
    EXPECT_EQ(g->GetAreaState(a), AreaState::locked) << AreaTypeName(a);
}

TEST_F(GameDataTest, GiftProgressPersists) {
  auto gift = Open<GiftData>("gift_data.json");
  EXPECT_EQ(gift->TaskGiftProgress(), 0);
  gift->SetTaskGiftProgress(3);
  EXPECT_EQ(Open<GiftData>("gift_data.json")->TaskGiftProgress(), 3);
}

}  // namespace
}  // namespace lumen
