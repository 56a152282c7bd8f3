#include "platform/native_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sj_literal.h"

namespace {

namespace fs = std::filesystem;

std::string Utf8(std::u8string_view text) { return {text.begin(), text.end()}; }

// A folder laid out like an install folder, with names in mixed case.
class NativePathTest : public testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(testing::TempDir()) / ("native_path_" + std::to_string(getpid()));
    fs::remove_all(root_);
    const fs::path files[] = {"Data/Z2_0.SDB", "joseki/Book.jdb", "joseki/BOOK.jdb", u8"表示/棋譜.kif"};
    for (const fs::path& file : files) {
      fs::create_directories((root_ / file).parent_path());
      std::ofstream(root_ / file) << "x";
    }
  }
  void TearDown() override { fs::remove_all(root_); }

  std::string Native(std::string_view relative) const { return root_.string() + "/" + std::string(relative); }
  std::string System(std::string_view relative) const {
    return SystemPath(root_.string() + "/").value() + std::string(relative);
  }

  fs::path root_;
};

TEST_F(NativePathTest, FindsFilesTheWayWindowsDoes) {
  const std::pair<std::string, std::string> cases[] = {
      {System("Data\\Z2_0.SDB"), Native("Data/Z2_0.SDB")},      // as written
      {System("data\\z2_0.sdb"), Native("Data/Z2_0.SDB")},      // ASCII case folded per component
      {System("joseki\\book.jdb"), Native("joseki/BOOK.jdb")},  // two candidates: the first in byte order
      {System("DATA\\new.kif"), Native("Data/new.kif")},        // a file yet to be created keeps its name
      {System("missing\\DATA\\x"), Native("missing/DATA/x")},   // nothing is searched below a missing folder
      {System("data\\"), Native("Data/")},
      {System("表示\\棋譜.KIF"_sj), Native(Utf8(u8"表示/棋譜.kif"))},  // 表 ends in byte 0x5C: no separator
  };
  for (const auto& [system, native] : cases) EXPECT_EQ(NativePath(system), native) << system;
}

TEST(SystemPath, IsTheInverseOfNativePath) {
  const std::string native = Utf8(u8"/nonexistent/将棋/表示.kif");
  const std::string system = "\\nonexistent\\将棋\\表示.kif"_sj;
  EXPECT_EQ(SystemPath(native), system);
  EXPECT_EQ(NativePath(system), native);
}

TEST(SystemPath, RefusesNamesWithoutASystemForm) {
  EXPECT_EQ(SystemPath("/tmp/a\\b"), std::nullopt);       // a backslash would split the name
  EXPECT_EQ(SystemPath(Utf8(u8"/tmp/😀")), std::nullopt);  // no CP932 character
  EXPECT_EQ(SystemPath(Utf8(u8"/tmp/¥")), std::nullopt);  // CP932 has it only as 0x5C, the separator
}

class ScopedInstallDir {
 public:
  explicit ScopedInstallDir(const char* value) { setenv("SHOGI_INSTALL_DIR", value, 1); }
  ~ScopedInstallDir() { unsetenv("SHOGI_INSTALL_DIR"); }
};

TEST(InstallFolder, IsTheExecutablesFolderWithATrailingBackslash) {
  const auto folder = InstallFolder();
  ASSERT_TRUE(folder.has_value());
  EXPECT_EQ(folder->back(), '\\');
  EXPECT_TRUE(fs::equivalent(NativePath(*folder), fs::read_symlink("/proc/self/exe").parent_path()));
}

TEST(InstallFolder, CanBeOverridden) {
  {
    ScopedInstallDir dir("/opt/shogi");
    EXPECT_EQ(InstallFolder(), "\\opt\\shogi\\");
  }
  {
    ScopedInstallDir dir("/opt/shogi/");
    EXPECT_EQ(InstallFolder(), "\\opt\\shogi\\");
  }
  {
    ScopedInstallDir dir("/opt/a\\b");
    EXPECT_EQ(InstallFolder(), std::nullopt);
  }
}

}  // namespace
