// The commentary on a 300-ply game, and the analysis chain around its mate
// searches per ply with an engine that answers at once.
#include <benchmark/benchmark.h>

#include <ostream>

#include "app/kansou.h"
#include "app/mode_word.h"
#include "app/vls_doc.h"
#include "record/kifu_session.h"
#include "record/kyokumen_node.h"
#include "record/sashite_node.h"
#include "tools/devkit/usi_move.h"
#include "tools/document/recording_ports.h"

namespace {

// Times two consumers of one synthetic record, which PlayShuffle builds before the timed loop so
// that its cost stays out of the figures. The commentary reads the session directly; the analysis
// runs through a document wired to recording ports, which is stepped until it clears its busy
// flag.
constexpr int kPlies = 300;

// Both rooks shuffle; the computer's values swing up and down.
void PlayShuffle(KifuSession& s) {
  const char* cycle[] = {"2h3h", "8b7b", "3h2h", "7b8b"};
  for (int i = 0; i < kPlies; ++i) {
    Sashite m;
    devkit::ParseUsiMove(s.kifu.SashiteAt(i)->to->kyokumen, cycle[i % 4], m);
    // Spreads the values over -1500 to 1499 in big jumps: i = 0 gives -1500, 1 gives 419, 2 gives
    // -662 and 3 gives 1257.
    const EngineInfo info{(i * 7919) % 3000 - 1500, 0, 0, 1 + i % 4};
    s.kifu.AddSashite(i, m, 3, &info, -1, nullptr);
  }
  s.kifu.AddSashite(kPlies, Sashite(0, 0, 0, 0, 8, 0, 0, kSashiteToryo), 0, nullptr, -1, nullptr);
}

void BM_Kansou300Plies(benchmark::State& state) {
  KifuSession s;
  PlayShuffle(s);
  for (auto _ : state) {
    SjString text;
    MakeKansou(s, 0, 3, text);
    benchmark::DoNotOptimize(text.Length());
  }
}
BENCHMARK(BM_Kansou300Plies);

void BM_AnalysisChainPerPly(benchmark::State& state) {
  // A stream without a buffer discards its output, so no text is written during the measurement.
  std::ostream quiet(nullptr);
  ScriptedAnswers answers;
  RecordingView view(quiet);
  RecordingDialogs dialogs(quiet, answers);
  RecordingEngine engine(quiet);
  AppSettings settings;
  int format = 1;
  CVLSDoc doc(settings, view, dialogs, format);
  doc.AttachGameServices({&engine, nullptr, nullptr, "\\install\\"});
  PlayShuffle(doc.Session());
  int plies = 0;
  for (auto _ : state) {
    answers.Add("CKifuAnalysisDlg range=0 result=1");
    doc.Analyze();
    while (doc.ModeWord() & mode_word::BUSY_ANALYZE) {
      doc.AnalyzeStep();
      doc.AnalyzeResult();
      ++plies;
    }
  }
  // plies adds up over all iterations, so the item rate is per ply, while the time per iteration
  // is that of a whole analysis.
  state.SetItemsProcessed(plies);
}
BENCHMARK(BM_AnalysisChainPerPly);

}  // namespace

BENCHMARK_MAIN();
