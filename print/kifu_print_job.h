#pragma once

// One print job of a whole record: a copy of the record laid out for the
// printer's page, then drawn page by page (paper, PDF or the print preview).

#include <ctime>
#include <memory>

#include "app/kifu_print_layout.h"
#include "record/kifu.h"

class QPainter;
class QPrinter;
struct PrintTools;

class KifuPrintJob {
 public:
  // The record is copied; printed pages carry the time given.
  KifuPrintJob(const Kifu& kifu, const std::tm& printedAt);
  ~KifuPrintJob();

  // Lays the record out for the printer's page; the number of pages, 0 when
  // the page cannot take kMinColumnLines lines a column below the header
  // (or the job has ended).
  int Begin(const QPrinter& printer);
  // Draws page (from 1) with the painter open on the printer.
  void PrintPage(QPainter& painter, int page);
  // Frees the layout, the fonts and the copy.
  void End();
  // Begin and every page onto the printer (the layout stays until End): the
  // number of pages, or -1 when the printer (or its output file) cannot be
  // opened.
  int Print(QPrinter& printer);

  const KifuPrintLayout& Layout() const { return layout_; }

 private:
  void PrintHeader(QPainter& painter, int page) const;

  std::unique_ptr<Kifu> kifu_;
  std::tm printedAt_;
  std::unique_ptr<PrintTools> tools_;
  int width_ = 0;
  int height_ = 0;
  KifuPrintLayout layout_;
};
