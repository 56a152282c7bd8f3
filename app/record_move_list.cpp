/*
 * Walks the record backwards from the current move and flattens it into an array of search
 * entries, converting each move on the way.
 */
#include "app/record_move_list.h"

#include "record/kyokumen_node.h"
#include "record/sashite_node.h"

RecordMove CopyMoveRecord(const Sashite& s) {
  RecordMove m{};
  // A source file above 9 marks a drop and becomes 0; board files pass unchanged.
  m.fromFile = s.fromFile > 9 ? 0 : s.fromFile;
  m.fromRank = s.fromRank;
  m.toFile = s.toFile;
  m.toRank = s.toRank;
  m.koma = s.koma;
  m.captured = s.captured;
  m.promote = s.promote;
  m.ordinary = s.kind == kSashiteMove ? 1 : 0;
  return m;
}

std::vector<RecordMove> RecordMoveList(const KifuSession& session, int spare) {
  // spare must not be negative, since the cast would turn it into a huge size.
  std::vector<RecordMove> list(static_cast<std::size_t>(spare), RecordMove{});
  // A node without a from position ends the walk and is not listed itself.
  for (const SashiteNode* m = session.current; m != nullptr && m->from != nullptr; m = m->from->prevs.Selected()) {
    list.push_back(CopyMoveRecord(m->sashite));
  }
  list.push_back(RecordMove{});
  return list;
}
