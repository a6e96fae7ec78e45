// Several files changed by one action: all of them or none reach the disk, whatever call of the
// commit fails, and a start finishes a commit whose journal was written.
#include <gtest/gtest.h>

#include "platform/core/atomic_file.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/save/save_journal.h"
#include "platform/save/scoped_save_dirs.h"

namespace lumen {
namespace {
namespace fs = std::filesystem;
using testing::WriteOp;

class SaveJournalTest : public ::testing::Test {
 protected:
  test::ScopedSaveDirs dirs;
  fs::path a() const { return dirs.data() / "saves" / "a.json"; }
  fs::path b() const { return dirs.data() / "saves" / "b.json"; }
  // Both files start with known old text, so a later read tells whether a commit reached each of
  // them. The console is silenced because many tests provoke errors.
  void SetUp() override {
    Log::SetConsole(false);
    ASSERT_TRUE(WriteFileAtomic(a(), "a-old"));
    ASSERT_TRUE(WriteFileAtomic(b(), "b-old"));
  }
  // The fault is cleared first, or the Flush could run into it. The Flush then writes out whatever
  // a failed commit still holds, so that it does not leak into the next test.
  void TearDown() override {
    testing::SetWriteFault(std::nullopt);
    save_journal::Flush();
    Log::SetConsole(true);
  }
  std::string Read(const fs::path& p) const { return ReadFile(p).value_or("(missing)"); }
  // One action writing both files; true when its commit reached the disk.
  bool Action(std::string_view newA, std::string_view newB) {
    SaveTransaction save;
    // The results of both writes are ignored: inside a transaction they are only held, and Commit
    // gives the answer that counts.
    WriteFileAtomic(a(), newA);
    WriteFileAtomic(b(), newB);
    EXPECT_EQ(Read(a()), "a-old") << "nothing lands before the commit";
    return save.Commit();
  }
};

TEST_F(SaveJournalTest, AFailureAtEveryCallOfTheCommitLeavesBothOldOrBothNewAfterAStart) {
  // The commit's calls: the journal, then each file (one write, two fsyncs, one rename each).
  for (WriteOp op : {WriteOp::Write, WriteOp::Fsync, WriteOp::Rename}) {
    // Three files are written, the journal and the two records, so there are 3 writes, 3 * 2 = 6
    // fsyncs and 3 renames: 12 points of failure in all.
    const int calls = op == WriteOp::Fsync ? 6 : 3;
    for (int nth = 1; nth <= calls; ++nth) {
      SCOPED_TRACE(std::to_string(static_cast<int>(op)) + " #" + std::to_string(nth));
      // The round before ended with both files new, so each round has to restore the old text.
      ASSERT_TRUE(WriteFileAtomic(a(), "a-old"));
      ASSERT_TRUE(WriteFileAtomic(b(), "b-old"));
      testing::SetWriteFault(testing::WriteFault{op, nth, testing::FaultAction::Fail});
      EXPECT_FALSE(Action("a-new", "b-new"));
      testing::SetWriteFault(std::nullopt);
      // What a start after a kill here finds: the journal, when written, is finished.
      const bool journalWritten = fs::exists(save_journal::PathIn(dirs.data()));
      const std::string onDiskA = Read(a()), onDiskB = Read(b());
      // With a journal on disk, a mix such as a-new beside b-old is allowed, because the journal
      // can complete it. Without one, neither file may have changed.
      EXPECT_TRUE(journalWritten || (onDiskA == "a-old" && onDiskB == "b-old")) << onDiskA << " " << onDiskB;
      // The same process writes both with its next chance.
      EXPECT_TRUE(save_journal::Flush());
      EXPECT_EQ(Read(a()), "a-new");
      EXPECT_EQ(Read(b()), "b-new");
      EXPECT_FALSE(fs::exists(save_journal::PathIn(dirs.data())));
    }
  }
}

// The journal is written by hand, so Recover has only the disk to go by, as after a restart. Its
// paths are relative to the data folder, and prefs.json shows that a file that did not exist is
// created.
TEST_F(SaveJournalTest, AStartFinishesAWrittenJournalBeforeAnythingIsRead) {
  const std::vector<save_journal::Entry> entries{{"saves/a.json", "a-new"}, {"prefs.json", "not read yet"}};
  ASSERT_TRUE(WriteFileAtomic(save_journal::PathIn(dirs.data()), save_journal::Encode(entries)));
  save_journal::Recover(dirs.data());
  EXPECT_EQ(Read(a()), "a-new");
  EXPECT_EQ(Read(dirs.data() / "prefs.json"), "not read yet");
  // A journal left behind would be applied again at the next start, over anything saved since.
  EXPECT_FALSE(fs::exists(save_journal::PathIn(dirs.data())));
}

TEST_F(SaveJournalTest, AJournalThatIsDamagedOrLeavesItsFolderIsSetAsideUnapplied) {
  const std::string good = save_journal::Encode({{"saves/a.json", "a-new"}, {"saves/b.json", "b-new"}});
  // In "parent folder" the first entry is fine and only the second leaves the folder, yet a.json
  // must stay old: every entry has to be checked before the first is written. The last case gives
  // the right length for its path, 12, but promises 900 bytes of content that are not there.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"other file", "{\"format\": 1}"},
      {"cut short", good.substr(0, good.size() - 6)},
      {"huge count", "lumen-journal 1\n99999999999\n"},
      {"parent folder", save_journal::Encode({{"saves/a.json", "x"}, {"../outside.json", "x"}})},
      {"absolute", save_journal::Encode({{"/tmp/lumen-outside.json", "x"}})},
      {"entry longer than the file", "lumen-journal 1\n1\n12 900\nsaves/a.json\n"},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(WriteFileAtomic(save_journal::PathIn(dirs.data()), text));
    Log::Capture log;
    save_journal::Recover(dirs.data());
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(Read(a()), "a-old");
    EXPECT_FALSE(fs::exists(dirs.data() / ".." / "outside.json"));
    EXPECT_FALSE(fs::exists("/tmp/lumen-outside.json"));
    EXPECT_FALSE(fs::exists(save_journal::PathIn(dirs.data())));
  }
}

TEST_F(SaveJournalTest, PreferencesChangedInTheActionAreCommittedWithIt) {
  PrefsStore store = PrefsStore::Open(dirs.data() / "prefs.json");
  PrefsScope scope(store);
  {
    // Commit is never called here; leaving the block has to do it.
    SaveTransaction save;
    Prefs::SetInt("stars", 7);  // no Save: the end-of-frame flush would have been the first write
    WriteFileAtomic(a(), "a-new");
    EXPECT_FALSE(fs::exists(dirs.data() / "prefs.json"));
  }
  // The commit took the changed preferences along, so no unsaved change remains for a later flush.
  EXPECT_FALSE(Prefs::Dirty());
  EXPECT_EQ(PrefsStore::Open(dirs.data() / "prefs.json").GetInt("stars"), 7);
  EXPECT_EQ(Read(a()), "a-new");
}

TEST_F(SaveJournalTest, NestedTransactionsCommitOnceTheOutermostCloses) {
  SaveTransaction outer;
  {
    SaveTransaction inner;
    WriteFileAtomic(a(), "a-new");
  }
  WriteFileAtomic(b(), "b-new");
  // Closing the inner transaction wrote nothing. Its file waits for the outer one, together with
  // b.json, which was written after the inner one had closed.
  EXPECT_EQ(Read(a()), "a-old");
  EXPECT_TRUE(outer.Commit());
  EXPECT_EQ(Read(a()), "a-new");
  EXPECT_EQ(Read(b()), "b-new");
  EXPECT_FALSE(save_journal::Gathering());
}

TEST_F(SaveJournalTest, OnlySaveFilesAreHeldOtherWritesOfTheActionGoOutAtOnce) {
  // The flag says whether the write is held. The .json ending alone does not decide it:
  // logs/game.json and settings/ads.json go straight to disk.
  const std::vector<std::pair<fs::path, bool>> cases = {
      {dirs.data() / "saves" / "c.json", true},
      {dirs.data() / "prefs.json", true},
      {dirs.data() / "store_receipts.json", true},
      {dirs.data() / "shot_1.png", false},
      {dirs.data() / "logs" / "game.json", false},
      {dirs.data() / "settings" / "ads.json", false},
  };
  SaveTransaction save;
  for (const auto& [path, held] : cases) {
    SCOPED_TRACE(path.string());
    ASSERT_TRUE(WriteFileAtomic(path, "new"));
    EXPECT_EQ(fs::exists(path), !held);
  }
  EXPECT_TRUE(save.Commit());
  for (const auto& [path, held] : cases) EXPECT_EQ(Read(path), "new") << path;
}

}  // namespace
}  // namespace lumen
