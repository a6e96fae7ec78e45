// Messages for the player must never sit under a game canvas: every canvas that holds a common
// popup draws above every other canvas of every scene, prefab and level of the content.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace lumen::testing {
namespace {

struct CanvasEntry {
  std::string where;
  int sortingOrder = 0;
  bool holdsCommonPopup = false;
};

bool HoldsComponent(const nlohmann::json& object, const std::string& type) {
  for (const auto& c : object.value("components", nlohmann::json::array()))
    if (c.value("type", "") == type) return true;
  for (const auto& child : object.value("children", nlohmann::json::array()))
    if (HoldsComponent(child, type)) return true;
  return false;
}

void Collect(const nlohmann::json& object, const std::string& path, std::vector<CanvasEntry>& out) {
  const std::string here = path + "/" + object.value("name", "?");
  for (const auto& c : object.value("components", nlohmann::json::array()))
    if (c.value("type", "") == "Canvas")
      out.push_back({here, c.value("sortingOrder", 0), HoldsComponent(object, "UICommonPopup")});
  for (const auto& child : object.value("children", nlohmann::json::array())) Collect(child, here, out);
}

TEST(PopupCanvasOrder, CommonPopupsDrawAboveEveryGameCanvas) {
  std::vector<CanvasEntry> canvases;
  for (const auto& e : std::filesystem::recursive_directory_iterator(LUMEN_CONTENT_DIR)) {
    if (e.path().extension() != ".json") continue;
    nlohmann::json doc = nlohmann::json::parse(std::ifstream(e.path()), nullptr, false);
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) continue;
    const std::string file = std::filesystem::relative(e.path(), LUMEN_CONTENT_DIR).string();
    for (const auto& o : doc["objects"]) Collect(o, file + ":", canvases);
  }
  int popupCanvases = 0;
  for (const CanvasEntry& popup : canvases) {
    if (!popup.holdsCommonPopup) continue;
    ++popupCanvases;
    for (const CanvasEntry& other : canvases)
      if (!other.holdsCommonPopup)
        EXPECT_GT(popup.sortingOrder, other.sortingOrder) << popup.where << " draws under " << other.where;
  }
  EXPECT_GT(popupCanvases, 0) << "the meta interface holds the common popup";
}

}  // namespace
}  // namespace lumen::testing
