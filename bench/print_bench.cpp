// Printing a long record: a main line of 2,000 moves with 100 side lines of
// ten moves, laid out for A4 pages and written as a PDF.
#include <QGuiApplication>
#include <QPageSize>
#include <QPrinter>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/kifu_print_layout.h"
#include "app/local_time_text.h"
#include "print/kifu_print_job.h"
#include "record/kifu.h"
#include "record/kyokumen_node.h"
#include "record/sashite_node.h"
#include "tools/devkit/usi_move.h"

namespace {

// Builds one branched record in memory and times two stages on it separately. Pagination alone is
// repeated and averaged, before any Qt application exists; then a complete print job goes once to
// a temporary PDF, which is measured and deleted. The exit status tells whether pages were
// printed.
constexpr int kMainLine = 2000;
constexpr int kBranches = 100;
constexpr int kSideLineLength = 10;
constexpr int kLayoutRuns = 200;

// Returns the position the move leads to, so callers build a line by feeding the result back in.
KyokumenNode* Add(Kifu& kifu, KyokumenNode* position, const Sashite& move) {
  return position->AddSashite(move, 0, nullptr, -1, &kifu.Table(), nullptr, false)->to;
}

// Rooks to and fro on the main line; every 20th ply a side line of the first
// legal moves.
void BuildRecord(Kifu& kifu) {
  const char* cycle[] = {"2h3h", "8b7b", "3h2h", "7b8b"};
  KyokumenNode* position = kifu.StartKyokumen();
  for (int ply = 0; ply < kMainLine; ++ply) {
    // 2000 / 100 gives a branch every 20 plies, at 10, 30, up to 1990: 100 in all, each added
    // before the main move of that ply.
    if (ply % (kMainLine / kBranches) == 10) {
      // A separate pointer walks the side line, so position stays on the main line and the rook
      // cycle below still fits the board.
      KyokumenNode* side = position;
      for (int i = 0; i < kSideLineLength; ++i) {
        Sashite moves[kSashiteListCapacity];
        if (devkit::LegalMoves(side->kyokumen, moves) == 0) break;
        side = Add(kifu, side, moves[0]);
      }
    }
    Sashite move;
    if (!devkit::ParseUsiMove(position->kyokumen, cycle[ply % 4], move)) std::exit(1);
    position = Add(kifu, position, move);
  }
}

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  Kifu kifu;
  BuildRecord(kifu);

  KifuPrintLayout layout;
  int pages = 0;
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kLayoutRuns; ++i) pages = layout.Paginate(kifu, 76);
  // The total time in seconds, times 1000 and divided by 200 runs, gives milliseconds per layout.
  // The move count printed is the main line's alone.
  std::printf("layout: %d moves, %d branches, 76 lines a column: %d pages, %zu diagrams, %.3f ms\n", kMainLine,
              kBranches, pages, layout.Diagrams().size(), Seconds(start) * 1000 / kLayoutRuns);

  // Qt picks its platform when the application object is made, so this has to come first; a
  // platform already set in the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const std::filesystem::path pdf = std::filesystem::temp_directory_path() / "print_bench.pdf";
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf.string()));
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setResolution(300);
  start = std::chrono::steady_clock::now();
  // The clock was restarted just above, so creating the job and ending it count towards the PDF
  // time as well as the drawing.
  KifuPrintJob job(kifu, LocalTimeNow());
  const int printed = job.Print(printer);
  job.End();
  const double seconds = Seconds(start);
  std::printf("pdf: %d pages, %.0f KB, %.3f s\n", printed, std::filesystem::file_size(pdf) / 1024.0, seconds);
  std::filesystem::remove(pdf);
  return printed > 0 ? 0 : 1;
}
