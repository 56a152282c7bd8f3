// The view's print commands: the record printed to PDF directly and through
// the print dialog, the print preview and the print set-up, each answered
// by a timer where a dialog opens.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimer>
#include <filesystem>

#include "app/command_id.h"
#include "app/local_time_text.h"
#include "platform/sj_literal.h"
#include "print/kifu_print_job.h"
#include "tests/record/temp_folder.h"
#include "tests/tools/tool_run.h"
#include "tests/view/counting_dialogs.h"
#include "tests/view/view_fixture.h"

#ifndef PDFINFO
// Without a path from the build, the tool is looked up by its plain name.
#define PDFINFO "pdfinfo"
#endif

namespace {

// What opened modally when the timer fired; it is closed.
template <class Dialog>
void CloseWhenOpen(bool& opened) {
  // Call this before the command that opens the dialog: the command blocks, and the zero timer
  // fires in the dialog's own event loop. Rejecting the dialog lets the command return. The flag
  // is held by reference and must outlive the timer.
  QTimer::singleShot(0, [&opened] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    opened = dialog != nullptr && dialog->isVisible();
    if (dialog != nullptr) dialog->reject();
  });
}

class ViewPrintCommands : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(view->Ready());
    ASSERT_TRUE(document->Session().Load((std::string(RECORD_FIXTURES) + "/branches.kif").c_str()).Ok());
    // The view's own printer is pointed at a PDF in the temporary folder, with page size and
    // resolution fixed so that the layout and the file can be compared.
    QPrinter& printer = view->Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setResolution(300);
    printer.setOutputFileName(QString::fromStdString(Pdf()));
  }
  std::string Pdf() const { return folder.Native("record.pdf"); }
  // Reads the count from pdfinfo's "Pages:" line: six characters are skipped, and stoi passes over
  // the blanks before the number. Without such a line, as when there is no PDF, the result is -1.
  int PdfPages() const {
    const ToolRun info = RunTool(PDFINFO, {Pdf()}, folder);
    const std::size_t at = info.out.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.out.substr(at + 6));
  }
  // The pages of the record on the view's printer, laid out on its own.
  int LaidOutPages() {
    // Begin lays the record out for the printer and returns its page count, the yardstick for the
    // file actually written.
    KifuPrintJob job(document->Session().kifu, LocalTimeNow());
    return job.Begin(view->Printer());
  }

  // The order matters: the dialogs must exist before the view and document built over them, and
  // the pointers below are taken from those.
  TempFolder folder{"view_printing"};
  CountingDialogs dialogs;
  ViewWithDocument shown{dialogs};
  CVLSView* view = shown.view.get();
  CVLSDoc* document = shown.document.get();
  const std::vector<std::string>& messages = shown.host.messages;
};

TEST_F(ViewPrintCommands, DirectPrintWritesEveryPageAndAPageRangeOnlyItsPages) {
  // With fewer than two pages there would be no page 2 to pick, and a range would look like the
  // whole record.
  ASSERT_GE(LaidOutPages(), 2);
  EXPECT_TRUE(view->OnCommand(kCmdPrintDirect));
  EXPECT_EQ(PdfPages(), LaidOutPages());
  // Removed so that the next count can only come from the second print.
  std::filesystem::remove(Pdf());

  view->Printer().setFromTo(2, 2);
  view->OnCommand(kCmdPrintDirect);
  EXPECT_EQ(PdfPages(), 1);
  EXPECT_TRUE(messages.empty());
}

TEST_F(ViewPrintCommands, APrinterThatCannotBeOpenedIsTold) {
  // The folders do not exist, so the file cannot be created and the print job cannot start.
  view->Printer().setOutputFileName(QString::fromStdString(folder.Native("no/such/folder/x.pdf")));
  view->OnCommand(kCmdPrintDirect);
  EXPECT_EQ(messages, std::vector<std::string>{"印刷を開始できませんでした。"_sj});
}

TEST_F(ViewPrintCommands, ThePrintDialogCancelledPrintsNothing) {
  bool opened = false;
  CloseWhenOpen<QPrintDialog>(opened);
  // The command counts as handled even when the dialog is cancelled.
  EXPECT_TRUE(view->OnCommand(kCmdPrint));
  EXPECT_TRUE(opened);
  EXPECT_FALSE(std::filesystem::exists(Pdf()));
  EXPECT_TRUE(messages.empty());
}

TEST_F(ViewPrintCommands, ThePreviewAndTheSetUpOpenOffscreen) {
  bool opened = false;
  CloseWhenOpen<QPrintPreviewDialog>(opened);
  EXPECT_TRUE(view->OnCommand(kCmdPrintPreview));
  EXPECT_TRUE(opened);
  // Reset, so that the preview's success cannot pass for the set-up dialog's.
  opened = false;
  CloseWhenOpen<QPageSetupDialog>(opened);
  EXPECT_TRUE(view->OnCommand(kCmdPrintSetup));
  EXPECT_TRUE(opened);
}

}  // namespace
