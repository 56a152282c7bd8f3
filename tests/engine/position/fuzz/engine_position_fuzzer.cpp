// Arbitrary board images through the rules check that the tools share, and
// the board conversion: the check must refuse every board the engine refuses
// and every board on which the side to move can take the king. Every board
// the check accepts is walked one ply: each generated move is made and unmade, and the attacker
// lists must match a rebuild after each step. Stored moves from the remaining
// bytes go through the unpacker, the stored-move test and the consistency
// check; a move the check accepts is made and unmade like a generated one.
// The exchange evaluation and the pruning test read every generated move.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/interface/board_conversion.h"
#include "engine/position/make_move.h"
#include "engine/position/move_check.h"
#include "engine/position/move_generation.h"
#include "engine/position/move_legality.h"
#include "engine/position/move_pruning.h"
#include "engine/position/static_exchange.h"
#include "record/position_check.h"

namespace {

// Per square and side the same attackers with the same direct count.
bool SameAttacks(const EnginePosition& a, const EnginePosition& b) {
  for (int x = 1; x <= 9; ++x) {
    for (int y = 1; y <= 9; ++y) {
      const AttackRecord& ra = AttacksAt(a, x, y);
      const AttackRecord& rb = AttacksAt(b, x, y);
      for (int side = 0; side < 2; ++side) {
        if (ra.direct[side] != rb.direct[side] || ra.total[side] != rb.total[side]) return false;
        int8_t sa[kMaxAttackers], sb[kMaxAttackers];
        std::memcpy(sa, ra.slots[side], sizeof sa);
        std::memcpy(sb, rb.slots[side], sizeof sb);
        std::sort(sa, sa + ra.direct[side]);
        std::sort(sb, sb + rb.direct[side]);
        std::sort(sa + ra.direct[side], sa + ra.total[side]);
        std::sort(sb + rb.direct[side], sb + rb.total[side]);
        if (std::memcmp(sa, sb, sizeof sa) != 0) return false;
      }
    }
  }
  return true;
}

bool MatchesRebuild(const EnginePosition& pos) {
  EnginePosition rebuilt = pos;
  InitAttacks(rebuilt);
  return SameAttacks(pos, rebuilt);
}

void MakeAndUnmake(EnginePosition& pos, const EngineMove& m) {
  const EnginePosition before = pos;
  MakeMove(pos, m, true);
  if (!MatchesRebuild(pos)) std::abort();
  UnmakeMove(pos, m, true);
  if (!SameAttacks(pos, before)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kEngineBanSize + 1) return 0;
  const int teban = data[kEngineBanSize] & 1;
  Kyokumen k;
  if (!BoardOfEngineBan(data, teban, k) || !PositionFault(k, KingRule::kEitherMayLack).empty()) return 0;
  EnginePosition pos;
  if (SetupEnginePosition(pos, data, teban) != 0) std::abort();
  if (KingInCheck(pos, pos.teban ^ 1)) std::abort();
  if (!MatchesRebuild(pos)) std::abort();

  std::vector<EngineMove> area(1024);
  int count = 0;
  EngineMove* head = GenAllMoves(pos, count, area);
  for (const EngineMove* m = head; m; m = m->next) {
    MakeAndUnmake(pos, *m);
    if (CheckMove(pos, *m) != 0) std::abort();
    IsPrunedMove(pos, *m, 4);
  }
  FilterLegalMoves(pos, head, count);
  EngineMove best;
  FindBestCapture(pos, best);

  for (size_t i = kEngineBanSize + 1; i + 4 <= size; i += 4) {
    PackedMove packed;
    std::memcpy(&packed, data + i, sizeof packed);
    EngineMove stored;
    UnpackMove(pos, packed, stored);
    IsValidMove(pos, stored);
    if (CheckMove(pos, stored) == 0) MakeAndUnmake(pos, stored);
  }
  return 0;
}
