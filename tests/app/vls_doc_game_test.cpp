/*
 * Drives the game document through its commands and result handlers, from takebacks and mate
 * queries to hints, suspension and analysis. A test typically puts up a board or a few moves, sets
 * the mode word, the player kinds or the engine's replies by hand, and then sends a command. The
 * effects are read from the mode word, the record and the log. Log empties the record it returns,
 * so a bare call just before a command drops the noise of the setup. Answers to dialogs must be
 * queued before the command, since OnCommand itself asks for them.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/app_settings.h"
#include "app/command_id.h"
#include "app/course_store.h"
#include "app/mate_line_text.h"
#include "app/mode_word.h"
#include "app/private_message.h"
#include "app/vls_doc.h"
#include "platform/sj_literal.h"
#include "platform/text_encoding.h"
#include "record/kyokumen_node.h"
#include "record/sashite_node.h"
#include "tests/app/game_doc_fixture.h"
#include "tools/devkit/sfen.h"
#include "tools/devkit/usi_move.h"
#include "tools/document/recording_ports.h"

namespace {

using namespace mode_word;
using game_doc_test::GameDocTest;
using game_doc_test::U8;

constexpr uint32_t kNormalGame = 0x1AA00006;

TEST_F(GameDocTest, TakebackTakesTwoPliesForAHumanAndOneWhileTheComputerThinks) {
  struct Case {
    int computerSide;  // the side the computer plays; gote is to move after three plies
    int stopped;       // what the engine's stop answers
    int plyAfter;
  };
  // With side 0 as the computer it is the human's turn, so two plies go and 3 becomes 1, again the
  // human's turn. With side 1 the computer is thinking, so one ply is enough, 3 to 2. In the last
  // case the engine doesn't stop and nothing may change.
  const Case cases[] = {{0, 1, 1}, {1, 1, 2}, {1, 0, 3}};
  for (const Case& c : cases) {
    doc.Session().NewGame(0);
    PlayUsi({"7g7f", "3c3d", "2g2f"});
    settings.modeWord = kNormalGame;
    State()[GameState::kPlayerKind + c.computerSide] = GameState::kComputer;
    State()[GameState::kPlayerKind + 1 - c.computerSide] = GameState::kHuman;
    engine.stopped = c.stopped;
    Log();
    doc.OnCommand(kCmdMatta);
    EXPECT_EQ(Ply(), c.plyAfter) << c.computerSide << " " << c.stopped;
    const std::string log = Log();
    EXPECT_EQ(log.find("post 1156") != std::string::npos, c.plyAfter != 3) << log;
    EXPECT_EQ(log.find("sound stop") != std::string::npos, c.plyAfter != 3) << log;
  }
}

TEST_F(GameDocTest, APeekOrATakebackInTheBlindfoldDojoMarksTheGame) {
  // Three levels are open, 0 to 2, and level 2 was chosen last, so the game below is played at the
  // highest open level.
  settings.blindLevel = {3, 2};
  Answer("CBlindDojoDlg level=2 result=1");
  doc.OnCommand(kCmdMekakushiDojo);
  EXPECT_EQ(doc.ModeWord(), 0x19800076u);
  std::string log = Log();
  EXPECT_NE(log.find("blind 34\nstart-game f4_\n"), std::string::npos) << log;
  EXPECT_EQ(State()[GameState::kModeValues], 0);
  doc.OnCommand(kCmdCheat);
  log = Log();
  EXPECT_NE(
      log.find(
          U8(u8"blind 0\nhint 1\ntimed-message カンニング | 5秒後に自動的に再開します | 再開(&R) 5000 ms\nblind 34\n")),
      std::string::npos)
      << log;
  EXPECT_EQ(State()[GameState::kModeValues], 1);

  // So does a takeback.
  State()[GameState::kModeValues] = 0;
  PlayUsi({"7g7f", "3c3d"});
  doc.OnCommand(kCmdMatta);
  EXPECT_EQ(State()[GameState::kModeValues], 1);
  EXPECT_EQ(Ply(), 0);

  // A win after either opens nothing, and the level dialog comes back.
  doc.ResetMode();
  // The mark from the takeback is still set here, so opened stays 3.
  doc.MekakushiDojoResult(1);
  EXPECT_EQ(settings.blindLevel.opened, 3);
  log = Log();
  EXPECT_EQ(log.find("certificate"), std::string::npos) << log;
  EXPECT_NE(log.find("save-all\nblind levels opened 3 last 2\n"), std::string::npos) << log;

  // A clean win at the highest level opens the next one with its certificate.
  Answer("CBlindDojoDlg level=2 result=1");
  // A new game starts unmarked, which is why the same win now counts: opened goes from 3 to 4 and
  // chosen to 3, the level just opened.
  doc.OnCommand(kCmdMekakushiDojo);
  doc.ResetMode();
  doc.MekakushiDojoResult(1);
  EXPECT_EQ(settings.blindLevel.opened, 4);
  EXPECT_EQ(settings.blindLevel.chosen, 3);
  EXPECT_NE(Log().find("certificate earned 23\ncertificate shown 23\nsave-all\n"), std::string::npos);

  // The top levels allow neither peek nor takeback and run on the clock.
  Answer("CBlindDojoDlg level=7 result=1");
  doc.OnCommand(kCmdMekakushiDojo);
  EXPECT_EQ(doc.ModeWord(), 0x18000076u);
  EXPECT_EQ(State().Clock(0).mochi, 600);
  EXPECT_EQ(State()[GameState::kFoulAllowance], 0);
}

TEST_F(GameDocTest, TheEnteringKingDeclarationCountsByTheGamesMethod) {
  // Sente's king in camp with 11 pieces there: 19 points on the board and the hand's pawns.
  const std::string camp = "+P+P+P+P+P+P+P+P+P/4K4/+R+B7/9/9/9/9/9/8k b ";
  struct Case {
    std::string sfen;
    uint32_t kind;
    int jishogiType;
    std::string result;
  };
  // The camp is worth 19: nine promoted pawns at 1, and 5 each for the promoted rook and bishop.
  // Eight pawns in hand make 27, enough for a draw by the 24-point method but one short of the 28
  // that sente needs by the 27-point method; nine make 28, and one makes 20. KIND_AMAKUCHI uses
  // the 27-point method even when jishogiType is 0.
  const Case cases[] = {
      {camp + "8P 1", KIND_TSUUJOU, 0, "apply kind 8 piece 8"},
      {camp + "8P 1", KIND_TSUUJOU, 1,
       U8(u8"判定方法：27点法\\n宣言側：27 点\\n勝利条件に満たないのでキャンセルします。")},
      {camp + "8P 1", KIND_AMAKUCHI, 0, U8(u8"判定方法：27点法\\n宣言側：27 点\\n勝利条件に満たない")},
      {camp + "9P 1", KIND_AMAKUCHI, 0, "apply kind 7 piece 8"},
      {camp + "P 1", KIND_TSUUJOU, 0, U8(u8"判定方法：24点法\\n宣言側：20 点\\n持将棋は成立しません")},
      {std::string(devkit::kStartSfen), KIND_TSUUJOU, 0,
       U8(u8"判定方法：24点法\\n宣言側：条件不成立\\n持将棋は成立しません")},
  };
  for (const Case& c : cases) {
    SetBoard(c.sfen);
    settings.modeWord = 0x18000006 | c.kind;
    settings.jishogiType = c.jishogiType;
    Log();
    doc.OnJishogiQuery();
    const std::string log = Log();
    EXPECT_NE(log.find(c.result), std::string::npos) << c.sfen << "\n" << log;
  }
}

TEST_F(GameDocTest, TheDefendersKingIsTheOnlyKingOrTheOneNotToMove) {
  struct Case {
    const char* sfen;
    const char* asked;  // the engine's request, or the message
  };
  // The side to move in the text isn't always what the engine gets: with a single king the other
  // side attacks and moves first, even though the first board has gote to move.
  const Case cases[] = {
      {"8k/9/9/9/9/9/9/9/9 w - 1", "ktsume attacker 0 to move 0"},
      {"9/9/9/9/9/9/9/9/4K4 b - 1", "ktsume attacker 1 to move 1"},
      {"8k/9/9/9/9/9/9/9/4K4 b - 1", "ktsume attacker 0 to move 0"},
      {"8k/9/9/9/9/9/9/9/4K4 w - 1", "ktsume attacker 1 to move 1"},
      {"9/9/9/9/9/9/9/9/9 b - 1", U8(u8"玉がいません")},
  };
  for (const Case& c : cases) {
    SetBoard(c.sfen);
    const int teban = doc.Session().kyokumen.teban;
    Log();
    doc.OnCommand(kCmdTsumiQueryDefender);
    const std::string log = Log();
    EXPECT_NE(log.find(c.asked), std::string::npos) << c.sfen << "\n" << log;
    EXPECT_EQ(doc.Session().kyokumen.teban, teban) << c.sfen;
    EXPECT_EQ(doc.ModeWord(), kKifuEdit);
  }
}

TEST_F(GameDocTest, AMateQueryWithoutAKingOrInCheckAsksNothing) {
  SetBoard("8k/9/9/9/9/9/9/9/9 b - 1");
  doc.OnCommand(kCmdTsumiQuerySente);
  EXPECT_NE(Log().find(U8(u8"指定側の玉が存在しません")), std::string::npos);
  // The rook stands right below gote's king on the same file, so the king is in check already.
  SetBoard("8k/8R/9/9/9/9/9/9/4K4 b - 1");
  doc.OnCommand(kCmdTsumiQueryGote);
  const std::string log = Log();
  EXPECT_NE(log.find(U8(u8"指定側の玉にすでに王手がかかっています")), std::string::npos);
  EXPECT_EQ(log.find("engine"), std::string::npos);
}

// Gote's king on 1a, a pawn on 1c and a gold in sente's hand: G*1b mates.
std::string OneMoveMate(char sideToMove) { return std::string("8k/9/8P/9/9/9/9/9/4K4 ") + sideToMove + " G 1"; }

TEST_F(GameDocTest, AMateLineGoesBelowAPositionWithTheAttackerToMove) {
  SetBoard(OneMoveMate('b'));
  engine.mateLine = {"G*1b"};
  Answer("question yes");
  doc.OnCommand(kCmdTsumiQueryGote);
  const std::string log = Log();
  EXPECT_NE(log.find("engine init \\nonexistent\\ book  0 0 0 0\n"), std::string::npos) << log;
  EXPECT_NE(log.find("engine ktsume attacker 0 to move 0 flag 0"), std::string::npos) << log;
  EXPECT_NE(log.find(U8(u8"messagedlg 詰み問い合わせ | 思考中…")), std::string::npos) << log;
  EXPECT_NE(
      log.find(U8(u8"question 1手詰めです。詰め手順は、\\n▲１二金\t\t\\n\\n上記手順を棋譜に取り込みますか -> yes")),
      std::string::npos)
      << log;
  EXPECT_EQ(Length(), 1);
  // The mate is added after the current position and the view stays put: one move in the record,
  // ply still 0.
  EXPECT_EQ(Ply(), 0);
  EXPECT_EQ(doc.ModeWord(), kKifuEdit);
  EXPECT_EQ(doc.TemporarySession(), nullptr);
  EXPECT_NE(log.find("engine exit"), std::string::npos);
}

TEST_F(GameDocTest, AMateLineOfTheOtherSideToMoveReplacesTheRecordOnlyWhenAgreed) {
  for (const char* answer : {"no", "yes"}) {
    SetBoard(OneMoveMate('w'));
    engine.mateLine = {"G*1b"};
    // The first answer accepts the line, the second decides about erasing the record. Sente has to
    // move first in the mate but gote is to move on the board, so the start position itself
    // changes sides, and the old moves can't follow from it.
    Answer("question yes");
    Answer(std::string("question ") + answer);
    doc.OnCommand(kCmdTsumiQueryGote);
    const std::string log = Log();
    EXPECT_NE(
        log.find(U8(u8"question 手番が逆になるため、棋譜を全て消去します。よろしいですか -> ") + std::string(answer)),
        std::string::npos)
        << log;
    const bool agreed = std::string(answer) == "yes";
    EXPECT_EQ(Length(), agreed ? 1 : 0) << answer;
    EXPECT_EQ(doc.Session().kyokumen.teban, agreed ? 0 : 1) << answer;
    EXPECT_EQ(doc.Session().kifu.StartKyokumen()->kyokumen.teban, agreed ? 0 : 1) << answer;
  }
}

TEST(MateLineTextTest, ShowsTwentyMovesTwoALineAndCutsTheRest) {
  KifuSession s;
  // Both rooks step aside and back, so the board repeats after four moves and i % 4 always picks a
  // legal one.
  const char* cycle[] = {"2h3h", "8b7b", "3h2h", "7b8b"};
  for (int i = 0; i < 25; ++i) {
    Sashite m;
    ASSERT_TRUE(devkit::ParseUsiMove(s.kifu.SashiteAt(i)->to->kyokumen, cycle[i % 4], m));
    s.kifu.AddSashite(i, m, 0, nullptr, -1, nullptr);
  }
  const std::string text = Cp932ToUtf8(MateLineText(s.kifu));
  EXPECT_EQ(text.rfind(U8(u8"25手詰めです。詰め手順は、\n▲３八飛\t\t△７二飛\n▲２八飛\t\t△８二飛\n"), 0), 0u) << text;
  int lines = 0;
  for (char ch : text) lines += ch == '\n';
  // Thirteen line ends: the heading, ten lines of two moves, the line that says the rest is left
  // out, and the blank line before the question.
  EXPECT_EQ(lines, 1 + 10 + 1 + 1) << text;
  EXPECT_NE(text.find(U8(u8"△８二飛\n　…以下略\n\n上記手順を棋譜に取り込みますか")), std::string::npos) << text;
}

TEST_F(GameDocTest, AHintRunsUntilItsAnswerAndAnInterruptedOneIsThrownAway) {
  PlayUsi({"7g7f"});
  settings.modeWord = kNormalGame;
  settings.hintLevel = 1;
  // An answer of -1 leaves the hint running, so both busy bits stay set; the 0 further down
  // interrupts it.
  Answer("message -1");
  doc.OnCommand(kCmdHint);
  std::string log = Log();
  EXPECT_NE(log.find(U8(u8"pane 2 思考中...\nengine hint 1500 ply 1 session\nmessagedlg ヒント要求 | 思考中…")),
            std::string::npos)
      << log;
  EXPECT_EQ(doc.ModeWord(), kNormalGame | BUSY_COMP | BUSY_HINT);
  settings.modeWord = kNormalGame;
  settings.hintLevel = 7;
  Answer("message 0");
  doc.OnCommand(kCmdHint);
  log = Log();
  EXPECT_NE(log.find("engine hint 3000"), std::string::npos) << log;
  EXPECT_NE(log.find("pane 2 \nengine stop"), std::string::npos) << log;
  // The flag remains so that an answer still on its way from the engine can be recognised and
  // dropped.
  EXPECT_EQ(doc.ModeWord(), kNormalGame | HINT_DISCARD);
}

TEST_F(GameDocTest, SuspensionKeepsTheKindAndPermissionsAndResumptionGoesOn) {
  PlayUsi({"7g7f", "3c3d"});
  // Looking back at ply 0 first shows that resuming returns to the last ply, 2, where the game is
  // played on.
  doc.GoToPly(0, false);
  settings.modeWord = kNormalGame;
  doc.OnCommand(kCmdSuspend);
  EXPECT_EQ(doc.ModeWord(), (kNormalGame & ~kModeMask) | SUSPENDED);
  EXPECT_NE(Log().find("clock stop"), std::string::npos);
  doc.OnCommand(kCmdResume);
  EXPECT_EQ(doc.ModeWord(), kNormalGame);
  EXPECT_EQ(Ply(), 2);
  EXPECT_NE(Log().find("clock start"), std::string::npos);

  // With the computer to move its turn begins again.
  State()[GameState::kPlayerKind] = GameState::kComputer;
  doc.OnCommand(kCmdSuspend);
  doc.OnCommand(kCmdResume);
  const std::string resumed = Log();
  EXPECT_NE(resumed.find("post " + std::to_string(private_message::WM_COMPUTER_TURN) + " 0"), std::string::npos)
      << resumed;
  EXPECT_EQ(resumed.find("clock start"), std::string::npos) << resumed;

  // A game between two computers is ended rather than suspended, and only if the engine stops.
  settings.modeWord = kNormalGame | COMP_VS_COMP | BUSY_COMP;
  engine.stopped = 0;
  doc.OnCommand(kCmdSuspend);
  EXPECT_EQ(doc.ModeWord(), kNormalGame | COMP_VS_COMP | BUSY_COMP);
  engine.stopped = 1;
  doc.OnCommand(kCmdSuspend);
  EXPECT_EQ(doc.ModeWord(), MODE_KANSHO);
}

TEST_F(GameDocTest, ResignationEntersTheTerminalEntryOfTheSideToMove) {
  PlayUsi({"7g7f"});
  settings.modeWord = kNormalGame;
  doc.OnCommand(kCmdResign);
  // After one move gote is to move, hence piece 24 where sente's declarations above have 8.
  EXPECT_NE(Log().find("engine sakiyomi-stop\napply kind 2 piece 24\n"), std::string::npos);
}

TEST_F(GameDocTest, AnalysisSearchesEveryPlyOfItsRangeAndEndsInViewing) {
  PlayUsi({"7g7f", "3c3d", "2g2f"});
  struct Case {
    std::string answer;
    int searches;
    int firstPly;
  };
  // Three moves make four positions, 0 to 3, so the full range takes four searches; plies 1 to 2
  // take two.
  const Case cases[] = {{"range=0 seconds=2 result=1", 4, 0}, {"range=1 first=1 last=2 result=1", 2, 1}};
  for (const Case& c : cases) {
    settings.modeWord = kKifuEdit;
    settings.analysis.data[1] = 9;  // beyond the record: clamped before the dialog
    settings.analysis.data[2] = 12;
    Answer("CKifuAnalysisDlg " + c.answer);
    doc.OnCommand(kCmdAnalyze);
    std::string log = Log();
    EXPECT_NE(log.find("analysis dialog length 3 range 3-3"), std::string::npos) << log;
    EXPECT_EQ(Ply(), c.firstPly);
    int searches = 0;
    while ((doc.ModeWord() & BUSY_ANALYZE) && searches < 10) {
      doc.AnalyzeStep();
      ++searches;
      State()[22] += 1;  // the view counts a mate found at each ply
      doc.AnalyzeResult();
    }
    EXPECT_EQ(searches, c.searches) << c.answer;
    EXPECT_EQ(doc.ModeWord(), MODE_KANSHO);
    log = Log();
    EXPECT_NE(log.find(std::to_string(c.searches) + U8(u8" 個所で詰みが発見されました")), std::string::npos) << log;
  }
}

TEST_F(GameDocTest, TheNormalGamesCommentaryIsShownWhenAsked) {
  for (int kansou : {0, 1}) {
    doc.Session().NewGame(0);
    PlayUsi({"7g7f", "3c3d"});
    // Sente resigns as the third entry, yet the text counts 2 moves: the resignation itself isn't
    // one.
    doc.AddMove(Sashite(0, 0, 0, 0, 8, 0, 0, kSashiteToryo), 0, nullptr);
    settings.kansou = kansou;
    State()[GameState::kPlayerKind + 1] = GameState::kComputer;
    State()[GameState::kLevel + 1] = 2;
    State()[GameState::kModeValues] = 1;
    Log();
    doc.NormalGameResult(2);
    const std::string log = Log();
    EXPECT_EQ(log.find(U8(u8"kansou 感想のレベル：初級\\n\\n2手までであなたが投了しました。\\n")) != std::string::npos,
              kansou == 1)
        << log;
  }
}

}  // namespace
