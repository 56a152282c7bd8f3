// The board input of the window through Qt's own mouse and key events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <functional>

#include "app/app_settings.h"
#include "app/board_design.h"
#include "app/mode_word.h"
#include "app/vls_doc.h"
#include "record/koma.h"
#include "record/kyokumen_node.h"
#include "record/sashite_node.h"
#include "tests/view/counting_dialogs.h"
#include "tests/view/shown_board_test.h"
#include "tests/view/view_fixture.h"
#include "tests/view/view_test_support.h"
#include "view/message_dlg.h"
#include "view/modal_registry.h"
#include "view/nari_dlg.h"
#include "view/vls_view.h"

namespace {

using namespace mode_word;
using board_input::DragState;

// The mode word for an ordinary game. The blindfold tests add their own flag to it.
constexpr uint32_t kGame = MODE_TAIKYOKU | CAN_INPUT | LEGAL_INPUT;
constexpr int kFu = koma::kFu;

// Where an action of a case happens: a board square, a hand of a side
// (0 sente, 1 gote) by piece type, or outside the board and both hands.
struct Place {
  enum Kind { kSquare, kHand, kOutside } kind;
  // A file and rank for a square, a side and piece type for a hand. Places outside leave both at
  // zero.
  int a = 0, b = 0;
};
Place Sq(int file, int rank) { return {Place::kSquare, file, rank}; }
Place Hand(int side, int type) { return {Place::kHand, side, type}; }
const Place kOutside{Place::kOutside};

// A right action stands for a full press and release, whereas the left button has separate steps
// so that a drag can end elsewhere.
enum class Act { kPress, kRelease, kRight };
struct Step {
  Act act;
  Place place;
};
// Press and release fall on the same place, which leaves a piece lifted and waiting for a second
// click. DragTo releases on the target instead.
std::vector<Step> Click(Place p) { return {{Act::kPress, p}, {Act::kRelease, p}}; }
std::vector<Step> DragTo(Place from, Place to) { return {{Act::kPress, from}, {Act::kRelease, to}}; }
// Joins two step lists so that a case can be written as a sum of clicks and drags.
std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Turns board places into real Qt events for the shown window and offers two ways to read the
// result: the document's position and the view's own copy of the squares.
class BoardInput : public ShownBoardTest {
 protected:
  // A new window and document for the next case of a table.
  void Fresh() {
    // The test framework still calls SetUp before and TearDown after the test, so this order keeps
    // the calls paired.
    TearDown();
    SetUp();
  }

  // Gives the centre of the place in view coordinates. It asks the view for the cell, so the same
  // file and rank also work on a turned board.
  QPoint PointOf(const Place& p) const {
    CShogiViewBase& r = view->Renderer();
    if (p.kind == Place::kOutside) return {1, 1};
    // A hand goes through the same lookup as a square, with its side coded in the file and the
    // piece type passed as the rank.
    const board_input::ScreenCell cell = view->CellOfSquare(p.kind == Place::kHand ? kFromSenteHand + p.a : p.a, p.b);
    const DibRect rect = p.kind == Place::kHand ? r.HitRect(cell.column - board_input::kLowerHand, cell.row)
                                                : r.SquareRect(cell.column, cell.row);
    return {rect.x + rect.width / 2, rect.y + rect.height / 2};
  }
  void Mouse(QEvent::Type type, Qt::MouseButton button, const QPoint& at) {
    // Qt reports the buttons still held after the event, so a release has none while a press
    // includes its own button.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(at), view->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    // sendEvent returns once the view has handled the event. If the event opens a modal dialog,
    // that means after the dialog has closed.
    QApplication::sendEvent(view.get(), &event);
  }
  void Run(const std::vector<Step>& steps) {
    for (const Step& s : steps) {
      // Worked out anew for each step, since it depends on the view's current layout.
      const QPoint at = PointOf(s.place);
      if (s.act == Act::kRight) {
        Mouse(QEvent::MouseButtonPress, Qt::RightButton, at);
        Mouse(QEvent::MouseButtonRelease, Qt::RightButton, at);
        continue;
      }
      // A real mouse reaches the drop point before the button goes up, so the view gets a move
      // there first.
      if (s.act == Act::kRelease) Mouse(QEvent::MouseMove, Qt::LeftButton, at);
      Mouse(s.act == Act::kPress ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, Qt::LeftButton, at);
    }
  }
  void Keys(const std::vector<int>& keys) {
    for (int key : keys) {
      QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
      QApplication::sendEvent(view.get(), &event);
    }
  }
  // Runs the action while the next modal dialog of the type is open.
  template <typename Dialog>
  void WhenOpen(std::function<void(Dialog&)> action) {
    // The zero timer fires in the next event loop to run, which is the dialog's own. WhenOpen must
    // therefore be called before the action that opens the dialog. If no dialog of this type is
    // active when the timer fires, nothing happens.
    QTimer::singleShot(0, [action] {
      if (auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget())) action(*dialog);
    });
  }
  // The word has to be in the settings before the update that makes the view take it up. Call this
  // after Fresh, which replaces the view.
  void Start(uint32_t word) {
    settings.modeWord = word;
    view->OnUpdate(0x1F);
  }
  const Kyokumen& Board() const { return document->Session().kyokumen; }
  // The move number of the position the current move leads to, 0 before any move.
  int Ply() const { return document->Session().current->to->tesuu; }
  // The shown copy of a square.
  int Shown(int file, int rank) const {
    // Goes through the view's mapping, so callers name squares by file and rank even when the
    // board is turned.
    const board_input::ScreenCell c = view->CellOfSquare(file, rank);
    return view->Renderer().Square(c.column, c.row);
  }
  // Walks the record from its first node, which is what a null argument asks for, until null comes
  // back.
  bool RecordHas(int kind) const {
    const Kifu& kifu = document->Session().kifu;
    for (SashiteNode* n = kifu.NextInOrder(nullptr); n != nullptr; n = kifu.NextInOrder(n)) {
      if (n->sashite.kind == kind) return true;
    }
    return false;
  }
};

// Covers drags, clicks and the ways to cancel. For each case it compares the ply, the drag state,
// the shown squares and the document.
TEST_F(BoardInput, MouseMovesAndCancelsInAGame) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    int ply;
    DragState state;
    bool turned = false;
  } cases[] = {
      {"drag on the turned board", DragTo(Sq(7, 7), Sq(7, 6)), 1, DragState::kIdle, true},
      {"a drop on a hand of the turned board", DragTo(Sq(7, 7), Hand(0, kFu)), 0, DragState::kIdle, true},
      {"drag", DragTo(Sq(7, 7), Sq(7, 6)), 1, DragState::kIdle},
      {"click on the source keeps it lifted", Click(Sq(7, 7)), 0, DragState::kWaiting},
      {"a second click moves", Click(Sq(7, 7)) + Click(Sq(7, 6)), 1, DragState::kIdle},
      {"release outside cancels", DragTo(Sq(7, 7), kOutside), 0, DragState::kIdle},
      {"right click cancels", Click(Sq(7, 7)) + std::vector<Step>{{Act::kRight, Sq(7, 6)}}, 0, DragState::kIdle},
      {"the opponent's piece lifts nothing", DragTo(Sq(3, 3), Sq(3, 4)), 0, DragState::kIdle},
      {"a drop on a hand puts it back", DragTo(Sq(7, 7), Hand(0, kFu)), 0, DragState::kIdle},
      {"an illegal target puts it back", DragTo(Sq(7, 7), Sq(7, 5)), 0, DragState::kIdle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    // Has to follow Fresh, which would otherwise replace the turned view with a new one.
    if (c.turned) view->TurnBoardFor(1);
    Start(kGame);
    Run(c.steps);
    EXPECT_EQ(Ply(), c.ply);
    EXPECT_EQ(view->Drag().State(), c.state);
    // None of these inputs may bring up a message, either through the host or through the dialogs.
    EXPECT_EQ(static_cast<int>(host.messages.size()) + dialogs.messages, 0);
    const bool moved = c.ply == 1;
    const int shownPawn = c.turned ? koma::kGote | kFu : kFu;  // sente's pieces stand at the top
    // The source square is shown empty after a move and also while the piece is held. After the
    // single click the ply is still 0, but the state is kWaiting, so 0 is expected here.
    EXPECT_EQ(Shown(7, 7), moved || c.state != DragState::kIdle ? 0 : shownPawn);
    EXPECT_EQ(Shown(7, 6), moved ? shownPawn : 0);
    // The document keeps sente's plain pawn code on a turned board too; only the shown copy
    // carries the turned code.
    EXPECT_EQ(Board().At(7, 6), moved ? kFu : 0);
    if (c.state == DragState::kIdle) {
      // With no piece held, nothing may remain drawn over the work image.
      EXPECT_EQ(view->ScreenImage(), view->Renderer().WorkImage().ToQImage());
    }
  }
}

TEST_F(BoardInput, TheLiftedPieceFollowsTheMouse) {
  Start(kGame);
  Run(Click(Sq(7, 7)));
  const QImage lifted = view->ScreenImage();
  EXPECT_NE(lifted, view->Renderer().WorkImage().ToQImage());  // drawn over the emptied square
  // No button is held: after a click the piece follows the bare pointer.
  Mouse(QEvent::MouseMove, Qt::NoButton, PointOf(Sq(5, 5)));
  EXPECT_NE(view->ScreenImage(), lifted);
  Mouse(QEvent::MouseMove, Qt::NoButton, PointOf(Sq(7, 7)));
  // Coming back to the starting point must give the same image, which shows that the moves between
  // left no traces.
  EXPECT_EQ(view->ScreenImage(), lifted);
}

TEST_F(BoardInput, BoardEditPlacesAndRightClickCycles) {
  Start(kBanmenEdit);
  // The pawn goes from 7g straight to 5e, which no game would allow; board editing places it
  // without asking about legality.
  Run(DragTo(Sq(7, 7), Sq(5, 5)));
  EXPECT_EQ(Board().At(5, 5), kFu);
  EXPECT_EQ(Board().At(7, 7), 0);
  EXPECT_EQ(Shown(5, 5), kFu);
  EXPECT_TRUE(document->Modified());
  // The edit also has to reach the start position in the record, not just the current board.
  EXPECT_EQ(document->Session().kifu.StartKyokumen()->kyokumen.At(5, 5), kFu);

  // Four right clicks take the pawn through promoted, gote's pawn and gote's promoted pawn back to
  // the start. The hand test below relies on finding sente's pawn again.
  const int cycle[] = {koma::kTo, koma::kGote | kFu, koma::kGote | koma::kTo, kFu};
  for (int code : cycle) {
    Run({{Act::kRight, Sq(5, 5)}});
    EXPECT_EQ(Board().At(5, 5), code);
    EXPECT_EQ(Shown(5, 5), code);
  }

  // The count is read first, so the checks don't depend on how many pawns the hand already holds.
  const int before = Board().Mochigoma(0, kFu);
  Run(DragTo(Sq(5, 5), Hand(0, kFu)));
  EXPECT_EQ(Board().At(5, 5), 0);
  EXPECT_EQ(Board().Mochigoma(0, kFu), before + 1);
  Run(DragTo(Hand(0, kFu), Sq(5, 5)));
  EXPECT_EQ(Board().At(5, 5), kFu);
  EXPECT_EQ(Board().Mochigoma(0, kFu), before);
}

TEST_F(BoardInput, RecordEditAddsTheMoveAndGoesToIt) {
  Start(kKifuEdit);
  // The sides take turns, so the second drag moves gote's pawn from 3c to 3d.
  Run(DragTo(Sq(7, 7), Sq(7, 6)) + DragTo(Sq(3, 3), Sq(3, 4)));
  EXPECT_EQ(Ply(), 2);
  EXPECT_EQ(document->Session().kifu.MainLineTesuu(), 2);
  EXPECT_TRUE(document->Modified());
  EXPECT_EQ(Shown(3, 4), koma::kGote | kFu);
}

// 8h2b in record edit after 7g7f 3c3d may promote.
TEST_F(BoardInput, PromotionQuestionDecidesTheMove) {
  const std::function<void(CNariDlg&)> promote = [](CNariDlg& d) { d.done(1); };
  struct Case {
    const char* name;
    std::function<void(CNariDlg&)> answer;
    int ply, at2b;
  } cases[] = {
      {"promote", promote, 3, koma::kUma},
      {"do not promote", [](CNariDlg& d) { d.done(0); }, 3, koma::kKaku},
      {"a time-out cancels", [](CNariDlg&) { ModalRegistration::CancelModal(); }, 2, koma::kGote | koma::kKaku},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Start(kKifuEdit);
    Run(DragTo(Sq(7, 7), Sq(7, 6)) + DragTo(Sq(3, 3), Sq(3, 4)));
    // Rows count from 0, so rank 2 is row 1.
    const DibRect target = view->Renderer().SquareRect(view->CellOfSquare(2, 2).column, 1);
    // Stays at -1 if the question never opens, which makes the position check below fail.
    int top = -1;
    // Capturing by reference works because Run returns only after the dialog has closed, while
    // these variables are still alive.
    WhenOpen<CNariDlg>([&](CNariDlg& d) {
      // Read before the answer, which closes the dialog.
      top = d.frameGeometry().top();
      c.answer(d);
    });
    Run(DragTo(Sq(8, 8), Sq(2, 2)));
    EXPECT_EQ(top, view->mapToGlobal(QPoint(0, target.Bottom())).y()) << "hangs below the square";
    EXPECT_EQ(Ply(), c.ply);
    EXPECT_EQ(Board().At(2, 2), c.at2b);
    // The bishop has left 8h after either answer, but must be shown there again after the cancel.
    EXPECT_EQ(Shown(8, 8), c.ply == 3 ? 0 : koma::kKaku);
    EXPECT_EQ(view->Drag().State(), DragState::kIdle);
  }
}

TEST_F(BoardInput, KeyboardCursorPicksMovesAndDrops) {
  struct Case {
    const char* name;
    std::vector<int> keys;
    int ply;
    bool cursorShown;
  } cases[] = {
      // The cursor starts on 5e: two steps down-left reach 7g, one up 7f.
      {"pick up and drop", {Qt::Key_Space, Qt::Key_End, Qt::Key_1, Qt::Key_Return, Qt::Key_Up, Qt::Key_5}, 1, false},
      {"Esc cancels", {Qt::Key_Space, Qt::Key_End, Qt::Key_J, Qt::Key_Space, Qt::Key_Up, Qt::Key_Escape}, 0, false},
      {"nothing to lift keeps the cursor", {Qt::Key_I, Qt::Key_Space}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Start(kGame);
    // In the first case Space shows the cursor on 5e, End and 1 take it to 7g, Return lifts the
    // pawn, Up moves to 7f and 5 drops it there.
    Keys(c.keys);
    EXPECT_EQ(Ply(), c.ply);
    EXPECT_EQ(Board().At(7, 6), c.ply == 1 ? kFu : 0);
    EXPECT_EQ(Shown(7, 7), c.ply == 1 ? 0 : kFu);
    // Dropping or cancelling hides the cursor; a failed attempt to lift leaves it up so that the
    // user can go on.
    EXPECT_EQ(view->KeyCursorShown(), c.cursorShown);
    EXPECT_EQ(view->Drag().State(), DragState::kIdle);
  }
}

TEST_F(BoardInput, KeyCursorIsARedFrameOverTheShownCell) {
  Start(kGame);
  Keys({Qt::Key_Space});
  ASSERT_TRUE(view->KeyCursorShown());
  // Column 4, row 4 counted from 0 is the middle of the board, 5e, where the cursor starts.
  const DibRect r = view->Renderer().SquareRect(4, 4);
  const QImage work = view->Renderer().WorkImage().ToQImage();
  // Points on the top left corner, the lower left and the right side. The offsets of 1 and 2 reach
  // the inner line of a frame two pixels thick.
  for (const QPoint p : {QPoint(r.x, r.y), QPoint(r.x + 1, r.Bottom() - 1), QPoint(r.Right() - 2, r.y + 5)}) {
    EXPECT_EQ(view->ScreenImage().pixel(p) & 0xFFFFFF, 0xFF0000u);
  }
  // Inside the two-pixel frame the cell must look just as it does in the work image.
  EXPECT_EQ(view->ScreenImage().copy(r.x + 2, r.y + 2, r.width - 4, r.height - 4),
            work.copy(r.x + 2, r.y + 2, r.width - 4, r.height - 4));
  Keys({Qt::Key_Escape});
  EXPECT_FALSE(view->KeyCursorShown());
  EXPECT_EQ(view->ScreenImage(), work);
}

TEST_F(BoardInput, DeactivationCancelsAKeyboardDragOnly) {
  Start(kGame);
  // Space shows the cursor, two steps lead from 5e to 7g and the last Space lifts the pawn, all
  // without the mouse.
  Keys({Qt::Key_Space, Qt::Key_End, Qt::Key_End, Qt::Key_Space});
  ASSERT_EQ(view->Drag().State(), DragState::kWaiting);
  view->OnActivateView(false);
  EXPECT_EQ(view->Drag().State(), DragState::kIdle);
  EXPECT_EQ(Shown(7, 7), kFu);
  Run(Click(Sq(7, 7)));
  view->OnActivateView(false);
  // The same loss of focus leaves a piece lifted by the mouse in hand.
  EXPECT_EQ(view->Drag().State(), DragState::kWaiting);
}

TEST_F(BoardInput, RangeMarksShowWhileAPieceIsLiftedInAGame) {
  // Reads the middle pixel of a square from the screen image, so anything drawn over the work
  // image counts.
  const auto centreOf = [this](int file, int rank) {
    const board_input::ScreenCell c = view->CellOfSquare(file, rank);
    const DibRect r = view->Renderer().SquareRect(c.column, c.row);
    return view->ScreenImage().pixel(r.x + r.width / 2, r.y + r.height / 2);
  };
  for (int option : {0, 1}) {
    SCOPED_TRACE(option);
    Fresh();
    settings.showRange = option;
    Start(kGame);
    // Sampled before the lift. 7f and 7e are both empty here and share this colour, so one sample
    // serves for both.
    const QRgb plain = centreOf(7, 6);
    Run(Click(Sq(7, 7)));
    // 7f is the one square the pawn can reach, and its centre changes only when the option is 1.
    EXPECT_EQ(centreOf(7, 6) != plain, option == 1);
    EXPECT_EQ(centreOf(7, 5), plain) << "out of the pawn's range";
    Run(Click(Sq(7, 6)));
    EXPECT_EQ(centreOf(7, 5), plain);
  }
}

TEST_F(BoardInput, KeysWaitForTheComputer) {
  // Set before Start so that the view finds a computer player when it takes up the mode. Space
  // then shows no cursor.
  settings.gameState[GameState::kPlayerKind] = GameState::kComputer;
  Start(kGame);
  Keys({Qt::Key_Space});
  EXPECT_FALSE(view->KeyCursorShown());
}

// The blindfold dojo from level 5: anything lifts and an unusable drop away
// from its own cell costs a foul; with none left the game is lost.
TEST_F(BoardInput, BlindfoldFoulsFromLevelFive) {
  struct Case {
    const char* name;
    int level, allowance;
    std::vector<Step> steps;
    int allowanceAfter, messages;
    bool lost;
  } cases[] = {
      {"an empty square lifts, the drop costs one", 5, 2, DragTo(Sq(5, 5), Sq(5, 4)), 1, 1, false},
      {"the opponent's piece lifts", 7, 1, DragTo(Sq(3, 3), Sq(3, 4)), 0, 1, false},
      {"back on its own cell is free", 5, 2, Click(Sq(5, 5)) + Click(Sq(5, 5)), 2, 0, false},
      {"none left loses", 5, 0, DragTo(Sq(5, 5), Sq(5, 4)), 0, 0, true},
      {"below level 5 nothing counts", 4, 2, DragTo(Sq(7, 7), Sq(7, 5)), 2, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    settings.blindLevel.chosen = c.level;
    settings.gameState[GameState::kFoulAllowance] = c.allowance;
    Start(kGame | KIND_MEKAKUSHI);
    int shown = 0;
    // Armed in every case, also where no message is expected, so that an unexpected one is counted
    // and closed instead of blocking the test.
    WhenOpen<CMessageDlg>([&shown](CMessageDlg& d) {
      ++shown;
      d.done(1);
    });
    Run(c.steps);
    // If no dialog opened, the timer from WhenOpen is still pending. It has to run now, while
    // shown exists, because its action holds a reference to it.
    QApplication::processEvents();
    // A foul takes one from the allowance, as from 2 to 1, and shows a message. With 0 left the
    // number stays and the loss goes into the record instead, without a message.
    EXPECT_EQ(settings.gameState[GameState::kFoulAllowance], c.allowanceAfter);
    EXPECT_EQ(shown, c.messages);
    EXPECT_EQ(RecordHas(kSashiteHansokuMake), c.lost);
    // Even a lost game leaves the current position at the start, as no move was made.
    EXPECT_EQ(Ply(), 0);
  }
}

// A side under the blind mask drags the masked picture.
TEST_F(BoardInput, MaskedSideDragsTheMaskedPiece) {
  settings.blindLevel.chosen = 1;
  Start(kGame | KIND_MEKAKUSHI);
  view->SetBlindMask(0x10);
  view->OnUpdate(0x01);
  // There is no release, so the piece is still held under the pointer when the pixels are read.
  Mouse(QEvent::MouseButtonPress, Qt::LeftButton, PointOf(Sq(7, 7)));
  CShogiViewBase& r = view->Renderer();
  const int a = r.PieceSize();
  const QPoint centre = PointOf(Sq(7, 7));
  // The corner of the dragged picture is half a piece up and left of the pointer, rounded down to
  // an even number: with a size of 32, a centre of 101 gives 85 and then 84.
  const int x = (centre.x() - a / 2) & ~1, y = (centre.y() - a / 2) & ~1;
  const CDib& pieces = r.PiecePicture();
  int masked = 0, plain = 0;
  for (int dy = 0; dy < a; ++dy) {
    for (int dx = 0; dx < a; ++dx) {
      const uint32_t shown = view->ScreenImage().pixel(x + dx, y + dy) & 0xFFFFFF;
      // The masked picture is column 13 of the upper row and the pawn is in its own column. Both
      // are read at the same offset in the cell.
      const uint32_t maskPixel = pieces.Pixel(13 * a + dx, dy), pawnPixel = pieces.Pixel(kFu * a + dx, dy);
      // Pixels in the key colour are transparent and show what lies beneath, so they say nothing
      // about which picture was drawn.
      if (maskPixel != r.PieceKey() && shown == (pieces.RgbOf(maskPixel) & 0xFFFFFF)) ++masked;
      // Pixels that are equal in both pictures are left out, since they would count for the pawn
      // even when the mask is drawn.
      if (pawnPixel != r.PieceKey() && shown == (pieces.RgbOf(pawnPixel) & 0xFFFFFF) && maskPixel != pawnPixel) ++plain;
    }
  }
  // For a size of 32 more than 256 of the 1024 pixels must match the mask. A few chance matches
  // with the pawn are allowed, up to a quarter of that count.
  EXPECT_GT(masked, a * a / 4);
  EXPECT_LT(plain, masked / 4);
}

}  // namespace
