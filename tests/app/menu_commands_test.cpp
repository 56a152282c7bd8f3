/*
 * Builds command contexts by hand and checks which menu commands UpdateDocumentCommand enables or
 * ticks, along with the menu texts and the input kind. A context joins a mode word, which holds
 * the mode and the busy flags, with the place in the record and the players. One helper makes a
 * context for a game and another for viewing, and the tests then change single fields or OR busy
 * flags into the word.
 */
#include "app/menu_commands.h"

#include <gtest/gtest.h>

#include <cstring>

#include "app/command_id.h"
#include "app/mode_word.h"
#include "platform/sj_literal.h"

namespace {

using namespace mode_word;

// A normal game, human sente against the computer, sente to move.
CommandContext Game(uint32_t word) {
  CommandContext c;
  c.modeWord = word;
  c.state[GameState::kPlayerKind + 1] = GameState::kComputer;
  c.currentPly = 4;
  c.hasNextMove = false;
  return c;
}

// Viewing in the middle of a record with a branch before the current move
// and a transposition into it.
CommandContext Viewing(uint32_t word = MODE_KANSHO) {
  CommandContext c;
  c.modeWord = word;
  // These values meet the conditions of the navigation commands all at once, so a command found
  // disabled points to the field a test changed: ply 5 lies after the start, a move follows, and
  // counts above 1 give a choice.
  c.currentPly = 5;
  c.hasNextMove = true;
  c.currentMoveSiblings = 3;
  c.incomingMoves = 2;
  return c;
}

bool IsEnabled(int id, const CommandContext& c) {
  // An id without a handler fails the test here besides returning false, so an EXPECT_FALSE on the
  // result cannot hide a command that is not handled.
  std::optional<CommandUpdate> update = UpdateDocumentCommand(id, c);
  EXPECT_TRUE(update.has_value()) << id;
  return update && update->enabled;
}

constexpr uint32_t kNormalGame = 0x1AA00006;

TEST(MenuCommands, ComputerThinkingLeavesOnlyTakebackAmongTheGameCommands) {
  CommandContext c = Game(kNormalGame | BUSY_COMP);
  EXPECT_TRUE(IsEnabled(kCmdMatta, c));
  EXPECT_FALSE(IsEnabled(kCmdHint, c));
  EXPECT_FALSE(IsEnabled(kCmdResign, c));
  EXPECT_FALSE(IsEnabled(kCmdJishogiQuery, c));
  EXPECT_FALSE(IsEnabled(kCmdSuspend, c));
  EXPECT_FALSE(IsEnabled(kCmdStartMenu, c));
}

TEST(MenuCommands, HumanToMoveInAGame) {
  CommandContext c = Game(kNormalGame);
  for (int id : {kCmdMatta, kCmdHint, kCmdResign, kCmdJishogiQuery, kCmdSuspend, kCmdFileSave}) {
    EXPECT_TRUE(IsEnabled(id, c)) << id;
  }
  for (int id : {kCmdStartMenu, kCmdFileOpen, kCmdNormalGame, kCmdAppExit, kCmdKifuFirst, kCmdCheat}) {
    EXPECT_FALSE(IsEnabled(id, c)) << id;
  }
  // The busy flag is still clear, so it is the player kind of the side to move that turns these
  // off.
  c.sideToMove = 1;  // the computer's turn
  EXPECT_FALSE(IsEnabled(kCmdHint, c));
  EXPECT_FALSE(IsEnabled(kCmdResign, c));
}

TEST(MenuCommands, NavigationLockDisablesEveryMoveThroughTheRecordInEveryMode) {
  const int navigation[] = {kCmdKifuFirst,   kCmdKifuPrev,  kCmdKifuRewind, kCmdKifuStop,   kCmdKifuNext,
                            kCmdKifuForward, kCmdKifuLast,  kCmdBranchPrev, kCmdBranchNext, kCmdBranchSelect,
                            kCmdMergePrev,   kCmdMergeNext, kCmdMergeSelect};
  for (uint32_t word : {MODE_KANSHO, kBanmenEdit, kKifuEdit}) {
    CommandContext c = Viewing(word);
    for (int id : navigation) EXPECT_TRUE(IsEnabled(id, c)) << word << " " << id;
    c.navigationLocked = true;
    for (int id : navigation) EXPECT_FALSE(IsEnabled(id, c)) << word << " " << id;
  }
}

TEST(MenuCommands, NavigationFollowsThePlaceInTheRecord) {
  CommandContext c = Viewing();
  c.currentPly = 0;
  c.currentMoveSiblings = 0;
  EXPECT_FALSE(IsEnabled(kCmdKifuFirst, c));
  EXPECT_FALSE(IsEnabled(kCmdBranchNext, c));
  // Ply 0 rules out going back, but hasNextMove is still true from Viewing.
  EXPECT_TRUE(IsEnabled(kCmdKifuLast, c));
  c.currentPly = 5;
  c.hasNextMove = false;
  // The counts include the move itself, so 1 means there is nothing to choose between.
  c.currentMoveSiblings = 1;
  c.incomingMoves = 1;
  EXPECT_FALSE(IsEnabled(kCmdKifuNext, c));
  EXPECT_FALSE(IsEnabled(kCmdBranchSelect, c));
  EXPECT_FALSE(IsEnabled(kCmdMergeSelect, c));
  EXPECT_TRUE(IsEnabled(kCmdKifuPrev, c));
  c.modeWord = BUSY_ANALYZE;
  EXPECT_FALSE(IsEnabled(kCmdKifuPrev, c));
  EXPECT_FALSE(IsEnabled(kCmdKansho, c));
}

TEST(MenuCommands, SuspendInEditOnlyWhileAMateSearchRuns) {
  EXPECT_FALSE(IsEnabled(kCmdSuspend, Viewing(kKifuEdit)));
  EXPECT_TRUE(IsEnabled(kCmdSuspend, Viewing(kKifuEdit | BUSY_COMP | BUSY_TSUMI)));
  // BUSY_COMP is enough in the board editor; BUSY_TSUMI is not set here.
  EXPECT_TRUE(IsEnabled(kCmdSuspend, Viewing(kBanmenEdit | BUSY_COMP)));
  // The context equals the one in the first test, where Suspend is off; only bit 0x00040000 of the
  // word differs.
  EXPECT_TRUE(IsEnabled(kCmdSuspend, Game(0x1AA40006 | BUSY_COMP)));  // computer against computer
  EXPECT_FALSE(IsEnabled(kCmdResume, Viewing()));
  EXPECT_TRUE(IsEnabled(kCmdResume, Viewing(SUSPENDED)));
}

TEST(MenuCommands, ReplayCheckMarksFollowTheReplayDirection) {
  CommandContext c = Viewing();
  for (int direction : {-1, 0, 1}) {
    c.state[GameState::kReplayDirection] = direction;
    EXPECT_EQ(UpdateDocumentCommand(kCmdKifuRewind, c)->checked, direction == -1);
    EXPECT_EQ(UpdateDocumentCommand(kCmdKifuForward, c)->checked, direction == 1);
    // Stop stays unticked even at direction 0, when nothing is being replayed.
    EXPECT_FALSE(UpdateDocumentCommand(kCmdKifuStop, c)->checked);
  }
}

TEST(MenuCommands, EditCommandsByMode) {
  struct Row {
    int id;
    bool viewing, board, record;
  };
  const Row rows[] = {
      {kCmdBanmenEdit, true, false, true},
      {kCmdKifuEdit, true, true, false},
      {kCmdEditEnd, false, true, true},
      {kCmdSetupTsume, false, true, false},
      {kCmdChangeTeban, false, true, false},
      {kCmdKifuClear, false, false, true},
      {kCmdTsumiQueryDefender, false, true, true},
      {kCmdKifuInfo, false, true, true},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(IsEnabled(row.id, Viewing(MODE_KANSHO)), row.viewing) << row.id;
    EXPECT_EQ(IsEnabled(row.id, Viewing(kBanmenEdit)), row.board) << row.id;
    EXPECT_EQ(IsEnabled(row.id, Viewing(kKifuEdit)), row.record) << row.id;
  }
}

TEST(MenuCommands, SpecialMoveNotAfterATerminalEntry) {
  CommandContext c = Viewing(kKifuEdit);
  EXPECT_TRUE(IsEnabled(kCmdInsertSpecialMove, c));
  c.currentMoveKind = 2;  // 投了
  EXPECT_FALSE(IsEnabled(kCmdInsertSpecialMove, c));
  // The kind is still 2, yet the command is back: at ply 0 there is no current move whose kind
  // could count. Changing the used time needs such a move and is off.
  c.currentPly = 0;
  EXPECT_TRUE(IsEnabled(kCmdInsertSpecialMove, c));
  EXPECT_FALSE(IsEnabled(kCmdChangeTimeUsed, c));
}

TEST(MenuCommands, CommandsWithoutAnUpdateHandler) {
  for (int id : {kCmdOptions, kCmdCertificateList, kCmdAppAbout, kCmdPrint, kCmdKifuWindow}) {
    // An empty result means that there is no update rule for the id, which is different from a
    // rule that answers disabled.
    EXPECT_FALSE(UpdateDocumentCommand(id, Game(kNormalGame | BUSY_COMP)).has_value()) << id;
  }
}

TEST(MenuCommands, PeekOnlyInTheBlindfoldDojo) {
  // The first two words differ in the bits 0x01800000 alone, and the busy flag turns the command
  // off again.
  EXPECT_TRUE(IsEnabled(kCmdCheat, Game(0x19800076)));
  EXPECT_FALSE(IsEnabled(kCmdCheat, Game(0x18000076)));
  EXPECT_FALSE(IsEnabled(kCmdCheat, Game(0x19800076 | BUSY_COMP)));
}

TEST(MenuCommands, MenuTextsKeepTheirAccelerators) {
  // In a menu text & marks the mnemonic letter and the tab sets off the shortcut. An unknown id
  // gives a null pointer, not an empty string.
  EXPECT_STREQ(MenuText(kCmdStartMenu), "スタートメニュー (&N)\tCtrl+N"_sj);
  EXPECT_STREQ(MenuText(kCmdPrintPreview), "棋譜印刷ﾌﾟﾚﾋﾞｭｰ (&V)"_sj);
  EXPECT_EQ(MenuText(1), nullptr);
}

TEST(InputKind, ByModeBusyAndPlayer) {
  struct Row {
    uint32_t word;
    bool computerToMove;
    int kind;
  };
  // The board editor gives 1 even with the computer to move, while a game then gives 0. BUSY_COMP
  // in the record editor and BUSY_VOICE in a game turn 2 into 0, but BUSY_TSUMI by itself does
  // not.
  const Row rows[] = {
      {MODE_KANSHO, false, 0},
      {kBanmenEdit, false, 1},
      {kKifuEdit, false, 2},
      {kKifuEdit | BUSY_COMP, false, 0},
      {kNormalGame, false, 2},
      {kNormalGame, true, 0},
      {kBanmenEdit, true, 1},
      {kNormalGame | BUSY_VOICE, false, 0},
      {kNormalGame | BUSY_TSUMI, false, 2},
  };
  for (const Row& row : rows) EXPECT_EQ(InputKind(row.word, row.computerToMove), row.kind) << row.word;
}

}  // namespace
