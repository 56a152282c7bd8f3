/*
 * Checks how the updater finds the game's folder from desktop entries, and its own program and
 * work folders on Linux. The environment variables are pointed at temporary folders, so the
 * machine's real entries play no part.
 */
#include "updater/linux_system.h"

#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/record/temp_folder.h"
#include "tests/updater/update_fakes.h"
#include "updater/desktop_entry.h"
#include "updater/update_codes.h"

namespace {

TEST(DesktopEntryFolder, TakesPathFromTheFirstEntryFound) {
  TempFolder temp("upd_desktop_entry");
  for (const char* dir : {"home/applications", "a/applications", "b/applications"}) {
    std::filesystem::create_directories(temp.Native(dir));
  }
  temp.Write("b/applications/game.desktop", "[Desktop Entry]\nName=game\nPath=/opt/b\n");
  // Path counts only inside the [Desktop Entry] group, so /wrong must be passed over. The carriage
  // returns must not end up in the value, and the slash already present must not be doubled.
  temp.Write("a/applications/game.desktop", "[Other]\nPath=/wrong\n[Desktop Entry]\r\nPath=/opt/a/\r\n");
  temp.Write("a/applications/bare.desktop", "[Desktop Entry]\nName=bare\n");
  const ScopedEnvironment home("XDG_DATA_HOME", temp.Native("home"));
  // The first folder listed does not exist and must be skipped. Of the other two, a comes before
  // b, so game resolves to /opt/a/.
  const ScopedEnvironment dirs("XDG_DATA_DIRS", temp.Native("none") + ":" + temp.Native("a") + ":" + temp.Native("b"));
  struct Case {
    const char* name;
    int code;
    std::string folder;
    std::string detail;
  } cases[] = {
      {"game", kUpdateDone, "/opt/a/", ""},
      {"bare", kUpdateEditionNotFound, "", temp.Native("a") + "/applications/bare.desktop: no Path"},
      {"missing", kUpdateEditionNotFound, "", "No such file or directory"},
  };
  for (const Case& c : cases) {
    std::string folder, detail;
    EXPECT_EQ(DesktopEntryFolder(c.name, folder, detail), c.code) << c.name;
    EXPECT_EQ(folder, c.folder) << c.name;
    EXPECT_EQ(detail, c.detail) << c.name;
  }
  // Written only now because the home folder is searched before the listed ones and would have
  // hidden the entry in a. This Path has no final slash, so one is added.
  temp.Write("home/applications/game.desktop", "[Desktop Entry]\nPath=/opt/home\n");
  std::string folder, detail;
  EXPECT_EQ(DesktopEntryFolder("game", folder, detail), kUpdateDone);
  EXPECT_EQ(folder, "/opt/home/");
}

TEST(LinuxSystem, FindsItsOwnFolderAndMakesAPrivateWorkFolder) {
  LinuxSystem system;
  std::string folder;
  ASSERT_EQ(system.ProgramFolder(folder), kUpdateDone);
  // The running program is this test binary, so the link gives the expected folder independently
  // of the code under test.
  EXPECT_EQ(folder, std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/");
  EXPECT_TRUE(system.SystemKnown());

  TempFolder temp("upd_work_folder");
  std::string work;
  {
    const ScopedEnvironment tmp("TMPDIR", temp.Native(""));
    ASSERT_TRUE(system.MakeWorkFolder(work));
    EXPECT_TRUE(work.starts_with(temp.Native("") + "/vlupd"));
    // An exact comparison: the owner has full access, and group and others have none.
    EXPECT_EQ(std::filesystem::status(work).permissions(), std::filesystem::perms::owner_all);
  }
  // A temporary folder that does not exist is a failure; it is not created on demand.
  const ScopedEnvironment missing("TMPDIR", temp.Native("missing"));
  EXPECT_FALSE(system.MakeWorkFolder(work));
}

}  // namespace
