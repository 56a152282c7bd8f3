/*
 * Collects borrowed pointers along the selected moves; a special entry ends the walk before its
 * `to` is followed.
 */
#include "record/selected_line.h"

#include "record/kifu.h"

std::vector<const SashiteNode*> SelectedLine(const Kifu& kifu) {
  std::vector<const SashiteNode*> line;
  for (const KyokumenNode* p = kifu.StartKyokumen(); p->NextCount() > 0;) {
    const SashiteNode* move = p->SelectedNext();
    line.push_back(move);
    if (move->sashite.kind != kSashiteMove) break;
    p = move->to;
  }
  return line;
}
