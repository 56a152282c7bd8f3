#pragma once
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/menu_commands.h"
#include "app/view_port.h"
#include "view/kifu_dlg.h"
#include "view/screen.h"
#include "view/shogi_view_base.h"

class CVLSDoc;
class CCommentDlg;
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
class CVLSView : public QWidget, public ViewPort, public KifuListObserver {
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
  std::function<void(int)> updateWatcher_;
};
