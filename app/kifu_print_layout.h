#pragma once

// The layout of a printed record: every line of the record, branches
// included, written two moves to a line in columns of a fixed number of
// lines, two columns to a page, with board diagrams of the start position,
// of every branch point, merge point and line end. The layout is a list of
// items per page that the page drawing plays from the page's starting point.

#include <cstddef>
#include <cstdint>
#include <vector>

class Kifu;
class KyokumenNode;

enum class PrintItemKind : uint8_t {
  kDiagram = 0,      // board diagram number value of the current position
  kHeading = 1,      // "【図value】より…"
  kMove = 2,         // the current position's move number value; its target becomes current
  kRightColumn = 3,  // continue in the right column of this page
  kReference = 4,    // the preceding move is followed by "【図value】"
  kBack = 5,         // go back value moves along the path the walk came
};

struct PrintItem {
  PrintItemKind kind;
  int value;
  bool operator==(const PrintItem&) const = default;
};

// Lines a board diagram takes, and the fewest lines a column must hold.
inline constexpr int kDiagramLines = 24;
inline constexpr int kMinColumnLines = 26;

struct PrintPage {
  // The positions from the start position to the one current when the page
  // opens, so that a page can walk back past its own beginning.
  std::vector<KyokumenNode*> startPath;
  std::vector<PrintItem> items;
};

// Where a diagram landed: page and column (1 left, 2 right) from 1.
struct PrintDiagramPlace {
  int number;
  int page;
  int column;
  int ply;
};

class KifuPrintLayout {
 public:
  // Lays out the record in columns of linesPerColumn lines (the positions'
  // marks are its scratch). A column shorter than kMinColumnLines gives no
  // pages. Returns the number of pages.
  int Paginate(Kifu& kifu, int linesPerColumn);

  int PageCount() const { return static_cast<int>(pages_.size()); }
  const std::vector<PrintPage>& Pages() const { return pages_; }
  const std::vector<PrintDiagramPlace>& Diagrams() const { return diagrams_; }
  // Releases the pages, at the end of the print job.
  void FreePrintColumns();

 private:
  struct Frame;

  // Lays out the start position with its diagram, then every line leaving
  // it, and at each branch point the same again (with an explicit stack, so
  // that branches nested to any depth are safe).
  void WalkTree();
  // The line from position through its move number index, up to the next
  // position that needs a diagram: that position when it is a branch point
  // (its diagram not yet added), else nullptr with the line finished.
  KyokumenNode* WalkLine(KyokumenNode* position, int index);
  // The diagram of the current position, referred to by the move before it.
  void AddDiagram();
  void AddMove(int index);
  void GoBackTo(std::size_t depth);
  // Reserves n lines, beginning a new column (and every other time a new
  // page) when the current one cannot take them.
  void AddLine(int n);
  void Add(PrintItem item);
  // Grows the current page's item array by a block.
  void Grow();

  int lines_ = 0;
  int columns_ = 0;  // columns finished
  int used_ = 0;     // lines used in the current column
  int nextDiagram_ = 1;
  std::vector<KyokumenNode*> path_;  // the printing walk's positions
  std::vector<PrintPage> pages_;
  std::vector<PrintDiagramPlace> diagrams_;
};
