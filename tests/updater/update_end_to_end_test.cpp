// The whole update on real folders: a fixture install found through its
// desktop entry, and the sample update of the build's install tree run by
// the console front end, read back by the engine.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/tools/tool_run.h"
#include "tests/updater/engine_book_probe.h"
#include "tests/updater/update_fixture.h"
#include "updater/linux_system.h"
#include "updater/update_codes.h"
#include "updater/voice_extraction.h"

namespace fs = std::filesystem;

namespace {

// The desktop entry of the game in a private $XDG_DATA_HOME, and a private
// $TMPDIR for the work folder, while the object lives.
class RegisteredInstall {
 public:
  // XDG_DATA_DIRS points at a folder that is not created, so desktop entries installed on the
  // machine cannot take part in the search.
  RegisteredInstall(const TempFolder& temp, const std::string& install)
      : home_("XDG_DATA_HOME", temp.Native("xdg")), dirs_("XDG_DATA_DIRS", temp.Native("none")),
        tmp_("TMPDIR", temp.Native("tmp")) {
    // Setting the variables does not make the folders, so the two that are used are created here.
    fs::create_directories(temp.Native("xdg/applications"));
    fs::create_directories(temp.Native("tmp"));
    temp.Write("xdg/applications/velshen4p2.desktop", "[Desktop Entry]\nType=Application\nName=velshen4p2\nExec=" +
                                                          install + "velshen4p2\nPath=" + install + "\n");
  }

 private:
  // The environment belongs to the whole process; these objects put the earlier values back, so
  // later tests see none of this.
  ScopedEnvironment home_, dirs_, tmp_;
};

// Needs the sox program. -n stands for no input file and -D turns off dither, so the clip is a
// plain sine: 0.05 s at 22050 Hz is about 1100 samples of 2 bytes each. A failed command is
// reported, but the test goes on with whatever ReadFile returns.
std::string SoxClip(const TempFolder& temp, int tone) {
  const std::string clip = temp.Native("tone" + std::to_string(tone) + ".wav");
  const std::string command = "sox -D -n -r 22050 -b 16 -c 1 '" + clip + "' synth 0.05 sine " + std::to_string(tone);
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return ReadFile(clip);
}

TEST(UpdateEndToEnd, UpdatesAnInstallFoundThroughItsDesktopEntry) {
  UpdateFixture fx("upd_end_to_end");
  // Three different tones give three different files, so a clip written to the wrong slot is
  // noticed.
  const std::vector<std::string> clips = {SoxClip(fx.temp, 440), SoxClip(fx.temp, 550), SoxClip(fx.temp, 660)};
  fx.soundDll = "MZ" + clips[0] + "R" + clips[1] + "\0\0RIF" + clips[2];
  fx.Write();
  const RegisteredInstall registered(fx.temp, fx.install.substr(0, fx.install.size() - 1));
  // LinuxSystem replaces the fixture's FakeSystem, so neither fx.Run nor the fixture's map of
  // registrations plays a part here.
  LinuxSystem system(fx.program);
  // With empty scripts the front presses OK at every waiting prompt but cancels a file dialog, so
  // the update cannot succeed by way of a picked file.
  ScriptedFront front;
  EXPECT_EQ(RunUpdate(system, front, std::span<const EditionRow>(&fx.row, 1)), kUpdateDone);

  EXPECT_EQ(ReadFile(fx.install + "data/z2_0.sdb"), "new tables");
  EXPECT_EQ(ReadFile(fx.install + "data/z2_0.sdb.bak"), "old tables");
  for (const char* book : {"joseki/f0_000.jdb", "joseki/f1_000.jdb"}) {
    EXPECT_EQ(EngineBookMoves(fx.install + book, kInsertedLow, kInsertedHigh), std::vector<uint16_t>{0x0777}) << book;
    // Only f0_000.jdb held this key before the patch; for f1_000.jdb the check just confirms that
    // it is still absent.
    EXPECT_EQ(EngineBookMoves(fx.install + book, kDeletedLow, kDeletedHigh), std::vector<uint16_t>{}) << book;
  }
  EXPECT_EQ(ReadFile(fx.install + "wave/" + VoiceClipName(0)), clips[0]);
  EXPECT_EQ(ReadFile(fx.install + "wave/" + VoiceClipName(1)), clips[1]);
  EXPECT_EQ(ReadFile(fx.install + "wave/" + VoiceClipName(2)), clips[2]);
  // Three clips fill slots 0 to 2, so the file of this later slot keeps its old content.
  EXPECT_EQ(ReadFile(fx.install + "wave/b00033.wav"), "old b00033");
  EXPECT_FALSE(fs::exists(fx.install + "wave/0cache.dat"));
  // The private TMPDIR shows that the run removed its work folder.
  EXPECT_TRUE(fs::is_empty(fx.temp.Native("tmp")));
}

#if defined(UPDATE_JOB) && defined(ENGINE_CLI) && defined(INSTALL_TREE)

// The start position after 7g7f: white to move, nothing in hand, move number 2.
constexpr const char* kAfter7g7f = "lnsgkgsnl/1r5b1/ppppppppp/9/9/2P6/PP1PPPPPP/1B5R1/LNSGKGSNL w - 2";

TEST(UpdateEndToEnd, TheSampleUpdateChangesACopyOfTheInstallTree) {
  TempFolder temp("upd_sample_update");
  const std::string install = temp.Native("install") + "/";
  fs::create_directories(install);
  // fs::copy without options takes the files of a folder but not its subfolders. The update then
  // changes this copy, found through the desktop entry, while INSTALL_TREE serves as the program
  // folder.
  for (const char* folder : {"data", "joseki"}) fs::copy(std::string(INSTALL_TREE) + "/" + folder, install + folder);
  temp.Write("install/velshen4p2", "#!/bin/sh\n");
  const RegisteredInstall registered(temp, install);

  // The answers are used in order: ok for the opening notice, cancel for the confirmation. The
  // second run below uses the same copy, so it also shows that a cancelled run does not stand in
  // the way of a later one.
  const ToolRun cancelled = RunTool(UPDATE_JOB, {"--program-folder", INSTALL_TREE, "--answers", "ok,cancel"}, temp);
  EXPECT_EQ(cancelled.status, kUpdateNothingUpdated) << cancelled.out;
  // Only data and joseki were copied, so a Sound.dll here could have come only from the update.
  EXPECT_FALSE(fs::exists(install + "Sound.dll"));

  const ToolRun run = RunTool(UPDATE_JOB, {"--program-folder", INSTALL_TREE}, temp);
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  // Searching for several lines as one string checks their order too, not just that each was
  // printed.
  EXPECT_NE(run.out.find(Utf8(u8"step 1 ⇒\nstep 1 ●\nedition 翠嶺将棋４ピコ②\nstep 2 ⇒\n")), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find(Utf8(u8"prompt 4 翠嶺将棋４ピコ②を ") + install +
                         Utf8(u8" の下で見つけました。このフォルダのファイルを新しいファイルに置き換えますか？ -> ok")),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find(Utf8(u8"\nresult 0 ファイルは正常に更新されました。\n")), std::string::npos) << run.out;
  EXPECT_TRUE(fs::exists(install + "joseki/f0_000.jdb.bak"));
  EXPECT_TRUE(fs::exists(install + "data/z2_0.sdb.bak"));
  EXPECT_EQ(ReadFile(install + "wave/k000.wav").substr(0, 4), "RIFF");

  // The weakest level answers 7g7f only with the patched book's 8c8d.
  for (const char* seed : {"1", "2", "3", "4", "5", "6"}) {
    // Several seeds are tried so that one lucky random choice cannot pass for a move from the
    // book.
    const ToolRun go = RunTool(
        ENGINE_CLI, {"--data", install, "--seed", seed, "go", "--sfen", kAfter7g7f, "--level", "0", "--main-ms", "300"},
        temp);
    EXPECT_EQ(go.out, "bestmove 8c8d\n") << seed;
  }

  // A repeated update must still end with status 0, but may not name the book among its output,
  // since it already holds the patch.
  const ToolRun again = RunTool(UPDATE_JOB, {"--program-folder", INSTALL_TREE}, temp);
  EXPECT_EQ(again.status, 0) << again.out;
  EXPECT_EQ(again.out.find("f0_000.jdb"), std::string::npos) << "an updated book is patched again";
}

#endif

}  // namespace
