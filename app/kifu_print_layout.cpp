/*
 * Lays out a game tree for printing in two columns per page, as a list of items for each page.
 * WalkTree goes through the branches depth first, WalkLine follows one line to its end, and path_
 * holds the positions from the start to the current one. AddLine reserves room and opens columns
 * and pages, so it comes before the items that need the room. A position's mark holds its diagram
 * number during the walk, which is how a position reached again is recognised.
 */
#include "app/kifu_print_layout.h"

#include "record/kifu.h"
#include "record/kyokumen_node.h"
#include "record/sashite_node.h"

namespace {

constexpr std::size_t kItemBlock = 128;

bool IsOdd(int ply) { return ply % 2 != 0; }

}  // namespace

struct KifuPrintLayout::Frame {
  KyokumenNode* position;
  std::size_t depth;  // the walk's path length at the position
  int next;           // its next move to lay out
};

int KifuPrintLayout::Paginate(Kifu& kifu, int linesPerColumn) {
  FreePrintColumns();
  // Marks left from before would make positions look already printed.
  kifu.ClearMarks();
  lines_ = linesPerColumn;
  columns_ = 0;
  used_ = 0;
  nextDiagram_ = 1;
  if (lines_ < kMinColumnLines) return 0;
  path_.assign(1, kifu.StartKyokumen());
  WalkTree();
  path_.clear();
  kifu.ClearMarks();
  for (PrintPage& page : pages_) page.items.shrink_to_fit();
  // columns_ counts finished columns, so the last, partly filled one is added here.
  if (used_ > 0) ++columns_;
  return PageCount();
}

void KifuPrintLayout::FreePrintColumns() {
  pages_.clear();
  pages_.shrink_to_fit();
  diagrams_.clear();
}

void KifuPrintLayout::WalkTree() {
  std::vector<Frame> frames;
  const auto open = [&] {
    AddDiagram();
    frames.push_back({path_.back(), path_.size(), 0});
  };
  open();
  while (!frames.empty()) {
    Frame& frame = frames.back();
    if (frame.next == frame.position->NextCount()) {
      frames.pop_back();
      // Returns to the position of the branch above, whose next move follows.
      if (!frames.empty()) GoBackTo(frames.back().depth);
      continue;
    }
    // The path length to return to once the line has ended.
    const std::size_t depth = frame.depth;
    if (WalkLine(frame.position, frame.next++) != nullptr) {
      open();
    } else {
      GoBackTo(depth);
    }
  }
}

KyokumenNode* KifuPrintLayout::WalkLine(KyokumenNode* position, int index) {
  for (;;) {
    // The heading and the first move share a column.
    AddLine(2);
    Add({PrintItemKind::kHeading, position->mark});
    AddMove(index);
    KyokumenNode* s = path_.back();
    while (s->mark == 0 && s->NextCount() == 1 && s->prevs.Count() == 1) {
      // Only odd plies take a new line, so two moves share one. The line is reserved before the
      // move is added, since a page opened here stores the path up to this point.
      if (IsOdd(s->Next(0)->to->tesuu)) AddLine(1);
      AddMove(0);
      s = path_.back();
    }
    if (s->mark != 0) {  // met a position printed before
      Add({PrintItemKind::kReference, s->mark});
      return nullptr;
    }
    if (s->NextCount() >= 2) return s;
    AddDiagram();
    if (s->NextCount() == 0) return nullptr;
    // A merge point: its line goes on below its own diagram.
    position = s;
    index = 0;
  }
}

void KifuPrintLayout::AddDiagram() {
  const int number = nextDiagram_++;
  // Points from the end of the line to its diagram, before AddLine can change the column; the
  // first diagram has no page yet.
  if (!pages_.empty()) Add({PrintItemKind::kReference, number});
  AddLine(kDiagramLines);
  Add({PrintItemKind::kDiagram, number});
  KyokumenNode* position = path_.back();
  position->mark = number;
  diagrams_.push_back({number, PageCount(), columns_ % 2 + 1, position->tesuu});
}

void KifuPrintLayout::AddMove(int index) {
  Add({PrintItemKind::kMove, index});
  path_.push_back(path_.back()->Next(index)->to);
}

void KifuPrintLayout::GoBackTo(std::size_t depth) {
  if (path_.size() <= depth) return;
  // Tells how many moves to take back: from 12 positions to 9 gives 3.
  Add({PrintItemKind::kBack, static_cast<int>(path_.size() - depth)});
  path_.resize(depth);
}

void KifuPrintLayout::AddLine(int n) {
  // A block is never split: with 40 lines and 39 used, a block of 2 starts a new column and used_
  // becomes 2.
  if (used_ > 0 && used_ + n > lines_) {
    ++columns_;
    used_ = 0;
  }
  if (used_ == 0) {
    if (columns_ % 2 == 0) {
      // Each page stores a copy of the path at its start, so its moves can be followed without the
      // pages before it.
      pages_.push_back({path_, {}});
    } else {
      Add({PrintItemKind::kRightColumn, 0});
    }
  }
  used_ += n;
}

void KifuPrintLayout::Add(PrintItem item) {
  std::vector<PrintItem>& items = pages_.back().items;
  if (items.size() == items.capacity()) Grow();
  items.push_back(item);
}

void KifuPrintLayout::Grow() {
  std::vector<PrintItem>& items = pages_.back().items;
  items.reserve(items.capacity() + kItemBlock);
}
