// Layering of the content's canvases. Messages and popups that answer the player draw above
// every panel and screen of every scene and prefab. The privacy popup, a blocking start-up
// screen, draws above them all: it must stay answerable when a message comes up under it (the
// update notice three seconds into a start, which never closes itself) and that message shows
// once the player has accepted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace lumen::testing {
namespace {

enum class Layer { Game, Message, StartUpScreen };

const std::set<std::string>& MessageTypes() {
  static const std::set<std::string> types = {"UICommonPopup", "UINotEnoughStarsPopup", "UIFreeBearScreen",
                                              "MessagePopup", "OutOfLivesPopup"};
  return types;
}
const std::set<std::string>& StartUpTypes() {
  static const std::set<std::string> types = {"PrivacyPolicyPopup"};
  return types;
}

struct CanvasEntry {
  std::string where;
  int sortingOrder = 0;
  std::set<std::string> types;  // component types on the canvas and under it
  Layer layer = Layer::Game;
};

void Types(const nlohmann::json& object, std::set<std::string>& out) {
  for (const auto& c : object.value("components", nlohmann::json::array())) out.insert(c.value("type", ""));
  for (const auto& child : object.value("children", nlohmann::json::array())) Types(child, out);
}

bool HoldsAny(const std::set<std::string>& types, const std::set<std::string>& wanted) {
  for (const std::string& t : wanted)
    if (types.count(t)) return true;
  return false;
}

// A screen, panel or popup of the game: its behaviours are named UI…, …Panel, …Popup or …Screen.
bool IsScreenBehaviour(const std::string& type) {
  auto ends = [&](const std::string& s) { return type.size() >= s.size() && type.compare(type.size() - s.size(), s.size(), s) == 0; };
  return type.rfind("UI", 0) == 0 || type.rfind("View", 0) == 0 || ends("Panel") || ends("Popup") || ends("Screen");
}

void Collect(const nlohmann::json& object, const std::string& path, std::vector<CanvasEntry>& out) {
  const std::string here = path + "/" + object.value("name", "?");
  for (const auto& c : object.value("components", nlohmann::json::array()))
    if (c.value("type", "") == "Canvas") {
      CanvasEntry e{here, c.value("sortingOrder", 0), {}, Layer::Game};
      Types(object, e.types);
      e.layer = HoldsAny(e.types, MessageTypes())   ? Layer::Message
                : HoldsAny(e.types, StartUpTypes()) ? Layer::StartUpScreen
                                                    : Layer::Game;
      out.push_back(e);
    }
  for (const auto& child : object.value("children", nlohmann::json::array())) Collect(child, here, out);
}

std::vector<CanvasEntry> ContentCanvases() {
  std::vector<CanvasEntry> canvases;
  for (const auto& e : std::filesystem::recursive_directory_iterator(LUMEN_CONTENT_DIR)) {
    if (e.path().extension() != ".json") continue;
    nlohmann::json doc = nlohmann::json::parse(std::ifstream(e.path()), nullptr, false);
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) continue;
    const std::string file = std::filesystem::relative(e.path(), LUMEN_CONTENT_DIR).string();
    for (const auto& o : doc["objects"]) Collect(o, file + ":", canvases);
  }
  return canvases;
}

TEST(PopupCanvasOrder, MessagesDrawAboveEveryScreenAndTheStartUpScreenAboveTheRest) {
  const std::vector<CanvasEntry> canvases = ContentCanvases();
  int counts[3] = {0, 0, 0};
  for (const CanvasEntry& upper : canvases) {
    ++counts[static_cast<int>(upper.layer)];
    for (const CanvasEntry& lower : canvases) {
      if (upper.layer > lower.layer) {
        EXPECT_GT(upper.sortingOrder, lower.sortingOrder) << upper.where << " draws under " << lower.where;
      }
    }
  }
  EXPECT_GE(counts[static_cast<int>(Layer::Message)], 3) << "the meta interface's and the main scene's messages";
  EXPECT_GE(counts[static_cast<int>(Layer::StartUpScreen)], 1) << "the privacy popup";
}

// A panel on a message canvas would draw above the festival's screens with it.
TEST(PopupCanvasOrder, MessageCanvasesHoldOnlyMessages) {
  for (const CanvasEntry& canvas : ContentCanvases()) {
    if (canvas.layer == Layer::Game) continue;
    const std::set<std::string>& own = canvas.layer == Layer::Message ? MessageTypes() : StartUpTypes();
    for (const std::string& type : canvas.types) {
      EXPECT_FALSE(IsScreenBehaviour(type) && !own.count(type)) << type << " sits on " << canvas.where;
    }
  }
}

}  // namespace
}  // namespace lumen::testing
