// Records dropped on the main window, played through ui_script.
#include "tests/view/windows/ui_script_fixture.h"

namespace {

using namespace ui_script_run;

// A dropped record opens as a file of the recent-file list: at once when
// nothing would be lost, after the save question otherwise; what cannot be
// read leaves the record in place, and a game refuses before asking.
TEST_F(UiScript, DroppedRecordOpensThroughTheDocument) {
  Settle();
  const fs::path records = home / "records";
  fs::create_directories(records);
  for (const char* name : {"comments.kif", "game.kif"}) fs::copy_file(fs::path(RECORD_FIXTURES) / name, records / name);
  const std::string game = (records / "game.kif").string(), missing = (records / "missing.kif").string();
  const Played run = Play("start " + (records / "comments.kif").string() + "\ndrop " + game +
                          "\nstate\n"
                          // 棋譜編集, then everything after ply 3 deleted
                          "menu 32772\nclick list 3\nmenu 32788\n"
                          "answer message 0\ndrop " +
                          missing + "\nstate\nmode 6\ndrop " + game + "\nmode 0\nquit\n");
  ASSERT_EQ(run.status, 0) << run.out;
  const std::string opened = U("mode 0x00000000 ply 0/39 modified 0 title game.kif - 翠嶺将棋４ピコ②\n"_sj);
  ASSERT_TRUE(run.Has(opened)) << run.out;
  EXPECT_EQ(run.out.find("messagedlg"), run.out.find(U("messagedlg 棋譜保存 | 現在の棋譜は消去されます。"_sj)));
  EXPECT_LT(run.out.find(opened), run.out.find("messagedlg")) << run.out;
  EXPECT_TRUE(run.Has(U("指定されたファイルの形式には対応していません。"_sj))) << run.out;
  EXPECT_TRUE(run.Has(U("/2 modified 0 title game.kif - 翠嶺将棋４ピコ②\n"_sj))) << run.out;  // saved, and still shown
  EXPECT_TRUE(run.Has(U("棋譜を読み込めるのは、棋譜鑑賞/編集状態時のみです"_sj))) << run.out;
  EXPECT_EQ(run.out.find("messagedlg", run.out.find("messagedlg") + 1), std::string::npos) << run.out;
}

}  // namespace
