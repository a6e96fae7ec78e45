/*
 * Gives each test a private temporary folder and drives the game as a separate process against it.
 * Seeding methods write JSON records, settings and preferences under the data folder, which the
 * next start then finds. Play turns script text into a file, runs the game on it and copies the
 * results into members that Report and the tests read. The data folder outlives a run, so a later
 * Play in the same test continues from what the earlier one stored; seeding has to come before the
 * run it is for.
 */
#include "flows/flow.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "persistence/task_type.h"
#include "platform/core/atomic_file.h"

namespace lumen::testing {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {
std::string Slurp(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
// Parsing is told not to throw: bad JSON gives a discarded value, which is not an object, so
// absent, malformed and non-object files all come back as {}.
json ParsedFile(const fs::path& file) {
  auto text = ReadFile(file);
  json j = text ? json::parse(*text, nullptr, false) : json();
  return j.is_object() ? j : json::object();
}
}  // namespace

Flow::Flow() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string("lumen-flow-") + info->test_suite_name() + "-" + info->name() + "-" +
                     std::to_string(::getpid());
  // Parameterised tests carry '/' in their names, which would otherwise nest folders.
  for (char& c : name)
    if (c == '/') c = '_';
  root = fs::temp_directory_path() / name;
  data = root / "data";
  fs::remove_all(root);
  fs::create_directories(data);
}

Flow::~Flow() {
  // A failed walk keeps its folder to look into, and so does every walk with LUMEN_FLOW_KEEP=1.
  const char* keep = std::getenv("LUMEN_FLOW_KEEP");
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  if (!::testing::Test::HasFailure() && !(keep && *keep == '1')) fs::remove_all(root, ec);
}

void Flow::SetUp() {
  if (!fs::exists(GameProgram())) GTEST_SKIP() << "the game program is not built";
}

fs::path Flow::Script(const std::string& name, const std::string& text) const {
  fs::path file = root / (name + ".script");
  // The temporary stream closes at the end of this statement, so the text is on disk before a
  // process opens it.
  std::ofstream(file) << text;
  return file;
}

GameRun Flow::RunOf(const fs::path& script) const {
  GameRun run;
  run.data = data;
  run.script = script;
  run.now = now;
  run.out = root / "out.txt";
  run.err = root / "log.txt";
  return run;
}

int Flow::Play(const std::string& script) {
  const GameRun run = RunOf(Script("run" + std::to_string(++runs), script));
  // The game appends to its log file: this run's lines are those after its start.
  const fs::path logFile = data / "logs" / "lumenhaus.log";
  std::error_code ec;
  const auto before = fs::exists(logFile, ec) ? fs::file_size(logFile, ec) : 0;
  const int rc = RunGame(run);
  output = Slurp(run.out);
  errors = Slurp(run.err);
  log = Slurp(logFile);
  // The clamp covers a log that shrank during the run: with 900 bytes before and 300 now, 300 are
  // erased and the log is empty.
  log.erase(0, std::min<size_t>(before, log.size()));
  return rc;
}

void Flow::Walk(const std::string& script) {
  const int rc = Play(script);
  EXPECT_EQ(rc, 0) << Report();
}

std::string Flow::Report() const {
  // The last lines of the log say where the run was when it stopped.
  std::string tail = log;
  size_t cut = tail.size();
  // Walks back to the 25th newline from the end; a closing newline counts as one of them. Shorter
  // logs are kept whole.
  for (int lines = 0; cut > 0 && lines < 25; --cut)
    if (tail[cut - 1] == '\n') ++lines;
  return "run " + std::to_string(runs) + " printed:\n" + output + "\nits messages:\n" + errors + "\nend of its log:\n" +
         tail.substr(cut);
}

void Flow::Setting(const std::string& file, const json& values) const {
  fs::create_directories(data / "settings");
  json merged = ParsedFile(data / "settings" / file);
  // Merge-patch rules apply: nested objects merge, arrays are replaced whole and a null deletes
  // its key.
  merged.merge_patch(values);
  std::ofstream(data / "settings" / file) << merged.dump(2);
}

void Flow::Server(const json& values) const { std::ofstream(data / "remote_config.json") << values.dump(2); }

json Flow::Record(const std::string& file) const { return ParsedFile(data / "saves" / file); }

void Flow::WriteRecord(const std::string& file, const json& values) const {
  fs::create_directories(data / "saves");
  std::ofstream(data / "saves" / file) << json{{"format", 1}, {"values", values}}.dump();
}

json Flow::Catalogue(const std::string& area) {
  json j = ParsedFile(fs::path(LUMEN_CONTENT_DIR) / "Resources" / "Tasks" / (area + ".json"));
  return j.contains("values") && j["values"].contains("task_data") ? j["values"]["task_data"] : json::array();
}

std::string Flow::Solution(int level) {
  auto text = ReadFile(fs::path(LUMEN_CONTENT_DIR) / "levels" / "solutions" / ("Level_" + std::to_string(level) + ".script"));
  // The added newline lets callers append further steps directly.
  return text ? *text + "\n" : "# no solution for level " + std::to_string(level) + "\nexpect scene = solved\n";
}

void Flow::SeedDone(const std::string& area, const std::vector<std::string>& open) const {
  json records = json::array();
  for (const auto& t : Catalogue(area)) {
    const std::string key = t.value("key", "");
    // An open task is left out of the record altogether, not stored with a marker.
    if (std::find(open.begin(), open.end(), key) != open.end()) continue;
    const int type = t.value("type", 0);
    // Looks match what a played bedroom records, such as plant=1 and broom=-1.
    const int look = type == static_cast<int>(TaskType::Decor) || type == static_cast<int>(TaskType::Single) ? 1 : -1;
    json subs = json::array();
    for (const auto& st : t["subTasks"]) subs.push_back({{"decor_id", look}, {"key", st.value("key", "")}});
    records.push_back({{"key", key}, {"subTasks", subs}});
  }
  WriteRecord(area + "_decor_data.json", {{"decor_data", records}});
}

void Flow::SeedPlayer(int level, int stars, int gems) const {
  WriteRecord("game_data.json", {{"bedroom", 1}, {"entrance", 0}, {"kitchen", 0}, {"front_lawn", 0}, {"celebration", 0},
                                 {"current_area", 1}, {"play_count", level}, {"tutorial_status", 1},
                                 {"help_status", 1}, {"ui_tutorial_status", 1}});
  PrefsStore prefs = Prefs();
  prefs.SetString("PrivacyPolicy", "True");
  prefs.SetString("TutorialPinTap", "True");
  prefs.SetInt("CurrentLevelPreference", level);
  prefs.SetInt("stars", stars);
  prefs.SetInt("gems", gems);
  prefs.SetInt("session_count", 3);
  prefs.Save();
}

}  // namespace lumen::testing
