#pragma once
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/board_input.h"
#include "app/menu_commands.h"
#include "app/view_port.h"
#include "view/kifu_dlg.h"
#include "view/screen.h"
#include "view/shogi_view_base.h"

class CVLSDoc;
class CCommentDlg;
class QPainter;
class QPrinter;
struct ViewPrinting;
class CKansouDlg;
struct AppSettings;

// What the board view asks of the main window and the application.
class ViewHost {
 public:
  virtual ~ViewHost() = default;
  virtual QWidget* MainWindow() = 0;
  virtual void SetStatusPane(int pane, const std::string& text) = 0;
  // A message box with the exclamation icon.
  virtual void Message(const char* text) = 0;
  virtual void RedockToolBar() = 0;
  // The first-run steps before the board is drawn: the speed measurement
  // when none is stored, and the sound player.
  virtual void BeforeFirstDraw() = 0;
  // Runs the start menu; IDOK with the chosen item, anything else without.
  virtual int RunStartMenu(int& item) = 0;
  virtual void AddRecentFile(const std::string& path) = 0;
  // Sets the computer's resign-next flag.
  virtual void ResignComputerNext() = 0;
};

// The single view of the main window: the board drawn through the
// renderer's work image, the move list, comment and commentary windows, the
// private messages, the square marks and the animation.
class CVLSView : public QWidget, public ViewPort, public KifuListObserver, private board_input::DragHost {
 public:
  CVLSView(const BoardDesign& design, const std::string& installFolder, AppSettings& settings, ViewHost& host,
           QWidget* parent);
  ~CVLSView() override;
  void SetDocument(CVLSDoc* document) { document_ = document; }

  // ViewPort
  void Update(int hint) override { OnUpdate(hint); }
  void Validate() override {}
  void ClearMarks() override { RedrawMarks(false); }
  void SetSquareMark(int file, int rank, int type) override;
  void AnimateMove(const Sashite& move) override { AnimateSashite(move); }
  void AnimateUndo(const Sashite& move) override;
  std::string CommentText() override;
  void ShowCommentWindow() override;
  void NormalOrientation() override;
  void SetBlindMask(int mask) override;
  void SetStatusPane(int pane, const std::string& text) override { host_.SetStatusPane(pane, text); }
  bool Ready() override { return viewReady_; }
  void Post(int message, long wParam) override;
  void AddToRecentFiles(const std::string& path) override { host_.AddRecentFile(path); }
  void StartCommentedReplay() override {}
  // The game flow's side of the view: a move applied as it stands; no game
  // is started yet (the window has no game clock or engine turn of its
  // own), so a dojo's prelude goes straight to its game.
  void ApplyMove(const Sashite& move) override;
  bool StartGame(const std::string& bookPrefix) override;
  void StartPrelude() override;
  void StartGameClock() override {}
  void StopGameClock() override {}
  void TurnBoardFor(int side) override { renderer_.FlipBoard(side == 0 ? 0 : 1); }
  int BlindMask() override { return renderer_.BlindMask(); }
  void TimedMessage(const std::string& caption, const std::string& text, const std::string& button,
                    int milliseconds) override;

  void OnUpdate(int hint);
  // The view's own commands; false for an id that is not the view's.
  bool OnCommand(int id);
  std::optional<CommandUpdate> OnUpdateCommand(int id) const;
  void OnKifuListSelect();
  void ShowKansou(const std::string& text);
  void AnimateSashite(const Sashite& move);
  void RedrawMarks(bool keep);
  void PlaceKifuWindow();
  void PlaceCommentWindow();

  CShogiViewBase& Renderer() { return renderer_; }
  CKifuDlg* KifuWindow() const { return kifuWindow_.get(); }
  CCommentDlg* CommentWindow() const { return commentWindow_.get(); }
  CKansouDlg* KansouWindow() const { return kansouWindow_.get(); }
  // What the window shows now.
  const QImage& ScreenImage() const { return screenImage_; }
  bool SnapshotTaken() const { return snapshot_; }
  // The printer the print commands print on (view/vls_view_print.cpp).
  QPrinter& Printer();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  class WindowScreen;
  int OnViewInit();
  void OnStartMenu();
  void OnStartMenuItem(int item);
  void OnFrameMoved();
  void SyncPosition();
  void ShowTeban();
  void ShowComment();
  void ShowModeName();
  void ShowPlayerNames();
  void DrawClocks(int which);
  void ApplyDesign();
  void BlitToScreen();
  void TakeSnapshot();
  void ResizeMainWindow(int width, int height);
  void PlaceSideWindow(CSideWindow& window, int x, int y);
  int AnimationDuration() const;
  std::array<int, 2> ScreenSquare(int file, int rank) const;
  int HandColumnOf(int side) const;
  // Printing the record, every branch with its diagrams (vls_view_print.cpp).
  bool OnPrintCommand(int id);
  bool OnPreparePrinting(bool direct);
  void OnBeginPrinting(const QPrinter& printer);
  bool OnPrepareDC(int page) const;
  void OnPrint(QPainter& painter, int page);
  void OnEndPrinting();
  bool PrintPages(QPrinter& printer);

  CVLSDoc* document_ = nullptr;
  AppSettings& settings_;
  ViewHost& host_;
  CShogiViewBase renderer_;
  std::unique_ptr<WindowScreen> screen_;
  QImage screenImage_;
  bool viewReady_ = false;
  bool rendererReady_ = false;
  bool snapshot_ = false;
  // Held while a move is applied to the game (view/move_being_applied.h).
  bool moveBeingApplied_ = false;
  uint8_t squareMarks_[9][9] = {};
  std::unique_ptr<CKifuDlg> kifuWindow_;
  std::unique_ptr<CCommentDlg> commentWindow_;
  std::unique_ptr<CKansouDlg> kansouWindow_;

  // Board input (view/vls_view_input.cpp): the mouse and the keyboard cursor
  // lift a piece of the shown board and drop it as a board edit or a move.
 public:
  void OnLButtonDown(const QPoint& point);
  void OnLButtonUp(const QPoint& point);
  void OnMouseMove(const QPoint& point);
  void OnRButtonDown(const QPoint& point);
  void OnRButtonDblClk(const QPoint& point) { OnRButtonDown(point); }
  void OnRButtonUp();
  // False for a key the board does not take (the default processing runs).
  bool OnKeyDown(int key);
  void OnActivateView(bool active);
  const board_input::DragMachine& Drag() const { return drag_; }
  bool KeyCursorShown() const { return keyCursorShown_; }
  const board_input::KeyCursor& KeyCursorPosition() const { return keyCursor_; }
  // The cell under a point of the window: a board square, or a hand (row 0
  // on no cell of it); nullopt elsewhere.
  std::optional<board_input::ScreenCell> HitTest(const QPoint& point) const;
  // The screen cell of a board square (file, rank) or of a hand (file 11 or
  // 12 with the piece type as rank).
  board_input::ScreenCell CellOfSquare(int file, int rank) const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  bool PickUpPiece(const board_input::ScreenCell& cell, bool keyboard) override;
  bool CommitMove(const board_input::ScreenCell& from, const board_input::ScreenCell& to) override;
  void CancelDrag(bool putBack) override;
  int FoulLevel() const override;
  void Foul() override;
  bool CommitBoardEdit(const board_input::ScreenCell& from, const board_input::ScreenCell& to);
  std::optional<Sashite> MoveOfDrop(const board_input::ScreenCell& from, const board_input::ScreenCell& to,
                                    const QPoint& lastDrawn);
  int AskPromotion(const board_input::ScreenCell& target, const QPoint& lastDrawn);
  void ApplyUserMove(const Sashite& move);
  void PutBackLifted(const board_input::ScreenCell& source);
  void ShowRangeMarks(const board_input::ScreenCell& source);
  void RedrawBoardAndHands();
  void ShowEditedBoard();
  std::array<int, 2> SquareOfCell(const board_input::ScreenCell& cell) const;
  QPoint CellCentre(const board_input::ScreenCell& cell) const;
  bool KeysActive() const;
  void MoveKeyCursor(int dx, int dy);
  void PickOrDropAtCursor();
  void HideKeyCursor();
  // The renderer's screen over what the window shows (view/vls_view.cpp).
  Screen* WindowShows() const;
  void DrawDragPiece(int x, int y);
  DibRect GetCursorRect() const;
  void DrawKeyCursor(bool show);

  board_input::DragMachine drag_{*this};
  int liftedPiece_ = 0;
  QPoint pressPoint_;
  QPoint dragPoint_{-1, -1};  // where the lifted piece was last drawn
  bool rangeShown_ = false;
  bool keyCursorShown_ = false;
  board_input::KeyCursor keyCursor_;

  struct PrintingDeleter {
    void operator()(ViewPrinting* printing) const;
  };
  std::unique_ptr<ViewPrinting, PrintingDeleter> printing_;
};
