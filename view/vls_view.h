#pragma once
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/board_input.h"
#include "app/menu_commands.h"
#include "app/view_port.h"
#include "app/voice_wait.h"
#include "view/kifu_dlg.h"
#include "view/private_event.h"
#include "view/screen.h"
#include "view/shogi_view_base.h"

class CVLSDoc;
class CCommentDlg;
class QPainter;
class QPrinter;
struct ViewPrinting;
class CKansouDlg;
struct AppSettings;

class ComputerCall;
class GameSound;
class SashiteNode;
class TimerManager;
class WindowTimer;
struct EngineInfo;
// What a game reports as it goes, for the developer tools and the tests.
struct GameWatch {
  std::function<void(const SashiteNode& move, bool human)> moveApplied;
  std::function<void(const std::string& word)> evaluation;
  std::function<void(int kind, int winner, const std::string& message)> gameOver;
};

// What the board view asks of the main window and the application.
class ViewHost {
 public:
  virtual ~ViewHost() = default;
  virtual QWidget* MainWindow() = 0;
  virtual void SetStatusPane(int pane, const std::string& text) = 0;
  // A message box with the exclamation icon.
  virtual void Message(const char* text) = 0;
  // A message box without an icon.
  virtual void PlainMessage(const char* text) { Message(text); }
  virtual void RedockToolBar() = 0;
  // The first-run steps before the board is drawn: the speed measurement
  // when none is stored, and the sound player.
  virtual void BeforeFirstDraw() = 0;
  // Runs the start menu; IDOK with the chosen item, anything else without.
  virtual int RunStartMenu(int& item) = 0;
  virtual void AddRecentFile(const std::string& path) = 0;
  // The record's title for the title bar.
  virtual void ShowDocumentTitle(const std::string& title) = 0;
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
  // Told every hint that the document sends (the script tool prints them).
  void WatchUpdates(std::function<void(int)> watcher) { updateWatcher_ = std::move(watcher); }

  // ViewPort
  void Update(int hint) override {
    if (updateWatcher_) updateWatcher_(hint);
    OnUpdate(hint);
  }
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
  void ShowTitle(const std::string& title) override { host_.ShowDocumentTitle(title); }
  void StartCommentedReplay() override { SetTimerMode(6); }
  void ApplyMove(const Sashite& move) override { ApplyMove(move, nullptr); }
  bool StartGame(const std::string& bookPrefix) override;
  void StartPrelude() override { SetTimerMode(8); }
  void StartGameClock() override { SetTimerMode(0); }
  void StopGameClock() override { SetTimerMode(2); }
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

  // ---- Game flow (vls_view_game.cpp) ----
  // The engine bridge and the sound that games use; the program attaches
  // them once it has made them.
  void AttachGame(ComputerCall* computer, GameSound* sound);
  void WatchGame(GameWatch watch) { watch_ = std::move(watch); }
  // 1 the game goes on, 0 the move was refused or taken back, else GameOver's.
  int ApplyMove(const Sashite& move, const EngineInfo* info);
  int GameOver(int kind);
  void ShowHint(const Sashite& move);
  void OnComputerTurn();
  // 0 applied or dropped as a hint, -1 dropped while another move is applied.
  int OnComputerMove();
  void OnTsumeResult(int result);
  void OnAnalysisStep();

  // ---- Timers and timed messages (vls_view_timer.cpp) ----
  // 0 done, -1 refused (app/timer_manager.h has the codes).
  int SetTimerMode(int code);
  void OnTimer(int id);
  int OnTimeUp();
  // The message dialog: its button 0-2, or -1 when cancelled or when another
  // registered dialog runs (nothing is shown then).
  int ShowMessageDlg(const std::string& caption, const std::string& text, const std::string& buttons, int timeoutMs,
                     int x, int y);
  int ShowMessage(const std::string& caption, const std::string& text, const std::string& buttons) {
    return ShowMessageDlg(caption, text, buttons, 0, -1, -1);
  }
  void RegisterModal(QObject* dialog, int durationMs);
  void UnregisterModal(QObject* dialog);
  void CancelModal();
  // For tests: a millisecond clock and a window timer of their own.
  void UseClock(std::function<uint32_t()> now, std::unique_ptr<WindowTimer> timer);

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

  // ---- Game flow and timers ----
  void BlitClocks(int which);
  bool SoundFlag(int entry) const;
  bool GreetingsOn() const;
  // The human's side when exactly one side is human, else -1.
  int HumanSide() const;
  Sashite ComputerSashite() const;
  int ApplySpecialEntry(const Sashite& entry, int seconds);
  // The entry that the side makes (a resignation, a foul, a time-out...): its
  // king as the piece.
  static Sashite TerminalEntry(int side, int kind);
  // The terminal entry enters the record and the game ends with it.
  int EndWith(const Sashite& entry, int seconds);
  // The move's click and reading; true when the next turn waits for the voice.
  bool PlayMoveSounds(const Sashite& move, SashiteNode& node);
  // The move just applied comes out again and its clock runs on.
  void TakeBackMove();
  void WaitForVoice();
  void ReportOutcome(uint32_t kind, int outcome);
  void OnClockTick();
  void OnAutoplayTick();
  void OnCommentedReplayTick();
  void OnPreludeTick();
  void EndCommentedReplay(bool skip);
  bool ReadingDuringReplay() const;
  void ReadNextMoveAloud();
  std::string installFolder_;
  ComputerCall* computer_ = nullptr;
  GameSound* sound_ = nullptr;
  WindowMessageSink engineSink_{this};
  VoiceWait voiceWait_;
  GameWatch watch_;
  std::function<uint32_t()> now_;
  std::unique_ptr<WindowTimer> windowTimer_;
  std::unique_ptr<TimerManager> timers_;
  bool inTimer_ = false;

  std::function<void(int)> updateWatcher_;
};
