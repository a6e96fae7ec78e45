/*
 * Checks how a SaveFile opens, reads, changes and writes one JSON record, and what it does with
 * damaged, oversized, read-only or misplaced files. Tests that touch the disk first create a
 * ScopedSaveDirs, which supplies the folders the record is looked up in. A second SaveFile on the
 * same name plays a later start, since it knows only what reached the disk. Log::Capture counts
 * the reported errors, which separates an ordinary default from one that hides damage.
 */
#include "platform/save/save_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/log.h"
#include "platform/save/scoped_save_dirs.h"

namespace lumen {
namespace {
namespace fs = std::filesystem;
using test::ScopedSaveDirs;

// The folder is left empty, which places the record in the saves folder of the current
// ScopedSaveDirs; one must therefore exist before the SaveFile is opened.
SaveSettings Persistent(const std::string& name) { return SaveSettings{SaveLocation::File, name, {}}; }

// Returns bare names, sorted because directory order is unspecified. Temporary files and copies
// are listed too, so comparing the whole list also proves that nothing extra was left. A missing
// folder throws.
std::vector<fs::path> FilesIn(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename());
  std::sort(out.begin(), out.end());
  return out;
}

// An absent file or key is normal, not damage: it gives zero, an empty list or the caller's
// fallback, and the log stays empty to the end.
TEST(SaveFile, MissingFileAndMissingKeyReadAsDefaults) {
  ScopedSaveDirs dirs;
  Log::Capture log;
  SaveFile file(Persistent("never_written.json"));
  EXPECT_TRUE(file.IsOpen());
  EXPECT_FALSE(file.KeyExists("a"));
  EXPECT_EQ(file.Load<int>("a"), 0);
  EXPECT_TRUE(file.Load<std::vector<int>>("list").empty());
  EXPECT_FALSE(fs::exists(dirs.saves() / "never_written.json")) << "opening must not create the file";

  ASSERT_TRUE(file.Save("a", 7));
  SaveFile reopened(Persistent("never_written.json"));
  EXPECT_EQ(reopened.Load<int>("a"), 7);
  EXPECT_EQ(reopened.Load<int>("b"), 0);
  EXPECT_EQ(reopened.Load<int>("b", 5), 5);
  EXPECT_TRUE(log.Errors().empty());
}

TEST(SaveFile, LastWriteWinsAndDiskMatchesMemoryAfterEveryCall) {
  ScopedSaveDirs dirs;
  SaveFile file(Persistent("rec.json"));
  // Compares the raw bytes on disk with memory, then reopens the record and serializes it again,
  // so the text must also survive a round trip unchanged. No Write is called anywhere: each Save
  // has to reach the disk by itself.
  auto check = [&] {
    EXPECT_EQ(ScopedSaveDirs::Get(dirs.saves() / "rec.json"), file.Serialize());
    SaveFile again(Persistent("rec.json"));
    EXPECT_EQ(again.Serialize(), file.Serialize());
  };
  file.Save("k", 1);
  check();
  file.Save("other", std::vector<int>{1, 2});
  check();
  file.Save("k", 2);
  check();
  EXPECT_EQ(SaveFile(Persistent("rec.json")).Load<int>("k"), 2);
  EXPECT_EQ(FilesIn(dirs.saves()), std::vector<fs::path>{"rec.json"}) << "no temporary files are left behind";
}

TEST(SaveFile, ValueOfTheWrongKindReadsAsDefaultAndIsReported) {
  ScopedSaveDirs dirs;
  ScopedSaveDirs::Put(dirs.saves() / "r.json",
                      R"({"format":1,"values":{"n":"text","big":4294967296,"list":{"a":1},"ok":3}})");
  Log::Capture log;
  SaveFile file(Persistent("r.json"));
  EXPECT_EQ(file.Load<int>("n"), 0);
  EXPECT_EQ(file.Load<int>("big"), 0);
  EXPECT_TRUE(file.Load<std::vector<int>>("list").empty());
  EXPECT_EQ(file.Load<int>("ok"), 3);
  EXPECT_EQ(log.Errors().size(), 3u);
  // 4294967296 is 2^32, and cut to 32 bits it would be 0 as well, the same as the default. Only
  // this message tells a refused value from one that silently wrapped.
  EXPECT_TRUE(log.Contains("\"big\""));
}

struct SaveCorruptCase {
  const char* name;
  const char* text;
};

class SaveFileCorrupt : public ::testing::TestWithParam<SaveCorruptCase> {};

TEST_P(SaveFileCorrupt, IsMovedAsideAndTheRecordStartsEmpty) {
  ScopedSaveDirs dirs;
  const std::string bad = GetParam().text;
  ScopedSaveDirs::Put(dirs.saves() / "bad.json", bad);
  ScopedSaveDirs::Put(dirs.saves() / "good.json", R"({"format":1,"values":{"x":5}})");

  Log::Capture log;
  SaveFile file(Persistent("bad.json"));
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_TRUE(log.Contains("bad.json"));
  // Several of the cases do contain x, so this shows that nothing is salvaged from a refused file.
  EXPECT_FALSE(file.KeyExists("x"));

  auto files = FilesIn(dirs.saves());
  ASSERT_EQ(files.size(), 2u);
  // The list is sorted and "bad.json.corrupt-" comes before "good.json", so the copy is entry 0.
  // With two names in total, bad.json itself is gone until the Save below creates it again.
  EXPECT_TRUE(files[0].string().starts_with("bad.json.corrupt-")) << files[0];
  EXPECT_EQ(ScopedSaveDirs::Get(dirs.saves() / files[0]), bad) << "the bad file is kept as it was";
  EXPECT_EQ(SaveFile(Persistent("good.json")).Load<int>("x"), 5);

  ASSERT_TRUE(file.Save("y", 1));
  EXPECT_EQ(SaveFile(Persistent("bad.json")).Load<int>("y"), 1);
}

// Empty is a file of zero length, which counts as damage, whereas a file that does not exist is
// silently accepted. NewerFormat is sound JSON with an unknown format number: it is set aside, not
// read as format 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveFileCorrupt,
    ::testing::Values(SaveCorruptCase{"NotJson", "{\"format\":1,\"values\":{\"x\":"}, SaveCorruptCase{"Empty", ""},
                      SaveCorruptCase{"NotAnObject", "[1,2]"}, SaveCorruptCase{"NoFormat", "{\"values\":{\"x\":1}}"},
                      SaveCorruptCase{"NewerFormat", "{\"format\":99,\"values\":{\"x\":1}}"},
                      SaveCorruptCase{"ValuesNotAnObject", "{\"format\":1,\"values\":[1]}"},
                      SaveCorruptCase{"Truncated", "{\"format\":1,\"values\":{\"decor_data\":[{\"key\":\"t\",\"subTa"},
                      SaveCorruptCase{"Binary", "\x7f\x45\x4c\x46\x02\x01"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveFile, AFileTooLargeToBeASaveIsMovedAsideUnread) {
  ScopedSaveDirs dirs;
  ScopedSaveDirs::Put(dirs.saves() / "big.json", "{}");
  fs::resize_file(dirs.saves() / "big.json", kMaxStateFileBytes + 1);  // sparse: costs no disk
  Log::Capture log;
  SaveFile file(Persistent("big.json"));
  EXPECT_FALSE(file.KeyExists("x"));
  ASSERT_EQ(log.Errors().size(), 1u);
  // The wording matters: "{}" padded with zero bytes could also fail as bad JSON, and this message
  // shows that the size was the reason.
  EXPECT_TRUE(log.Contains("more than a save file can hold"));
  EXPECT_FALSE(fs::exists(dirs.saves() / "big.json"));
}

TEST(SaveFile, StaleTemporariesOfDeadProcessesAreRemovedAtOpen) {
  ScopedSaveDirs dirs;
  ScopedSaveDirs::Put(dirs.saves() / "r.json.tmp-2147483600-0", "half");
  ScopedSaveDirs::Put(dirs.saves() / "other.json.tmp-2147483600-0", "not ours to judge");
  SaveFile file(Persistent("r.json"));
  // Opening r.json clears only the temporaries that carry its own name, and does not create r.json
  // either.
  EXPECT_EQ(FilesIn(dirs.saves()), std::vector<fs::path>{"other.json.tmp-2147483600-0"});
}

TEST(SaveFile, TextWithoutAFileReadsTheSameWay) {
  std::string problem;
  SaveFile good = SaveFile::FromText(R"({"format":1,"values":{"list":[1,"x",3]}})", &problem);
  // The "x" in the list is no problem yet: parsing checks the outline of the record, and the kinds
  // of the elements are checked by Load.
  EXPECT_EQ(problem, "");
  Log::Capture log;
  // Only the bad element is dropped, with one error, and the order of the rest is kept. A value
  // that is no list at all reads as empty instead.
  EXPECT_EQ(good.Load<std::vector<int>>("list"), (std::vector<int>{1, 3}));
  EXPECT_EQ(log.Errors().size(), 1u);
  SaveFile bad = SaveFile::FromText("{", &problem);
  EXPECT_EQ(problem, "is not valid JSON");
  EXPECT_FALSE(bad.KeyExists("list"));
  EXPECT_FALSE(bad.Save("a", 1)) << "never writable";
}

TEST(SaveFile, ReadOnlyLocationRefusesWrites) {
  ScopedSaveDirs dirs;
  const std::string packaged = R"({"format":1,"values":{"task_data":[]}})";
  ScopedSaveDirs::Put(dirs.content() / "Resources" / "Tasks" / "bedroom.json", packaged);
  SaveFile file(SaveSettings{SaveLocation::Resources, "Tasks/bedroom.json", {}});
  ASSERT_TRUE(file.IsOpen());
  EXPECT_TRUE(file.ReadOnly());
  EXPECT_TRUE(file.KeyExists("task_data"));

  Log::Capture log;
  EXPECT_FALSE(file.Save("task_data", 1));
  EXPECT_FALSE(file.Write());
  EXPECT_EQ(log.Errors().size(), 2u);
  EXPECT_TRUE(file.Load<std::vector<int>>("task_data").empty()) << "a refused save leaves memory as it was";
  EXPECT_EQ(ScopedSaveDirs::Get(dirs.content() / "Resources" / "Tasks" / "bedroom.json"), packaged);
}

TEST(SaveFile, CorruptReadOnlyFileIsReadAsEmptyAndLeftInPlace) {
  ScopedSaveDirs dirs;
  ScopedSaveDirs::Put(dirs.content() / "Resources" / "c.json", "garbage");
  Log::Capture log;
  SaveFile file(SaveSettings{SaveLocation::Resources, "c.json", {}});
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_FALSE(file.KeyExists("x"));
  // One name in the folder means the file was neither moved nor copied, unlike a damaged record in
  // the saves folder.
  EXPECT_EQ(FilesIn(dirs.content() / "Resources"), std::vector<fs::path>{"c.json"});
}

TEST(SaveFile, NamesThatLeaveTheResourcesFolderAreRefused) {
  ScopedSaveDirs dirs;
  ScopedSaveDirs::Put(dirs.content() / "secret.json", R"({"format":1,"values":{"x":1}})");
  // The second name starts inside the folder and climbs out later, so looking only at its
  // beginning would miss it. secret.json is a valid record holding x, so reaching it would show in
  // KeyExists.
  for (const char* name : {"../secret.json", "Tasks/../../secret.json", "/etc/hostname", ""}) {
    Log::Capture log;
    SaveFile file(SaveSettings{SaveLocation::Resources, name, {}});
    EXPECT_FALSE(file.IsOpen()) << name;
    EXPECT_FALSE(file.KeyExists("x")) << name;
    EXPECT_EQ(log.Errors().size(), 1u) << name;
  }
}

TEST(SaveFile, FailedWriteKeepsTheOldFileAndTheNextWriteCarriesEverything) {
  ScopedSaveDirs dirs;
  SaveFile file(Persistent("r.json"));
  ASSERT_TRUE(file.Save("a", 1));
  const std::string before = ScopedSaveDirs::Get(dirs.saves() / "r.json");

  Log::Capture log;
  // Fails the first rename, the step that would put the new text in place of the old. The fault is
  // spent by that one call, so the save of "c" below succeeds without clearing it.
  testing::SetWriteFault(testing::WriteFault{testing::WriteOp::Rename, 1, testing::FaultAction::Fail});
  EXPECT_FALSE(file.Save("b", 2));
  EXPECT_EQ(ScopedSaveDirs::Get(dirs.saves() / "r.json"), before);
  EXPECT_EQ(file.Load<int>("b"), 2) << "memory stays the truth";

  // Each save writes the whole record from memory, so this one also brings "b" to the disk.
  ASSERT_TRUE(file.Save("c", 3));
  SaveFile reopened(Persistent("r.json"));
  EXPECT_EQ(reopened.Load<int>("b"), 2);
  EXPECT_EQ(reopened.Load<int>("c"), 3);
}

}  // namespace
}  // namespace lumen
