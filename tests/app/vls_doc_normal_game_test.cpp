/*
 * Runs the normal-game command of a document against scripted dialog answers and checks what the
 * start leaves behind: mode word, player names, clocks, start position, stored dialog values and
 * the start-game line of the log. Most starts go through Start, which queues one dialog answer and
 * then sends the command. A started game leaves a mode word from which no further game can start,
 * so a test that starts another one first puts an idle mode back.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/command_id.h"
#include "app/mode_word.h"
#include "platform/sj_literal.h"
#include "platform/text_encoding.h"
#include "tests/app/game_doc_fixture.h"

namespace {

using namespace mode_word;
using game_doc_test::U8;

class NormalGameTest : public game_doc_test::GameDocTest {
 protected:
  static bool Has(const std::string& log, const std::string& line) { return log.find(line) != std::string::npos; }
  std::string Name(int side) { return Cp932ToUtf8(doc.Session().kifu.names[side].Text()); }
  // Main time, byoyomi and extensions of a side's clock.
  std::string ClockOf(int side) {
    const ClockSetting c = State().Clock(side);
    return std::to_string(c.mochi) + "/" + std::to_string(c.byou) + "/" + std::to_string(c.kouryo);
  }
  // The answer is queued first because the dialog takes it while OnCommand runs. OnCommand also
  // returns true when the start is later abandoned or refused, so a test has to look at the mode
  // or the log to know whether a game began.
  void Start(const std::string& members) {
    Answer("CNormalGameDlg " + members + " result=1");
    ASSERT_TRUE(doc.OnCommand(kCmdNormalGame));
  }
  // Compares the start position of the record, not the current one, so moves already played do not
  // matter.
  bool StandardStart() {
    Kyokumen hirate;
    hirate.Init(teaiwari::kHirate);
    return !doc.Session().kifu.StartKyokumen()->kyokumen.Differs(hirate);
  }
};

TEST_F(NormalGameTest, PlayersNamesWordsAndBookPrefix) {
  struct Case {
    const char* members;
    uint32_t word;
    const char* prefix;
    const char8_t* sente;
    const char8_t* gote;
    int commentary;
  };
  // 1001 and 1002 choose the players of sides 0 and 1, with 0 for a human and 1 for the engine.
  // 1003 is the level: 9 still gives the prefix f9_ but the same engine name as 5. Two engines add
  // 0x40000 to the word.
  const Case cases[] = {
      {"1001=0 1002=1 1003=2", 0x1AA00006, "f2_", u8"あなた", u8"翠嶺将棋(初級)", 1},
      {"1001=1 1002=0 1003=0", 0x1AA00006, "f0_", u8"翠嶺将棋(よちよち)", u8"あなた", 1},
      {"1001=1 1002=1 1003=5", 0x1AA40006, "f5_", u8"翠嶺将棋(マスター)", u8"翠嶺将棋(マスター)", 0},
      {"1001=0 1002=1 1003=9", 0x1AA00006, "f9_", u8"あなた", u8"翠嶺将棋(マスター)", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.members);
    // The previous round left a game's mode word, which would make the command refuse.
    settings.modeWord = MODE_KANSHO;
    Start(c.members);
    const std::string log = Log();
    EXPECT_EQ(doc.ModeWord(), c.word);
    EXPECT_TRUE(Has(log, std::string("start-game ") + c.prefix + "\n")) << log;
    EXPECT_EQ(Name(0), U8(c.sente));
    EXPECT_EQ(Name(1), U8(c.gote));
    EXPECT_EQ(State()[GameState::kModeValues], c.commentary);
    // The strings have a fixed layout: index 5 is the digit after "1001=" and index 19 the one
    // after "1003=". Reordering the members breaks both checks.
    EXPECT_EQ(State().IsHuman(0), c.members[5] == '0');
    EXPECT_EQ(settings.normalGame.data[14], std::stoi(c.members + 19));
  }
}

TEST_F(NormalGameTest, TwoHumansAreTheUserAndTheUserTwoAndEnterTheirNames) {
  settings.currentUser = "花子"_sj;
  Start("1001=0 1002=0");
  EXPECT_EQ(Name(0), U8(u8"花子"));
  EXPECT_EQ(Name(1), U8(u8"花子2"));
  EXPECT_TRUE(Has(Log(), "dialog CKifuInfoDlg"));
  EXPECT_EQ(State()[GameState::kModeValues], 0);

  settings.modeWord = MODE_KANSHO;
  // Without a user name the default word stands in, and the second player still gets the 2
  // appended.
  settings.currentUser.clear();
  Start("1001=0 1002=0");
  EXPECT_EQ(Name(0), U8(u8"あなた"));
  EXPECT_EQ(Name(1), U8(u8"あなた2"));
}

TEST_F(NormalGameTest, TheDetailedLayoutSetsClocksHandicapAndStrategy) {
  // 1008 is in minutes, so 10 becomes 600 seconds, while 1010=3 selects 30 seconds of byoyomi.
  // With 1009=0 the other side has no limit, shown as -1/0/0.
  Start("1001=0 1002=1 1003=3 1071=1 1006=1 1008=10 1010=3 1012=2 1009=0 1016=0 1022=2 1020=2");
  EXPECT_EQ(ClockOf(0), "600/30/2");
  EXPECT_EQ(ClockOf(1), "-1/0/0");
  EXPECT_FALSE(StandardStart());
  EXPECT_EQ(State()[GameState::kEngineGameType], 2);
  EXPECT_EQ(State()[GameState::kModeValues], 0);

  settings.modeWord = MODE_KANSHO;
  // The upper end of the minutes: 5999 * 60 = 359940 seconds. Selection 5 gives 60 seconds of
  // byoyomi to either side.
  Start("1071=1 1006=1 1008=0 1012=0 1009=1 1013=5999 1010=5 1014=5 1015=10 1022=0 1020=1");
  EXPECT_EQ(ClockOf(0), "0/60/0");
  EXPECT_EQ(ClockOf(1), "359940/60/10");
  EXPECT_TRUE(StandardStart());
  EXPECT_EQ(State()[GameState::kEngineGameType], 1);
}

TEST_F(NormalGameTest, TheSimpleLayoutIsAlwaysAnEvenGameWithoutLimit) {
  Start("1001=0 1002=1 1071=0 1006=1 1008=10 1010=3 1009=1 1013=5 1016=0 1022=4 1020=2");
  EXPECT_EQ(ClockOf(0), "-1/0/0");
  EXPECT_EQ(ClockOf(1), "-1/0/0");
  EXPECT_TRUE(StandardStart());
  EXPECT_EQ(State()[GameState::kEngineGameType], 0);
  // The hidden values are stored as the dialog held them.
  EXPECT_EQ(settings.normalGame.data[13], 4);
  EXPECT_EQ(settings.normalGame.data[3], 10);
}

TEST_F(NormalGameTest, TheCurrentPositionContinuesOrReplacesTheRecord) {
  for (int erase : {0, 1}) {
    SCOPED_TRACE(erase);
    doc.Session().NewGame(0);
    settings.modeWord = kKifuEdit;
    PlayUsi({"7g7f", "3c3d", "2g2f", "8c8d"});
    // Moves 3 and 4 now lie behind the current position. With 1023=0 they are dropped and two
    // moves remain; with 1023=1 the position becomes the start of an empty record. The board is
    // the same either way.
    doc.GoToPly(2, false);
    const Kyokumen atTwo = doc.Session().kyokumen;
    Answer("message 1");
    Start("1001=0 1002=1 1071=1 1016=1 1023=" + std::to_string(erase) + " 1020=2");
    EXPECT_EQ(Length(), erase ? 0 : 2);
    EXPECT_FALSE(doc.Session().kyokumen.Differs(atTwo));
    EXPECT_EQ(State()[GameState::kEngineGameType], 0);
    EXPECT_EQ(doc.ModeWord(), 0x1AA00006u);
    Log();
  }
}

TEST_F(NormalGameTest, CancelAFailedSaveOrARefusalLeaveTheModeAsItWas) {
  settings.modeWord = MODE_KANSHO;
  Answer("CNormalGameDlg 1001=1 result=2");
  doc.OnCommand(kCmdNormalGame);
  EXPECT_EQ(settings.normalGame.data[0], 0);
  EXPECT_EQ(doc.ModeWord(), MODE_KANSHO);

  settings.modeWord = kKifuEdit;
  PlayUsi({"7g7f"});
  // Choosing to save and then cancelling the file dialog abandons the start, so the record keeps
  // its one move.
  Answer("message 0");
  Answer("file cancel");
  Start("1001=0 1002=1");
  EXPECT_EQ(doc.ModeWord(), kKifuEdit);
  EXPECT_EQ(Length(), 1);
  EXPECT_FALSE(Has(Log(), "start-game"));

  view.refuseGames = true;
  Answer("message 1");
  Start("1001=0 1002=1");
  EXPECT_TRUE(Has(Log(), "start-game f0_ -> refused"));
  EXPECT_EQ(doc.ModeWord(), kKifuEdit);
}

TEST_F(NormalGameTest, OnlyViewingAndTheEditsMayStartAGame) {
  for (uint32_t word : {MODE_KANSHO, kBanmenEdit, kKifuEdit}) {
    settings.modeWord = word;
    EXPECT_TRUE(doc.OnUpdateGameStart()) << word;
  }
  settings.modeWord = 0x1AA00006;
  EXPECT_FALSE(doc.OnUpdateGameStart());
  EXPECT_FALSE(doc.OnCommand(kCmdNormalGame));
}

}  // namespace
