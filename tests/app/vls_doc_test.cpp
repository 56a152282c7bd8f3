/*
 * Drives CVLSDoc without windows: commands and direct calls go in, the recording view and dialogs
 * write what they are asked to do into one log, and scripted answers stand for the user's choices.
 * A test queues its answers before the command that consumes them, then checks the record, the
 * settings and the log text. Reading the log empties it, so a bare Log() call before a step
 * discards earlier output. The tests cover navigation, branches, board set-up, record editing,
 * files, options and the modes that refuse a command.
 */
#include "app/vls_doc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/command_id.h"
#include "app/mode_word.h"
#include "app/options_values.h"
#include "platform/native_path.h"
#include "platform/sj_literal.h"
#include "platform/text_encoding.h"
#include "record/kifu_format.h"
#include "record/kyokumen_node.h"
#include "record/sashite_node.h"
#include "tools/devkit/usi_move.h"
#include "tools/document/recording_ports.h"

namespace {

using namespace mode_word;

// The recording ports log UTF-8.
std::string Utf8(const char* cp932) { return Cp932ToUtf8(cp932); }

class DocTest : public ::testing::Test {
 protected:
  DocTest() : view(log), dialogs(log, answers), doc(settings, view, dialogs, lastFormat) {}

  // The port calls since the last look.
  std::string Log() {
    std::string text = log.str();
    log.str("");
    return text;
  }
  int Ply() const { return doc.Session().current->to->tesuu; }
  int Length() const { return doc.Session().kifu.MainLineTesuu(); }
  void Answer(const std::string& line) { ASSERT_TRUE(answers.Add(line)) << line; }

  // Plays n legal moves from the current position, each the k-th legal move
  // for a k that walks the list, so that the game neither repeats nor mates.
  void Play(int n) {
    // With 30 legal moves the indexes run 3, 10, 17, 24, 1, 8. The count check also keeps the
    // remainder from dividing by zero. Move i gets i + 1 seconds, so no played move has a zero
    // time, which the viewing test relies on.
    for (int i = 0; i < n; ++i) {
      Sashite moves[600];
      const int count = devkit::LegalMoves(doc.Session().kyokumen, moves);
      ASSERT_GT(count, 0);
      doc.AddMove(moves[(i * 7 + 3) % count], i + 1, nullptr);
    }
  }
  void PlayUsi(std::initializer_list<const char*> moves) {
    for (const char* usi : moves) {
      Sashite s;
      // Each move is parsed against the position the previous AddMove left, so the list has to be
      // playable in order from the current position.
      ASSERT_TRUE(devkit::ParseUsiMove(doc.Session().kyokumen, usi, s)) << usi;
      doc.AddMove(s, 1, nullptr);
    }
  }
  // The result is in the encoding the document takes. File system calls and scripted answers need
  // it turned back with NativePath. The folder is not emptied between tests, so names should stay
  // distinct where a leftover file would matter.
  std::string TempPath(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "vls_doc_test";
    std::filesystem::create_directories(dir);
    return SystemPath((dir / name).string()).value();
  }

  // Members are constructed in the order of declaration. The log and the answers must stand before
  // the view and dialogs that use them, and the document comes last because it works on all the
  // others.
  std::ostringstream log;
  ScriptedAnswers answers;
  RecordingView view;
  RecordingDialogs dialogs;
  AppSettings settings;
  int lastFormat = kKifuFormatBkf;
  CVLSDoc doc;
};

// A jump logs hint 11, a single step hint 10. With true as the second argument GoToPly takes a
// relative step and returns false when there is nothing further to go to.
TEST_F(DocTest, LastFromTheStartJumpsWithoutAnimation) {
  Play(60);
  doc.GoToPly(0, false);
  Log();
  EXPECT_TRUE(doc.OnCommand(kCmdKifuLast));
  EXPECT_EQ(Ply(), 60);
  const std::string calls = Log();
  EXPECT_NE(calls.find("hint 11\n"), std::string::npos) << calls;
  EXPECT_EQ(calls.find("animate"), std::string::npos) << calls;
  EXPECT_FALSE(doc.GoToPly(1, true));  // at the end already
}

TEST_F(DocTest, OneStepIsAnimatedAndMarked) {
  PlayUsi({"7g7f", "3c3d"});
  doc.GoToPly(0, false);
  Log();
  EXPECT_TRUE(doc.GoToPly(1, true));
  // The mark takes file, rank and on or off: 7g7f ends on file 7, rank f, the sixth. The next step
  // forward first clears that mark, then animates and marks its own target. A step back undoes the
  // move and marks the target of the one before it.
  EXPECT_EQ(Log(), "hint 10\nanimate 7g7f\nmark 7 6 1\n");
  EXPECT_TRUE(doc.GoToPly(1, true));
  EXPECT_EQ(Log(), "hint 10\nmark 7 6 0\nanimate 3c3d\nmark 3 4 1\n");
  EXPECT_TRUE(doc.GoToPly(-1, true));
  EXPECT_EQ(Log(), "hint 10\nundo 3c3d\nmark 7 6 1\n");
}

TEST_F(DocTest, NavigationInAGameOnlyDuringAReplayOrPrelude) {
  Play(4);
  doc.SetMode(0x1AA00006);
  EXPECT_FALSE(doc.GoToPly(0, false));
  EXPECT_EQ(Ply(), 4);
  doc.SetMode(0x18002036);  // a dojo prelude
  EXPECT_TRUE(doc.GoToPly(0, false));
}

TEST_F(DocTest, BranchSwitchWrapsAroundAndMarksTheRecordModified) {
  PlayUsi({"7g7f"});
  KifuSession& s = doc.Session();
  Sashite second, third;
  ASSERT_TRUE(devkit::ParseUsiMove(s.kifu.StartKyokumen()->kyokumen, "2g2f", second));
  ASSERT_TRUE(devkit::ParseUsiMove(s.kifu.StartKyokumen()->kyokumen, "5g5f", third));
  // Ply 1 now has three branches: 0 is 7g7f, 1 is 2g2f and 2 is 5g5f. Starting from branch 0, the
  // previous-branch command has to wrap around to 2.
  s.kifu.AddSashite(0, second, 0, nullptr, -1, nullptr);
  s.kifu.AddSashite(0, third, 0, nullptr, -1, nullptr);
  s.kifu.SelectBranch(0, 0, false);
  doc.GoToPly(1, false);
  s.modified = false;
  doc.OnCommand(kCmdBranchPrev);
  EXPECT_EQ(devkit::FormatUsiMove(s.current->sashite), "5g5f");
  EXPECT_TRUE(s.modified);

  // Choosing the branch that is already selected must not mark the record as modified.
  s.modified = false;
  Answer("CBranchSelectDlg index=2 result=1");  // the selected one again
  doc.OnCommand(kCmdBranchSelect);
  EXPECT_EQ(devkit::FormatUsiMove(s.current->sashite), "5g5f");
  EXPECT_FALSE(s.modified);
  Answer("CBranchSelectDlg index=1 result=1");
  doc.OnCommand(kCmdBranchSelect);
  EXPECT_EQ(devkit::FormatUsiMove(s.current->sashite), "2g2f");
}

TEST_F(DocTest, MergeSourceSwitchAtATransposition) {
  KifuSession& s = doc.Session();
  // 7g7f 3c3d 2g2f and 2g2f 3c3d 7g7f meet after three moves; 8c8d follows.
  PlayUsi({"7g7f", "3c3d", "2g2f", "8c8d"});
  doc.GoToPly(3, false);
  SashiteNode* other = s.kifu.Root();
  for (const char* usi : {"2g2f", "3c3d", "7g7f"}) {
    Sashite m;
    ASSERT_TRUE(devkit::ParseUsiMove(other->to->kyokumen, usi, m));
    // Passing the record's table lets the third move find the position the first line already
    // reached. Both lines then share one position node with two predecessors, which the count
    // below confirms.
    other = other->to->AddSashite(m, 0, nullptr, -1, &s.kifu.Table(), MergeFirstCandidate, false);
  }
  s.kifu.ResetMainLine();  // as a reader leaves it: the first line selected everywhere
  ASSERT_EQ(s.current->to->prevs.Count(), 2);
  EXPECT_TRUE(doc.OnUpdateCommand(kCmdMergeNext)->enabled);
  // Switching the source changes the move that leads to the shared position, not the ply. The
  // choice also has to hold for a later walk from the start, hence the trip to ply 0 and back.
  doc.OnCommand(kCmdMergeNext);
  EXPECT_EQ(Ply(), 3);
  EXPECT_EQ(s.current, other);  // the current move is the other line's
  doc.GoToPly(0, false);
  doc.GoToPly(3, false);
  EXPECT_EQ(s.current, other);
}

// StepBack hands back the removed move with its time, here the 1 second PlayUsi gives. A
// resignation lengthens the record to 2 but leaves the current ply at 1. Even after GoToPly(2)
// StepBack refuses and removes nothing.
TEST_F(DocTest, StepBackTakesOutTheMoveAndNotATerminalEntry) {
  PlayUsi({"7g7f", "3c3d"});
  std::optional<TakenBackMove> taken = doc.StepBack();
  ASSERT_TRUE(taken);
  EXPECT_EQ(devkit::FormatUsiMove(taken->move), "3c3d");
  EXPECT_EQ(taken->seconds, 1);
  EXPECT_EQ(Length(), 1);
  const Sashite resign(0, 0, 0, 0, 0x18, 0, 0, kSashiteToryo);
  doc.AddMove(resign, 0, nullptr);
  EXPECT_EQ(Ply(), 1);  // a terminal entry is not entered
  doc.GoToPly(2, false);
  EXPECT_FALSE(doc.StepBack());
  EXPECT_EQ(Length(), 2);
}

TEST_F(DocTest, BoardChangeOfARecordWithoutMovesAsksNothing) {
  doc.SetMode(kBanmenEdit);
  Log();
  doc.OnCommand(kCmdSetupKakuochi);
  EXPECT_EQ(Log().find("question"), std::string::npos);
  const Kyokumen& k = doc.Session().kyokumen;
  EXPECT_EQ(k.At(2, 2), 0);  // 上手's bishop is gone
  EXPECT_NE(k.At(8, 2), 0);  // the rook stays
  EXPECT_EQ(k.teban, 1);     // 上手 moves first
  EXPECT_EQ(k.teaiwari, 0x100);
}

TEST_F(DocTest, SaveQuestionBeforeABoardChange) {
  Play(3);
  doc.Session().kifu.names[0] = "先手さん"_sj;
  doc.SetMode(kBanmenEdit);
  Answer("question cancel");
  doc.OnCommand(kCmdSetupHirate);
  EXPECT_EQ(Length(), 3);  // Cancel keeps board and record

  // Answering no gives the old record up: moves, names and title all return to those of a new
  // record, and the rook's square 8,2 is empty in the new set-up.
  Answer("question no");
  doc.OnCommand(kCmdSetupHishaochi);
  EXPECT_EQ(Length(), 0);
  EXPECT_TRUE(doc.Session().kifu.names[0].IsEmpty());
  EXPECT_EQ(doc.Title(), "無題"_sj);
  EXPECT_EQ(doc.Session().kyokumen.At(8, 2), 0);
}

// Agreeing to save and then cancelling the file dialog counts as a cancel of the whole command.
// Going on would lose the three moves the user wanted to keep.
TEST_F(DocTest, ASaveThatDoesNotHappenKeepsTheRecord) {
  Play(3);
  doc.SetMode(kBanmenEdit);
  Answer("question yes");
  Answer("file cancel");  // the save-as dialog is cancelled
  doc.OnCommand(kCmdSetupHirate);
  EXPECT_EQ(Length(), 3);
}

// Counting the occupied squares proves that the king on 5,1 stands alone. The hand is checked by
// sample: 18 pieces of kind 1, the pawns, and 2 of kind 7.
TEST_F(DocTest, TsumeSetUpPutsEveryPieceButTheKingInGotesHand) {
  doc.SetMode(kBanmenEdit);
  doc.OnCommand(kCmdSetupTsume);
  const Kyokumen& k = doc.Session().kyokumen;
  int onBoard = 0;
  for (int f = 1; f <= 9; ++f)
    for (int r = 1; r <= 9; ++r) onBoard += k.At(f, r) != 0;
  EXPECT_EQ(onBoard, 1);
  EXPECT_EQ(k.At(5, 1), 0x18);
  EXPECT_EQ(k.Mochigoma(1, 1), 18);
  EXPECT_EQ(k.Mochigoma(1, 7), 2);
}

TEST_F(DocTest, DeleteAfterTheCurrentMove) {
  Play(8);
  doc.SetMode(kKifuEdit);
  doc.GoToPly(5, false);
  // The current move is deleted too: at ply 5 of 8, moves 5 to 8 go and the document steps back to
  // ply 4. At ply 0 there is no current move, so the whole line goes.
  doc.OnCommand(kCmdKifuDeleteAfter);
  EXPECT_EQ(Length(), 4);
  EXPECT_EQ(Ply(), 4);
  doc.GoToPly(0, false);
  doc.OnCommand(kCmdKifuDeleteAfter);
  EXPECT_EQ(Length(), 0);
}

TEST_F(DocTest, SpecialEntryInMidRecordBecomesTheMainLine) {
  Play(6);
  doc.SetMode(kKifuEdit);
  doc.GoToPly(3, false);
  // The entry goes in as move 4 and becomes the selected continuation, so the main line shrinks
  // from 6 moves to 4. As a terminal entry it is not entered: the current move is still the third,
  // and its position now has two continuations.
  Answer("CSpecialSashiteDlg kind=2 result=1");
  doc.OnCommand(kCmdInsertSpecialMove);
  EXPECT_NE(Log().find("special proposed 1\n"), std::string::npos);  // 投了 first
  EXPECT_EQ(Length(), 4);
  EXPECT_EQ(doc.Session().kifu.SashiteAt(4)->sashite.kind, kSashiteTsumi);
  EXPECT_EQ(doc.Session().current->from->NextCount(), 1);
  EXPECT_EQ(doc.Session().current->to->NextCount(), 2);  // the old moves stay as a side line
  doc.GoToPly(1, false);
  Answer("CSpecialSashiteDlg result=2");
  // Cancelled on purpose: only the kind the dialog proposes matters here, and it is the 2
  // confirmed last time.
  doc.OnCommand(kCmdInsertSpecialMove);
  EXPECT_NE(Log().find("special proposed 2\n"), std::string::npos);  // remembered
}

TEST_F(DocTest, RecordInfoUnchangedLeavesTheRecordUnmodified) {
  doc.SetMode(kKifuEdit);
  // Confirming the dialog without a change must leave the flag alone; only a value that differs
  // marks the record.
  Answer("CKifuInfoDlg result=1");
  doc.OnCommand(kCmdKifuInfo);
  EXPECT_FALSE(doc.Session().modified);
  Answer(Utf8("CKifuInfoDlg title=対局 result=1"_sj));
  doc.OnCommand(kCmdKifuInfo);
  EXPECT_TRUE(doc.Session().modified);
  EXPECT_STREQ(doc.Session().kifu.title.Text(), "対局"_sj);
}

TEST_F(DocTest, CommentOfTheRecordEditIsCommittedBeforeMoving) {
  Play(2);
  doc.SetMode(kKifuEdit);
  // The text still sits in the view's edit field and belongs to move 2. GoToPly has to store it
  // before the current move changes, or it would end up on move 1 or be lost.
  view.comment = "良い手"_sj;
  doc.Session().modified = false;
  doc.GoToPly(1, false);
  EXPECT_STREQ(doc.Session().kifu.SashiteAt(2)->comment.Text(), "良い手"_sj);
  EXPECT_TRUE(doc.Session().modified);
}

// The refusal comes from the mode, whatever the file: OnOpenDocument shows the message and returns
// false.
TEST_F(DocTest, OpenIsRefusedInAGameAndDuringALessonReplay) {
  for (uint32_t word : {0x1AA00006u, 0x18001066u}) {
    doc.SetMode(word);
    Log();
    EXPECT_FALSE(doc.OnOpenDocument("x.kif"));
    EXPECT_NE(Log().find(Utf8("棋譜を読み込めるのは"_sj)), std::string::npos);
  }
}

// An extension that cannot be written fails with a message and creates no file. A successful save
// clears the modified flag and remembers the format by extension. Reading each file back shows
// that all five moves survived.
TEST_F(DocTest, SavingByExtension) {
  Play(5);
  for (const char* name : {"x.vls", "x.pkf", "x.xyz"}) {
    const std::string path = TempPath(name);
    Log();
    EXPECT_FALSE(doc.OnSaveDocument(path));
    EXPECT_NE(Log().find("kif/csa"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(NativePath(path)));
  }
  for (const char* name : {"x.ki2", "x.qvf", "x.csa"}) {
    const std::string path = TempPath(name);
    EXPECT_TRUE(doc.OnSaveDocument(path)) << name;
    EXPECT_FALSE(doc.Modified());
    EXPECT_EQ(lastFormat, KifuFormatOfPath(path.c_str()));
    KifuSession reread;
    EXPECT_TRUE(reread.Load(path.c_str()).Ok());
    EXPECT_EQ(reread.kifu.MainLineTesuu(), 5) << name;
  }
  // After a save the folder is stored without a trailing separator, unlike after an open, so code
  // that joins names to it must handle both forms.
  EXPECT_EQ(settings.kifuFolder + "\\x.csa", TempPath("x.csa"));
}

TEST_F(DocTest, OpenFilterListsCsaFirstAfterACsaFile) {
  Play(3);
  const std::string csa = TempPath("order.csa");
  ASSERT_TRUE(doc.OnSaveDocument(csa));
  // The save has already set the last format to CSA. Putting another one back makes sure that the
  // order of the filter comes from the open.
  lastFormat = kKifuFormatBkf;
  ASSERT_TRUE(doc.OnOpenDocument(csa));
  Answer("file cancel");
  doc.OnCommand(kCmdFileOpen);
  const std::string calls = Log();
  EXPECT_NE(calls.find(Utf8("filter ＣＳＡ形式(*.csa)|*.csa|分岐棋譜形式"_sj)), std::string::npos) << calls;
  EXPECT_EQ(settings.kifuFolder.back(), '\\');  // kept with its separator after an open
}

TEST_F(DocTest, SaveWithoutAPathAsksInTheRecordFolder) {
  settings.kifuFolder = "\\records\\"_sj;
  Answer("file cancel");
  EXPECT_FALSE(doc.OnFileSave());
  EXPECT_NE(Log().find("save-file folder \\records\\ name -"), std::string::npos);
}

TEST_F(DocTest, SavingThePositionKeepsPathTitleAndModifiedFlag) {
  Play(3);
  const std::string path = TempPath("game.kif");
  ASSERT_TRUE(doc.OnSaveDocument(path));
  // One move after the save makes the record modified again. Writing the position must not clear
  // that flag, because the position file holds no moves and does not save the game.
  Play(1);
  const std::string title = doc.Title();
  Answer("file " + NativePath(TempPath("position.kif")));
  doc.OnCommand(kCmdSavePosition);
  EXPECT_STREQ(doc.Session().path.Text(), path.c_str());
  EXPECT_EQ(doc.Title(), title);
  EXPECT_TRUE(doc.Session().modified);
  KifuSession position;
  ASSERT_TRUE(position.Load(TempPath("position.kif").c_str()).Ok());
  EXPECT_EQ(position.kifu.MainLineTesuu(), 0);
  EXPECT_TRUE(position.kyokumen.Equals(doc.Session().kyokumen));
}

TEST_F(DocTest, MateProblemWithoutItsSolution) {
  doc.SetMode(kKifuEdit);
  view.comment = "３手詰"_sj;
  // Committed at ply 0, so the text belongs to the root. That is why it survives when check=1
  // drops the three solution moves.
  doc.CommitComment();
  Play(3);
  const std::string problem = TempPath("problem.kif");
  ASSERT_TRUE(doc.OnSaveDocument(problem));
  doc.SetMode(MODE_KANSHO);
  Answer("CKifuSelectDlg path=" + NativePath(problem) + " check=1 result=1");
  doc.OnCommand(kCmdOpenMeisakuTsume);
  EXPECT_EQ(Length(), 0);
  EXPECT_STREQ(doc.Session().kifu.Root()->comment.Text(), "３手詰"_sj);
  EXPECT_EQ(settings.kansho.clearkifuTsume, 1);
  // Without a path the next plain save asks for a name and does not overwrite the problem file.
  EXPECT_TRUE(doc.Session().path.IsEmpty());
  EXPECT_EQ(doc.Title(), "無題"_sj);
}

TEST_F(DocTest, ViewingARecordClearsItsTimesAndClocks) {
  Play(4);
  const std::string path = TempPath("viewed.kif");
  ASSERT_TRUE(doc.OnSaveDocument(path));
  Answer("CKifuSelectDlg path=" + NativePath(path) + " check=0 result=1");
  doc.OnCommand(kCmdKansho);
  EXPECT_EQ(Length(), 4);
  // Play gave this move 2 seconds, so the zero shows that the times were cleared on loading. The
  // clocks are set to -1, which means no limit.
  EXPECT_EQ(doc.Session().kifu.SashiteAt(2)->seconds, 0);
  EXPECT_TRUE(doc.Session().path.IsEmpty());
  EXPECT_EQ(doc.Title(), "無題"_sj);
  EXPECT_EQ(settings.gameState.Clock(0).mochi, -1);
  EXPECT_EQ(settings.gameState.Clock(1).mochi, -1);

  Answer("CKifuSelectDlg path=" + NativePath(TempPath("missing.kif")) + " result=1");
  doc.OnCommand(kCmdKansho);
  EXPECT_EQ(Length(), 4);  // the old record stays
}

TEST_F(DocTest, NewGameAsksForAModifiedRecordWithMovesAtAnyPly) {
  Play(3);
  // At ply 0 no move is current, yet the question must still come, since it depends on the moves
  // of the record and not on the place in it.
  doc.GoToPly(0, false);
  Answer("message 1");  // 保存しない
  EXPECT_TRUE(doc.PromptSaveRecord());
  EXPECT_NE(Log().find(Utf8("messagedlg 棋譜保存"_sj)), std::string::npos);
  // Declining to save also clears the modified flag, so the same record is not asked about twice.
  EXPECT_FALSE(doc.Modified());

  Play(2);
  Answer("message 0");  // 保存, then the save-as dialog is cancelled
  Answer("file cancel");
  EXPECT_FALSE(doc.PromptSaveRecord());
  EXPECT_TRUE(doc.Modified());
}

// A file named by the window: the record it replaces is offered for saving,
// and stays when the file cannot be read.
TEST_F(DocTest, OpenedByNameAsksToSaveAndKeepsTheRecordOnFailure) {
  Play(3);
  Answer("message 1");  // 保存しない
  EXPECT_FALSE(doc.OpenDocumentFile(TempPath("missing.kif")));
  EXPECT_NE(Log().find(Utf8("messagedlg 棋譜保存"_sj)), std::string::npos);
  EXPECT_EQ(Length(), 3);
  // Declining alone would clear the flag. Since the file could not be read and the record stays,
  // the flag has to be set as before, or the moves could later be dropped without a question.
  EXPECT_TRUE(doc.Modified());

  doc.SetMode(0x1AA00006u);  // a game: refused before any question
  EXPECT_FALSE(doc.OpenDocumentFile(TempPath("missing.kif")));
  const std::string calls = Log();
  EXPECT_EQ(calls.find("messagedlg"), std::string::npos) << calls;
  EXPECT_NE(calls.find(Utf8("棋譜を読み込めるのは"_sj)), std::string::npos) << calls;
}

TEST_F(DocTest, OptionsCopiedBackOnOk) {
  settings.kifuSpeed = 600;
  settings.fontPoint = 9;
  settings.machineSpeed = 100;
  // The measured speed is kept although the sheet is cancelled. Other values are taken over only
  // on OK.
  Answer("CSetOptionDlg machineSpeed=250 result=2");  // measured, then cancelled
  doc.OnCommand(kCmdOptions);
  EXPECT_EQ(settings.machineSpeed, 250);
  EXPECT_EQ(Log(), "dialog CSetOptionDlg -> 2\n");

  // The answer gives track bar positions, not speeds: position 0 of the record speed is stored as
  // 50. The speed change adds nothing to the hint, which carries just the font bits, 0x1840 =
  // 6208.
  Answer("CSetOptionDlg kifuSpeed=0 fontPoint=12 result=1");
  doc.OnCommand(kCmdOptions);
  EXPECT_EQ(settings.kifuSpeed, 50);
  EXPECT_EQ(Log(), "dialog CSetOptionDlg -> 1\nhint 6208\n");  // fonts only: 0x1840
  Answer("CSetOptionDlg komaType=1 result=1");
  doc.OnCommand(kCmdOptions);
  EXPECT_EQ(Log(), "dialog CSetOptionDlg -> 1\nhint 32\n");
  Answer("CSetOptionDlg result=1");
  doc.OnCommand(kCmdOptions);
  EXPECT_EQ(Log(), "dialog CSetOptionDlg -> 1\n");
}

// A track bar left where the sheet put it keeps a stored speed that is no
// multiple of its step; one that was moved stores its position's speed.
TEST_F(DocTest, OptionsKeepSpeedsOfUntouchedTrackBars) {
  struct Case {
    const char* answer;
    int kifuSpeed, animationSpeed;
  } const cases[] = {
      {"CSetOptionDlg result=1", 500, 250},
      {"CSetOptionDlg kifuSpeed=3 result=1", 600, 250},
      {"CSetOptionDlg animationSpeed=4 result=1", 500, 400},
      {"CSetOptionDlg kifuSpeed=0 animationSpeed=0 result=1", 50, 0},
  };
  for (const Case& c : cases) {
    settings.kifuSpeed = 500;
    settings.animationSpeed = 250;
    Answer(c.answer);
    doc.OnCommand(kCmdOptions);
    EXPECT_EQ(settings.kifuSpeed, c.kifuSpeed) << c.answer;
    EXPECT_EQ(settings.animationSpeed, c.animationSpeed) << c.answer;
  }
}

// The sheet's user page switches users at once, loading the other user's
// settings; the views are told what now differs from what they show,
// whether the sheet ends with OK or not.
TEST(DocOptions, ASwitchedUserRedrawsWhatDiffers) {
  // Plays the user switch by changing the settings while the sheet is open. It must hold the same
  // settings object as the document. Refilling the values from it keeps OK from copying the first
  // user's font size back over the new one.
  class SwitchingDialogs : public RecordingDialogs {
   public:
    SwitchingDialogs(std::ostream& out, ScriptedAnswers& answers, AppSettings& settings, int result)
        : RecordingDialogs(out, answers), settings_(settings), result_(result) {}
    int RunOptionsSheet(OptionsSheetValues& values) override {
      settings_.fontPoint = 14;  // the other user's
      values = OptionsFromSettings(settings_);
      return result_;
    }

   private:
    AppSettings& settings_;
    int result_;
  };
  for (const int result : {IDOK, IDCANCEL}) {
    std::ostringstream log;
    ScriptedAnswers answers;
    RecordingView view(log);
    AppSettings settings;
    settings.fontPoint = 9;
    SwitchingDialogs dialogs(log, answers, settings, result);
    int lastFormat = kKifuFormatBkf;
    CVLSDoc doc(settings, view, dialogs, lastFormat);
    doc.OnCommand(kCmdOptions);
    // The override writes no dialog line, so the log holds the hint alone. Its bits are those of a
    // font change, as 9 became 14, and they are the same for OK and Cancel.
    EXPECT_EQ(log.str(), "hint 6208\n") << result;
    EXPECT_EQ(settings.fontPoint, 14);
  }
}

TEST_F(DocTest, StartMenuRefusedInAGame) {
  doc.SetMode(0x1AA00006);
  Log();
  doc.OnStartMenu();
  EXPECT_NE(Log().find(Utf8("現在のモードでは、メニューを開けません"_sj)), std::string::npos);
  doc.SetMode(MODE_KANSHO);
  Log();
  // The menu is asked for through a posted message, which is what the log shows here.
  doc.OnStartMenu();
  EXPECT_NE(Log().find("post 1153 0"), std::string::npos);
}

}  // namespace
