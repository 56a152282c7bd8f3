// The view's printing of the whole record: the print set-up, the print
// dialog, direct printing and the print preview, over the page layout and
// drawing of print/.
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>

#include "app/command_id.h"
#include "app/local_time_text.h"
#include "app/vls_doc.h"
#include "platform/sj_literal.h"
#include "print/kifu_print_job.h"
#include "view/vls_view.h"

// The printer the view keeps for the session, and the job being printed.
struct ViewPrinting {
  QPrinter printer{QPrinter::HighResolution};
  std::unique_ptr<KifuPrintJob> job;
  int pages = 0;
};

void CVLSView::PrintingDeleter::operator()(ViewPrinting* printing) const { delete printing; }

QPrinter& CVLSView::Printer() {
  if (!printing_) printing_.reset(new ViewPrinting);
  return printing_->printer;
}

bool CVLSView::OnPrintCommand(int id) {
  if (document_ == nullptr) return false;
  switch (id) {
    case kCmdPrintSetup: {
      QPageSetupDialog setup(&Printer(), host_.MainWindow());
      setup.exec();
      return true;
    }
    case kCmdPrint:
    case kCmdPrintDirect:
      if (OnPreparePrinting(id == kCmdPrintDirect) && !PrintPages(Printer())) {
        host_.Message("印刷を開始できませんでした。"_sj);
      }
      return true;
    case kCmdPrintPreview: {
      OnPreparePrinting(true);
      QPrintPreviewDialog preview(&Printer(), host_.MainWindow());
      connect(&preview, &QPrintPreviewDialog::paintRequested, this,
              [this](QPrinter* printer) { PrintPages(*printer); });
      preview.exec();
      return true;
    }
    default: return false;
  }
}

// Forgets any earlier job; the print dialog unless printing directly. False
// when the dialog was cancelled.
bool CVLSView::OnPreparePrinting(bool direct) {
  Printer();
  printing_->job.reset();
  printing_->pages = 0;
  if (direct) return true;
  QPrintDialog dialog(&printing_->printer, host_.MainWindow());
  return dialog.exec() == QDialog::Accepted;
}

void CVLSView::OnBeginPrinting(const QPrinter& printer) {
  printing_->job = std::make_unique<KifuPrintJob>(document_->Session().kifu, LocalTimeNow());
  printing_->pages = printing_->job->Begin(printer);
}

bool CVLSView::OnPrepareDC(int page) const { return printing_->job != nullptr && page <= printing_->pages; }

void CVLSView::OnPrint(QPainter& painter, int page) { printing_->job->PrintPage(painter, page); }

void CVLSView::OnEndPrinting() {
  if (printing_->job) printing_->job->End();
  printing_->job.reset();
}

// The framework's page loop over the pages the printer asks for; false when
// the printer (or its output file) cannot be opened. A page too short for
// the layout prints nothing.
bool CVLSView::PrintPages(QPrinter& printer) {
  OnBeginPrinting(printer);
  const int first = std::max(1, printer.fromPage());
  const int last = printer.toPage() > 0 ? printer.toPage() : printing_->pages;
  bool opened = true;
  if (first <= last && OnPrepareDC(first)) {
    QPainter painter;
    opened = painter.begin(&printer);
    for (int page = first; opened && page <= last && OnPrepareDC(page); ++page) {
      if (page > first) printer.newPage();
      OnPrint(painter, page);
    }
  }
  OnEndPrinting();
  return opened;
}
