/*
 * Exercises the profile store on real files in a temporary folder: values are written into a
 * store, committed, and read back by a second store on the same folder. Open tells a first start,
 * a loaded file and a broken file apart, and Commit reports failure by its return value. The
 * failure cases put a directory or a plain file in the way. The last test covers the choice of the
 * configuration folder from the environment.
 */
#include "platform/profile_file_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/sj_literal.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class FileProfileStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel runs apart. The folder itself is not created, so a test starts
    // without it.
    folder_ = fs::path(testing::TempDir()) / ("profile_store_" + std::to_string(getpid())) / "QOR";
    fs::remove_all(folder_.parent_path());
  }
  void TearDown() override { fs::remove_all(folder_.parent_path()); }

  std::string File() const { return (folder_ / "profile.txt").string(); }

  fs::path folder_;
};

TEST_F(FileProfileStoreTest, AMissingFileIsTheFirstStartAndACommitMakesFolderAndFile) {
  FileProfileStore store(folder_.string());
  EXPECT_EQ(store.Open(), ProfileOpenStatus::kFirstStart);
  EXPECT_TRUE(store.Root().Empty());
  store.WriteString({"User", "\x87\x9A"}, "LastUser", "ソ"_sj);
  store.WriteDword({"User"}, "MachineSpeed", 1200);
  ASSERT_TRUE(store.Commit());

  FileProfileStore again(folder_.string());
  EXPECT_EQ(again.Open(), ProfileOpenStatus::kLoaded);
  EXPECT_TRUE(SameContent(again.Root(), store.Root()));
  // The settings must not be readable by other users.
  EXPECT_EQ(fs::status(File()).permissions() & fs::perms::others_read, fs::perms::none);
  // Only the store file is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(FileProfileStoreTest, ABrokenFileIsSetAsideNeverOverwritingAnEarlierOne) {
  fs::create_directories(folder_);
  // The first round moves the bad file to ".broken" and frees its name; in the second that name is
  // taken, so the file becomes ".broken1".
  for (const char* text : {"garbage one", "garbage two"}) {
    std::ofstream(File()) << text;
    FileProfileStore store(folder_.string());
    EXPECT_EQ(store.Open(), ProfileOpenStatus::kSetAside);
    EXPECT_EQ(store.ParseError().line, 1);
    EXPECT_TRUE(store.Root().Empty());
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_EQ(ReadFile(store.SetAsidePath()), text);
  }
  EXPECT_EQ(ReadFile(File() + ".broken"), "garbage one");
  EXPECT_EQ(ReadFile(File() + ".broken1"), "garbage two");
  FileProfileStore next(folder_.string());
  EXPECT_EQ(next.Open(), ProfileOpenStatus::kFirstStart);
}

TEST_F(FileProfileStoreTest, AFailedRenameFailsTheCommitAndLeavesNoTemporaryFile) {
  FileProfileStore store(folder_.string());
  store.WriteDword({"S"}, "n", 1);
  // The store file's own path becomes a directory with content, which a rename cannot replace.
  fs::create_directories(fs::path(File()) / "blocker");  // nothing can be renamed over it
  EXPECT_FALSE(store.Commit());
  // The one entry left is that directory.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST(FileProfileStore, ACommitToAFolderThatCannotExistFails) {
  const fs::path file = fs::path(testing::TempDir()) / ("profile_blocker_" + std::to_string(getpid()));
  // A plain file stands where a parent folder would be needed, so creating the folder fails
  // whatever the user's rights.
  std::ofstream(file) << "x";
  FileProfileStore store((file / "sub").string());
  store.WriteDword({"S"}, "n", 1);
  EXPECT_FALSE(store.Commit());
  fs::remove(file);
}

TEST(UserConfigHome, IsXdgConfigHomeElseDotConfig) {
  const char* savedXdg = getenv("XDG_CONFIG_HOME");
  // Copied at once, because setenv may invalidate the pointer from getenv.
  const std::string xdg = savedXdg ? savedXdg : "";
  setenv("XDG_CONFIG_HOME", "/x/config", 1);
  EXPECT_EQ(UserConfigHome(), "/x/config");
  // An empty variable counts as unset and gives the folder under HOME.
  setenv("XDG_CONFIG_HOME", "", 1);
  EXPECT_EQ(UserConfigHome(), std::string(getenv("HOME")) + "/.config");
  // Restores the environment for later tests, keeping unset apart from empty.
  if (savedXdg) {
    setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
}

}  // namespace
