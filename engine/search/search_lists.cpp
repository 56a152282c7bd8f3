#include "engine/search/search_lists.h"

void RemoveDuplicateDrops(EngineMove* move, int& count) {
  for (EngineMove* m = move->next; m;) {
    EngineMove* next = m->next;
    if (IsDrop(*m) && m->to_x == move->to_x && m->to_y == move->to_y) {
      UnlinkMove(m, move);
      --count;
    }
    m = next;
  }
}
