// The scene, level and prefab loader: any document either builds or fails with one
// SceneFileError naming the file, and a failed build leaves no object alive.
#include <cstdlib>

#include "fuzz_input.h"
#include "platform/core/data_paths.h"
#include "platform/core/component.h"
#include "platform/core/di_container.h"
#include "platform/core/named_enum.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"
#include "platform/core/scene_file.h"
#include "platform/core/content_root.h"

namespace lumen::fuzz {

// The registered names let the loader read this enum from text, covering the named-value kind of
// field in Part.
enum class Mode { Off, On };
LUMEN_ENUM_NAMES(Mode, Off, On)

// One field of each kind the loader reads.
class Part : public Behaviour {
 public:
  int count = 0;
  int64_t big = 0;
  float speed = 0;
  bool flag = false;
  std::string label;
  Vector2 offset;
  Vector3 place;
  Color tint;
  Mode mode = Mode::Off;
  int bounded = 0;
  Ref<GameObject> target;
  Ref<Part> peer;
  std::vector<int> numbers;
  std::vector<Ref<GameObject>> targets;
};
// Ties each member to the key it has in a document; a member added to Part needs a line here as
// well.
LUMEN_COMPONENT(Part) {
  t.Base<Behaviour>();
  t.Field("count", &Part::count);
  t.Field("big", &Part::big);
  t.Field("speed", &Part::speed);
  t.Field("flag", &Part::flag);
  t.Field("label", &Part::label);
  t.Field("offset", &Part::offset);
  t.Field("place", &Part::place);
  t.Field("tint", &Part::tint);
  t.Field("mode", &Part::mode);
  // The one field registered with limits, 0 and 100; the other numbers are registered without
  // them.
  t.Field("bounded", &Part::bounded, 0, 100);
  t.Field("target", &Part::target);
  t.Field("peer", &Part::peer);
  t.Field("numbers", &Part::numbers);
  t.Field("targets", &Part::targets);
}

namespace {
// Prefabs the inputs may place: one with references inside itself, one that nests it.
void WritePrefabs() {
  static bool written = false;
  if (written) return;
  written = true;
  // The process id keeps fuzzers running side by side from writing over each other's prefabs.
  const auto root = std::filesystem::temp_directory_path() / ("lumen-fuzz-content-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "prefabs");
  // One path, /Pin/Head, fills both a reference to an object and a reference to its Part. The
  // temporary stream closes at the end of the statement, so the file is complete before a build
  // can read it.
  std::ofstream(root / "prefabs/pin.json") << R"({"objects": [{"name": "Pin", "components": [{"type": "Part", "target": "/Pin/Head",
    "peer": "/Pin/Head"}], "children": [{"name": "Head", "components": [{"type": "Part", "count": 1}]}]}]})";
  // Places pin twice under new names, so its /Pin/Head references are met where no root is called
  // Pin; B also changes a child of its copy.
  std::ofstream(root / "prefabs/row.json") << R"({"objects": [{"name": "Row", "children": [{"prefab": "prefabs/pin", "name": "A"},
    {"prefab": "prefabs/pin", "name": "B", "overrides": {"Head": {"active": false}}}]}]})";
  // Names itself as its own child, so its nesting has no natural end.
  std::ofstream(root / "prefabs/loop.json") << R"({"objects": [{"name": "L", "children": [{"prefab": "prefabs/loop"}]}]})";
  DataPaths::Set(DataPaths::Get().WithContent(root));
  // This target never calls Folder(), which silences the log for others, so it does that here.
  Log::SetConsole(false);
}
}  // namespace
}  // namespace lumen::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace lumen;
  fuzz::WritePrefabs();
  // A count to compare with, taken before anything is built from this input.
  const size_t live = ObjectRegistry::LiveCount();
  try {
    const nlohmann::json doc = SceneFile::Parse(fuzz::Text(data, size), "levels/fuzz.json");
    {
      // The block drops the scene and its container before the same document is built again as a
      // template.
      Scene scene("fuzz", -1);
      DiContainer container;
      SceneFile::Build(doc, "levels/fuzz.json", scene, &container);
    }
    // Reached only when the scene build succeeded. The result dies with the try block, before the
    // objects are counted.
    auto made = SceneFile::BuildTemplate(doc, "prefabs/fuzz.json");
  } catch (const SceneFileError& e) {
    const std::string what = e.what();
    // rfind with position 0 tests the start of the text only; either of the two builds may have
    // thrown.
    if (what.rfind("levels/fuzz.json: ", 0) != 0 && what.rfind("prefabs/fuzz.json: ", 0) != 0) std::abort();
  }
  if (ObjectRegistry::LiveCount() != live) std::abort();  // nothing of a failed or dropped build lives on
  return 0;
}
