/*
 * Prints game records without a display and checks the result against the job's own layout.
 * Records are built by playing moves on a Kifu, then printed to a PDF file or into a preview
 * dialog. For PDFs, three page counts have to agree: the one Print returns, the one in the layout,
 * and the one found in the file after End. One QApplication, owned by a global test environment,
 * serves all the tests, since Qt's fonts and widgets depend on it.
 */
#include "print/kifu_print_job.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "platform/sj_literal.h"
#include "print/print_tools.h"
#include "record/kifu.h"
#include "record/kyokumen_node.h"
#include "tools/devkit/usi_move.h"

namespace {

// The application lives from before the first test to after the last, and
// goes before the process's own exit (the print preview leaves exit routines
// that must not outlive it).
class QtApp : public testing::Environment {
 public:
  void SetUp() override {
    // Has to precede the QApplication, which picks its platform plugin when constructed. A value
    // already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = std::make_unique<QApplication>(argc_, argv_);
  }
  void TearDown() override { app_.reset(); }

 private:
  // QApplication keeps references to argc and argv, so they are members declared before app_ and
  // outlive it. The name fills 16 characters plus the terminating NUL.
  int argc_ = 1;
  char name_[17] = "kifu_print_tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
};

// The initializer registers the environment before main starts the tests. GoogleTest takes
// ownership, so nothing here deletes it.
[[maybe_unused]] testing::Environment* const kQtApp = testing::AddGlobalTestEnvironment(new QtApp);

// Plays the moves one after another from the position that entry ply leads to, parsing each
// against the board it is played on. A failed ASSERT leaves only this function; the calling test
// goes on.
void Play(Kifu& kifu, int ply, std::initializer_list<const char*> moves) {
  for (const char* usi : moves) {
    Sashite s;
    ASSERT_TRUE(devkit::ParseUsiMove(kifu.SashiteAt(ply)->to->kyokumen, usi, s)) << usi;
    ASSERT_NE(kifu.AddSashite(ply++, s, 0, nullptr, -1, nullptr), nullptr);
  }
}

// n rook moves to and fro, with a branch of one move every tenth ply.
void PlayLine(Kifu& kifu, int n) {
  // Both rooks step aside and back, so the board repeats every four plies and the line can be made
  // as long as wanted.
  const char* cycle[] = {"2h3h", "8b7b", "3h2h", "7b8b"};
  for (int i = 0; i < n; ++i) Play(kifu, i, {cycle[i % 4]});
  // The bound is strict, so the final position gets no branch: 30 moves give branches at plies 10
  // and 20, not at 30.
  for (int ply = 10; ply < n; ply += 10) {
    KyokumenNode* position = kifu.SashiteAt(ply)->to;
    Sashite other;
    ASSERT_TRUE(devkit::ParseUsiMove(position->kyokumen, ply % 4 == 0 ? "1g1f" : "1c1d", other));
    position->AddSashite(other, 0, nullptr, -1, &kifu.Table(), nullptr, false);
  }
}

// The process id keeps test processes that run at the same time from writing to one file.
std::string TempPdf(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(getpid()) + ".pdf")).string();
}

// The pages of a PDF that Qt wrote: its page objects.
int PdfPages(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return -1;
  // Latin-1 maps each byte to one character, so binary streams survive the conversion. The final
  // [^s] leaves out the /Pages tree nodes, which are not pages themselves.
  return static_cast<int>(QString::fromLatin1(file.readAll()).count(QRegularExpression("/Type\\s*/Page[^s]")));
}

std::tm PrintedAt() {
  // Nothing here normalises the struct, so the weekday does not follow from the date: whoever
  // changes the day must change tm_wday too.
  std::tm t{};
  t.tm_year = 126;
  t.tm_mon = 11;
  t.tm_mday = 19;
  t.tm_wday = 6;
  return t;
}

TEST(KifuPrintJob, WritesAsManyPdfPagesAsTheLayoutHas) {
  struct Case {
    const char* name;
    int moves;
  };
  for (const Case c : {Case{"no moves", 0}, Case{"a short line", 30}, Case{"a long line with branches", 300}}) {
    Kifu kifu;
    PlayLine(kifu, c.moves);
    kifu.title = "title";
    const std::string path = TempPdf("kifu_print_job");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setResolution(300);
    KifuPrintJob job(kifu, PrintedAt());
    const int pages = job.Print(printer);
    EXPECT_GE(pages, 1) << c.name;
    EXPECT_EQ(pages, job.Layout().PageCount()) << c.name;
    const int diagrams = static_cast<int>(job.Layout().Diagrams().size());
    // The start, the end, and every branch point with its branch's end.
    EXPECT_EQ(diagrams, c.moves == 0 ? 1 : 2 + 2 * ((c.moves - 1) / 10)) << c.name;
    // The PDF is counted only after End, and then removed because all three cases write to the
    // same path.
    job.End();
    EXPECT_EQ(PdfPages(path), pages) << c.name;
    std::filesystem::remove(path);
  }
}

TEST(KifuPrintJob, APageTooShortForAColumnPrintsNothing) {
  Kifu kifu;
  PlayLine(kifu, 4);
  const std::string path = TempPdf("kifu_print_short");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(path));
  printer.setResolution(300);
  printer.setPageSize(QPageSize(QSizeF(210, 90), QPageSize::Millimeter));  // about 23 lines
  KifuPrintJob job(kifu, PrintedAt());
  EXPECT_EQ(job.Print(printer), 0);
  // Beginning to paint would create the output file, so the job has to find out that no column
  // fits before it starts on the printer.
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(PrintTools, TheTenPointGothicFaceComesThroughTheFontTable) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setResolution(300);
  const PrintTools tools(printer);
  // Ten points at 300 dpi are 10 * 300 / 72 = 41.67 pixels; the expected 41 drops the fraction,
  // where rounding would give 42.
  EXPECT_EQ(tools.h, 41);
  // QFontInfo describes the font actually matched, not the one asked for, so a substitute for a
  // missing face shows up here.
  EXPECT_EQ(QFontInfo(tools.font).family(), "IPAGothic");
  EXPECT_EQ(QFontInfo(tools.font).pixelSize(), 41);
}

TEST(KifuPrintJob, ThePrintPreviewDrawsTheRecordOffscreen) {
  Kifu kifu;
  PlayLine(kifu, 30);
  KifuPrintJob job(kifu, PrintedAt());
  // Starting at -1 tells a preview that never asked for a paint from a Print that returned 0
  // pages.
  int printed = -1;
  {
    QPrintPreviewDialog preview;
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                     [&](QPrinter* printer) { printed = job.Print(*printer); });
    // open() returns at once where exec() would wait for a user; the events processed next let the
    // dialog appear and paint.
    preview.open();
    QApplication::processEvents();
    EXPECT_TRUE(preview.isVisible());
  }
  EXPECT_GE(printed, 1);
  job.End();
}

}  // namespace
