// Runs the real program in-process and plays a script, one command a line:
//   start [ARGS...] | menu ID|TEXT | key KEYS | click FILE RANK | resize W H
//   move-frame X Y | wait idle|dialog [MS] | state | shot FILE.png | quit
//   answer KIND VALUES   (as doc_cli; a Qt dialog by its class name with the
//                         steps of tools/ui_script/dialog_answers.h)
//   drop FILE...         (the files dragged from outside and let go over the
//                         main window)
//   hints                (prints the update hints the view was sent since the
//                         last "hints": "hints 0x20 0x1840", or "hints -")
//   fonts                (the side windows' text sizes in points)
//   mode HEX             (set-up for tests: the mode word as a game sets it)
//   move USI             (the human's move through the board input: the mouse,
//                         or the keyboard cursor with --keys; "+" answers the
//                         promotion question with 成る, else 不成)
//   wait move|gameover [MS]  (a move or game end that the script has not
//                         waited for yet; its own moves count as seen)
//   wait turn [MS]       (the human's turn of a game has begun)
// A game prints each applied move as "move PLY sente|gote human|computer
// USI|KIND SECONDS [score S]", the evaluation as "eval WORD" and its end as
// "gameover KIND winner sente|gote|none" with the message.
// --fast-engine lets the engine answer without its shortest answer times.
// A second "start" while the program runs starts a second copy beside it.
// Message boxes and dialogs are printed as they open; text is UTF-8.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "app/vls_doc.h"
#include "platform/qt/qt_text.h"
#include "platform/text_encoding.h"
#include "record/engine_info.h"
#include "record/kyokumen_node.h"
#include "record/sashite_node.h"
#include "tools/devkit/usi_move.h"
#include "tools/document/recording_ports.h"
#include "tools/ui_script/dialog_answers.h"
#include "view/comment_dlg.h"
#include "view/kifu_dlg.h"
#include "view/main_frame.h"
#include "view/nari_dlg.h"
#include "view/program_dialogs.h"
#include "view/qt_dialog_port.h"
#include "view/start_menu_dlg.h"
#include "view/vls_app.h"

namespace {

// The Qt dialogs by their resource ids.
const std::map<QString, std::string> kDialogNames = {{"153", "COnePointDlg"},
                                                     {"165", "CMachineSpeedDlg"},
                                                     {"143", "CNewUserDlg"},
                                                     {"100", "CAboutDlg"},
                                                     {"167", "CMessageDlg"},
                                                     {"134", "CStartMenuDlg"},
                                                     // the training courses' dialogs
                                                     {"146", "CBlindDojoDlg"},
                                                     {"142", "CLevelSelectDlg"},
                                                     {"171", "CAkgDojoDlg"},
                                                     {"152", "CRankChoiceDlg"},
                                                     {"138", "CSenkeiSelectDlg"},
                                                     {"173", "CJosekiDojoDlg"},
                                                     {"176", "CJosekiSummaryDlg"},
                                                     {"151", "CCertificateDlg"},
                                                     {"148", "CCertificateListDlg"},
                                                     {"147", "CScoreTableDlg"},
                                                     // the record dialogs
                                                     {"161", "CKifuInfoDlg"},
                                                     {"156", "CUsedTimeDlg"},
                                                     {"164", "CSpecialSashiteDlg"},
                                                     {"135", "CKifuAnalysisDlg"},
                                                     {"168", "CKifuSelectDlg"},
                                                     {"139", "CBranchSelectDlg"}};

QWidget* FindWindow(const std::string& id) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName().toStdString() == id) return widget;
  }
  return nullptr;
}

std::string OneLine(const std::string& cp932) {
  QString text = ToQt(cp932);
  return text.replace("\r\n", "\\n").replace('\n', "\\n").toStdString();
}

struct Options {
  std::string data, home, script;
  bool realDialogs = false;
  bool keys = false;  // moves by the keyboard cursor
  bool fastEngine = false;
};

class Player {
 public:
  explicit Player(const Options& options)
      : options_(options), recording_(std::cout, answers_), windowAnswers_(std::cout) {
    watcher_.setInterval(20);
    QObject::connect(&watcher_, &QTimer::timeout, [this] {
      WatchDialogs();
      WatchFrame();
    });
    watcher_.start();
  }
  bool Run(const std::string& line);
  bool AnswersFailed() const { return windowAnswers_.Failed(); }
  void End() {
    Wait(50);
    if (app_) app_->Shutdown();
    app_.reset();
  }

 private:
  void WatchDialogs();
  void Answer(QDialog& dialog, const std::string& name);
  bool FirstSight(QDialog* dialog);
  void WatchFrame();
  void WatchUpdates();
  void PrintHints();
  void PrintFonts();
  bool Drop(const std::vector<std::string>& files);
  void Wait(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  bool WaitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
  }
  void WaitForTurn(int ms) {
    WaitFor([this] { return app_->Document()->GetInputKind() != 0; }, ms);
  }
  void PrintState();
  void WatchGame();
  bool MakeMove(const std::string& usi);
  void AnswerPromotion(CNariDlg& dialog);
  CMainFrame* Frame() const { return app_ ? app_->Frame() : nullptr; }

  const Options& options_;
  ScriptedAnswers answers_;
  RecordingDialogs recording_;
  DialogAnswers windowAnswers_;
  QtDialogPort real_;
  std::unique_ptr<CVLSApp> app_;
  QTimer watcher_;
  std::set<QDialog*> answered_;  // the dialogs open now that were answered
  std::vector<int> hints_;
  bool frameShown_ = false, frameClosed_ = false, quitting_ = false;
  int dialogsOpened_ = 0;
  bool promote_ = false;  // the answer of the promotion question of the move being made
  // What the game did, and how much of it the script has waited for.
  int movesApplied_ = 0;
  int movesSeen_ = 0;
  int gamesOver_ = 0;
  int gamesOverSeen_ = 0;
};

const char* SideName(int side) { return side == 0 ? "sente" : side == 1 ? "gote" : "none"; }

void Player::WatchGame() {
  GameWatch watch;
  watch.moveApplied = [this](const SashiteNode& node, bool human) {
    const Sashite& s = node.sashite;
    const int side = (s.koma & koma::kGote) != 0 ? 1 : 0;
    std::cout << "move " << node.from->tesuu + 1 << " " << SideName(side) << " " << (human ? "human" : "computer")
              << " " << (s.kind == kSashiteMove ? devkit::FormatUsiMove(s) : std::to_string(s.kind)) << " "
              << node.seconds;
    if (!human && s.kind == kSashiteMove && node.info.value != kNoEngineValue)
      std::cout << " score " << node.info.value;
    std::cout << std::endl;
    ++movesApplied_;
  };
  watch.evaluation = [](const std::string& word) { std::cout << "eval " << Cp932ToUtf8(word) << std::endl; };
  watch.gameOver = [this](int kind, int winner, const std::string& message) {
    std::cout << "gameover " << kind << " winner " << SideName(winner) << "\n" << Cp932ToUtf8(message) << std::endl;
    ++gamesOver_;
  };
  Frame()->View().WatchGame(std::move(watch));
}

void Player::WatchDialogs() {
  auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
  if (dialog == nullptr || !FirstSight(dialog)) return;
  if (auto* question = dynamic_cast<CNariDlg*>(dialog)) {
    AnswerPromotion(*question);
    return;
  }
  ++dialogsOpened_;
  if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
    std::cout << "message " << box->windowTitle().toStdString() << " | " << box->text().replace('\n', ' ').toStdString()
              << std::endl;
    windowAnswers_.AnswerMessageBox(*box);
    return;
  }
  if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
    std::cout << "dialog QFileDialog" << std::endl;
    windowAnswers_.AnswerFileDialog(*files);
    return;
  }
  const auto found = kDialogNames.find(dialog->objectName());
  const std::string name = found != kDialogNames.end() ? found->second : dialog->objectName().toStdString();
  std::cout << "dialog " << name << std::endl;
  if (name != "CMachineSpeedDlg") Answer(*dialog, name);
}

// The start menu: "answer CStartMenuDlg item=N" presses and releases over
// item N (10 the toggle, more than once with toggles=K); no answer is Esc.
// "shot=FILE.png" first saves the board as the view shows it.
void ChooseFromStartMenu(CStartMenuDlg& menu, const AnswerSteps& steps) {
  const auto number = [&steps](const char* key, int missing) {
    for (const AnswerStep& step : steps) {
      if (step.key == key) return std::stoi(step.value);
    }
    return missing;
  };
  const auto pressOn = [&menu](int item) {
    const QPoint centre = menu.ItemRect(item).center();
    QTest::mousePress(&menu, Qt::LeftButton, {}, centre);
    QTest::mouseRelease(&menu, Qt::LeftButton, {}, centre);
  };
  for (int i = 0; i < number("toggles", 0); ++i) pressOn(StartMenuItems::kToggle);
  const int item = number("item", -1);
  if (item >= 0 && item < StartMenuItems::kToggle) pressOn(item);
  else menu.reject();
}

void Player::Answer(QDialog& dialog, const std::string& name) {
  if (auto* menu = dynamic_cast<CStartMenuDlg*>(&dialog)) {
    const AnswerSteps steps = windowAnswers_.Take(name).value_or(AnswerSteps{});
    for (const AnswerStep& step : steps) {
      if (step.key == "shot") Frame()->View().ScreenImage().save(QString::fromStdString(step.value));
    }
    QTimer::singleShot(0, menu, [menu, steps] { ChooseFromStartMenu(*menu, steps); });
    return;
  }
  windowAnswers_.AnswerDialog(dialog, name);
}

// The program ends when its main window closes (start-menu item 9, for
// instance): "closed" is printed and what follows runs without it.
void Player::WatchFrame() {
  if (Frame() == nullptr || quitting_) return;
  if (Frame()->isVisible()) {
    frameShown_ = true;
  } else if (frameShown_ && !frameClosed_) {
    frameClosed_ = true;
    std::cout << "closed" << std::endl;
  }
}

// A dialog is answered once while it is open; a later one may take the
// address of one that closed.
bool Player::FirstSight(QDialog* dialog) {
  if (!answered_.insert(dialog).second) return false;
  QObject::connect(dialog, &QObject::destroyed, [this, dialog] { answered_.erase(dialog); });
  QObject::connect(dialog, &QDialog::finished, [this, dialog] { answered_.erase(dialog); });
  return true;
}

// The promotion question of a scripted move, answered as the move is made:
// a click on the promoted or the plain picture, or the keys.
void Player::AnswerPromotion(CNariDlg& dialog) {
  QTimer::singleShot(0, &dialog, [&dialog, promote = promote_, keys = options_.keys] {
    if (keys) {
      if (!promote) QTest::keyClick(&dialog, Qt::Key_Right);
      QTest::keyClick(&dialog, Qt::Key_Return);
      return;
    }
    const int cell = dialog.Picture().height();
    const QPoint at(promote ? cell / 2 : cell + cell / 2, cell / 2);
    QTest::mousePress(&dialog, Qt::LeftButton, {}, at);
    QTest::mouseRelease(&dialog, Qt::LeftButton, {}, at);
  });
}

QPoint CellCentre(CVLSView& view, const board_input::ScreenCell& cell) {
  const CShogiViewBase& r = view.Renderer();
  const DibRect rect = cell.column >= board_input::kLowerHand
                           ? r.HitRect(cell.column - board_input::kLowerHand, cell.row)
                           : r.SquareRect(cell.column, cell.row);
  return {rect.x + rect.width / 2, rect.y + rect.height / 2};
}

// The keyboard cursor's position over a screen cell.
board_input::KeyCursor CursorOver(const board_input::ScreenCell& cell) {
  for (int x = -2; x <= 10; ++x) {
    for (int y = 0; y <= 8; ++y) {
      const board_input::KeyCursor at{x, y};
      if (board_input::MoveCursor(at, 0, 0) == at && board_input::CursorCell(at) == cell) return at;
    }
  }
  return {};
}

// Steps the cursor towards the cell; false when it does not get there.
bool CursorTo(CVLSView& view, const board_input::ScreenCell& cell) {
  static constexpr int kKeys[3][3] = {{Qt::Key_Home, Qt::Key_Up, Qt::Key_PageUp},
                                      {Qt::Key_Left, 0, Qt::Key_Right},
                                      {Qt::Key_End, Qt::Key_Down, Qt::Key_PageDown}};
  const board_input::KeyCursor target = CursorOver(cell);
  for (int step = 0; step < 32 && !(view.KeyCursorPosition() == target); ++step) {
    const board_input::KeyCursor at = view.KeyCursorPosition();
    const int dx = (target.x > at.x) - (target.x < at.x), dy = (target.y > at.y) - (target.y < at.y);
    QTest::keyClick(&view, static_cast<Qt::Key>(kKeys[dy + 1][dx + 1]));
  }
  return view.KeyCursorPosition() == target;
}

bool Player::MakeMove(const std::string& usi) {
  CVLSView& view = Frame()->View();
  Sashite move;
  if (!devkit::ParseUsiMove(app_->Document()->Session().kyokumen, usi, move)) return false;
  // A game takes the move once the human's turn has begun (after the greeting).
  WaitForTurn(20000);
  promote_ = move.promote != 0;
  const board_input::ScreenCell from = view.CellOfSquare(move.fromFile, move.fromRank);
  const board_input::ScreenCell to = view.CellOfSquare(move.toFile, move.toRank);
  if (!options_.keys) {
    QTest::mousePress(&view, Qt::LeftButton, {}, CellCentre(view, from));
    QTest::mouseMove(&view, CellCentre(view, to));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, CellCentre(view, to));
    movesSeen_ = movesApplied_;
    return true;
  }
  if (!view.KeyCursorShown()) QTest::keyClick(&view, Qt::Key_Space);
  if (!CursorTo(view, from)) return false;
  QTest::keyClick(&view, Qt::Key_Space);
  if (!CursorTo(view, to)) return false;
  QTest::keyClick(&view, Qt::Key_Space);
  movesSeen_ = movesApplied_;
  return true;
}

void Player::PrintState() {
  CVLSDoc* doc = app_->Document();
  const KifuSession& s = doc->Session();
  char mode[16];
  std::snprintf(mode, sizeof mode, "0x%08x", doc->ModeWord());
  std::cout << "mode " << mode << " ply " << s.current->to->tesuu << "/" << s.kifu.MainLineTesuu() << " modified "
            << (doc->Modified() ? 1 : 0) << " title " << Frame()->windowTitle().toStdString() << "\n";
  std::cout << "status";
  for (int i = 0; i < 4; ++i) std::cout << (i == 0 ? " " : " | ") << Frame()->StatusPane(i).toStdString();
  CVLSView& view = Frame()->View();
  QListWidget* list = view.KifuWindow()->List();
  const std::string comment = view.CommentWindow()->GetText();
  const QRect window = Frame()->normalGeometry();
  std::cout << "\nmovelist " << list->count() << " selected " << list->currentRow() << "\ncomment "
            << (comment.empty() ? "-" : OneLine(comment)) << "\nwindow " << window.x() << " " << window.y() << " "
            << window.width() << " " << window.height() << " maximised " << (Frame()->isMaximized() ? 1 : 0);
  std::snprintf(mode, sizeof mode, "0x%02x", view.BlindMask());
  std::cout << "\nblind " << mode << std::endl;
}

void Player::WatchUpdates() {
  Frame()->View().WatchUpdates([this](int hint) { hints_.push_back(hint); });
}

void Player::PrintHints() {
  std::cout << "hints";
  if (hints_.empty()) std::cout << " -";
  for (int hint : hints_) std::cout << " 0x" << std::hex << hint << std::dec;
  std::cout << std::endl;
  hints_.clear();
}

void Player::PrintFonts() {
  CVLSView& view = Frame()->View();
  const auto points = [](QWidget* window) {
    auto* text = window->findChild<QPlainTextEdit*>();
    return text ? text->font().pointSize() : -1;
  };
  std::cout << "fonts list " << view.KifuWindow()->List()->font().pointSize() << " comment "
            << points(view.CommentWindow()) << " kansou " << points(view.KansouWindow()) << std::endl;
}

// "drop refused" when the window does not take the files.
bool Player::Drop(const std::vector<std::string>& files) {
  if (files.empty()) return false;
  QList<QUrl> urls;
  for (const std::string& file : files) {
    urls << QUrl::fromLocalFile(QFileInfo(QString::fromStdString(file)).absoluteFilePath());
  }
  QMimeData data;
  data.setUrls(urls);
  const QPointF centre = QRectF(Frame()->rect()).center();
  QDragEnterEvent enter(centre.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(Frame(), &enter);
  if (!enter.isAccepted()) {
    std::cout << "drop refused" << std::endl;
    return true;
  }
  QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(Frame(), &drop);
  Wait(50);  // the files open once the drop has ended
  return true;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

bool Player::Run(const std::string& line) {
  std::istringstream in(line);
  std::string verb, rest;
  in >> verb;
  std::getline(in >> std::ws, rest);
  if (verb.empty() || verb[0] == '#') return true;
  if (frameClosed_ && app_) End();
  if (verb == "answer") return answers_.Add(rest) && windowAnswers_.Add(rest);
  if (verb == "start") {
    StartupOptions startup;
    if (!options_.data.empty()) startup.installFolder = options_.data;
    if (options_.fastEngine) startup.engineTiming = BridgeTiming{0, 0};
    DialogPort& dialogs = options_.realDialogs ? static_cast<DialogPort&>(real_) : recording_;
    if (app_) {
      CVLSApp second(dialogs, startup);
      std::cout << "start -> " << (second.InitInstance(Words(rest)) ? 1 : 0) << std::endl;
      return true;
    }
    frameShown_ = frameClosed_ = quitting_ = false;
    app_ = std::make_unique<CVLSApp>(dialogs, startup);
    const bool started = app_->InitInstance(Words(rest));
    std::cout << "start -> " << (started ? 1 : 0) << std::endl;
    if (started) BindProgramDialogs(real_, *app_);
    if (started) WatchGame();
    if (started) WatchUpdates();
    if (started) WaitFor([this] { return Frame()->View().Ready(); }, 60000);
    // What the view posts once ready (the start menu) comes before the next line.
    if (started) Wait(300);
    return true;
  }
  if (verb == "wait") {
    const std::vector<std::string> words = Words(rest);
    const int ms = words.size() > 1 ? std::stoi(words[1]) : 200;
    if (words.empty() || words[0] == "idle") {
      Wait(ms);
    } else if (words[0] == "dialog") {
      const int before = dialogsOpened_;
      WaitFor([&] { return dialogsOpened_ > before; }, ms);
    } else if (words[0] == "move") {
      WaitFor([&] { return movesApplied_ > movesSeen_; }, ms);
      movesSeen_ = movesApplied_;
    } else if (words[0] == "turn") {
      WaitForTurn(ms);
    } else if (words[0] == "gameover") {
      WaitFor([&] { return gamesOver_ > gamesOverSeen_; }, ms);
      gamesOverSeen_ = gamesOver_;
    } else {
      return false;
    }
    return true;
  }
  if (verb == "quit") {
    // As the close box: a refused close keeps the program running.
    quitting_ = true;
    if (Frame() != nullptr && !Frame()->close()) {
      std::cout << "close refused" << std::endl;
      quitting_ = false;
      return true;
    }
    End();
    return true;
  }
  if (Frame() == nullptr) return false;
  if (verb == "menu") {
    const int id = std::isdigit(static_cast<unsigned char>(rest[0])) ? std::stoi(rest) : Frame()->CommandByText(rest);
    if (id == 0) return false;
    if (!Frame()->RunCommand(id)) std::cout << "refused " << id << "\n";
  } else if (verb == "key") {
    const QKeySequence keys(QString::fromStdString(rest));
    for (int i = 0; i < keys.count(); ++i) {
      QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : Frame();
      QTest::keyClick(target, keys[i].key(), keys[i].keyboardModifiers());
    }
  } else if (verb == "click") {
    const std::vector<std::string> words = Words(rest);
    if (words.size() != 2) return false;
    CVLSView& view = Frame()->View();
    QListWidget* list = view.KifuWindow()->List();
    if (words[0] == "list") {
      list->setCurrentRow(std::stoi(words[1]));
    } else {
      const DibRect square = view.Renderer().SquareRect(9 - std::stoi(words[0]), std::stoi(words[1]) - 1);
      QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(square.x + square.width / 2, square.y + square.height / 2));
    }
  } else if (verb == "resize") {
    const std::vector<std::string> words = Words(rest);
    Frame()->showNormal();
    Frame()->resize(std::stoi(words.at(0)), std::stoi(words.at(1)));
  } else if (verb == "move-frame") {
    const std::vector<std::string> words = Words(rest);
    Frame()->move(std::stoi(words.at(0)), std::stoi(words.at(1)));
  } else if (verb == "move") {
    if (!MakeMove(rest)) return false;
  } else if (verb == "mode") {
    app_->Settings().modeWord = static_cast<uint32_t>(std::stoul(rest, nullptr, 16));
  } else if (verb == "drop") {
    if (!Drop(Words(rest))) return false;
  } else if (verb == "hints") {
    PrintHints();
  } else if (verb == "fonts") {
    PrintFonts();
  } else if (verb == "state") {
    Wait(20);
    PrintState();
  } else if (verb == "shot") {
    // "shot FILE.png" the board as the view shows it; "shot FILE.png WINDOW"
    // a grab of the main window, or of a dialog or side window by its id.
    Wait(20);
    const std::vector<std::string> words = Words(rest);
    if (words.empty()) return false;
    QWidget* window = words.size() < 2 ? nullptr : words[1] == "frame" ? Frame() : FindWindow(words[1]);
    const QImage image = window != nullptr ? window->grab().toImage() : Frame()->View().ScreenImage();
    if (words.size() > 1 && window == nullptr) return false;
    if (!image.save(QString::fromStdString(words[0]))) return false;
  } else {
    return false;
  }
  Wait(20);
  return true;
}

void SetHome(const std::string& home) {
  const std::string config = home + "/config", data = home + "/data", runtime = home + "/runtime";
  for (const std::string& folder : {config, data, runtime}) std::filesystem::create_directories(folder);
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--data" && i + 1 < argc) options.data = argv[++i];
    else if (arg == "--home" && i + 1 < argc) options.home = argv[++i];
    else if (arg == "--real-dialogs") options.realDialogs = true;
    else if (arg == "--keys") options.keys = true;
    else if (arg == "--fast-engine") options.fastEngine = true;
    else options.script = arg;
  }
  if (options.script.empty()) {
    std::cerr << "usage: ui_script [--data DIR] [--home DIR] [--real-dialogs] [--keys] [--fast-engine] SCRIPT\n";
    return 2;
  }
  std::ifstream script(options.script);
  if (!script) {
    std::cerr << "ui_script: cannot read " << options.script << "\n";
    return 2;
  }
  if (!options.home.empty()) SetHome(options.home);
  QApplication application(argc, argv);
  application.setQuitOnLastWindowClosed(false);
  Player player(options);
  std::string line;
  for (int number = 1; std::getline(script, line); ++number) {
    bool ran = false;
    try {
      ran = player.Run(line) && !player.AnswersFailed();
    } catch (const std::exception&) {
    }
    if (!ran) {
      std::cerr << "ui_script: line " << number << ": cannot run \"" << line << "\"\n";
      return 2;
    }
  }
  player.End();
  return 0;
}
