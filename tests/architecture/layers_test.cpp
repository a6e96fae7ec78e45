// The direction between folders: src/layers.txt is the rule, these tests hold every include to it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "layer_rules.h"

namespace fs = std::filesystem;
using namespace lumen::arch;

namespace {

// Uses EXPECT because ASSERT cannot be used in a function that returns a value; a table that fails
// to parse is reported and the test goes on with what was read.
Layers Parse(const std::string& text) {
  Layers layers;
  std::string error;
  std::istringstream in(text);
  EXPECT_TRUE(ParseLayers(in, layers, error)) << error;
  return layers;
}

// The raw string starts with an empty line, and it holds a full-line and a trailing comment, so
// each test that parses it also covers skipping those.
const char* kSmallTable = R"(
# comment
platform/core:
platform/render: platform/core   # trailing comment
platform/ui: platform/render
platform/audio: platform/core
services: platform
shell: services
)";

// The shell line names only services, and services names platform, which stands for the four
// engine modules above it. Shell therefore reaches services plus those four, the 5 checked below.
TEST(LayerTable, ReachIsTheClosureOfEachLine) {
  Layers l = Parse(kSmallTable);
  EXPECT_EQ(l.order, (std::vector<std::string>{"platform/core", "platform/render", "platform/ui", "platform/audio",
                                                "services", "shell"}));
  EXPECT_EQ(l.reach["platform/ui"], (std::set<std::string>{"platform/core", "platform/render"}));
  // "platform" names every engine module declared above.
  EXPECT_EQ(l.reach["shell"].size(), 5u);
  EXPECT_TRUE(l.Allows("shell", "platform/audio"));
  // Render is declared above audio, but order alone grants nothing: audio's line names only core.
  EXPECT_FALSE(l.Allows("platform/audio", "platform/render"));
}

TEST(LayerTable, RejectsCyclesDuplicatesAndMalformedLines) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"a: b\nb:\n", "line 1: 'a' builds on 'b', which is not declared above it"},
      {"a:\na: \n", "line 2: 'a' is declared twice"},
      {"a\n", "line 1: expected 'folder: folders it builds on'"},
      {"# only a comment\n", "no folders declared"},
  };
  for (const auto& c : cases) {
    Layers l;
    std::string error;
    std::istringstream in(c.text);
    EXPECT_FALSE(ParseLayers(in, l, error)) << c.text;
    // The whole message is compared, so rewording an error in ParseLayers means changing the cases
    // above too.
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(IncludeCheck, FolderOfAPath) {
  EXPECT_EQ(FolderOf("platform/core/engine.h"), "platform/core");
  EXPECT_EQ(FolderOf("platform/ui/widgets/x.h"), "platform/ui");
  EXPECT_EQ(FolderOf("meta/tasks/task.h"), "meta");
  EXPECT_EQ(FolderOf("platform/stray.h"), "");
  EXPECT_EQ(FolderOf("stray.h"), "");
}

TEST(IncludeCheck, EachIncludeAgainstTheTable) {
  const Layers l = Parse(kSmallTable);
  // Stands in for the disk, so the cases do not depend on the real tree. Only include targets are
  // looked up here; the including files, such as meta/area.cpp, need not be listed.
  const std::set<std::string> files = {"platform/core/math.h",  "platform/render/camera.h", "platform/ui/canvas.h",
                                       "platform/ui/local.h",   "platform/audio/clip.h",    "services/ads.h",
                                       "shell/game_manager.h", "shell/flow/step.h"};
  const auto exists = [&](const std::string& p) { return files.count(p) > 0; };
  // Targets are tried beside the including file first: "flow/step.h" from shell/game_manager.cpp
  // becomes shell/flow/step.h and stays within shell. "../../../outside.h" from platform/ui
  // normalises to "../outside.h", above the root, and so gets the other relative message.
  struct Case {
    const char* file;
    const char* include;
    const char* why;  // empty: allowed
  } cases[] = {
      {"platform/ui/canvas.cpp", "platform/ui/canvas.h", ""},
      {"platform/ui/canvas.cpp", "platform/core/math.h", ""},  // through render
      {"platform/ui/canvas.cpp", "local.h", ""},                // beside the file
      {"platform/ui/canvas.cpp", "SDL2/SDL.h", ""},             // not a header of src/
      {"shell/game_manager.cpp", "platform/audio/clip.h", ""},
      {"shell/game_manager.cpp", "flow/step.h", ""},
      {"platform/core/math.cpp", "platform/render/camera.h", "'platform/core' may not include 'platform/render' (src/layers.txt)"},
      {"platform/audio/clip.cpp", "platform/ui/canvas.h", "'platform/audio' may not include 'platform/ui' (src/layers.txt)"},
      {"platform/core/math.cpp", "services/ads.h", "'platform/core' may not include 'services' (src/layers.txt)"},
      {"services/ads.cpp", "shell/game_manager.h", "'services' may not include 'shell' (src/layers.txt)"},
      // Relative includes that climb out are refused even where the direction would allow them:
      // the build's per-module include folders cannot see them.
      {"platform/ui/canvas.cpp", "../render/camera.h", "a relative include that leaves its folder: include it by its path from src/"},
      {"shell/flow/step.cpp", "../game_manager.h", "a relative include that leaves its folder: include it by its path from src/"},
      {"platform/ui/canvas.cpp", "../../../outside.h", "a relative include that leaves src/"},
      {"meta/area.cpp", "platform/core/math.h", "'meta' is not in src/layers.txt"},
  };
  for (const auto& c : cases) {
    auto v = CheckInclude(l, c.file, c.include, exists);
    if (*c.why == 0) {
      EXPECT_TRUE(v.empty()) << c.file << " -> " << c.include << ": " << (v.empty() ? "" : v[0].why);
    } else {
      // ASSERT rather than EXPECT, because the next line reads v[0], which an empty result does
      // not have.
      ASSERT_EQ(v.size(), 1u) << c.file << " -> " << c.include;
      EXPECT_EQ(v[0].why, c.why) << c.file << " -> " << c.include;
    }
  }
}

// Blanks around the '#' and a trailing comment are accepted. The angle-bracket line has no quoted
// name, and in the last two lines the '#' is not the first thing after the blanks, so those three
// give nothing.
TEST(IncludeCheck, ReadsOnlyQuotedIncludeLines) {
  std::istringstream text(
      "#include \"a/b.h\"\n"
      "  #  include   \"c.h\" // why\n"
      "#include <vector>\n"
      "// #include \"commented.h\"\n"
      "const char* s = \"#include \\\"not.h\\\"\";\n");
  EXPECT_EQ(QuotedIncludes(text), (std::vector<std::string>{"a/b.h", "c.h"}));
}

// The real tree.
class SourceTree : public ::testing::Test {
 protected:
  // Runs before each SourceTree test. A failed ASSERT here also skips the test's body, so no test
  // judges the tree by a half-read table.
  void SetUp() override {
    std::ifstream in(src / "layers.txt");
    ASSERT_TRUE(in) << "cannot read " << (src / "layers.txt");
    std::string error;
    ASSERT_TRUE(ParseLayers(in, layers, error)) << "src/layers.txt " << error;
    // Each entry must equal Violation::Key() exactly, such as "services/ads.cpp
    // shell/game_manager.h"; the reason is not part of it. If the list cannot be opened the set
    // stays empty and nothing is excused.
    std::ifstream known(fs::path(LUMEN_ARCHITECTURE_DIR) / "known_violations.txt");
    for (std::string line; std::getline(known, line);)
      if (!line.empty() && line[0] != '#') knownViolations.insert(line);
  }
  const fs::path src = LUMEN_SOURCE_DIR;
  Layers layers;
  std::set<std::string> knownViolations;
};

// CheckInclude reports an undeclared folder only when one of its files includes a header of the
// tree. Looking at the directories themselves also catches a folder without such includes.
TEST_F(SourceTree, EveryFolderIsDeclared) {
  for (const auto& top : {src, src / "platform"})
    for (const auto& e : fs::directory_iterator(top)) {
      if (!e.is_directory()) continue;
      const std::string rel = e.path().lexically_relative(src).generic_string();
      // Platform is no layer itself; its modules are, and the second pass of the outer loop checks
      // them under names like "platform/core".
      if (rel == "platform") continue;
      EXPECT_TRUE(layers.Declared(rel)) << "src/" << rel << " has no line in src/layers.txt";
    }
}

TEST_F(SourceTree, NoIncludeAgainstTheDirection) {
  // ADD_FAILURE does not end the test, so one run lists every new violation.
  for (const auto& v : CheckTree(layers, src))
    if (!knownViolations.count(v.Key())) ADD_FAILURE() << "src/" << v.file << ": #include \"" << v.include << "\": " << v.why;
}

// The list only shrinks: an entry that no longer occurs is deleted, so it cannot come back.
TEST_F(SourceTree, KnownViolationsStillOccur) {
  std::set<std::string> found;
  for (const auto& v : CheckTree(layers, src)) found.insert(v.Key());
  for (const auto& k : knownViolations)
    EXPECT_TRUE(found.count(k)) << "fixed: delete '" << k << "' from tests/architecture/known_violations.txt";
}

TEST_F(SourceTree, TheEngineHasNoExcusedInclude) {
  // rfind with position 0 matches only at the start, so a result of 0 means the including file
  // lies under platform/. An engine violation must be resolved, as listing it fails here.
  for (const auto& k : knownViolations) EXPECT_NE(k.rfind("platform/", 0), 0u) << k;
}

}  // namespace
