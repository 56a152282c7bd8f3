/*
 * Turns a proven mate into a line of moves. WalkAttacker plays one chosen check and WalkDefender
 * tries the evasions, calling each other along WalkLine, and OfferLine copies a finished line to
 * KTsume.answer if it beats the one there. The choice of check relies on the proofs in the table,
 * and KTsumeResolve searches again where one is missing.
 */
#include "engine/mate/ktsume_proof_line.h"

#include <algorithm>
#include <span>

#include "engine/mate/ktsume.h"
#include "engine/mate/ktsume_node.h"
#include "engine/mate/ktsume_table.h"
#include "engine/position/evasions.h"
#include "engine/position/make_move.h"

namespace {

// The line being walked; the best complete one goes to the answer buffer.
EngineMove WalkLine[kKTsumeMaxPly];

bool HandEmpty(const EnginePosition& pos) {
  for (int kind = HI; kind <= FU; ++kind) {
    if (pos.mochigoma[KTsume.attacker][kind] > 0) return false;
  }
  return true;
}

void OfferLine(const EnginePosition& pos, int length) {
  const bool empty = HandEmpty(pos);
  // Longer lines win. At equal length a line that leaves the attacker's hand empty replaces one
  // that does not, and otherwise the first found stays.
  const bool better =
      length > KTsume.answerLength || (length == KTsume.answerLength && !KTsume.answerHandEmpty && empty);
  if (!better) return;
  std::copy(WalkLine, WalkLine + length, KTsume.answer);
  KTsume.answerLength = length;
  KTsume.answerHandEmpty = empty;
}

std::span<EngineMove> Slice(int offset) {
  // The clamp matters because a negative difference would turn into a huge size_t.
  return {KTsume.moves + offset, static_cast<size_t>(std::max(0, kKTsumeWorkSize - offset))};
}

void WalkDefender(EnginePosition& pos, int depth, int offset);

// The attacker's checks, generated into `area`.
std::span<const EngineMove> Checks(EnginePosition& pos, std::span<EngineMove> area) {
  int count = 0;
  KTsumeGenChecks(pos, count, area);
  return area.first(static_cast<size_t>(count));
}

// The first check that mates at once (not a pawn drop), else the table's.
bool ChooseCheck(EnginePosition& pos, int offset, EngineMove& chosen) {
  const std::span<EngineMove> area = Slice(offset);
  if (area.empty()) return false;
  for (const EngineMove& m : Checks(pos, area)) {
    if (IsKTsumeAttackerPawnDrop(m)) continue;
    MakeMove(pos, m, false);
    const bool mated = HasEvasion(pos) == 0;
    UnmakeMove(pos, m, false);
    if (mated) {
      chosen = m;
      return true;
    }
  }
  KTsumeHashKey key;
  KTsumeKey(pos, KTsume.attacker, key);
  if (KTsumeProbeBest(pos, key, chosen)) return true;
  // The new search may overwrite the checks listed at this offset, which are no longer needed by
  // now.
  return KTsumeResolve(pos, key, offset) && KTsumeProbeBest(pos, key, chosen);
}

void WalkAttacker(EnginePosition& pos, int depth, int offset) {
  if (depth >= kKTsumeMaxPly || KTsumeTimeUp()) return;
  EngineMove m{};
  if (!ChooseCheck(pos, offset, m)) return;
  WalkLine[depth] = m;
  MakeMove(pos, m, false);
  // The same offset is passed on, since the chosen move has been copied and the list of checks may
  // be overwritten.
  WalkDefender(pos, depth + 1, offset);
  UnmakeMove(pos, m, false);
}

// True when some recapture of the drop (just made) reaches a position that
// the table proves as if the dropped piece had never been there.
bool IsUselessInterposition(EnginePosition& pos, const EngineMove& drop, int offset) {
  KTsumeHashKey key;
  KTsumeKey(pos, KTsume.attacker, key);
  const std::span<EngineMove> area = Slice(offset);
  if (area.empty()) return false;
  for (const EngineMove& m : Checks(pos, area)) {
    if (IsDrop(m) || m.to_x != drop.to_x || m.to_y != drop.to_y) continue;
    KTsumeHashKey after = key;
    KTsumeKeyUpdate(after, m, KTsume.attacker);
    if (KTsumeLookup(after).pn == 0) return true;
  }
  return false;
}

void WalkDefender(EnginePosition& pos, int depth, int offset) {
  if (depth >= kKTsumeMaxPly) return;
  const std::span<EngineMove> area = Slice(offset);
  int count = 0;
  if (!area.empty()) GenEvasions(pos, count, area);
  if (static_cast<size_t>(count) == area.size()) return;
  if (count == 0) {
    // Only WalkAttacker calls this function, with depth + 1, so depth is at least 1 and the entry
    // before it is the mating check.
    if (!IsKTsumeAttackerPawnDrop(WalkLine[depth - 1])) OfferLine(pos, depth);
    return;
  }
  // The first drop on a square decides for all later drops there, whatever their kind.
  bool settled[9][9] = {};  // interposition squares already judged
  bool useless[9][9] = {};
  for (int i = 0; i < count; ++i) {
    const EngineMove& m = area[static_cast<size_t>(i)];
    const int sx = m.to_x - 1, sy = m.to_y - 1;
    if (IsDrop(m) && useless[sx][sy]) continue;
    MakeMove(pos, m, false);
    if (IsDrop(m) && !settled[sx][sy]) {
      settled[sx][sy] = true;
      // The work area starts behind the evasions, because this loop is still reading them.
      useless[sx][sy] = IsUselessInterposition(pos, m, offset + count);
    }
    if (IsDrop(m) && useless[sx][sy]) {
      UnmakeMove(pos, m, false);
      // The line ends with the check before the drop, so a useless interposition does not make the
      // mate longer.
      OfferLine(pos, depth);
      continue;
    }
    WalkLine[depth] = m;
    WalkAttacker(pos, depth + 1, offset + count);
    UnmakeMove(pos, m, false);
  }
}

}  // namespace

bool KTsumeResolve(EnginePosition& pos, const KTsumeHashKey& key, int offset) {
  // Each round asks for one more than the last result: an answer of pn 5 leads to a threshold of
  // 6. An open node returns at least its threshold, so t keeps rising until the node is settled or
  // the limit is passed.
  for (int t = 2;;) {
    KTsumeNode node{0, offset, t, 1, false, nullptr, key, 0};
    KTsumeMid(pos, node);
    if (KTsume.timedOut) return false;
    if (node.pn == 0) return true;
    if (node.pn >= kKTsumeInfinite) return false;
    t = node.pn + 1;
    if (t > kKTsumeMaxThreshold) return false;
  }
}

void KTsumeExtractPv(EnginePosition& pos) {
  // The old answer is cleared first, so the length stays 0 if no line reaches mate.
  KTsume.answerLength = 0;
  KTsume.answerHandEmpty = false;
  WalkAttacker(pos, 0, 0);
}
