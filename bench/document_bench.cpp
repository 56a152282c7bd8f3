// The document's navigation over a long record and one enabling pass over
// every menu command, with ports that do nothing.
#include <benchmark/benchmark.h>

#include "app/app_settings.h"
#include "app/command_id.h"
#include "app/vls_doc.h"
#include "tools/devkit/usi_move.h"
#include "tools/document/cancelling_dialogs.h"

namespace {

// Drawing and posting cost nothing here, so the timings show the document's own work. The queries
// give fixed answers: the view is ready, its comment is empty, and a game start is refused.
class QuietView : public ViewPort {
 public:
  void Update(int) override {}
  void Validate() override {}
  void ClearMarks() override {}
  void SetSquareMark(int, int, int) override {}
  void AnimateMove(const Sashite&) override {}
  void AnimateUndo(const Sashite&) override {}
  std::string CommentText() override { return {}; }
  void ShowCommentWindow() override {}
  void NormalOrientation() override {}
  void SetBlindMask(int) override {}
  void SetStatusPane(int, const std::string&) override {}
  bool Ready() override { return true; }
  void Post(int, long) override {}
  void AddToRecentFiles(const std::string&) override {}
  void ShowTitle(const std::string&) override {}
  void StartCommentedReplay() override {}
  void ApplyMove(const Sashite&) override {}
  bool StartGame(const std::string&) override { return false; }
  void StartPrelude() override {}
  void StartGameClock() override {}
  void StopGameClock() override {}
  void TurnBoardFor(int) override {}
  int BlindMask() override { return 0; }
  void TimedMessage(const std::string&, const std::string&, const std::string&, int) override {}
  void ShowKansou(const std::string&) override {}
};

// Every dialog cancelled but the certificate, which is shown.
class NoDialogs : public CancellingDialogs {
 public:
  int RunCertificate(int) override { return IDOK; }
};

// Builds a document with 5000 moves. The benchmarks create it before their timed loops, so
// building is not measured.
struct Fixture {
  Fixture() : doc(settings, view, dialogs, format) {
    // Both rooks shuffle: a record of any length.
    const char* cycle[] = {"2h3h", "8b7b", "3h2h", "7b8b"};
    // Four moves bring both rooks home, so the cycle repeats 1250 times. Each move is parsed
    // against the session's current board, so it must be added before the next is parsed.
    for (int i = 0; i < 5000; ++i) {
      Sashite s;
      devkit::ParseUsiMove(doc.Session().kyokumen, cycle[i % 4], s);
      doc.AddMove(s, 1, nullptr);
    }
  }
  // The document keeps references to the four members declared before it, so it must stay last: it
  // is then built after them and destroyed first.
  AppSettings settings;
  QuietView view;
  NoDialogs dialogs;
  int format = 1;
  CVLSDoc doc;
};

void BM_GoToPlyAcrossAWholeRecord(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    // One iteration is two jumps, back to the start and forward over all 5000 moves.
    f.doc.GoToPly(0, false);
    f.doc.GoToPly(5000, false);
  }
}
BENCHMARK(BM_GoToPlyAcrossAWholeRecord);

void BM_EnablingPass(benchmark::State& state) {
  Fixture f;
  // The middle of the record leaves moves on both sides of the current one.
  f.doc.GoToPly(2500, false);
  for (auto _ : state) {
    for (int id = kCmdBanmenEdit; id <= kCmdMatchServicePage; ++id) {
      // Keeps the compiler from dropping a call whose result is not used.
      benchmark::DoNotOptimize(f.doc.OnUpdateCommand(id));
    }
  }
}
BENCHMARK(BM_EnablingPass);

}  // namespace

BENCHMARK_MAIN();
