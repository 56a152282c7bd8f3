/*
 * Draws the game window and turns messages, commands and list selections into work for the
 * renderer, the document and the side windows. Construction posts WM_VIEW_INIT; OnViewInit then
 * loads the renderer, creates the side windows and sets viewReady_, which OnUpdate, resizing and
 * the animations test first. OnUpdate takes hint bits, redraws the named parts in the renderer's
 * work image and copies that to screenImage_, the picture paintEvent shows. Animations and square
 * marks go another way: through WindowScreen, which paints the changed part into screenImage_ and
 * repaints at once.
 */
#include "view/vls_view.h"

#include <QPainter>
#include <QResizeEvent>

#include "app/app_settings.h"
#include "app/command_id.h"
#include "app/mode_word.h"
#include "app/private_message.h"
#include "app/timer_manager.h"
#include "app/vls_doc.h"
#include "platform/clock.h"
#include "platform/sj_literal.h"
#include "record/koma.h"
#include "record/kyokumen_node.h"
#include "record/sashite_node.h"
#include "view/comment_dlg.h"
#include "view/private_event.h"
#include "view/startup_dialogs.h"
#include "view/window_timer.h"

using namespace mode_word;

namespace {

constexpr int kCmdSnapshot = 32792;
constexpr int kCmdResignComputer = 32791;
constexpr int kCmdHomePosition = 32868;

struct WindowSize {
  int id, width, height;
};
// The window-size accelerators; all but 640 x 480 lose 24 pixels of height.
constexpr WindowSize kWindowSizes[] = {
    {32837, 640, 480},       {32838, 800, 600 - 24},   {32839, 1024, 768 - 24},
    {32843, 1280, 960 - 24}, {32840, 1280, 1024 - 24}, {32842, 1600, 1200 - 24},
};

// Looks at the mode bits alone, so other flags in the word do not matter. An unlisted mode leaves
// the status pane blank.
const char* ModeName(uint32_t modeWord) {
  switch (modeWord & kModeMask) {
    case MODE_KANSHO: return "棋譜鑑賞"_sj;
    case MODE_BANMEN: return "盤面編集"_sj;
    case MODE_KIFUEDIT: return "棋譜編集"_sj;
    case MODE_TAIKYOKU: return "対局"_sj;
    default: return "";
  }
}

}  // namespace

// The renderer's view of the window: each part it shows goes into the
// picture of what the window shows, which is repainted at once.
class CVLSView::WindowScreen : public Screen {
 public:
  explicit WindowScreen(CVLSView& view) : view_(view) {}
  void Show(const CDib& image, const DibRect& part, int x, int y) override {
    // Before the first BlitToScreen there is no picture to paint into, and the part is dropped;
    // that blit brings the whole image anyway.
    if (part.IsEmpty() || view_.screenImage_.isNull()) return;
    QPainter painter(&view_.screenImage_);
    image.DrawPart(painter, x, y, part.x, part.y, part.width, part.height);
    // The painter must be finished first, because repaint runs paintEvent immediately and that
    // reads the same image.
    painter.end();
    view_.repaint(x, y, part.width, part.height);
  }

 private:
  CVLSView& view_;
};

Screen* CVLSView::WindowShows() const { return screen_.get(); }

CVLSView::CVLSView(const BoardDesign& design, const std::string& installFolder, AppSettings& settings, ViewHost& host,
                   QWidget* parent)
    : QWidget(parent), settings_(settings), host_(host), renderer_(design, installFolder),
      screen_(std::make_unique<WindowScreen>(*this)), installFolder_(installFolder) {
  UseClock(TimeGetTime, std::make_unique<QtWindowTimer>([this](int kind) { OnTimer(kind); }));
  setObjectName("view");
  // Qt then does not clear the background, which avoids flicker but leaves paintEvent to cover the
  // area itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  // Posted rather than called, so the set-up runs from the event loop, when the frame and the
  // document have been put together. It may open dialogs, which a constructor could not well do.
  Post(private_message::WM_VIEW_INIT, 0);
}

CVLSView::~CVLSView() {
  voiceWait_.Stop();
  // The record belongs to the document and would otherwise keep a pointer to this destroyed view.
  // The document must therefore still exist here.
  if (document_ != nullptr) document_->Session().kifu.SetObserver(nullptr);
}

void CVLSView::Post(int message, long wParam) { PostPrivateMessage(this, message, wParam); }

// Private messages are handled here and count as done even when unknown; other events take the
// normal Qt path.
bool CVLSView::event(QEvent* event) {
  const auto* message = dynamic_cast<const PrivateEvent*>(event);
  if (message == nullptr) return QWidget::event(event);
  switch (message->Message()) {
    case private_message::WM_VIEW_INIT: OnViewInit(); break;
    case private_message::WM_SHOW_START_MENU: OnStartMenu(); break;
    case private_message::WM_START_MENU_ITEM: OnStartMenuItem(static_cast<int>(message->WParam())); break;
    case private_message::WM_FRAME_MOVED: OnFrameMoved(); break;
    case private_message::WM_COMPUTER_TURN: OnComputerTurn(); break;
    case private_message::WM_COMPUTER_MOVE: OnComputerMove(); break;
    case private_message::WM_TSUME_RESULT: OnTsumeResult(static_cast<int>(message->WParam())); break;
    case private_message::WM_ANALYSIS_STEP: OnAnalysisStep(); break;
    // LParam carries a bare pointer, so the sender has to keep the text alive until this event is
    // handled.
    case WM_WORKER_MESSAGE_BOX: host_.Message(reinterpret_cast<const char*>(message->LParam())); break;
    default: break;
  }
  return true;
}

// Prepares the renderer once, then creates the side windows and draws the first picture. On
// failure it returns -1 with viewReady_ still false, so updates and resizes stay without effect
// until the window closes.
int CVLSView::OnViewInit() {
  if (!rendererReady_) {
    host_.BeforeFirstDraw();
    if (!renderer_.InitRenderer(settings_.designNo, settings_.komaType)) {
      host_.Message(
          "最低限必要な背景・駒データが読み込めません。\nbitmapsフォルダ以下が壊れている可能性があります。\n異常終了します。"_sj);
      // Queued, so the window closes after this handler has returned and not underneath it.
      QMetaObject::invokeMethod(host_.MainWindow(), "close", Qt::QueuedConnection);
      return -1;
    }
    rendererReady_ = true;
    // Resize events that came before this point were ignored, so the current size is applied now.
    renderer_.ResizeBoard(width(), height());
  }
  QWidget* owner = host_.MainWindow();
  kifuWindow_ = std::make_unique<CKifuDlg>(owner);
  kifuWindow_->SetListFont(settings_.fontPoint);
  kifuWindow_->SetSelectionHandler([this] { OnKifuListSelect(); });
  kifuWindow_->show();
  Attach(kifuWindow_.get());
  if (document_ != nullptr) document_->Session().kifu.SetObserver(this);
  PlaceKifuWindow();
  commentWindow_ = std::make_unique<CCommentDlg>(owner);
  commentWindow_->SetTextFont(settings_.fontPoint);
  PlaceCommentWindow();
  kansouWindow_ = std::make_unique<CKansouDlg>(owner);
  kansouWindow_->SetTextFont(settings_.fontPoint);
  // The list window has just been shown and may have taken the activation; the main window takes
  // it back.
  owner->activateWindow();
  // Must precede OnUpdate, which does nothing while the flag is false.
  viewReady_ = true;
  // 0x1F is 0x01 + 0x02 + 0x04 + 0x08 + 0x10: position, clocks, names, comment and mode name.
  OnUpdate(0x1F);
  if (settings_.autoMenu) Post(private_message::WM_SHOW_START_MENU, 0);
  return 0;
}

// Each bit of the hint names a part to refresh, and several can be combined. The design comes
// first so that the parts after it are drawn in the new one.
void CVLSView::OnUpdate(int hint) {
  if (!viewReady_ || document_ == nullptr) return;
  if (hint & 0x20) ApplyDesign();
  if (hint & 0x01) {
    SyncPosition();
    ShowTeban();
  }
  if (hint & 0x02) DrawClocks(2);
  if (hint & 0x04) ShowPlayerNames();
  if (hint & 0x08) ShowComment();
  if (hint & 0x10) ShowModeName();
  if (hint & 0x40) kifuWindow_->SetListFont(settings_.fontPoint);
  if (hint & 0x800) commentWindow_->SetTextFont(settings_.fontPoint);
  if (hint & 0x1000) kansouWindow_->SetTextFont(settings_.fontPoint);
  // 0x27 gathers the bits whose parts lie in the work image: 0x01, 0x02, 0x04 and 0x20. A hint of
  // 0x08 changes just the comment window and needs no copy.
  if (hint & 0x27) BlitToScreen();
}

void CVLSView::SyncPosition() { renderer_.SetPosition(document_->Session().kyokumen); }

void CVLSView::ShowTeban() {
  const Kyokumen& board = document_->Session().kyokumen;
  // Handicap games name the sides differently from even games. A tsume problem also has a nonzero
  // teaiwari but keeps the even-game names.
  const bool handicap = board.teaiwari != 0 && board.teaiwari != teaiwari::kTsumeShogi;
  const bool first = board.teban == 0;
  if (handicap) {
    SetStatusPane(1, first ? "下手番"_sj : "上手番"_sj);
  } else {
    SetStatusPane(1, first ? "先手番"_sj : "後手番"_sj);
  }
}

// Changes the renderer's picture alone; it becomes visible with BlitClocks or BlitToScreen.
void CVLSView::DrawClocks(int which) {
  const ClockSetting blocks[2] = {settings_.gameState.Clock(0), settings_.gameState.Clock(1)};
  renderer_.DrawClockPanels(which, blocks);
}

void CVLSView::BlitClocks(int which) { renderer_.BlitClockPanels(*screen_, which); }

void CVLSView::ShowPlayerNames() {
  const Kifu& kifu = document_->Session().kifu;
  renderer_.SetPlayerNames(kifu.names[0].Text(), kifu.names[1].Text());
  renderer_.DrawNamePlates();
}

void CVLSView::ShowComment() {
  const SashiteNode* current = document_->Session().current;
  // Without a current node the text is emptied, so the comment of an earlier position does not
  // linger.
  commentWindow_->SetText(current != nullptr ? std::string(current->comment.Text()) : std::string());
  commentWindow_->update();
}

void CVLSView::ShowModeName() {
  SetStatusPane(3, "");
  const uint32_t mode = settings_.modeWord & kModeMask;
  SetStatusPane(0, ModeName(settings_.modeWord));
  // Comments can be edited in record editing alone, where the window is also opened. A game hides
  // it; viewing and board editing leave its visibility to the user.
  if (mode == MODE_KANSHO || mode == MODE_BANMEN || mode == MODE_TAIKYOKU) commentWindow_->SetReadOnly(true);
  if (mode == MODE_KIFUEDIT) {
    commentWindow_->SetReadOnly(false);
    commentWindow_->show();
  }
  if (mode == MODE_TAIKYOKU) commentWindow_->hide();
}

void CVLSView::ApplyDesign() { renderer_.ChangeDesign(settings_.designNo, settings_.komaType); }

void CVLSView::BlitToScreen() {
  screenImage_ = renderer_.WorkImage().ToQImage();
  // Leaves the painting to the next paint event, so several changes can be joined, unlike the
  // immediate repaint of WindowScreen.
  update();
}

void CVLSView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (screenImage_.isNull()) {
    painter.fillRect(event->rect(), Qt::black);
    return;
  }
  // Source and target are the same rectangle: the picture is shown unscaled, and just the exposed
  // part is copied.
  painter.drawImage(event->rect(), screenImage_, event->rect());
}

void CVLSView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The side windows do not exist yet; OnViewInit applies the size itself.
  if (!viewReady_) return;
  renderer_.ResizeBoard(event->size().width(), event->size().height());
  PlaceKifuWindow();
  PlaceCommentWindow();
  BlitToScreen();
}

// Turns a board square, counted from 1, into a column and row counted from 0 at the top left. File
// 7, rank 6 is column 2, row 5 with the first player at the bottom, and column 6, row 3 when
// reversed. The range is not checked here.
std::array<int, 2> CVLSView::ScreenSquare(int file, int rank) const {
  if (renderer_.FirstPlayerAtBottom()) return {9 - file, rank - 1};
  return {file - 1, 9 - rank};
}

void CVLSView::SetSquareMark(int file, int rank, int type) {
  const auto [column, row] = ScreenSquare(file, rank);
  // File 0 would become column 9, or -1 on a reversed board; such squares are ignored before they
  // can index the array.
  if (column < 0 || column > 8 || row < 0 || row > 8) return;
  squareMarks_[column][row] = static_cast<uint8_t>(type);
  if (viewReady_) renderer_.DrawSquare(column, row, type, screen_.get());
}

void CVLSView::RedrawMarks(bool keep) {
  for (int column = 0; column < 9; ++column) {
    for (int row = 0; row < 9; ++row) {
      if (squareMarks_[column][row] == 0) continue;
      // Cleared before drawing, so with keep false the square is drawn with type 0 and loses its
      // mark.
      if (!keep) squareMarks_[column][row] = 0;
      if (viewReady_) renderer_.DrawSquare(column, row, squareMarks_[column][row], screen_.get());
    }
  }
}

// Playing and viewing have switches of their own; the remaining modes share the editing switch. -1
// stands for animation switched off.
int CVLSView::AnimationDuration() const {
  const uint32_t mode = settings_.modeWord & kModeMask;
  const int on = mode == MODE_TAIKYOKU ? settings_.animGame
                 : mode == MODE_KANSHO ? settings_.animPlay
                                       : settings_.animEdit;
  return on ? settings_.animationSpeed : -1;
}

int CVLSView::HandColumnOf(int side) const {
  // Side 0 is below on a normal board and side 1 on a reversed one; both cases make the comparison
  // true.
  const bool atBottom = (side == 0) == renderer_.FirstPlayerAtBottom();
  return atBottom ? CShogiViewBase::kLowerHandColumn : CShogiViewBase::kUpperHandColumn;
}

void CVLSView::AnimateSashite(const Sashite& move) {
  // Entries of another kind have no piece to slide and leave the status pane alone too.
  if (move.kind != 0 || !viewReady_) return;
  const int side = (move.koma & koma::kGote) != 0 ? 1 : 0;
  const auto [toColumn, toRow] = ScreenSquare(move.toFile, move.toRank);
  if (move.IsDrop()) {
    // For a drop the start is a hand column, and fromRank takes the place of the row to tell which
    // piece is taken from the hand.
    renderer_.AnimatePiece(screen_.get(), HandColumnOf(side), move.fromRank, toColumn, toRow, false,
                           CShogiViewBase::kSlide, AnimationDuration());
  } else {
    const auto [fromColumn, fromRow] = ScreenSquare(move.fromFile, move.fromRank);
    renderer_.AnimatePiece(screen_.get(), fromColumn, fromRow, toColumn, toRow, move.promote != 0,
                           CShogiViewBase::kSlide | CShogiViewBase::kSlideCaptured, AnimationDuration());
  }
  ShowTeban();
}

// Plays a move backwards: the piece returns to its square or to the hand, then a captured piece
// goes back from the mover's hand to the square just left.
void CVLSView::AnimateUndo(const Sashite& move) {
  if (move.kind != 0 || !viewReady_) return;
  const int side = (move.koma & koma::kGote) != 0 ? 1 : 0;
  const auto [toColumn, toRow] = ScreenSquare(move.toFile, move.toRank);
  const int duration = AnimationDuration();
  if (move.IsDrop()) {
    renderer_.AnimatePiece(screen_.get(), toColumn, toRow, HandColumnOf(side), move.fromRank, false,
                           CShogiViewBase::kSlide, duration);
  } else {
    const auto [fromColumn, fromRow] = ScreenSquare(move.fromFile, move.fromRank);
    renderer_.AnimatePiece(screen_.get(), toColumn, toRow, fromColumn, fromRow, move.promote != 0,
                           CShogiViewBase::kSlide, duration);
    if (koma::IsPiece(move.captured)) {
      // In the hand the piece lies unpromoted and belongs to the mover. On its way back it regains
      // its promotion, if it had one, and changes owner.
      renderer_.AnimatePiece(screen_.get(), HandColumnOf(side), koma::Unpromoted(move.captured), toColumn, toRow,
                             koma::IsPromoted(move.captured), CShogiViewBase::kSlide | CShogiViewBase::kToggleOwner,
                             duration);
    }
  }
  ShowTeban();
}

std::string CVLSView::CommentText() { return commentWindow_ ? commentWindow_->GetText() : std::string(); }

void CVLSView::ShowCommentWindow() {
  if (commentWindow_) commentWindow_->show();
}

void CVLSView::NormalOrientation() {
  // Flips just when the board is reversed, so repeated calls change nothing.
  if (!renderer_.FirstPlayerAtBottom()) renderer_.FlipBoard(0);
}

void CVLSView::SetBlindMask(int mask) { renderer_.SetBlindMask(static_cast<uint8_t>(mask)); }

void CVLSView::PlaceSideWindow(CSideWindow& window, int x, int y) {
  // Side windows are placed in screen coordinates: the view's corner, plus the board's origin in
  // the view, plus the design's offset. A view at 100 with origin 10 and offset 600 gives 710.
  const QPoint topLeft = mapToGlobal(QPoint(0, 0));
  const DesignLayout& layout = renderer_.Layout();
  window.setGeometry(topLeft.x() + renderer_.OriginX() + x, topLeft.y() + renderer_.OriginY() + y, layout[29],
                     layout[30]);
  window.update();
  // The same corner is what OnFrameMoved later passes to FollowMainWindow, so it has to be
  // recorded with each placement.
  window.SetReference(topLeft);
}

void CVLSView::PlaceKifuWindow() {
  if (kifuWindow_) PlaceSideWindow(*kifuWindow_, renderer_.Layout()[27], renderer_.Layout()[28]);
}

void CVLSView::PlaceCommentWindow() {
  if (commentWindow_) PlaceSideWindow(*commentWindow_, renderer_.Layout()[9], renderer_.Layout()[12]);
}

void CVLSView::OnFrameMoved() {
  if (!viewReady_) return;
  const QPoint topLeft = mapToGlobal(QPoint(0, 0));
  kifuWindow_->FollowMainWindow(topLeft);
  commentWindow_->FollowMainWindow(topLeft);
}

void CVLSView::ShowKansou(const std::string& text) {
  const QRect view(mapToGlobal(QPoint(0, 0)), size());
  // Centres over the view: 800 pixels of view and 300 of window leave 250 on either side.
  kansouWindow_->move(view.left() + (view.width() - kansouWindow_->width()) / 2,
                      view.top() + (view.height() - kansouWindow_->height()) / 2);
  kansouWindow_->SetKansouText(text);
  kansouWindow_->show();
}

void CVLSView::OnKifuListSelect() {
  if (document_ == nullptr) return;
  const int selected = GetSelection();
  if (selected < 0) return;
  // If the document refuses the jump, the list would show a ply that is not on the board, so the
  // selection goes back to the current one.
  if (document_->GoToPly(selected, false)) {
    repaint();
  } else if (const int current = document_->Session().current->to->tesuu; selected != current) {
    Select(current);
  }
}

void CVLSView::OnStartMenu() {
  if (!viewReady_) return;
  int item = -1;
  if (host_.RunStartMenu(item) == IDOK && item >= 0 && item <= 10) {
    // Posted, so the command starts after the menu and this handler are finished.
    Post(private_message::WM_START_MENU_ITEM, item);
  }
}

void CVLSView::OnStartMenuItem(int item) {
  // Stands before the document test, so leaving the program works without a document.
  if (item == 9) QMetaObject::invokeMethod(host_.MainWindow(), "close", Qt::QueuedConnection);
  if (document_ == nullptr) return;
  switch (item) {
    case 1:
    case 2:
    // Items 1, 2 and 3 give the base id plus 0, 2 and 4, so the three commands must keep ids two
    // apart.
    case 3: document_->OnCommand(kCmdAmakuchiDojo + 2 * (item - 1)); break;
    case 0: document_->OnCommand(kCmdNormalGame); break;
    case 4: document_->OnCommand(kCmdJosekiDojo); break;
    case 5: document_->OnCommand(kCmdMekakushiDojo); break;
    case 6: document_->OnCommand(kCmdAnalyze); break;
    case 7:
      ShowOnePointAdvice(
          host_.MainWindow(),
          "「ファイル」メニューから「名作詰将棋を開く」を選択すると、江戸時代の名作詰将棋問題を読み込むことができます。\nこれらの問題は、翠嶺将棋に解かせることもできます。"_sj,
          settings_.onePointTsume);
      document_->BanmenEdit();
      break;
    case 8: document_->DoOptions(); break;
    default: break;
  }
}

void CVLSView::TakeSnapshot() {
  // A second call just clears the flag. The first gives the window the look of a game, while
  // modeWord stays as it is.
  if (snapshot_) {
    snapshot_ = false;
    return;
  }
  commentWindow_->SetReadOnly(true);
  commentWindow_->hide();
  SetStatusPane(0, "対局"_sj);
  document_->ForgetPath();
  snapshot_ = true;
}

void CVLSView::ResizeMainWindow(int width, int height) { host_.MainWindow()->resize(width, height); }

// Offers the id to printing, then to the window sizes, then to the view's own commands. False says
// that none of them took it.
bool CVLSView::OnCommand(int id) {
  if (OnPrintCommand(id)) return true;
  for (const WindowSize& size : kWindowSizes) {
    if (size.id == id) {
      QWidget* main = host_.MainWindow();
      // The listed sizes include the window frame, but resize sets the inside. With a frame of 2
      // by 30, the entry 800 x 576 becomes 798 x 546.
      const QSize frame = main->frameGeometry().size() - main->geometry().size();
      ResizeMainWindow(size.width - frame.width(), size.height - frame.height());
      return true;
    }
  }
  switch (id) {
    case kCmdKifuWindow: kifuWindow_->setVisible(!kifuWindow_->isVisible()); return true;
    case kCmdCommentWindow: commentWindow_->setVisible(!commentWindow_->isVisible()); return true;
    case kCmdRearrangeWindows:
      // The tool bar goes first because docking it can move the view, whose corner the placement
      // of the side windows starts from.
      host_.RedockToolBar();
      PlaceKifuWindow();
      PlaceCommentWindow();
      return true;
    case kCmdFlipBoard:
      renderer_.FlipBoard(2);
      RedrawMarks(true);
      BlitToScreen();
      return true;
    case kCmdHomePosition: host_.MainWindow()->move(0, 0); return true;
    case kCmdSnapshot: TakeSnapshot(); return true;
    case kCmdResignComputer: host_.ResignComputerNext(); return true;
    case kCmdKifuRewind: SetTimerMode(4); return true;
    case kCmdKifuStop: SetTimerMode(5); return true;
    case kCmdKifuForward: SetTimerMode(3); return true;
    default: return false;
  }
}

std::optional<CommandUpdate> CVLSView::OnUpdateCommand(int id) const {
  // Until OnViewInit has run there are no side windows to ask, so the view gives no answer.
  if (!viewReady_) return std::nullopt;
  switch (id) {
    case kCmdKifuWindow: return CommandUpdate{true, kifuWindow_->isVisible()};
    case kCmdCommentWindow: return CommandUpdate{true, commentWindow_->isVisible()};
    // The check mark stands for a reversed board.
    case kCmdFlipBoard: return CommandUpdate{true, !renderer_.FirstPlayerAtBottom()};
    default: return std::nullopt;
  }
}
