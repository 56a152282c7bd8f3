// The board renderer over the program's own artwork: a full composition at
// two window sizes, one square, one clock panel, and loading the pictures of
// one piece size. A full composition should stay well inside a 16 ms frame.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>

#include "app/board_design.h"
#include "platform/native_path.h"
#include "record/kyokumen.h"
#include "tools/devkit/sfen.h"
#include "view/shogi_view_base.h"

namespace {

// Measures drawing on one shared view and, separately, the making of new views. Design() and
// View() build their objects on first use, which puts them after main has created the Qt
// application. Since the view keeps its size and position from one benchmark to the next, each
// drawing benchmark sets up what it needs before its loop.
std::string Folder() { return SystemPath(std::string(ARTWORK_DIR) + "/").value_or(""); }

const BoardDesign& Design() {
  static BoardDesign design = [] {
    BoardDesign d;
    d.Load(Folder() + "data\\configP2.dat");
    return d;
  }();
  return design;
}

CShogiViewBase& View() {
  // The design is completed while this view is being built, so at exit the view is destroyed
  // before the design it was given.
  static CShogiViewBase view = [] {
    CShogiViewBase v(Design(), Folder());
    v.InitRenderer(0, 0);
    return v;
  }();
  return view;
}

void ShowMiddleGame(CShogiViewBase& view) {
  Kyokumen position;
  // Each side holds a bishop in hand, so the position has captured pieces as well as those on the
  // board.
  devkit::ParseSfen("ln1gk2nl/1r1s2g2/p1ppppsp1/6p1p/1p7/2P1P4/PPSP1PPPP/7R1/LN1GKGSNL b Bb 21", position);
  view.SetPosition(position);
}

void BM_ResizeBoard(benchmark::State& state) {
  CShogiViewBase& view = View();
  view.ResizeBoard(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  ShowMiddleGame(view);
  // Repeats the size already set, so each pass measures the same work at an unchanged size.
  for (auto _ : state) view.ResizeBoard(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK(BM_ResizeBoard)->Args({1280, 1000})->Args({640, 480})->Unit(benchmark::kMillisecond);

void BM_DrawSquare(benchmark::State& state) {
  CShogiViewBase& view = View();
  view.ResizeBoard(1280, 1000);
  ShowMiddleGame(view);
  for (auto _ : state) view.DrawSquare(4, 8, 1);
}
BENCHMARK(BM_DrawSquare)->Unit(benchmark::kMicrosecond);

void BM_DrawClockPanel(benchmark::State& state) {
  CShogiViewBase& view = View();
  view.ResizeBoard(1280, 1000);
  ClockSetting clocks[2];
  clocks[0].mode = ClockSetting::kMainTime;
  clocks[0].remain = 4000;
  for (auto _ : state) view.DrawClockPanels(0, clocks);
}
BENCHMARK(BM_DrawClockPanel)->Unit(benchmark::kMicrosecond);

void BM_LoadPicturesOfOneSize(benchmark::State& state) {
  // A new view per pass, so its construction and destruction are timed too. The design is shared,
  // but is loaded in the first pass if this benchmark runs alone.
  for (auto _ : state) {
    CShogiViewBase view(Design(), Folder());
    benchmark::DoNotOptimize(view.InitRenderer(0, 0));
  }
}
BENCHMARK(BM_LoadPicturesOfOneSize)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Must precede the application object, which reads it; the final 0 keeps a platform the caller
  // has already chosen.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
