// The document's record commands through the real dialog port: each dialog
// opens as a modal window and is answered by its control ids.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTreeWidget>
#include <filesystem>

#include "app/command_id.h"
#include "app/mode_word.h"
#include "dialog_answers.h"
#include "dialog_test_support.h"
#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"
#include "record/kyokumen_node.h"
#include "record/sashite_node.h"
#include "tests/record/temp_folder.h"
#include "tests/view/view_fixture.h"
#include "tools/devkit/usi_move.h"
#include "view/qt_dialog_port.h"

namespace {

using namespace mode_word;

// An install folder whose kifu folder holds kansho.dir and edotsume.dir,
// each with one record in a folder.
class RecordCommands : public testing::Test {
 protected:
  // Builds the folder on disk before any command runs, then gives the port its context: no parent
  // window, the install folder, and a callback for the point where the branch dialog opens.
  RecordCommands() {
    std::filesystem::create_directories(folder.Native("kifu"));
    for (const char* record : {"branches.kif", "comments.kif"}) {
      std::filesystem::copy_file(std::string(RECORD_FIXTURES) + "/" + record, folder.Native("kifu/") + record);
    }
    // In an index line, %node carries a folder's name and, after the tab, its number of direct
    // children; %leaf carries a record's name and its file relative to the kifu folder. Here one
    // folder holds one record.
    folder.Write("kifu/kansho.dir", "%node 名局\t1\n%leaf 分岐の局\tbranches.kif\n"_sj);
    folder.Write("kifu/edotsume.dir", "%node 古典\t1\n%leaf 問題\tcomments.kif\n"_sj);
    port.SetRecordContext({nullptr, InstallFolder(), [] { return QPoint(50, 60); }});
  }
  std::string InstallFolder() const { return SystemFolder(folder.Native("")); }
  KifuSession& Session() { return shown.document->Session(); }
  void Command(int id) { shown.document->OnCommand(id); }
  // The current entry is a move; its ply is read from the position that the move leads to.
  int Ply() { return Session().current->to->tesuu; }
  // Answers the index dialog by taking the first record of the first folder. The caller decides
  // the check box, whose meaning depends on the command: automatic replay for viewing, erasing the
  // solution for mate problems.
  static void ChooseTheRecord(QWidget& dialog, bool check) {
    EXPECT_EQ(dialog.objectName(), "168");
    auto* tree = Find<QTreeWidget>(dialog, 1145);
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    Find<QCheckBox>(dialog, 1155)->setChecked(check);
    Click(dialog, IDOK);
  }

  // Declaration order matters: the port must exist before the view that is constructed over it,
  // and the settings reference is bound to a member of that view.
  TempFolder folder{"record_commands"};
  QtDialogPort port;
  ViewWithDocument shown{port};
  AppSettings& settings = shown.settings;
};

// Runs the command twice over the same settings. The first run leaves the box clear, so no replay
// starts; the second finds the record through the stored file name and ticks the box, which sets
// both the autoplay setting and the replay bit.
TEST_F(RecordCommands, RecordViewingLoadsTheRecordChosenFromTheIndex) {
  // The answer is given before the command, because the command does not return until its modal
  // dialog is closed.
  Answer([](QWidget& dialog) { ChooseTheRecord(dialog, false); });
  Command(kCmdKansho);
  EXPECT_EQ(Session().kifu.MainLineTesuu(), 11);
  EXPECT_EQ(settings.kansho.filename, InstallFolder() + "kifu\\branches.kif");
  EXPECT_EQ(settings.kansho.autoplay, 0);
  EXPECT_EQ(Mode(settings.modeWord), MODE_KANSHO);
  EXPECT_EQ(settings.modeWord & BUSY_REPLAY, 0u);

  Answer([](QWidget& dialog) {  // the record chosen last is selected
    EXPECT_EQ(Sj(Find<QTreeWidget>(dialog, 1145)->currentItem()->text(0)), "分岐の局"_sj);
    Find<QCheckBox>(dialog, 1155)->setChecked(true);
    Click(dialog, IDOK);
  });
  Command(kCmdKansho);
  EXPECT_EQ(settings.kansho.autoplay, 1);
  EXPECT_NE(settings.modeWord & BUSY_REPLAY, 0u);
}

// With the box ticked the moves are dropped, so the main line has length 0, while the comment on
// the root position survives. The choice is also kept in the settings.
TEST_F(RecordCommands, AMateProblemWithTheEraseBoxKeepsOnlyTheProblemText) {
  Answer([](QWidget& dialog) {
    EXPECT_EQ(Sj(Find<QCheckBox>(dialog, 1155)->text()), "詰将棋の解答手順を消去する(&C)"_sj);
    ChooseTheRecord(dialog, true);
  });
  Command(kCmdOpenMeisakuTsume);
  EXPECT_EQ(Session().kifu.MainLineTesuu(), 0);
  EXPECT_EQ(std::string(Session().kifu.Root()->comment.Text()), "対局前のコメント\r\n開始局面の二行目"_sj);
  EXPECT_EQ(settings.kansho.clearkifuTsume, 1);
}

TEST_F(RecordCommands, TheBranchChoiceOpensAtItsPointAndSwitchesTheLine) {
  ASSERT_TRUE(Session().Load((std::string(RECORD_FIXTURES) + "/branches.kif").c_str()).Ok());
  // Ply 3 is where this record has two alternatives, which is why the list is expected to hold two
  // rows.
  shown.document->GoToPly(3, false);
  Answer([](QWidget& dialog) {
    EXPECT_EQ(dialog.objectName(), "139");
    EXPECT_EQ(dialog.pos(), QPoint(50, 60));
    auto* list = Find<QListWidget>(dialog, 1023);
    ASSERT_EQ(list->count(), 2);
    list->setCurrentRow(1);
    Click(dialog, IDOK);
  });
  Command(kCmdBranchSelect);
  // Choosing the second row swaps the move at this ply without moving forward: the ply is still 3,
  // but the move is now 6g6f.
  EXPECT_EQ(Ply(), 3);
  EXPECT_EQ(devkit::FormatUsiMove(Session().current->sashite), "6g6f");
  // Escape must leave the line chosen above in place, so the same move is expected again.
  Answer([](QWidget& dialog) { PressEscape(dialog); });
  Command(kCmdBranchSelect);
  EXPECT_EQ(devkit::FormatUsiMove(Session().current->sashite), "6g6f");
}

// Three dialogs are answered in turn on one loaded record. Edit mode is set before them, and the
// steps share the current entry at ply 2.
TEST_F(RecordCommands, RecordEditingInsertsASpecialEntryAndSetsTimesAndInformation) {
  ASSERT_TRUE(Session().Load((std::string(RECORD_FIXTURES) + "/comments.kif").c_str()).Ok());
  shown.document->SetMode(kKifuEdit);
  shown.document->GoToPly(2, false);
  Answer([](QWidget& dialog) {
    SetEditText(dialog, 1086, "17");
    Click(dialog, IDOK);
  });
  Command(kCmdChangeTimeUsed);
  EXPECT_EQ(Session().current->seconds, 17);

  Answer([](QWidget& dialog) {
    Find<QLineEdit>(dialog, 1092)->setText(ToQt("研究"_sj));
    Click(dialog, IDOK);
  });
  Command(kCmdKifuInfo);
  EXPECT_EQ(std::string(Session().kifu.title.Text()), "研究"_sj);

  Answer([](QWidget& dialog) {
    EXPECT_EQ(Find<QComboBox>(dialog, 1106)->currentIndex(), 1);  // 投了 at first
    Find<QComboBox>(dialog, 1106)->setCurrentIndex(11);
    Click(dialog, IDOK);
  });
  Command(kCmdInsertSpecialMove);
  // The new entry is not the current one: it is found as the selected continuation of the position
  // after the current move. Index 11 of the list is the last choice, 持将棋, hence the kind expected
  // below.
  const SashiteNode* entry = Session().current->to->Next(Session().current->to->NextSelected());
  EXPECT_EQ(entry->sashite.kind, kSashiteJishogi);
}

TEST_F(RecordCommands, TheAnalysisStartsOverTheRangeItsDialogAccepts) {
  ASSERT_TRUE(Session().Load((std::string(RECORD_FIXTURES) + "/branches.kif").c_str()).Ok());
  Answer([](QWidget& dialog) {
    // Radio 1008 selects the range given by the two edits; the test sets 2 as first ply, 8 as last
    // ply and 3 seconds per move.
    Find<QRadioButton>(dialog, 1008)->click();
    SetEditText(dialog, 1009, "2");
    SetEditText(dialog, 1010, "8");
    SetEditText(dialog, 1011, "3");
    Click(dialog, IDOK);
  });
  Command(kCmdAnalyze);
  EXPECT_NE(settings.modeWord & BUSY_ANALYZE, 0u);
  // Starting the analysis moves the record to the first ply of the range, while the last ply and
  // the seconds are left in the game state for the run.
  EXPECT_EQ(Ply(), 2);
  EXPECT_EQ(settings.gameState[24], 8);
  EXPECT_EQ(settings.gameState[25], 3);
}

}  // namespace
