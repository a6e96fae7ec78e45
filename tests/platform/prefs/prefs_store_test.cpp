/*
 * Exercises a typed key-value store kept in a JSON file: what survives a save and reopen, what
 * happens to damaged files, and how failed writes are handled. Each test gets a directory of its
 * own, and most open a second store on the same path to see what really reached the disk. Errors
 * are read through Log::Capture, which has to exist before the call that logs them. Damaged
 * content is kept in a copy beside the file, while injected write faults make single steps of a
 * save fail.
 */
#include "platform/prefs/prefs_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <climits>
#include <cfloat>
#include <filesystem>
#include <limits>

#include "platform/core/atomic_file.h"
#include "platform/core/log.h"

namespace lumen {
namespace {
namespace fs = std::filesystem;

class PrefsStoreTest : public ::testing::Test {
 protected:
  // Process id and test name together keep tests that run at the same time out of each other's
  // directory. The directory is emptied first, in case an earlier process with the same id left
  // one behind.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    // Names of parameterised tests contain slashes, such as "Shapes/PrefsCorruptFileTest", which
    // would otherwise turn into nested directories.
    for (char& c : name)
      if (c == '/') c = '_';
    dir_ = fs::temp_directory_path() / ("lumen-prefs-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = dir_ / "prefs.json";
    Log::SetConsole(false);  // the expected errors are checked through Log::Capture
  }
  void TearDown() override {
    // The console setting is global, so it is put back for the tests that follow in this process.
    Log::SetConsole(true);
    fs::remove_all(dir_);
  }

  void WriteRaw(std::string_view text) { ASSERT_TRUE(WriteFileAtomic(path_, text)); }

  // Finds the copies by prefix, because the rest of the name is not known here. The directory is
  // listed in no fixed order, so tests check the count before they use the first element.
  std::vector<fs::path> MovedAside() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().filename().string().starts_with("prefs.json.corrupt-")) out.push_back(e.path());
    return out;
  }

  fs::path dir_, path_;
};

// The first store is gone before the second opens, so the values can only come from the file.
TEST_F(PrefsStoreTest, ValuesOfEveryTypeSurviveARestart) {
  {
    PrefsStore a = PrefsStore::Open(path_);
    a.SetInt("CurrentLevelPreference", 7);
    a.SetFloat("bottom_buttons_anim_delay", 2.5f);
    // Kept as text because 12345678901 does not fit an int, whose largest value is 2147483647.
    a.SetString("TotalCoin", "12345678901");
    EXPECT_TRUE(a.Dirty());
    ASSERT_TRUE(a.Save());
    EXPECT_FALSE(a.Dirty());
  }
  PrefsStore b = PrefsStore::Open(path_);
  EXPECT_FALSE(b.Dirty());
  EXPECT_EQ(b.GetInt("CurrentLevelPreference"), 7);
  EXPECT_EQ(b.GetFloat("bottom_buttons_anim_delay"), 2.5f);
  EXPECT_EQ(b.GetString("TotalCoin"), "12345678901");
  EXPECT_EQ(b.Values().size(), 3u);
}

// A missing file is the normal first start: no error is logged, and getters return the caller's
// default, or 0 and the empty string when none is given.
TEST_F(PrefsStoreTest, MissingFileGivesEmptyStoreAndDefaults) {
  Log::Capture log;
  PrefsStore s = PrefsStore::Open(path_);
  EXPECT_TRUE(s.Values().empty());
  EXPECT_FALSE(s.Dirty());
  EXPECT_TRUE(log.Errors().empty());
  EXPECT_EQ(s.GetInt("session_count"), 0);
  EXPECT_EQ(s.GetInt("CurrentLevelPreference", 1), 1);
  EXPECT_EQ(s.GetFloat("bottom_buttons_anim_delay", 5.0f), 5.0f);
  EXPECT_EQ(s.GetString("no_ads", "false"), "false");
  EXPECT_EQ(s.GetString("PrivacyPolicy"), "");
  // Nothing changed, so nothing is written.
  EXPECT_TRUE(s.Save());
  EXPECT_FALSE(fs::exists(path_));
}

TEST_F(PrefsStoreTest, EachKeyHasTheTypeOfItsLastSetter) {
  PrefsStore s = PrefsStore::Open(path_);
  s.SetInt("k", 3);
  // Nothing is converted between types. The key exists, yet asking for it as a float gives the
  // default, just as an absent key would.
  EXPECT_EQ(s.GetFloat("k", -1.0f), -1.0f);
  EXPECT_EQ(s.GetString("k", "d"), "d");
  s.SetString("k", "3");
  EXPECT_EQ(s.GetInt("k", -1), -1);
  EXPECT_EQ(s.GetString("k"), "3");
  s.SetFloat("k", 3.0f);
  ASSERT_TRUE(s.Save());

  PrefsStore reopened = PrefsStore::Open(path_);
  // The type has to be stored with the value: a whole number such as 3.0 must come back as a float
  // and not as an int.
  EXPECT_EQ(reopened.GetFloat("k"), 3.0f);
  EXPECT_EQ(reopened.GetInt("k", -1), -1);
  EXPECT_EQ(reopened.GetString("k", "d"), "d");
}

TEST_F(PrefsStoreTest, DeleteKeyAndDeleteAllReachTheFile) {
  PrefsStore s = PrefsStore::Open(path_);
  s.SetInt("stars", 1000);
  s.SetInt("gems", 1000);
  s.SetString("PrivacyPolicy", "True");
  ASSERT_TRUE(s.Save());

  s.DeleteKey("stars");
  s.DeleteKey("never-set");
  EXPECT_FALSE(s.HasKey("stars"));
  EXPECT_TRUE(s.HasKey("gems"));
  EXPECT_EQ(s.GetInt("stars", -1), -1);
  ASSERT_TRUE(s.Save());
  // Opens the file afresh, since the store in memory would show the deletion even if nothing had
  // been written.
  EXPECT_FALSE(PrefsStore::Open(path_).HasKey("stars"));
  EXPECT_TRUE(PrefsStore::Open(path_).HasKey("gems"));

  s.DeleteAll();
  EXPECT_FALSE(s.HasKey("gems"));
  ASSERT_TRUE(s.Save());
  EXPECT_TRUE(PrefsStore::Open(path_).Values().empty());
}

TEST_F(PrefsStoreTest, OnlyRealChangesMakeTheStoreDirty) {
  PrefsStore s = PrefsStore::Open(path_);
  s.SetInt("stars", 5);
  // NaN is not equal to itself, so a plain comparison would take the second, identical SetFloat
  // below for a change.
  s.SetFloat("f", std::numeric_limits<float>::quiet_NaN());
  ASSERT_TRUE(s.Save());
  // The file vanishing behind our back shows whether a clean Save writes anything.
  fs::remove(path_);

  s.SetInt("stars", 5);
  s.SetFloat("f", std::numeric_limits<float>::quiet_NaN());
  s.DeleteKey("absent");
  EXPECT_FALSE(s.Dirty());
  EXPECT_TRUE(s.SaveIfDirty());
  // Had any of the three calls marked the store as changed, the save would have brought the file
  // back.
  EXPECT_FALSE(fs::exists(path_));

  s.SetInt("stars", 6);
  EXPECT_TRUE(s.Dirty());
  EXPECT_TRUE(s.SaveIfDirty());
  EXPECT_EQ(PrefsStore::Open(path_).GetInt("stars"), 6);
}

// Shared by two tables: in the first the text is the whole file, in the second it is the value of
// one entry.
struct CorruptCase {
  const char* name;
  // Ends at its first NUL byte, because the tests build a std::string from it.
  const char* text;
};

class PrefsCorruptFileTest : public PrefsStoreTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(PrefsCorruptFileTest, IsMovedAsideAndTheStoreStartsEmpty) {
  const std::string text = GetParam().text;
  WriteRaw(text);
  Log::Capture log;
  PrefsStore s = PrefsStore::Open(path_);

  EXPECT_TRUE(s.Values().empty());
  auto aside = MovedAside();
  ASSERT_EQ(aside.size(), 1u);
  // The copy must match byte for byte, so moving the file aside may not reformat or trim it.
  EXPECT_EQ(ReadFile(aside[0]), text);  // kept as it was, for a person to look at
  auto errors = log.Errors();
  // One error for the whole event, naming both the original path and the copy, so that a reader of
  // the log can find the kept file.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(path_.string()), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(aside[0].string()), std::string::npos) << errors[0];

  // The game goes on and the next Save leaves a good file.
  s.SetInt("stars", 3);
  ASSERT_TRUE(s.Save());
  Log::Capture reopenLog;
  EXPECT_EQ(PrefsStore::Open(path_).GetInt("stars"), 3);
  EXPECT_TRUE(reopenLog.Errors().empty());
}

// Each case makes the file unusable as a whole: broken JSON, a wrong shape at the top, or a format
// other than 1. "NewerFormat" is well formed apart from its number and must still be refused. The
// case names become part of the test names, so they have to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PrefsCorruptFileTest,
    ::testing::Values(
        CorruptCase{"Empty", ""},
        CorruptCase{"NotJson", "{\"format\": 1, \"values\": {"},
        CorruptCase{"TopLevelArray", "[1, 2]"},
        CorruptCase{"NoFormat", R"({"values": {}})"},
        CorruptCase{"NewerFormat", R"({"format": 2, "values": {}})"},
        CorruptCase{"ValuesNotObject", R"({"format": 1, "values": []})"},
        CorruptCase{"Truncated", R"({"format": 1, "values": {"stars": {"type": "int", "va)"},
        CorruptCase{"NotText", "\x01\xff\xfe{\x00"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsStoreTest, AFileTooLargeToBeOursIsMovedAsideUnread) {
  WriteRaw("{}");
  // One byte over the limit. The message checked at the end tells this refusal by size from an
  // ordinary parse error.
  fs::resize_file(path_, kMaxStateFileBytes + 1);  // sparse: costs no disk
  Log::Capture log;
  PrefsStore s = PrefsStore::Open(path_);
  EXPECT_TRUE(s.Values().empty());
  EXPECT_EQ(MovedAside().size(), 1u);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_TRUE(log.Contains("more than preferences ever take")) << log.Errors()[0];
}

// One bad entry among good ones: the good ones (the coin total, the level) must survive.
class PrefsBadEntryTest : public PrefsStoreTest, public ::testing::WithParamInterface<CorruptCase> {};

// The parameter is pasted in as raw JSON after two good entries, under the key "bad". For
// "EntryNotObject" the file therefore ends in "bad": 5}}.
TEST_P(PrefsBadEntryTest, DropsOnlyThatEntryAndKeepsACopyOfTheFile) {
  const std::string text = std::string(R"({"format": 1, "values": {"CurrentLevelPreference": {"type": "int", "value": 7},)") +
                           R"("TotalCoin": {"type": "string", "value": "12345678901"}, "bad": )" + GetParam().text + "}}";
  WriteRaw(text);
  Log::Capture log;
  PrefsStore s = PrefsStore::Open(path_);

  EXPECT_EQ(s.GetInt("CurrentLevelPreference"), 7);
  EXPECT_EQ(s.GetString("TotalCoin"), "12345678901");
  EXPECT_FALSE(s.HasKey("bad"));
  auto errors = log.Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(path_.string()), std::string::npos) << errors[0];
  // The message has to name the key as well as the file, since the rest of the file is still in
  // use.
  EXPECT_NE(errors[0].find("\"bad\""), std::string::npos) << errors[0];
  auto copies = MovedAside();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(ReadFile(copies[0]), text);
  EXPECT_NE(errors[0].find(copies[0].string()), std::string::npos) << errors[0];

  // The next save writes the good entries out and the file reads cleanly from then on.
  ASSERT_TRUE(s.SaveIfDirty());
  Log::Capture reopenLog;
  PrefsStore again = PrefsStore::Open(path_);
  EXPECT_EQ(again.GetInt("CurrentLevelPreference"), 7);
  EXPECT_EQ(again.GetString("TotalCoin"), "12345678901");
  EXPECT_TRUE(reopenLog.Errors().empty());
  // Still the one copy from the first open. Nothing was set in between, so dropping the entry must
  // itself have left the store dirty; otherwise SaveIfDirty would have left the bad entry in
  // place, and the second open would have reported and copied it again.
  EXPECT_EQ(MovedAside().size(), 1u);
}

// The two range cases lie just outside an int: 2147483648 is one above the largest value and
// -2147483649 one below the smallest. Values are not coerced either: "5" is not read as an int,
// 1.5 is not rounded, and 1 is not turned into text.
INSTANTIATE_TEST_SUITE_P(
    Entries, PrefsBadEntryTest,
    ::testing::Values(
        CorruptCase{"EntryNotObject", "5"},
        CorruptCase{"UnknownType", R"({"type": "bool", "value": true})"},
        CorruptCase{"NoType", R"({"value": 1})"},
        CorruptCase{"MissingValue", R"({"type": "int"})"},
        CorruptCase{"IntAsText", R"({"type": "int", "value": "5"})"},
        CorruptCase{"IntWithFraction", R"({"type": "int", "value": 1.5})"},
        CorruptCase{"IntAboveRange", R"({"type": "int", "value": 2147483648})"},
        CorruptCase{"IntBelowRange", R"({"type": "int", "value": -2147483649})"},
        CorruptCase{"FloatAsWord", R"({"type": "float", "value": "lots"})"},
        CorruptCase{"StringAsNumber", R"({"type": "string", "value": 1})"},
        CorruptCase{"DeepNesting", R"({"type": "string", "value": [[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsStoreTest, StaleTemporariesOfDeadProcessesAreRemovedAtOpen) {
  // A pid that cannot be running: larger than any the kernel hands out.
  const fs::path dead = dir_ / "prefs.json.tmp-2147483600-3";
  // This process is running, so a temporary with its id may belong to a write still under way and
  // must stay.
  const fs::path mine = dir_ / ("prefs.json.tmp-" + std::to_string(::getpid()) + "-0");
  // Shares the beginning of the name but lacks the process id and number, so it is not one of the
  // store's temporaries.
  const fs::path other = dir_ / "prefs.json.tmpfile";
  for (const auto& p : {dead, mine, other}) ASSERT_TRUE(WriteFileAtomic(p, "x"));
  // The store itself is not needed; opening it does the cleaning.
  PrefsStore::Open(path_);
  EXPECT_FALSE(fs::exists(dead));
  EXPECT_TRUE(fs::exists(mine));
  EXPECT_TRUE(fs::exists(other));
}

TEST_F(PrefsStoreTest, ALastingWriteFailureIsReportedOnceAndAgainWhenItChanges) {
  PrefsStore s = PrefsStore::Open(path_);
  Log::Capture log;
  s.SetInt("stars", 1);
  testing::SetWriteFault(testing::WriteFault{testing::WriteOp::Rename, 1, testing::FaultAction::Fail});
  EXPECT_FALSE(s.Save());
  for (int frame = 0; frame < 5; ++frame) {
    // A fault is used up by the save it breaks, so it is set again for each frame.
    testing::SetWriteFault(testing::WriteFault{testing::WriteOp::Rename, 1, testing::FaultAction::Fail});
    EXPECT_FALSE(s.SaveIfDirty());
  }
  // The same failure happened six times, once in Save and five times in the loop, but gave a
  // single error. Without this a full disk could fill the log at one line per frame.
  EXPECT_EQ(log.Errors().size(), 1u);
  testing::SetWriteFault(testing::WriteFault{testing::WriteOp::Fsync, 1, testing::FaultAction::Fail});
  EXPECT_FALSE(s.SaveIfDirty());
  EXPECT_EQ(log.Errors().size(), 2u) << "a different failure is news";
  // Takes the fault away, so the pending change gets written and the recovery is logged too.
  testing::SetWriteFault(std::nullopt);
  EXPECT_TRUE(s.SaveIfDirty());
  EXPECT_TRUE(log.Contains("written again"));
  EXPECT_EQ(PrefsStore::Open(path_).GetInt("stars"), 1);
}

class PrefsInterruptedWriteTest : public PrefsStoreTest, public ::testing::WithParamInterface<testing::WriteOp> {};

// Runs once for each step of a save that can fail. Whichever step it is, the earlier file must
// remain complete and readable, and the new value must stay pending in memory.
TEST_P(PrefsInterruptedWriteTest, KeepsTheOldFileAndTheNextSaveSucceeds) {
  PrefsStore s = PrefsStore::Open(path_);
  s.SetInt("stars", 1);
  ASSERT_TRUE(s.Save());

  s.SetInt("stars", 2);
  testing::SetWriteFault(testing::WriteFault{GetParam(), 1, testing::FaultAction::Fail});
  EXPECT_FALSE(s.Save());
  EXPECT_TRUE(s.Dirty());
  EXPECT_EQ(s.GetInt("stars"), 2);  // memory stays the truth
  // Reads the file through a separate store: the disk still holds 1 while memory already holds 2.
  EXPECT_EQ(PrefsStore::Open(path_).GetInt("stars"), 1);

  // No value is set again here. The retry works because the failed save left the store dirty, and
  // the fault has already been spent.
  EXPECT_TRUE(s.SaveIfDirty());
  EXPECT_FALSE(s.Dirty());
  EXPECT_EQ(PrefsStore::Open(path_).GetInt("stars"), 2);
}

INSTANTIATE_TEST_SUITE_P(Steps, PrefsInterruptedWriteTest,
                         ::testing::Values(testing::WriteOp::Write, testing::WriteOp::Fsync, testing::WriteOp::Rename));

TEST_F(PrefsStoreTest, TrickyValuesRoundTripExactly) {
  // The NUL case passes its length of 3, as the text would otherwise end after "a". The empty key
  // in this table becomes "s:" when stored, so a truly empty key is set separately below.
  const std::vector<std::pair<std::string, std::string>> texts = {
      {"empty", ""},
      {"unicode", "Grüße, 漢字, दिवाली 🪔"},
      {"escapes", "quote \" backslash \\ newline \n tab \t"},
      {"nul", std::string("a\0b", 3)},
      {"", "the empty key"},
      {"ключ", "unicode key"},
  };
  const std::vector<std::pair<std::string, int>> ints = {
      {"min", INT_MIN}, {"max", INT_MAX}, {"zero", 0}, {"minus-one", -1}};
  // JSON numbers cannot express NaN or the infinities, so these need another form in the file. The
  // others test the ends of the range, the sign of zero and digits that must not be lost.
  const std::vector<std::pair<std::string, float>> floats = {
      {"negative", -1.25f},
      {"tenth", 0.1f},
      {"negative-zero", -0.0f},
      {"largest", FLT_MAX},
      {"lowest", -FLT_MAX},
      {"smallest-normal", FLT_MIN},
      {"denormal", -FLT_TRUE_MIN},
      {"nan", std::numeric_limits<float>::quiet_NaN()},
      {"inf", std::numeric_limits<float>::infinity()},
      {"minus-inf", -std::numeric_limits<float>::infinity()},
  };
  {
    PrefsStore a = PrefsStore::Open(path_);
    // The prefixes keep the three tables apart, so a key in one cannot replace a key of another
    // type.
    for (const auto& [k, v] : texts) a.SetString("s:" + k, v);
    for (const auto& [k, v] : ints) a.SetInt("i:" + k, v);
    for (const auto& [k, v] : floats) a.SetFloat("f:" + k, v);
    a.SetString("", "bare empty key");
    ASSERT_TRUE(a.Save());
  }
  Log::Capture log;
  PrefsStore b = PrefsStore::Open(path_);
  EXPECT_TRUE(log.Errors().empty());
  // The defaults here and below differ from each stored value, so a lost entry cannot pass
  // unnoticed.
  for (const auto& [k, v] : texts) EXPECT_EQ(b.GetString("s:" + k, "missing"), v) << k;
  for (const auto& [k, v] : ints) EXPECT_EQ(b.GetInt("i:" + k, 42), v) << k;
  // Compares bits, because NaN would fail an ordinary comparison, while -0.0 would equal 0.0 and
  // hide a lost sign.
  for (const auto& [k, v] : floats)
    EXPECT_EQ(std::bit_cast<std::uint32_t>(b.GetFloat("f:" + k, 42.0f)), std::bit_cast<std::uint32_t>(v)) << k;
  EXPECT_EQ(b.GetString(""), "bare empty key");
}

// The repair happens when the value is set, not when it is saved, so the running program sees the
// same text as the next start.
TEST_F(PrefsStoreTest, MalformedUtf8IsRepairedSoMemoryMatchesTheFile) {
  Log::Capture log;
  PrefsStore a = PrefsStore::Open(path_);
  a.SetString("name", "ok\xff\xfe");
  // The byte C3 opens a two-byte sequence, but "k" cannot continue it, so the key needs repair
  // just like the value above.
  a.SetInt("bad\xc3key", 4);
  EXPECT_EQ(log.Errors().size(), 2u);
  ASSERT_TRUE(a.Save());

  PrefsStore b = PrefsStore::Open(path_);
  EXPECT_EQ(b.GetString("name"), a.GetString("name"));
  // These three bytes are U+FFFD, the replacement character, in UTF-8.
  EXPECT_NE(a.GetString("name").find("\xEF\xBF\xBD"), std::string::npos);
  // The same malformed bytes find the same entry again.
  EXPECT_EQ(a.GetInt("bad\xc3key"), 4);
  EXPECT_EQ(b.GetInt("bad\xc3key"), 4);
  a.SetInt("bad\xc3key", 5);
  // The second write repaired the key in the same way and replaced the entry instead of adding a
  // third.
  EXPECT_EQ(a.Values().size(), 2u);
}

// A default-constructed store has no path, so Save has no file to write; it still succeeds and
// clears the dirty mark.
TEST_F(PrefsStoreTest, MemoryOnlyStoreHasNothingToWrite) {
  PrefsStore s;
  s.SetInt("stars", 9);
  EXPECT_TRUE(s.Save());
  EXPECT_FALSE(s.Dirty());
  EXPECT_EQ(s.GetInt("stars"), 9);
  EXPECT_TRUE(s.Path().empty());
}

}  // namespace
}  // namespace lumen
