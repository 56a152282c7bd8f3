#pragma once
// A board view with its document, playing games over the real engine
// bridge with a fake engine, a fake millisecond clock and a window timer
// that the test ticks by hand.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <atomic>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/app_settings.h"
#include "app/board_design.h"
#include "app/computer_call.h"
#include "app/mode_word.h"
#include "app/timer_manager.h"
#include "app/vls_doc.h"
#include "platform/qt/qt_text.h"
#include "platform/text_encoding.h"
#include "record/kyokumen_node.h"
#include "record/sashite_node.h"
#include "tests/app/fake_engine.h"
#include "tests/view/counting_dialogs.h"
#include "tests/view/view_fixture.h"
#include "tests/view/view_test_support.h"
#include "tools/devkit/sfen.h"
#include "tools/devkit/usi_move.h"
#include "view/game_sound.h"
#include "view/vls_view.h"

// Every message box and message dialog the view shows, as "caption|text"
// (CP932 for boxes, UTF-8 for dialogs read from their labels).
class GameHost : public TestViewHost {
 public:
  // The plain message boxes come here too, through the host's default.
  void Message(const char* text) override { Shown(text); }
  void Shown(const std::string& text) {
    messages.push_back(text);
    if (onMessage) onMessage(text);
  }
  std::function<void(const std::string&)> onMessage;
};

// Counts the messages and starts an analysis with its stored settings.
class GameDialogs : public CountingDialogs {
 public:
  int RunKifuAnalysis(AnalysisSetting&, int) override { return IDOK; }
};

// The window timer as the test drives it: it only remembers what runs.
class HandTimer : public WindowTimer {
 public:
  void Start(int kind, int) override { running = kind; }
  void Kill(int kind) override {
    if (running == kind) running = kTimerNone;
  }
  int running = kTimerNone;
};

// Records every request in the voice set 0.
class RecordingGameSound : public GameSound {
 public:
  bool Present() const override { return true; }
  bool Busy() const override { return busy; }
  void StopAll() override { calls.push_back("stop"); }
  void PlayPhrase(int group, int phrase) override { Add("phrase", {group, phrase}); }
  void PlayKomaOto(int flag) override { Add("click", {flag}); }
  void ReadMoveAloud(std::string_view text, int) override { calls.push_back("read " + Cp932ToUtf8(std::string(text))); }
  void PlaySecondCount(int secondsLeft) override { Add("second", {secondsLeft}); }
  void PlayByoyomiStart(int byou, int kouryoLeft) override { Add("byoyomi", {byou, kouryoLeft}); }
  void PlayCountdown(int elapsed, int period, int kouryoLeft) override { Add("count", {elapsed, period, kouryoLeft}); }
  void PlayPeriodCount(int kouryoLeft, int kouryo, int side) override { Add("period", {kouryoLeft, kouryo, side}); }
  void Add(const char* name, std::initializer_list<int> values) {
    std::string call = name;
    for (int v : values) call += " " + std::to_string(v);
    calls.push_back(call);
  }
  std::atomic<bool> busy{false};  // read by the voice wait's thread
  std::vector<std::string> calls;
};

class GameView : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(design.Load(ArtworkFolder() + "data\\configP2.dat"));
    settings.fontPoint = 9;
    settings.kifuSpeed = 500;
    view = std::make_unique<CVLSView>(design, ArtworkFolder(), settings, host, &host.window);
    document = std::make_unique<CVLSDoc>(settings, *view, dialogs, format);
    view->SetDocument(document.get());
    auto hand = std::make_unique<HandTimer>();
    timer = hand.get();
    view->UseClock([this] { return now; }, std::move(hand));
    computer = std::make_unique<ComputerCall>(notices, engine, BridgeTiming{0, 0});
    view->AttachGame(computer.get(), &sound);
    view->resize(800, 600);
    QApplication::processEvents();
    ASSERT_TRUE(view->Ready());
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [this] { CloseDialog(); });
    closer.start();
  }
  void TearDown() override {
    closer.stop();
    computer->Exit();
    view.reset();
    document.reset();
  }

  // A game on the position: player kinds and levels per side, the game kind.
  void Begin(const char* sfen, int senteKind, int goteKind, uint32_t kind = mode_word::KIND_TSUUJOU, int level = 1) {
    Kyokumen board;
    ASSERT_TRUE(devkit::ParseSfen(sfen, board));
    board.teaiwari = 0;
    KifuSession& s = document->Session();
    s.kifu.DeleteAllSashite();
    s.kifu.SetStartKyokumen(board);
    s.current = s.kifu.Root();
    s.kyokumen = board;
    GameState& g = settings.gameState;
    g[GameState::kPlayerKind] = senteKind;
    g[GameState::kPlayerKind + 1] = goteKind;
    g[GameState::kLevel] = g[GameState::kLevel + 1] = level;
    for (int side : {0, 1}) {
      ClockSetting clock;
      clock.Init(0, 0, 0);
      g.SetClock(side, clock);
    }
    settings.modeWord = mode_word::MODE_TAIKYOKU | kind | mode_word::CAN_INPUT | mode_word::LEGAL_INPUT;
    for (int stop : {2, 5, 7, 9, 13}) view->SetTimerMode(stop);
    view->OnUpdate(0x1F);
  }
  int Play(const std::string& usi) {
    Sashite move;
    if (!devkit::ParseUsiMove(document->Session().kyokumen, usi, move)) ADD_FAILURE() << usi;
    return view->ApplyMove(move, nullptr);
  }
  bool WaitFor(const std::function<bool()>& done, int ms = 5000) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done() && elapsed.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
  }
  // The kind of the last entry of the main line, -1 for an ordinary move.
  int LastEntryKind() {
    const KifuSession& s = document->Session();
    const SashiteNode* last = s.current->to->SelectedNext();
    return last != nullptr ? last->sashite.kind : -1;
  }
  int Ply() const { return document->Session().current->to->tesuu; }
  uint32_t Mode() const { return settings.modeWord & mode_word::kModeMask; }
  // Seconds of the side's clock.
  ClockSetting Clock(int side) const { return settings.gameState.Clock(side); }
  // Ticks of the timer while it runs, as the window delivers them.
  void Tick(int kind, int times = 1) {
    for (int i = 0; i < times && timer->running == kind; ++i) view->OnTimer(kind);
  }
  void Second(int times = 1) {
    for (int i = 0; i < times; ++i) {
      now += 1000;
      view->OnTimer(kTimerClock);
    }
  }
  bool Shown(const std::string& text) const {
    for (const std::string& m : host.messages) {
      if (m.find(text) != std::string::npos) return true;
    }
    return false;
  }

  void CloseDialog() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible()) return;
    std::string text = FromQt(dialog->windowTitle());
    for (QLabel* label : dialog->findChildren<QLabel*>()) text += "|" + FromQt(label->text());
    if (whileOpen) whileOpen();
    const int answer = answers.empty() ? 0 : answers.front();
    if (!answers.empty()) answers.pop_front();
    host.Shown(text);
    dialog->done(answer);
  }

  BoardDesign design;
  AppSettings settings;
  GameHost host;
  GameDialogs dialogs;
  int format = 1;
  uint32_t now = 100000;
  HandTimer* timer = nullptr;
  MessageQueue notices;
  FakeEngine engine;
  RecordingGameSound sound;
  std::unique_ptr<ComputerCall> computer;
  std::unique_ptr<CVLSView> view;
  std::unique_ptr<CVLSDoc> document;
  QTimer closer;
  std::deque<int> answers;          // the results the dialogs are given, 0 when none is left
  std::function<void()> whileOpen;  // runs in the dialog's loop before it is answered
};
