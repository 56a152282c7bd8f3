/*
 * Handles the record as a whole: starting anew, copying it, and replacing or merging its graph.
 * The graph holds the moves and positions, and its table finds a position equal to a given one.
 * After a change the selected moves decide the main line, and RenumberSelectedLine brings the
 * plies and incoming selections along it into step. Install does not notify the observer, so
 * showing the new record is left to its caller.
 */
#include "record/kifu.h"

#include <utility>
#include <vector>

Kifu::Kifu() = default;

// The header list starts as the empty one from the member's initializer and is filled line by
// line. The observer fields keep their defaults too, so the copy notifies nobody.
Kifu::Kifu(const Kifu& other)
    : names{other.names[0], other.names[1]}, date(other.date), title(other.title), event(other.event),
      graph_(other.graph_) {
  for (int i = 0; i < other.headers_->Count(); ++i) headers_->Append(other.headers_->Get(i));
}

Kifu::~Kifu() { observerOn_ = false; }

void Kifu::New(int handicap) {
  // Holds notifications back, since DeleteAllSashite would otherwise show a record that is only
  // half reset; one refresh follows at the end.
  const bool on = std::exchange(observerOn_, false);
  // Must come before SetStartKyokumen, which refuses a start position that still has moves.
  DeleteAllSashite();
  Kyokumen board;
  board.Init(handicap);
  SetStartKyokumen(board);
  ClearHeader();
  observerOn_ = on;
  if (observerOn_) {
    RefreshObserver(0);
    NotifySelect(0);
  }
}

bool Kifu::DeleteAllSashite() {
  const bool deleted = StartKyokumen()->DeleteSubtree(&Table());
  Root()->comment.Empty();
  if (observerOn_) {
    RefreshObserver(0);
    NotifySelect(0);
  }
  return deleted;
}

bool Kifu::SetStartKyokumen(const Kyokumen& board) {
  KyokumenNode* start = StartKyokumen();
  if (start->NextCount() > 0) return false;
  start->kyokumen = board;
  // Without moves the start is the only position left to list, so the table is emptied and gets
  // one entry. The hash is computed before the insert, so that the entry goes in with the hash of
  // the new board.
  Table().Clear();
  start->ComputeHash();
  Table().Insert(start);
  return true;
}

void Kifu::ClearHeader() {
  names[0].Empty();
  names[1].Empty();
  date.Empty();
  title.Empty();
  event.Empty();
  headers_->Clear();
}

void Kifu::ClearMarks() {
  Table().ForEach([](KyokumenNode& p) { p.mark = 0; });
}

void Kifu::SortPrevLists() {
  // The mark of a position counts the arrivals so far; the move arriving
  // now takes that place in its incoming list.
  ClearMarks();
  // Returns true on the first arrival only, so a position's own moves are walked once even where
  // lines join. Three moves into one position take places 0, 1 and 2 in the order the walk meets
  // them.
  const auto arrive = [](SashiteNode& move) {
    KyokumenNode* target = move.to;
    if (target == nullptr) return false;
    target->prevs.SwapInto(&move, target->mark);
    return target->mark++ == 0;
  };
  struct Frame {
    KyokumenNode* position;
    int next;
  };
  std::vector<Frame> stack;
  if (arrive(*Root())) stack.push_back({StartKyokumen(), 0});
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.next == frame.position->NextCount()) {
      stack.pop_back();
      continue;
    }
    SashiteNode& move = *frame.position->Next(frame.next++);
    // push_back may move the frames in memory, so frame is not used after it.
    if (arrive(move)) stack.push_back({move.to, 0});
  }
  ClearMarks();
}

void Kifu::ResetMainLine() {
  for (KyokumenNode* p = StartKyokumen(); p->NextCount() > 0; p = p->Next(0)->to) {
    p->SelectNext(0);
    // An entry without a target ends the line; going on would make p null.
    if (p->Next(0)->to == nullptr) break;
  }
  // The numbering counts up from the position it is given, so the start needs its 0 first.
  StartKyokumen()->tesuu = 0;
  RenumberSelectedLine(StartKyokumen());
}

void Kifu::RenumberSelectedLine(KyokumenNode* position) {
  for (SashiteNode* m = position->SelectedNext(); m != nullptr && m->to != nullptr; m = m->to->SelectedNext()) {
    // Other moves may lead to the same target; selecting this one makes the way back follow the
    // line just taken.
    m->to->prevs.Select(m->to->prevs.IndexOf(m));
    m->to->tesuu = position->tesuu + 1;
    position = m->to;
  }
}

int Kifu::Install(KifuGraph graph, std::unique_ptr<SjStringList> headers, const SjString (&readNames)[2],
                  const SjString& readDate, const SjString& readTitle, const SjString& readEvent, bool merge) {
  // A merge ignores the header arguments, and the lookup comes before any change, so -1 leaves
  // everything as it was.
  if (merge) {
    KyokumenNode* here = Table().Find(*graph.Start());
    if (here == nullptr) return -1;
    here->MergeFrom(*graph.Start(), Table());
  } else {
    graph_ = std::move(graph);
    headers_ = headers != nullptr ? std::move(headers) : std::make_unique<SjStringList>();
    names[0] = readNames[0];
    names[1] = readNames[1];
    date = readDate;
    title = readTitle;
    event = readEvent;
  }
  ResetMainLine();
  return 0;
}
