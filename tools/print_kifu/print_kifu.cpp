// print_kifu [--data DIR] FILE OUT.pdf: prints the record file to a PDF on
// A4 paper through the program's own printing, and tells how it was laid
// out: "pages N", then one "diagram D page P column C ply N" line per
// diagram (column 1 left, 2 right). A relative FILE is taken from DIR when
// one is given. Exit status 1 when the record or the PDF fails, 2 for bad
// arguments.
#include <QGuiApplication>
#include <QPageSize>
#include <QPrinter>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/local_time_text.h"
#include "print/kifu_print_job.h"
#include "record/kifu_session.h"
#include "tools/kifu_files.h"

namespace {

constexpr int kPrinterDpi = 300;

int Usage(const char* why) {
  std::fprintf(stderr, "print_kifu: %s\nusage: print_kifu [--data DIR] FILE OUT.pdf\n", why);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::filesystem::path data;
  if (!args.empty() && args[0] == "--data") {
    if (args.size() < 2) return Usage("--data needs a folder");
    data = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.size() != 2) return Usage("a record file and an output file are needed");
  const std::string file = (data / args[0]).string();

  KifuSession session;
  std::string error;
  if (!LoadKifuFile(file, session, error)) {
    std::fprintf(stderr, "print_kifu: %s: %s\n", file.c_str(), error.c_str());
    return 1;
  }
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(args[1]));
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setResolution(kPrinterDpi);

  KifuPrintJob job(session.kifu, LocalTimeNow());
  const int pages = job.Print(printer);
  if (pages < 0) {
    std::fprintf(stderr, "print_kifu: %s: cannot be written\n", args[1].c_str());
    return 1;
  }
  std::printf("pages %d\n", pages);
  for (const PrintDiagramPlace& d : job.Layout().Diagrams()) {
    std::printf("diagram %d page %d column %d ply %d\n", d.number, d.page, d.column, d.ply);
  }
  return 0;
}
