/*
 * Prints a game record in two columns per page below a header of two lines. Begin has to come
 * first: it makes the tools, measures the page and paginates, and PrintPage draws from those
 * results. Print runs both for a whole job. End gives up the record and the tools, after which
 * Begin returns 0 and no page may be drawn.
 */
#include "print/kifu_print_job.h"

#include <QPainter>
#include <QPrinter>
#include <QRectF>
#include <algorithm>
#include <string>

#include "app/kifu_print_page.h"
#include "app/local_time_text.h"
#include "platform/qt/qt_text.h"
#include "platform/sj_literal.h"
#include "print/print_diagram.h"
#include "print/print_tools.h"
#include "record/kyokumen_node.h"

namespace {

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

std::string TitleAndEvent(const Kifu& kifu) {
  std::string text = kifu.title.Text();
  if (kifu.event.Length() > 0) {
    // The wide spaces only separate, so an event without a title starts at the left edge.
    if (!text.empty()) text += "　　"_sj;
    text += "棋戦："_sj + std::string(kifu.event.Text());
  }
  return text;
}

}  // namespace

KifuPrintJob::KifuPrintJob(const Kifu& kifu, const std::tm& printedAt)
    : kifu_(std::make_unique<Kifu>(kifu)), printedAt_(printedAt) {}

// Defined here, where the types behind the unique_ptr members are complete, as deleting them
// requires.
KifuPrintJob::~KifuPrintJob() = default;

int KifuPrintJob::Begin(const QPrinter& printer) {
  if (!kifu_) return 0;
  tools_ = std::make_unique<PrintTools>(printer);
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  width_ = page.width();
  height_ = page.height();
  const int h = tools_->h;
  // The header takes two lines: a page 1000 high with h = 40 leaves (1000 - 80) / 40 = 23.
  return layout_.Paginate(*kifu_, (height_ - 2 * h) / h);
}

void KifuPrintJob::PrintPage(QPainter& painter, int page) {
  const int h = tools_->h;
  const int w = width_;
  PrintHeader(painter, page);
  painter.setPen(tools_->dashed);
  painter.drawLine(w / 2, 2 * h, w / 2, height_);
  painter.setPen(tools_->solid);

  // The cell of a move's number, as wide as the widest one.
  const int numberWidth = painter.fontMetrics().horizontalAdvance(ToQt(PlyLabel(999)));
  // Pages are numbered from 1, the list from 0.
  for (const PrintPageEntry& e : PlayPrintPage(layout_.Pages()[page - 1])) {
    const int x = e.column * w / 2;
    const int y = 2 * h + e.line * h;
    switch (e.kind) {
      case PrintPageEntry::Kind::kDiagram:
        // Centres a width of 24 * h in the column: with w = 2000 and h = 30 the margin is (1000 -
        // 720) / 2 = 140.
        PrintDiagram(painter, *tools_, e.number, e.position->kyokumen, x + (w / 2 - 24 * h) / 2, y);
        // Text entries after the diagram rely on this font and pen, whatever PrintDiagram left
        // set.
        painter.setFont(tools_->font);
        painter.setPen(tools_->solid);
        break;
      case PrintPageEntry::Kind::kHeading:
        painter.drawText(QRectF(x + h / 2, y, w / 2 - h, h), kLeft, ToQt(e.text));
        break;
      case PrintPageEntry::Kind::kMove: {
        // A line has room for two moves. With w = 2000, h = 40 and x = 0, the left one spans 20 to
        // 500 and the right one 500 to 980.
        const int from = e.rightHalf ? x + w / 4 : x + h / 2;
        const int to = e.rightHalf ? x + w / 2 - h / 2 : x + w / 4;
        painter.drawText(QRectF(from, y, numberWidth, h), kRight, ToQt(PlyLabel(e.number)));
        // On a very narrow page the number's cell may use up the space, and the width must not go
        // negative.
        painter.drawText(QRectF(from + numberWidth, y, std::max(0, to - from - numberWidth), h), kLeft, ToQt(e.text));
        break;
      }
    }
  }
}

void KifuPrintJob::PrintHeader(QPainter& painter, int page) const {
  const int h = tools_->h;
  const int w = width_;
  painter.setFont(tools_->font);
  painter.setPen(tools_->solid);
  painter.drawText(QRectF(0, 0, w * 3 / 10, h), kLeft, QString::fromStdString(FormatLocalTimeText(printedAt_)));
  painter.drawText(QRectF(w * 3 / 10, 0, w * 6 / 10, h), kLeft, ToQt(TitleAndEvent(*kifu_)));
  const std::string pages = std::to_string(page) + "/" + std::to_string(std::max(1, layout_.PageCount()));
  painter.drawText(QRectF(w * 9 / 10, 0, w / 10, h), kRight, QString::fromStdString(pages));
  painter.drawText(QRectF(0, h, w * 2 / 5, h), kLeft, ToQt("先手："_sj + std::string(kifu_->names[0].Text())));
  painter.drawText(QRectF(w * 2 / 5, h, w * 2 / 5, h), kLeft, ToQt("後手："_sj + std::string(kifu_->names[1].Text())));
}

void KifuPrintJob::End() {
  layout_.FreePrintColumns();
  tools_.reset();
  kifu_.reset();
}

int KifuPrintJob::Print(QPrinter& printer) {
  const int pages = Begin(printer);
  if (pages == 0) return 0;
  QPainter painter;
  // The -1 tells a printer that would not start from 0, nothing to print.
  if (!painter.begin(&printer)) return -1;
  for (int page = 1; page <= pages; ++page) {
    // Starting the painter has already opened the first page; a call before it would put out a
    // blank sheet.
    if (page > 1) printer.newPage();
    PrintPage(painter, page);
  }
  return pages;
}
