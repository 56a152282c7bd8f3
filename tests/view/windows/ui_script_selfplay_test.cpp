// The computer against itself through the view at level 0, to the record's
// terminal entry; every move read back from the saved record is legal.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/native_path.h"
#include "record/kyokumen.h"
#include "tests/view/windows/ui_script_run.h"
#include "tools/devkit/sfen.h"
#include "tools/devkit/usi_move.h"

namespace {

namespace fs = std::filesystem;

TEST(UiScriptSelfPlay, TheComputerPlaysItselfToATerminalEntryWithLegalMoves) {
  const fs::path home = FreshHome("ui_selfplay");
  SettleProfile(home);
  const fs::path record = home / "selfplay.kif";
  const std::string system = SystemPath(record.string()).value();
  // The answer for the game dialog and the answer for the file name each stand in the script
  // before the menu command that follows them. The wait between them holds back the save until the
  // game is over.
  const ScriptRun run = RunUiScript(home,
                                    "start\n"
                                    "answer CNormalGameDlg 1001=1 1002=1 1003=0 1071=1 result=1\n"
                                    "menu 32794\nwait gameover 600000\n"
                                    "answer file " +
                                        system + "\nmenu 57604\nquit\n",
                                    "--fast-engine");
  ASSERT_EQ(run.status, 0) << run.out;
  ASSERT_NE(run.out.find("gameover "), std::string::npos) << run.out;

  std::istringstream lines(RecordMoves(record));
  std::string sfen, moves, terminal;
  // RecordMoves gives three lines in this order: the starting position, the moves parted by
  // blanks, and the terminal entry. A missing third line leaves the string empty, so the check
  // below catches that too.
  std::getline(lines, sfen);
  std::getline(lines, moves);
  std::getline(lines, terminal);
  EXPECT_FALSE(terminal.empty()) << "no terminal entry";
  Kyokumen board;
  ASSERT_TRUE(devkit::ParseSfen(sfen, board));
  std::istringstream words(moves);
  int plies = 0;
  // A move is parsed and judged against the position before it, so the board advances last.
  for (std::string usi; words >> usi; ++plies) {
    Sashite move;
    ASSERT_TRUE(devkit::ParseUsiMove(board, usi, move)) << usi;
    ASSERT_TRUE(devkit::IsLegal(board, move)) << "ply " << plies + 1 << " " << usi;
    board.Move(move);
  }
  EXPECT_GT(plies, 10);
  // The trailing blank keeps "move 12 " from matching "move 120 ".
  EXPECT_NE(run.out.find("move " + std::to_string(plies) + " "), std::string::npos) << run.out;
  // A failed ASSERT returns before this, which leaves the folder in place.
  fs::remove_all(home);
}

}  // namespace
