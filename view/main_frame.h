#pragma once
#include <QMainWindow>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "view/vls_view.h"
#include "view/window_placement.h"

class QAction;
class QLabel;
class QMenu;
class QToolBar;
class CVLSDoc;
class ProfileStore;
class DialogPort;

// What the frame asks of the application.
struct FrameHooks {
  std::function<bool(int)> appCommand;  // the application's commands (help, web pages, about)
  std::function<void()> beforeFirstDraw;
  std::function<int(int&)> runStartMenu;
  std::function<void()> resignComputerNext;
};

// The main window: the menus, the tool bar, the status bar with its four
// panes, the board view, and the window placement kept in the profile.
class CMainFrame : public QMainWindow, public ViewHost {
 public:
  CMainFrame(const BoardDesign& design, const std::string& installFolder, AppSettings& settings, ProfileStore& store,
             DialogPort& dialogs, FrameHooks hooks);
  ~CMainFrame() override;
  CVLSView& View() { return *view_; }
  void SetDocument(CVLSDoc* document);
  // Restores the placement; returns the show command the window opens with.
  int OnCreate(int appShowCommand);
  void ShowWithCommand(int showCommand);
  // Runs a command as the menu does: refused while its update handler
  // disables it. False for a disabled or unknown command.
  bool RunCommand(int id);
  // The command of a menu text without its "(&X)", accelerator and dots.
  int CommandByText(const std::string& utf8) const;
  QString StatusPane(int pane) const;

  // ViewHost
  QWidget* MainWindow() override { return this; }
  void SetStatusPane(int pane, const std::string& text) override;
  void Message(const char* text) override;
  void PlainMessage(const char* text) override;
  void RedockToolBar() override;
  void BeforeFirstDraw() override { hooks_.beforeFirstDraw(); }
  int RunStartMenu(int& item) override { return hooks_.runStartMenu(item); }
  void ResignComputerNext() override { hooks_.resignComputerNext(); }
  void AddRecentFile(const std::string& path) override;
  void ShowDocumentTitle(const std::string& title) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildMenus();
  void BuildToolBar(const std::string& installFolder);
  void BuildStatusBar();
  void BuildSpecialAccelerators();
  QAction* CommandAction(int id);
  void AddItems(QMenu* menu, const std::vector<int>& ids);
  QMenu* AddMenu(QMenu* parent, const char* title, const std::vector<int>& ids);
  void UpdateMenu(QMenu* menu);
  void UpdateRecentFiles();
  void SaveWindowPlacement();
  std::optional<WindowPlacement> LoadWindowPlacement() const;

  AppSettings& settings_;
  ProfileStore& store_;
  DialogPort& dialogs_;
  FrameHooks hooks_;
  CVLSDoc* document_ = nullptr;
  CVLSView* view_;
  QToolBar* toolBar_ = nullptr;
  QLabel* panes_[4] = {};
  QMenu* recentMenu_ = nullptr;
  std::map<int, QAction*> actions_;
  std::vector<std::string> recentFiles_;
};
