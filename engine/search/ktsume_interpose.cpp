/*
 * Checks whether some capture of the piece just dropped leads to a position the table already
 * holds as proven, and hands the node to the full search when there is none.
 */
#include "engine/search/ktsume_interpose.h"

#include <span>

#include "engine/search/ktsume_move_code.h"
#include "engine/search/ktsume_node.h"
#include "engine/search/ktsume_table.h"

namespace {

bool CapturesOn(const EngineMove& m, const EngineMove& drop) {
  return !IsDrop(m) && m.to_x == drop.to_x && m.to_y == drop.to_y;
}

}  // namespace

void KTsumeInterposeDrop(EnginePosition& pos, KTsumeNode& node, const EngineMove& drop) {
  if (node.offset < kKTsumeWorkSize) {
    const std::span<EngineMove> area(KTsume.moves + node.offset, static_cast<size_t>(kKTsumeWorkSize - node.offset));
    int count = 0;
    KTsumeGenChecks(pos, count, area);
    for (int i = 0; i < count; ++i) {
      if (!CapturesOn(area[static_cast<size_t>(i)], drop)) continue;
      // The key is updated on a copy and the capture is never made, so node.key still names this
      // node for the store below.
      KTsumeHashKey key = node.key;
      KTsumeKeyUpdate(key, area[static_cast<size_t>(i)], KTsume.attacker);
      if (KTsumeLookup(key).pn == 0) {
        KTsumeStore(node.key, 0, kKTsumeInfinite, KTsumeEncodeMove(area[static_cast<size_t>(i)]), false);
        node.pn = 0;
        node.dn = kKTsumeInfinite;
        return;
      }
    }
  }
  KTsumeMid(pos, node);
}
