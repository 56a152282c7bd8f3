/*
 * Runs two course dojos of the game document from the menu command to the start of a game, its
 * result or its refusal. Course files are written into an install folder made for the test, dialog
 * answers are queued with Answer in the order they will be asked for, and OnCommand then goes
 * through the chain of dialogs. A dialog with no answer left comes back as cancelled. What the
 * document asked of its surroundings is read with Log, which also empties the record, so each call
 * covers only what happened since the last one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/command_id.h"
#include "app/mode_word.h"
#include "platform/sj_literal.h"
#include "tests/app/game_doc_fixture.h"

namespace {

using namespace mode_word;
using game_doc_test::U8;

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  // Binary mode keeps the CR LF pairs as written, and the temporary stream closes the file at the
  // end of the statement.
  std::ofstream(path, std::ios::binary) << bytes;
}

class CourseDocTest : public game_doc_test::GameDocTest {
 protected:
  // A record of four moves with a comment on the first, saved under the
  // install folder as the system names it.
  void SaveLesson(const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    KifuSession lesson;
    for (const char* usi : {"7g7f", "3c3d", "2g2f", "8c8d"}) {
      const int ply = lesson.kifu.MainLineTesuu();
      Sashite m;
      ASSERT_TRUE(devkit::ParseUsiMove(lesson.kifu.SashiteAt(ply)->to->kyokumen, usi, m));
      // The 9 seconds are there to be seen if a game keeps the lesson's times: the tests expect 0
      // after loading.
      lesson.kifu.AddSashite(ply, m, 9, nullptr, -1, nullptr);
    }
    lesson.kifu.SetComment(1, "角道を開けます"_sj);
    ASSERT_TRUE(lesson.Save(SystemPath(path.string()).value().c_str()).Ok());
  }
};

class JosekiDocTest : public CourseDocTest {
 protected:
  void SetUp() override {
    install = NewInstallFolder();
    std::string list;
    // All sixteen panels share one file and differ only in their titles.
    for (int i = 1; i <= 16; ++i) list += "%data lesson.kif title" + std::to_string(i) + "\r\n";
    store.lessonList = list;
    SaveLesson(install / "training" / "joseki" / "lesson.kif");
    // The summaries are keyed by numbers from 1 while the dialog's answer counts from 0: lesson=2
    // finds "%data 1 3".
    WriteFile(install / "data" / "josekimemo.dat", "%data 1 1\r\nfirst\r\n\r\n%data 1 3\r\n矢倉の基本\r\n\r\n"_sj);
  }
  std::filesystem::path install;
};

TEST_F(JosekiDocTest, ALessonGameStartsAfterItsSummaryAndItsWinOpensThePanel) {
  Answer("CSenkeiSelectDlg strategy=0 time=0 result=1");
  Answer("CJosekiDojoDlg lesson=2 level=0 side=1 replay=0 result=1");
  Answer("CJosekiSummaryDlg result=1");
  doc.OnCommand(kCmdJosekiDojo);
  std::string log = Log();
  EXPECT_NE(log.find(U8(u8"panel board 定跡道場：相居飛車 side 0\n")), std::string::npos) << log;
  EXPECT_NE(log.find(U8(u8"summary 定跡概要 | 矢倉の基本\\n\\n\n")), std::string::npos) << log;
  EXPECT_NE(log.find("orientation side 1\n"), std::string::npos) << log;
  EXPECT_NE(log.find("start-game j020\n"), std::string::npos) << log;
  EXPECT_EQ(doc.ModeWord(), 0x18000066u);
  EXPECT_EQ(doc.Session().current->to->tesuu, 4);
  EXPECT_EQ(doc.Session().kifu.SashiteAt(2)->seconds, 0);
  EXPECT_EQ(std::string(doc.Session().kifu.names[0].Text()), "翠嶺将棋(初級)"_sj);
  EXPECT_EQ(settings.josekiDojo.lastSide[0][0], 1);
  EXPECT_EQ(State()[GameState::kLevel], 2);
  EXPECT_EQ(State()[25], 2);

  doc.ResetMode();
  doc.JosekiDojoResult(1);
  // The indexes match the answers above: strategy 0, time 0, lesson 2, side 1.
  EXPECT_EQ(settings.josekiDojo.panelState[0][0][2][1], 1);
  log = Log();
  // Searching for both lines as one string fixes their order: the result is saved before the board
  // is shown again.
  EXPECT_NE(log.find("save-all\npanel board"), std::string::npos) << log;
  EXPECT_NE(log.find("lessons freed\ndialog CSenkeiSelectDlg -> 2"), std::string::npos) << log;
}

TEST_F(JosekiDocTest, WithoutTheSummaryFileThePanelBoardReturns) {
  std::filesystem::remove(install / "data" / "josekimemo.dat");
  Answer("CSenkeiSelectDlg strategy=0 time=1 result=1");
  Answer("CJosekiDojoDlg lesson=0 level=2 side=0 result=1");
  doc.OnCommand(kCmdJosekiDojo);
  const std::string log = Log();
  EXPECT_EQ(log.find("start-game"), std::string::npos) << log;
  EXPECT_EQ(log.find("summary"), std::string::npos) << log;
  EXPECT_NE(log.find("dialog CJosekiDojoDlg -> 1\n"), std::string::npos) << log;
  EXPECT_NE(log.find("dialog CJosekiDojoDlg -> 2\nlessons freed\n"), std::string::npos) << log;
  EXPECT_EQ(doc.ModeWord(), MODE_KANSHO);
  // Set before the summary is looked for, so it stays even though no game started.
  EXPECT_EQ(State().Clock(0).byou, 10);  // the timed course at level 2
}

TEST_F(JosekiDocTest, AnUnreadableLessonEndsTheDojoAfterItsMessage) {
  std::filesystem::remove(install / "training" / "joseki" / "lesson.kif");
  Answer("CSenkeiSelectDlg strategy=1 time=0 result=1");
  Answer("CJosekiDojoDlg lesson=5 level=1 side=0 result=1");
  doc.OnCommand(kCmdJosekiDojo);
  const std::string log = Log();
  const size_t message = log.find(U8(u8"定跡道場ファイルを読み込めません。"));
  ASSERT_NE(message, std::string::npos) << log;
  // The search starts at the message, so only dialogs after it count. The ASSERT above matters, as
  // a search from npos would find nothing and pass.
  EXPECT_EQ(log.find("dialog", message), std::string::npos) << log;
  EXPECT_EQ(doc.ModeWord(), MODE_KANSHO);
}

TEST_F(JosekiDocTest, TheReplayComesFirstWhenAsked) {
  settings.josekiDojo.replayAtStart = 1;
  settings.replayState = 1;
  Answer("CSenkeiSelectDlg result=1");
  Answer("CJosekiDojoDlg lesson=2 result=1");
  doc.OnCommand(kCmdJosekiDojo);
  EXPECT_NE(Log().find("replay commented\n"), std::string::npos);
  // Bit 0x1000 is set during the replay; JosekiDojoStep clears it when the game begins.
  EXPECT_EQ(doc.ModeWord(), 0x18001066u);
  EXPECT_EQ(doc.Session().current->to->tesuu, 0);
  EXPECT_EQ(settings.replayState, 0);
  doc.JosekiDojoStep(true);
  EXPECT_EQ(doc.ModeWord(), 0x18000066u);
  EXPECT_NE(Log().find("start-game j020\n"), std::string::npos);
}

class AkgDocTest : public CourseDocTest {
 protected:
  void SetUp() override {
    install = NewInstallFolder();
    // Dojo 2 at 初段: 平手 with the user's side drawn; 二段: the user gives 角.
    const int first[kAkgEntryValues] = {2, 0, 600, 30, 0, 0, 30, 3};
    const int second[kAkgEntryValues] = {1, 0x100, 0, 0, 0, 0, 0, 0};
    // Rank index 7 is 初段 and 8 is 二段. In the first entry 600 and 30 are the user's ten minutes and
    // thirty seconds, and the closing 30 and 3 the opponent's thirty seconds a move with three
    // extra periods.
    std::copy(std::begin(first), std::end(first), settings.akgDojo.table.entry[0][2][7]);
    std::copy(std::begin(second), std::end(second), settings.akgDojo.table.entry[0][2][8]);
    settings.akgDojo.rank[2] = -1;
  }
  std::filesystem::path install;
};

TEST_F(AkgDocTest, TheFirstVisitChoosesARankAndCancellingLeavesItUnvisited) {
  // No answer is queued yet, so the rank choice is cancelled and -1, not visited, must remain.
  doc.OnCommand(kCmdGekikaraDojo);
  EXPECT_EQ(settings.akgDojo.rank[2], -1);
  EXPECT_NE(Log().find(U8(u8"rank choice 激辛道場 preset 4\n")), std::string::npos);
  Answer("CRankChoiceDlg result=1");
  Answer("CAkgDojoDlg result=1");
  doc.OnCommand(kCmdGekikaraDojo);
  EXPECT_EQ(settings.akgDojo.rank[2], 7);
  const std::string log = Log();
  EXPECT_NE(log.find(U8(u8"challenge 激辛道場 | 現在の棋力：初段 |  | "
                        u8"手合割：平手\\nあなた：持時間10分、秒読み30秒\\n相手：一手30秒、考慮時間3回 | \n")),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("start-game f5_\n"), std::string::npos) << log;
  EXPECT_EQ(doc.ModeWord(), 0x18000056u);
  // The side is drawn, so the user's has to be found before levels and clocks can be checked.
  const int user = State().IsHuman(0) ? 0 : 1;
  EXPECT_EQ(State().Level(1 - user), 5);
  EXPECT_EQ(State().Clock(user).mochi, 600);
  EXPECT_EQ(State().Clock(1 - user).kouryo, 3);
}

TEST_F(AkgDocTest, ADanGameAfterTwoWinsStartsFromATrainingPositionReplayedFirst) {
  // Every numbered file holds the same four moves, so the checks hold whichever one is picked.
  for (int n = 0; n < 8; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "000%02d.bkf", n);
    SaveLesson(install / "training" / "akg" / name);
  }
  settings.akgDojo.rank[2] = 7;
  settings.akgDojo.recent[2] = 0x11;
  Answer("CAkgDojoDlg result=1");
  doc.OnCommand(kCmdGekikaraDojo);
  std::string log = Log();
  EXPECT_NE(log.find("prelude\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("start-game"), std::string::npos) << log;
  // Bit 0x2000 is set while the opening moves are played back; AkgDojoBeginPlay clears it and
  // starts the game.
  EXPECT_EQ(doc.ModeWord(), 0x18002056u);
  EXPECT_EQ(doc.GetInputKind(), 0);
  EXPECT_EQ(doc.Session().kifu.MainLineTesuu(), 4);
  EXPECT_EQ(doc.Session().kifu.SashiteAt(1)->seconds, 0);
  doc.AkgDojoBeginPlay();
  EXPECT_EQ(doc.ModeWord(), 0x18000056u);
  EXPECT_NE(Log().find("start-game f5_\n"), std::string::npos);

  // Without the files: the message, then a new game of the entry's handicap.
  std::filesystem::remove_all(install / "training");
  settings.akgDojo.rank[2] = 8;
  doc.ResetMode();
  Answer("CAkgDojoDlg result=1");
  doc.OnCommand(kCmdGekikaraDojo);
  log = Log();
  EXPECT_NE(log.find(U8(u8"道場用データファイルを読み込めません。")), std::string::npos) << log;
  EXPECT_NE(log.find("start-game f5_\n"), std::string::npos) << log;
  EXPECT_EQ(doc.Session().kifu.MainLineTesuu(), 0);
  EXPECT_TRUE(State().IsHuman(1));  // the giver of 角落ち, 上手
}

}  // namespace
