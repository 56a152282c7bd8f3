/*
 * Builds the main window around the board view and routes commands between the view, the
 * application and the document. Menus and tool bar share one QAction per command id, and
 * triggering it, or a special shortcut, ends in RunCommand. Menu states are refreshed just before
 * a menu opens, while RunCommand asks again for itself. The profile store keeps the recent files,
 * the window placement and the bar layout between runs. OnCreate restores the last two and returns
 * the show command meant for ShowWithCommand; closeEvent saves them. The document is attached
 * after construction, so its uses check for null.
 */
#include "view/main_frame.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include "app/app_settings.h"
#include "app/command_id.h"
#include "app/dialog_port.h"
#include "app/mode_word.h"
#include "app/private_message.h"
#include "app/vls_doc.h"
#include "platform/native_path.h"
#include "platform/profile_store.h"
#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"
#include "platform/text_encoding.h"
#include "view/dib.h"
#include "view/private_event.h"
#include "view/tool_bar_picture.h"

using namespace mode_word;

namespace {

const SectionPath kSettingsSection = {"Settings"};
const SectionPath kBarStateSection = {"ControlBars", "State"};
const SectionPath kRecentFilesSection = {"Recent File List"};
constexpr int kRecentFileCount = 4;

// Menu text without "(&X)", the accelerator and trailing dots and spaces.
std::string PlainText(const char* menuText) {
  std::string text = Cp932ToUtf8(menuText);
  text = text.substr(0, text.find('\t'));
  // "Open (&O)...\tCtrl+O" has lost its tab part by now; removing "(&O)" leaves "Open ...", and
  // the loop below trims that to "Open".
  const size_t amp = text.find("(&");
  if (amp != std::string::npos) text.erase(amp, text.find(')', amp) - amp + 1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '.')) text.pop_back();
  return text;
}

// A picture of the install tree with its colour key transparent; null when
// it cannot be read.
QImage KeyedPicture(const std::string& installFolder, const char* path) {
  CDib picture(32);  // read into the screen's depth, whatever the file's
  if (!picture.Load(installFolder + path)) return {};
  QImage image = picture.ToQImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      // The key is compared without the alpha byte, which the conversion to ARGB32 fills in. A
      // value of 0 has alpha 0, so the pixel becomes transparent.
      if ((line[x] & 0xFFFFFF) == kPictureColourKey) line[x] = 0;
    }
  }
  return image;
}

struct SpecialKey {
  int key, id;
};
// Keys pressed together with Ctrl+Alt+Shift, and the command ids they run.
constexpr SpecialKey kSpecialKeys[] = {{Qt::Key_0, 32868}, {Qt::Key_1, 32837}, {Qt::Key_2, 32838},
                                       {Qt::Key_3, 32839}, {Qt::Key_4, 32843}, {Qt::Key_5, 32840},
                                       {Qt::Key_6, 32842}, {Qt::Key_S, 32792}, {Qt::Key_Tab, 32791}};

std::vector<QRect> AvailableScreens() {
  std::vector<QRect> screens;
  for (QScreen* screen : QGuiApplication::screens()) screens.push_back(screen->availableGeometry());
  return screens;
}

// The local files among what is dragged, as native paths.
QStringList DroppedFiles(const QMimeData& data) {
  QStringList files;
  for (const QUrl& url : data.urls()) {
    if (url.isLocalFile()) files << url.toLocalFile();
  }
  return files;
}

void ShowMessageBox(DialogPort& dialogs, const char* text, MessageIcon icon) {
  MessageBoxRequest request;
  request.text = text;
  request.icon = icon;
  dialogs.MessageBox(request);
}

}  // namespace

CMainFrame::CMainFrame(const BoardDesign& design, const std::string& installFolder, AppSettings& settings,
                       ProfileStore& store, DialogPort& dialogs, FrameHooks hooks)
    : settings_(settings), store_(store), dialogs_(dialogs), hooks_(std::move(hooks)) {
  setObjectName("CMainFrame");
  ShowDocumentTitle("無題"_sj);
  // The view is created before the menus because commands and menu refreshes are put to it without
  // a null check.
  view_ = new CVLSView(design, installFolder, settings, *this, this);
  setCentralWidget(view_);
  BuildMenus();
  BuildToolBar(installFolder);
  const QImage icon = KeyedPicture(installFolder, kMainIconPicture);
  if (!icon.isNull()) setWindowIcon(QIcon(QPixmap::fromImage(icon)));
  BuildStatusBar();
  BuildSpecialAccelerators();
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::ShowDocumentTitle(const std::string& title) { setWindowTitle(ToQt(title + " - 翠嶺将棋４ピコ②"_sj)); }

void CMainFrame::SetDocument(CVLSDoc* document) {
  document_ = document;
  view_->SetDocument(document);
}

// Creates the action on first request and returns the same one afterwards, so a menu entry and a
// tool-bar button share icon, shortcut and state. The object name holds the id, which UpdateMenu
// reads back. A command without menu text is labelled with its number.
QAction* CMainFrame::CommandAction(int id) {
  if (auto found = actions_.find(id); found != actions_.end()) return found->second;
  const char* text = MenuText(id);
  QString label = text != nullptr ? ToQt(text) : QString::number(id);
  label = label.left(label.indexOf('\t') < 0 ? label.size() : label.indexOf('\t'));
  auto* action = new QAction(label, this);
  action->setObjectName(QString::number(id));
  // What follows the tab is the shortcut. The substring runs to the end of the text, so its data()
  // is still null-terminated.
  if (text != nullptr && std::string_view(text).find('\t') != std::string_view::npos) {
    action->setShortcut(
        QKeySequence(ToQt(std::string_view(text).substr(std::string_view(text).find('\t') + 1).data())));
  }
  connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
  actions_[id] = action;
  return action;
}

void CMainFrame::AddItems(QMenu* menu, const std::vector<int>& ids) {
  for (int id : ids) {
    if (id == 0) menu->addSeparator();
    else menu->addAction(CommandAction(id));
  }
}

QMenu* CMainFrame::AddMenu(QMenu* parent, const char* title, const std::vector<int>& ids) {
  QMenu* menu = parent != nullptr ? parent->addMenu(ToQt(title)) : menuBar()->addMenu(ToQt(title));
  AddItems(menu, ids);
  // States are brought up to date only when the menu opens; between openings an action may show an
  // old state.
  connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(menu); });
  return menu;
}

void CMainFrame::BuildMenus() {
  QMenu* file = AddMenu(nullptr, "ﾌｧｲﾙ(&F)"_sj,
                        {kCmdStartMenu, kCmdFileOpen, kCmdFileSave, kCmdFileSaveAs, kCmdSavePosition,
                         kCmdOpenMeisakuTsume, 0, kCmdPrint, kCmdPrintPreview, kCmdPrintSetup, 0, kCmdOptions, 0});
  // Made with QMenu directly, not AddMenu, because its entries are file paths without command ids.
  // UpdateRecentFiles fills it and sets whether it is enabled.
  recentMenu_ = file->addMenu(ToQt(MenuText(kCmdRecentFile)));
  recentMenu_->setObjectName(QString::number(kCmdRecentFile));
  file->addSeparator();
  file->addAction(CommandAction(kCmdAppExit));
  QMenu* game = AddMenu(nullptr, "対局(&G)"_sj, {kCmdNormalGame});
  AddMenu(game, "道場巡り (&D)"_sj,
          {kCmdAmakuchiDojo, kCmdKarakuchiDojo, kCmdGekikaraDojo, kCmdJosekiDojo, kCmdMekakushiDojo});
  AddItems(game, {0, kCmdKansho, kCmdAnalyze, 0, kCmdSuspend, kCmdResume, kCmdResign, kCmdMatta, kCmdHint, kCmdCheat});
  AddMenu(game, "詰み問い合わせ (&Q)"_sj, {kCmdTsumiQuerySente, kCmdTsumiQueryGote, kCmdTsumiQueryDefender});
  game->addAction(CommandAction(kCmdJishogiQuery));
  QMenu* edit = AddMenu(nullptr, "編集(&E)"_sj, {kCmdBanmenEdit, kCmdKifuEdit, kCmdEditEnd, 0});
  AddMenu(edit, "棋譜移動 (&M)"_sj,
          {kCmdKifuFirst, kCmdKifuRewind, kCmdKifuPrev, kCmdKifuStop, kCmdKifuNext, kCmdKifuForward, kCmdKifuLast});
  AddMenu(edit, "分岐先変更 (&C)"_sj, {kCmdBranchPrev, kCmdBranchNext, kCmdBranchSelect});
  edit->addSeparator();
  AddMenu(edit, "初期局面 (&I)"_sj,
          {kCmdSetupHirate, kCmdSetupKyouochi, kCmdSetupKakuochi, kCmdSetupHishaochi, kCmdSetupHikyouochi,
           kCmdSetup2mai, kCmdSetup4mai, kCmdSetup6mai, kCmdSetup8mai, 0, kCmdSetupTsume});
  AddMenu(edit, "駒の移動 (&W)"_sj,
          {kCmdBoardToSenteHand, kCmdBoardToGoteHand, kCmdSenteHandToGote, kCmdGoteHandToSente});
  AddItems(edit, {kCmdChangeTeban, kCmdFlipSides, 0, kCmdInsertSpecialMove, kCmdChangeTimeUsed, kCmdKifuDeleteAfter,
                  kCmdKifuClear, 0, kCmdKifuInfo});
  AddMenu(nullptr, "表示(&V)"_sj,
          {kCmdToolBar, kCmdStatusBar, 0, kCmdKifuWindow, kCmdCommentWindow, kCmdRearrangeWindows, kCmdFlipBoard, 0,
           kCmdCertificateList});
  AddMenu(nullptr, "ﾍﾙﾌﾟ(&H)"_sj,
          {kCmdHtmlHelp, 0, kCmdPublisherPage, kCmdDeveloperPage, kCmdMatchServicePage, 0, kCmdAppAbout});
  // The merge-source commands sit on the view's hidden special menu.
  for (int id : {kCmdMergePrev, kCmdMergeNext, kCmdMergeSelect}) addAction(CommandAction(id));
  // Reads File1 to File4 in order. Missing or empty values are skipped, so the files after a gap
  // move up.
  for (int i = 1; i <= kRecentFileCount; ++i) {
    const std::optional<std::string> path = store_.ReadString(kRecentFilesSection, "File" + std::to_string(i));
    if (path && !path->empty()) recentFiles_.push_back(*path);
  }
  UpdateRecentFiles();
}

// The buttons show the tool-bar picture's cells, or their texts when the
// picture is missing.
void CMainFrame::BuildToolBar(const std::string& installFolder) {
  toolBar_ = addToolBar(QStringLiteral("128"));
  toolBar_->setObjectName("128");
  const QImage picture = KeyedPicture(installFolder, kToolBarPicture);
  int cell = 0;
  for (int id : kToolBarCommands) {
    if (id == 0) {
      toolBar_->addSeparator();
      continue;
    }
    QAction* action = CommandAction(id);
    toolBar_->addAction(action);
    // Only buttons use up a cell, separators do not: the third button takes the cell at x = 2 *
    // kToolBarCellSize even with a separator before it.
    const QRect cellRect(cell++ * kToolBarCellSize, 0, kToolBarCellSize, kToolBarCellSize);
    if (picture.rect().contains(cellRect)) {
      action->setIcon(QIcon(QPixmap::fromImage(picture.copy(cellRect))));
      action->setIconVisibleInMenu(false);
    }
  }
  // Texts are hidden only when the picture is wide enough for all buttons; otherwise those without
  // a cell would show no picture. A missing picture has width 0 and keeps the texts.
  if (cell * kToolBarCellSize <= picture.width()) {
    toolBar_->setIconSize(QSize(kToolBarCellSize, kToolBarCellSize));
    toolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  }
}

void CMainFrame::BuildStatusBar() {
  const char* indicators[4] = {"棋譜鑑賞"_sj, "先手番"_sj, "思考中…　"_sj, "先手大優勢"_sj};
  for (int i = 0; i < 4; ++i) {
    panes_[i] = new QLabel(this);
    panes_[i]->setObjectName(QString::number(59143 + i));
    // The sample text sets the pane's minimum width, with 8 pixels to spare, so shorter texts do
    // not make the status bar shift. OnCreate blanks the last two panes later.
    panes_[i]->setMinimumWidth(panes_[i]->fontMetrics().horizontalAdvance(ToQt(indicators[i])) + 8);
    panes_[i]->setText(ToQt(indicators[i]));
    statusBar()->addPermanentWidget(panes_[i]);
  }
  statusBar()->setSizeGripEnabled(true);
}

void CMainFrame::BuildSpecialAccelerators() {
  for (const SpecialKey& special : kSpecialKeys) {
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | special.key), this);
    // Going through RunCommand means a disabled command stays disabled for its shortcut too. The
    // id is copied into the handler.
    connect(shortcut, &QShortcut::activated, this, [this, id = special.id] { RunCommand(id); });
  }
}

// The view is asked first and the document only if the view has no answer. A command neither
// answers for is enabled and unchecked.
void CMainFrame::UpdateMenu(QMenu* menu) {
  for (QAction* action : menu->actions()) {
    const int id = action->objectName().toInt();
    // Separators and submenu entries carry no numeric object name, so they convert to 0 and are
    // left alone.
    if (id == 0) continue;
    std::optional<CommandUpdate> update = view_->OnUpdateCommand(id);
    if (!update && document_ != nullptr) update = document_->OnUpdateCommand(id);
    // The frame owns both bars, so their visibility replaces any answer from the view or document.
    if (id == kCmdToolBar) update = CommandUpdate{true, toolBar_->isVisible()};
    if (id == kCmdStatusBar) update = CommandUpdate{true, statusBar()->isVisible()};
    action->setEnabled(!update || update->enabled);
    // Checkable only while checked, so an unchecked entry shows no empty box. This must come
    // before setChecked, which has no effect on an action that is not checkable.
    action->setCheckable(update && update->checked);
    action->setChecked(update && update->checked);
  }
}

// Returns false when the command is disabled or nobody takes it. The frame's own commands come
// first, then the view, the application hook and the document; the first to accept ends the
// search.
bool CMainFrame::RunCommand(int id) {
  std::optional<CommandUpdate> update = view_->OnUpdateCommand(id);
  if (!update && document_ != nullptr) update = document_->OnUpdateCommand(id);
  if (update && !update->enabled) return false;
  // The result is true even when closeEvent refuses to close.
  if (id == kCmdAppExit) return close(), true;
  if (id == kCmdToolBar) return toolBar_->setVisible(!toolBar_->isVisible()), true;
  if (id == kCmdStatusBar) return statusBar()->setVisible(!statusBar()->isVisible()), true;
  if (view_->OnCommand(id)) return true;
  if (hooks_.appCommand && hooks_.appCommand(id)) return true;
  return document_ != nullptr && document_->OnCommand(id);
}

// Searches the actions created so far, comparing captions reduced by PlainText. Returns 0 when
// none matches.
int CMainFrame::CommandByText(const std::string& utf8) const {
  for (const auto& [id, action] : actions_) {
    if (const char* text = MenuText(id); text != nullptr && PlainText(text) == utf8) return id;
  }
  return 0;
}

QString CMainFrame::StatusPane(int pane) const { return pane >= 0 && pane < 4 ? panes_[pane]->text() : QString(); }

void CMainFrame::SetStatusPane(int pane, const std::string& text) {
  if (pane >= 0 && pane < 4) panes_[pane]->setText(ToQt(text));
}

void CMainFrame::Message(const char* text) { ShowMessageBox(dialogs_, text, MessageIcon::kExclamation); }

void CMainFrame::PlainMessage(const char* text) { ShowMessageBox(dialogs_, text, MessageIcon::kNone); }

// removeToolBar also hides the bar, so it has to be shown again once it is back at the top.
void CMainFrame::RedockToolBar() {
  removeToolBar(toolBar_);
  addToolBar(Qt::TopToolBarArea, toolBar_);
  toolBar_->show();
}

void CMainFrame::AddRecentFile(const std::string& path) {
  // Removing the path first keeps the list free of duplicates and moves a known file to the front:
  // A B C D with C added becomes C A B D. A new E gives E A B C, with D cut off by the limit.
  std::erase(recentFiles_, path);
  recentFiles_.insert(recentFiles_.begin(), path);
  if (recentFiles_.size() > kRecentFileCount) recentFiles_.resize(kRecentFileCount);
  // Rewrites all the slots and deletes the unused ones, so no old entry comes back at the next
  // start.
  for (int i = 0; i < kRecentFileCount; ++i) {
    const std::string name = "File" + std::to_string(i + 1);
    if (i < static_cast<int>(recentFiles_.size())) store_.WriteString(kRecentFilesSection, name, recentFiles_[i]);
    else store_.DeleteValue(kRecentFilesSection, name);
  }
  UpdateRecentFiles();
}

void CMainFrame::UpdateRecentFiles() {
  recentMenu_->clear();
  recentMenu_->setEnabled(!recentFiles_.empty());
  for (std::size_t i = 0; i < recentFiles_.size(); ++i) {
    const std::string path = recentFiles_[i];
    // The path is inserted last, so a "%1" inside it is not taken for a placeholder. The number
    // becomes the mnemonic.
    QAction* action = recentMenu_->addAction(QString("&%1 %2").arg(i + 1).arg(ToQt(path)));
    // The path is captured by value, because recentFiles_ may change while the action exists.
    connect(action, &QAction::triggered, this, [this, path] {
      if (document_ != nullptr) document_->OpenDocumentFile(path);
    });
  }
}

std::optional<WindowPlacement> CMainFrame::LoadWindowPlacement() const {
  const std::optional<std::string> text = store_.ReadString(kSettingsSection, "WindowPos");
  return text ? WindowPlacement::FromText(*text) : std::nullopt;
}

int CMainFrame::OnCreate(int appShowCommand) {
  std::optional<WindowPlacement> placement = LoadWindowPlacement();
  int showCommand = appShowCommand;
  // Without a usable stored placement the window starts maximized, whatever the application asked
  // for. A window last closed maximized does so only when asked for a normal show; a request such
  // as minimized is kept.
  if (!placement) {
    placement = WindowPlacement{};
    showCommand = WindowPlacement::kShowMaximized;
  } else if ((placement->flags & WindowPlacement::kRestoreToMaximized) != 0 &&
             appShowCommand == WindowPlacement::kShowNormal) {
    showCommand = WindowPlacement::kShowMaximized;
  }
  // The saved rectangle may lie on a screen that is gone, so it is fitted to the present ones
  // before use.
  setGeometry(KeepOnScreens(placement->normal, AvailableScreens()));
  if (const std::optional<std::string> bars = store_.ReadString(kBarStateSection, "Qt")) {
    // Qt matches bars by object name, so the tool bar must already exist under the name it was
    // saved with. The state is binary and is stored as Base64 text.
    restoreState(QByteArray::fromBase64(QByteArray::fromStdString(*bars)));
  }
  SetStatusPane(2, "");
  SetStatusPane(3, "");
  return showCommand;
}

void CMainFrame::ShowWithCommand(int showCommand) {
  switch (showCommand) {
    case WindowPlacement::kShowMaximized: showMaximized(); break;
    case WindowPlacement::kShowMinimized: showMinimized(); break;
    default: show(); break;
  }
}

void CMainFrame::SaveWindowPlacement() {
  WindowPlacement placement;
  placement.flags = isMaximized() ? WindowPlacement::kRestoreToMaximized : 0;
  // Maximized is tested first, so a window that is both maximized and minimized is saved as
  // maximized.
  placement.showCommand = isMaximized()   ? WindowPlacement::kShowMaximized
                          : isMinimized() ? WindowPlacement::kShowMinimized
                                          : WindowPlacement::kShowNormal;
  // Saves the size the window has when not maximized or minimized, so restoring it later returns
  // there. The current geometry serves when Qt has no valid normal one.
  placement.normal = normalGeometry().isValid() ? normalGeometry() : geometry();
  store_.WriteString(kSettingsSection, "WindowPos", placement.ToText());
  store_.WriteString(kBarStateSection, "Qt", saveState().toBase64().toStdString());
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  // Only the mode bits count; the other bits of the word are masked off. In this mode closing is
  // refused with a message and nothing is saved.
  if ((settings_.modeWord & kModeMask) == MODE_TAIKYOKU) {
    MessageBoxRequest request;
    request.text = "対局中、認定中は終了できません。\n投了してから終了してください。"_sj;
    dialogs_.MessageBox(request);
    event->ignore();
    return;
  }
  SaveWindowPlacement();
  event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  // Qt delivers no drop to a window that has not accepted the drag, so drags without a local file
  // end here.
  if (!DroppedFiles(*event->mimeData()).isEmpty()) event->acceptProposedAction();
}

// As the framework does: the window comes to the front and each file opens
// in turn as the recent-file list opens it, once the drop has ended.
void CMainFrame::dropEvent(QDropEvent* event) {
  const QStringList files = DroppedFiles(*event->mimeData());
  if (files.isEmpty()) return;
  event->acceptProposedAction();
  activateWindow();
  // The list is captured by value, since the event and its data are gone when this runs.
  QTimer::singleShot(0, this, [this, files] {
    for (const QString& file : files) {
      // Checked before each file because the document may have been detached in the meantime.
      if (document_ == nullptr) return;
      // A name the system encoding cannot hold gives no path; it is reported and the remaining
      // files are still tried.
      if (const std::optional<std::string> path = SystemPath(file.toStdString())) {
        document_->OpenDocumentFile(*path);
      } else {
        Message("ファイル名にこのシステムで扱えない文字が含まれているため、開くことができません。"_sj);
      }
    }
  });
}

void CMainFrame::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  // Posted rather than sent, so the view handles it from the event loop after this move has been
  // processed.
  PostPrivateMessage(view_, private_message::WM_FRAME_MOVED);
}
