// The festival, from lock to level gems, while it runs (four days before its end): locked until
// the entrance opens, with a popup counting the tasks left; unlocked by the entrance, with its
// tutorial; a festive look bought with gems; the festival offer (seven more days, triple level
// gems); and a won level that pays gems.
#include <regex>

#include "flows/flow.h"

namespace lumen::testing {
namespace {

// Plays the festival in the whole game by scripts of taps and expectations run through Walk. State
// carries over between walks through the saved files and preferences, so their order matters: the
// first unlocks the festival and ends the tutorial, the second spends gems and buys the offer, and
// the third wins a level with that offer in force. Numbers that depend on the catalogue or on play
// are printed by the script and compared in C++ afterwards. SetUp puts the clock inside the
// festival, and a test that wants another moment changes it before its first walk.
class FestivalFlow : public Flow {
 protected:
  void SetUp() override {
    Flow::SetUp();
    // To midnight on 15 November this leaves 4 days and 5.5 hours, the "4 days" that the scripts
    // expect.
    now = "2021-11-10T18:30:00";
  }
};

// The scripts spell this amount out as 200, so a change here has to be made in them as well.
constexpr int kGems = 200;

// Expects a bedroom finished except for unlock_entrance, which is the "1 more task" of the popup.
// The gem counter is hidden while the festival is locked and must be visible, with the full 200,
// once the tutorial ends. The saved tutorial status checked near the end is what the next script
// relies on.
constexpr const char* kLockedAndOpened = R"(# running but locked: the button counts the days, its popup the tasks left
wait-until tappable /MetaUI/UICanvas/MainPanel/EventOption 20
expect text /MetaUI/UICanvas/MainPanel/EventOption/Days = "4 days"
expect active /MetaUI/UICanvas/HUDPanel/Gems = false
tap /MetaUI/UICanvas/MainPanel/EventOption
wait-until tappable /Festival/FestivalCanvas/EventLockPopup/Panel/close 5
expect text /Festival/FestivalCanvas/EventLockPopup/Panel/description = "Complete 1 more task to unlock the Diwali Event."
tap /Festival/FestivalCanvas/EventLockPopup/Panel/close
expect active /Festival/FestivalCanvas/EventLockPopup = false
# the last bedroom task opens the entrance, and with it the festival
wait-until tappable /MetaUI/UICanvas/BottomPanel/TaskBookHolder/TaskBookBtn 20
tap /MetaUI/UICanvas/BottomPanel/TaskBookHolder/TaskBookBtn
wait-until tappable /MetaUI/UICanvas/TaskPanel/Card/List/Content/UnlockAreaItem/Action 600
tap /MetaUI/UICanvas/TaskPanel/Card/List/Content/UnlockAreaItem/Action
wait-until active /Festival/FestivalCanvas/EventTutorialPanel 20
expect pref diwali_event_lock = 1
# the tutorial points at the festival's button, then at the gem counter
wait-until tappable /Festival/FestivalCanvas/EventTutorialPanel/eventBtn/button 10
tap /Festival/FestivalCanvas/EventTutorialPanel/eventBtn/button
wait-until tappable /Festival/FestivalCanvas/EventTutorialPanel/hudGems/Bubble/continue 10
expect active /Festival/FestivalCanvas/EventTutorialPanel/eventBtn = false
tap /Festival/FestivalCanvas/EventTutorialPanel/hudGems/Bubble/continue
wait-until tappable /Festival/FestivalCanvas/EarnDiyasPopup/Panel/continue 10
expect active /Festival/FestivalCanvas/EventTutorialPanel = false
expect active /Festival/FestivalCanvas/EarnDiyasPopup/Panel/ok = false
tap /Festival/FestivalCanvas/EarnDiyasPopup/Panel/continue
expect active /Festival/FestivalCanvas/EarnDiyasPopup = false
expect save game_data.json event_tutorial_status = 1
expect active /MetaUI/UICanvas/HUDPanel/Gems = true
expect text /MetaUI/UICanvas/HUDPanel/Gems/GemTxt = 200
)";

// Follows the script above: the festival is open, the tutorial is seen and the 200 gems are
// untouched. The price appears in the row and again on the save button, and both are printed for
// the test to compare. Buying the offer turns 4 days into 4 + 7 = 11, checked on the main button
// and in the list. Opened a second time, the offer has to show as bought.
constexpr const char* kFestiveLookAndOffer = R"(# the festival's list: the bedroom's looks, each for gems
wait-until tappable /MetaUI/UICanvas/MainPanel/EventOption 20
expect active /Festival/FestivalCanvas/EventTutorialPanel = false
tap /MetaUI/UICanvas/MainPanel/EventOption
wait-until tappable /Festival/FestivalCanvas/EventTaskPopup/Panel/Items/Row/action 600
expect text /Festival/FestivalCanvas/EventTaskPopup/Panel/Days/text = "4 days"
print text /Festival/FestivalCanvas/EventTaskPopup/Panel/Items/Row/Price/text
tap /Festival/FestivalCanvas/EventTaskPopup/Panel/Items/Row/action
wait-until tappable /Festival/FestivalCanvas/EventDecorOptionPanel/save 10
print text /Festival/FestivalCanvas/EventDecorOptionPanel/save/Price/text
expect pref gems = 200
tap /Festival/FestivalCanvas/EventDecorOptionPanel/save
wait 1
print pref gems
print text /MetaUI/UICanvas/HUDPanel/Gems/GemTxt
# the offer: bought, it adds seven days
wait-until tappable /MetaUI/UICanvas/MainPanel/EventOption 10
tap /MetaUI/UICanvas/MainPanel/EventOption
wait-until tappable /Festival/FestivalCanvas/EventTaskPopup/Panel/offer 10
tap /Festival/FestivalCanvas/EventTaskPopup/Panel/offer
wait-until tappable /Festival/FestivalCanvas/EventOfferPurchasePopup/Panel/buy 10
tap /Festival/FestivalCanvas/EventOfferPurchasePopup/Panel/buy
wait-until tappable /MetaUI/PopupCanvas/CommonPopup/Card/Ok 10
expect text /MetaUI/PopupCanvas/CommonPopup/Card/Header/Title = Success
expect text /MetaUI/PopupCanvas/CommonPopup/Card/Message = "Purchase successfully."
expect pref event_offer = 1
tap /MetaUI/PopupCanvas/CommonPopup/Card/Ok
expect active /Festival/FestivalCanvas/EventOfferPurchasePopup = false
wait-until tappable /Festival/FestivalCanvas/EventTaskPopup/Panel/close 10
tap /Festival/FestivalCanvas/EventTaskPopup/Panel/close
wait 1
expect text /MetaUI/UICanvas/MainPanel/EventOption/Days = "11 days"
tap /MetaUI/UICanvas/MainPanel/EventOption
wait-until tappable /Festival/FestivalCanvas/EventTaskPopup/Panel/offer 10
expect text /Festival/FestivalCanvas/EventTaskPopup/Panel/Days/text = "11 days"
# owned: the offer shows as bought, with nothing left to buy
tap /Festival/FestivalCanvas/EventTaskPopup/Panel/offer
wait-until active /Festival/FestivalCanvas/EventOfferPurchasePopup/Panel/bought 10
expect active /Festival/FestivalCanvas/EventOfferPurchasePopup/Panel/buy = false
)";

// The number printed for `label` (the value after "label="), -1 when absent.
int Printed(const std::string& output, const std::string& label) {
  std::smatch m;
  // Slashes and dots in the label are escaped so that they match literally; $& puts the matched
  // character back behind a backslash. The first match in the output wins: with "pref gems=170"
  // the label "pref gems" gives 170.
  if (std::regex_search(output, m, std::regex(std::regex_replace(label, std::regex(R"([/.])"), R"(\$&)") + "=(-?[0-9]+)")))
    return std::stoi(m[1]);
  return -1;
}

TEST_F(FestivalFlow, LockTutorialFestiveLookOfferAndLevelGems) {
  // The unlock task is left out of the finished ones, since the first walk has to perform it.
  SeedPlayer(3, 4, kGems);
  SeedDone("bedroom", {"unlock_entrance"});
  Walk(std::string(kIntoTheHouse) + kLockedAndOpened);

  Walk(std::string(kIntoTheHouse) + kFestiveLookAndOffer);
  // One look of the bedroom is festive now, paid with its price in gems.
  const int price = Printed(output, "text /Festival/FestivalCanvas/EventDecorOptionPanel/save/Price/text");
  // Two missing lines would both read as -1 and compare equal; the assertion that the price is
  // above 0 rules that out.
  EXPECT_EQ(price, Printed(output, "text /Festival/FestivalCanvas/EventTaskPopup/Panel/Items/Row/Price/text")) << Report();
  ASSERT_GT(price, 0) << Report();
  EXPECT_EQ(Printed(output, "pref gems"), kGems - price) << Report();
  EXPECT_EQ(Printed(output, "text /MetaUI/UICanvas/HUDPanel/Gems/GemTxt"), kGems - price) << Report();
  // Counts the saved sub-tasks on look 4. The comparison adds 1 or 0, and an entry without a
  // decor_id reads as 0 and is not counted.
  int festive = 0;
  for (const auto& t : Values("bedroom_decor_data.json").value("decor_data", nlohmann::json::array()))
    for (const auto& st : t["subTasks"]) festive += st.value("decor_id", 0) == 4;
  // Exactly one: the purchase must reach the record without touching the other looks.
  EXPECT_EQ(festive, 1);

  // A won level pays gems while the festival runs: three times the usual with the offer.
  Walk(std::string(kIntoTheHouse) + kPlayFromTheHouse + Solution(3) + R"(expect active /ViewGameOver/UICanvas/ViewContent/TopBar/hudGems = true
expect active /ViewGameOver/UICanvas/ViewContent/centerGems = true
print text /ViewGameOver/UICanvas/ViewContent/centerGems/gemsTxt
wait-until tappable @ViewGameOver.tapToContinue 10
tap @ViewGameOver.tapToContinue
wait-until scene Meta 20
wait-until tappable /MetaUI/UICanvas/BottomPanel/PlayHolder/PlayBtn 20
print text /MetaUI/UICanvas/HUDPanel/Gems/GemTxt
)");
  // The gems won depend on how the level went, so a range is checked: 135 to 210 in steps of 15 is
  // three times 45 to 70 in steps of 5, the tripling that the offer brings.
  const int levelGems = Printed(output, "text /ViewGameOver/UICanvas/ViewContent/centerGems/gemsTxt");
  EXPECT_TRUE(levelGems >= 135 && levelGems <= 210 && levelGems % 15 == 0) << levelGems << "\n" << Report();
  // The stored balance and the counter in the house must agree: 200, less the price of the look,
  // plus the level's gems.
  EXPECT_EQ(Prefs().GetInt("gems", 0), kGems - price + levelGems);
  EXPECT_EQ(Printed(output, "text /MetaUI/UICanvas/HUDPanel/Gems/GemTxt"), kGems - price + levelGems) << Report();
}

// After its end the festival is gone: no button, and a won level pays no gems.
TEST_F(FestivalFlow, OverAfterItsEnd) {
  // Nine hours past the end. It replaces the time from SetUp and has to be set before the walk
  // starts the game.
  now = "2021-11-15T09:00:00";
  SeedPlayer(3, 4, kGems);
  // Seeded just like the running festival's test, so the date is the one thing that can hide the
  // button and the gems.
  SeedDone("bedroom", {"unlock_entrance"});
  // The start clears diwali_event_start, and the won level then shows no gem counters and leaves
  // the balance at the seeded 200.
  Walk(std::string(kIntoTheHouse) + R"(expect active /MetaUI/UICanvas/MainPanel/EventOption = false
expect pref diwali_event_start = 0
)" + kPlayFromTheHouse + Solution(3) + R"(expect active /ViewGameOver/UICanvas/ViewContent/TopBar/hudGems = false
expect active /ViewGameOver/UICanvas/ViewContent/centerGems = false
wait-until tappable @ViewGameOver.tapToContinue 10
tap @ViewGameOver.tapToContinue
wait-until scene Meta 20
expect pref gems = 200
)");
}

}  // namespace
}  // namespace lumen::testing
