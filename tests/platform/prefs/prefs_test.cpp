/*
 * Checks that the static Prefs calls go to whichever store is installed, and to one kept in memory
 * when there is none. Scopes nest, and each gives way to the store before it.
 */
#include "platform/prefs/prefs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace lumen {
namespace {
namespace fs = std::filesystem;

TEST(PrefsTest, WithoutAStoreWritesStayInMemory) {
  // Use hands back the store that was installed before, so null here means that none was left
  // over.
  ASSERT_EQ(Prefs::Use(nullptr), nullptr) << "a test left a store installed";
  Prefs::DeleteAll();
  EXPECT_EQ(Prefs::GetInt("CurrentLevelPreference", 1), 1);
  Prefs::SetInt("CurrentLevelPreference", 4);
  Prefs::SetString("no_ads", "True");
  EXPECT_EQ(Prefs::GetInt("CurrentLevelPreference", 1), 4);
  EXPECT_TRUE(Prefs::HasKey("no_ads"));
  EXPECT_TRUE(Prefs::Save());
  EXPECT_TRUE(Instance<PrefsStore>::Require().Path().empty());
  Prefs::DeleteAll();
}

TEST(PrefsTest, ScopeRoutesTheStaticCallsAndRestoresThePreviousStore) {
  // The folder is not created here, so saving has to make it.
  fs::path path = fs::temp_directory_path() / ("lumen-prefs-scope-" + std::to_string(::getpid())) / "prefs.json";
  PrefsStore outer;
  {
    PrefsScope outerScope(outer);
    Prefs::SetInt("stars", 1);
    {
      PrefsStore inner = PrefsStore::Open(path);
      PrefsScope innerScope(inner);
      Prefs::SetInt("stars", 2);
      EXPECT_TRUE(Prefs::Dirty());
      EXPECT_TRUE(Prefs::SaveIfDirty());
      EXPECT_EQ(inner.GetInt("stars"), 2);
    }
    EXPECT_EQ(&Instance<PrefsStore>::Require(), &outer);
    EXPECT_EQ(Prefs::GetInt("stars"), 1);
  }
  EXPECT_FALSE(Prefs::HasKey("stars"));  // back on the fallback, which never saw these writes
  EXPECT_EQ(PrefsStore::Open(path).GetInt("stars"), 2);
  // The file sits alone in its folder, so the folder goes with it.
  fs::remove_all(path.parent_path());
}

}  // namespace
}  // namespace lumen
