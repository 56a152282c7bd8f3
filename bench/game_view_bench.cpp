// The board view in a game: a human's move applied with the animation off,
// from the drop to the repainted board, and one second of the game clock
// with its panel redrawn.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "app/app_settings.h"
#include "app/board_design.h"
#include "app/mode_word.h"
#include "app/timer_manager.h"
#include "app/vls_doc.h"
#include "platform/native_path.h"
#include "tests/view/quiet_view_host.h"
#include "tools/devkit/usi_move.h"
#include "tools/document/cancelling_dialogs.h"
#include "view/vls_view.h"

namespace {

class IdleTimer : public WindowTimer {
 public:
  void Start(int, int) override {}
  void Kill(int) override {}
};

// A human-against-human game in the view, at the start.
struct Game {
  Game() {
    const std::string folder = SystemPath(std::string(ARTWORK_DIR) + "/").value_or("");
    design.Load(folder + "data\\configP2.dat");
    settings.fontPoint = 9;
    view = std::make_unique<CVLSView>(design, folder, settings, host, &host.window);
    document = std::make_unique<CVLSDoc>(settings, *view, dialogs, format);
    view->SetDocument(document.get());
    view->UseClock([this] { return now; }, std::make_unique<IdleTimer>());
    view->resize(1024, 744);
    QApplication::processEvents();
    settings.modeWord = mode_word::MODE_TAIKYOKU | mode_word::CAN_INPUT | mode_word::LEGAL_INPUT;
    for (int side : {0, 1}) {
      ClockSetting clock;
      clock.Init(5999 * 60, 30, 0);  // the longest main time: no time-out while measuring
      settings.gameState.SetClock(side, clock);
    }
    view->OnUpdate(0x1F);
  }
  ~Game() { view.reset(); }
  BoardDesign design;
  AppSettings settings;
  QuietViewHost host;
  CancellingDialogs dialogs;
  int format = 1;
  uint32_t now = 0;
  std::unique_ptr<CVLSView> view;
  std::unique_ptr<CVLSDoc> document;
};

// Made on first use, gone before the application object.
std::unique_ptr<Game> game;
Game& TheGame() {
  if (!game) game = std::make_unique<Game>();
  return *game;
}

void BM_ApplyHumanMove(benchmark::State& state) {
  Game& g = TheGame();
  Sashite move;
  devkit::ParseUsiMove(g.document->Session().kyokumen, "7g7f", move);
  for (auto _ : state) {
    g.view->ApplyMove(move, nullptr);
    state.PauseTiming();
    g.view->StopGameClock();
    g.document->StepBack();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ApplyHumanMove)->Unit(benchmark::kMicrosecond);

void BM_ClockSecond(benchmark::State& state) {
  Game& g = TheGame();
  g.view->StartGameClock();
  for (auto _ : state) {
    g.now += 1000;
    g.view->OnTimer(kTimerClock);
  }
  g.view->StopGameClock();
}
BENCHMARK(BM_ClockSecond)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  game.reset();
  return 0;
}
