/*
 * Builds the graph one statement at a time; board_ is always the position after current_, so both
 * advance together and only for a legal move.
 */
#include "record/csa_move_reader.h"

#include "record/csa_sashite.h"
#include "record/sashite_node.h"

CsaMoveReader::Result CsaMoveReader::Read(const SjString& statement, const char* remark) {
  const char* s = statement.Text();
  if (s[0] == 'T') {
    if (current_ != graph_.Root()) {
      int seconds = 0;
      // The bound stops long digit runs before seconds can overflow.
      for (const char* p = s + 1; *p >= '0' && *p <= '9' && seconds < 1000000; ++p) seconds = seconds * 10 + (*p - '0');
      current_->seconds = seconds;
    }
    return kGoOn;
  }
  if (s[0] != '+' && s[0] != '-' && s[0] != '%') return kGoOn;
  Sashite move;
  if (!ParseCsaSashite(s, remark, board_, move)) return s[0] == '%' ? kEnd : kStop;
  if (move.kind == kSashiteMove) {
    // The move is tried on a copy, so an illegal one leaves board_ unchanged.
    Kyokumen next = board_;
    if (!next.Move(move)) return kStop;
    current_ = current_->to->AddSashite(move, 0, nullptr, -1, &graph_.Table(), nullptr, true);
    board_ = next;
    return kGoOn;
  }
  current_->to->AddSashite(move, 0, nullptr, -1, &graph_.Table(), nullptr, true);
  return kEnd;
}
