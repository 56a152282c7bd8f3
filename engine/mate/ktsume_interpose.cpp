/*
 * Tries to prove a mate against a piece dropped to block a check, and spreads that proof over the
 * other drops on the same square. KTsumeInterposeDrop expects the drop to be on the board already.
 * It looks for a recapture the table proves, else searches the node with KTsumeMid; if that gives
 * a proof, ShareProof tries to settle the sibling drops without a search of their own. The
 * evasions and children run in parallel by index.
 */
#include "engine/mate/ktsume_interpose.h"

#include "engine/mate/ktsume_move_code.h"
#include "engine/mate/ktsume_node.h"
#include "engine/mate/ktsume_simulate.h"
#include "engine/mate/ktsume_table.h"
#include "engine/position/make_move.h"

namespace {

constexpr int kInf = kKTsumeInfinite;

bool CapturesOn(const EngineMove& m, const EngineMove& drop) {
  return !IsDrop(m) && m.to_x == drop.to_x && m.to_y == drop.to_y;
}

bool ProvenByRecapture(EnginePosition& pos, KTsumeNode& node, const EngineMove& drop) {
  // Moves are written from the node's offset up, leaving the entries below it untouched. With no
  // room left the result is false, which means not tried rather than refuted.
  if (node.offset >= kKTsumeWorkSize) return false;
  const std::span<EngineMove> area(KTsume.moves + node.offset, static_cast<size_t>(kKTsumeWorkSize - node.offset));
  int count = 0;
  KTsumeGenChecks(pos, count, area);
  for (int i = 0; i < count; ++i) {
    if (!CapturesOn(area[static_cast<size_t>(i)], drop)) continue;
    KTsumeHashKey key = node.key;
    KTsumeKeyUpdate(key, area[static_cast<size_t>(i)], KTsume.attacker);
    if (KTsumeLookup(key).pn == 0) {
      KTsumeStore(node.key, 0, kInf, KTsumeEncodeMove(area[static_cast<size_t>(i)]), false);
      node.pn = 0;
      node.dn = kInf;
      return true;
    }
  }
  return false;
}

// The other unproven drops on the square of evasion `index`.
template <class Visit>
void ForOtherDrops(std::span<const EngineMove> evasions, std::span<KTsumeChild> children, int index, Visit visit) {
  const EngineMove& drop = evasions[static_cast<size_t>(index)];
  // With gold, silver and pawn drops on one square, gold being the index and pawn already at pn 0,
  // only silver is visited. A timeout ends the loop.
  for (size_t j = 0; j < evasions.size() && !KTsume.timedOut; ++j) {
    const EngineMove& other = evasions[j];
    if (static_cast<int>(j) == index || !IsDrop(other) || other.to_x != drop.to_x || other.to_y != drop.to_y) continue;
    if (children[j].pn != 0) visit(other, children[j]);
  }
}

void MarkProven(KTsumeChild& child) {
  child.pn = 0;
  child.dn = kInf;
  ++KTsume.lentProofs;
}

// The node (after the drop, proven) lends its proof to the other drops on
// the square: first through a recapture that mates even with the dropped
// piece handed back, which answers every drop there; else by replaying the
// proof after each other drop in turn.
void ShareProof(EnginePosition& pos, const KTsumeNode& node, std::span<const EngineMove> evasions,
                std::span<KTsumeChild> children, int index) {
  const EngineMove& drop = evasions[static_cast<size_t>(index)];
  EngineMove recapture{};
  if (KTsumeSimulateRecaptures(pos, node, node.key, drop, recapture)) {
    ForOtherDrops(evasions, children, index, [&](const EngineMove&, KTsumeChild& child) {
      // The same capture answers each of these drops, so it is stored as the proof move under the
      // child's own key.
      KTsumeStore(child.key, 0, kInf, KTsumeEncodeMove(recapture), false);
      MarkProven(child);
    });
    return;
  }
  // The siblings start from the position before this drop, so it is taken back here and made again
  // at the end to leave pos as the caller had it.
  UnmakeMove(pos, drop, false);
  ForOtherDrops(evasions, children, index, [&](const EngineMove& other, KTsumeChild& child) {
    MakeMove(pos, other, false);
    // The replay's path names the other drop in place of this one and shares the rest through
    // prev, so node.path must not be null.
    const KTsumePathLink link{&other, node.path->prev};
    const KTsumeNode replay{node.ply, node.offset, 0, 0, false, &link, child.key, node.simDepth};
    EngineMove first{};
    if (KTsumeSimulate(pos, replay, node.key, first)) MarkProven(child);
    UnmakeMove(pos, other, false);
  });
  MakeMove(pos, drop, false);
}

}  // namespace

void KTsumeInterposeDrop(EnginePosition& pos, KTsumeNode& node, std::span<const EngineMove> evasions,
                         std::span<KTsumeChild> children, int index) {
  if (ProvenByRecapture(pos, node, evasions[static_cast<size_t>(index)])) return;
  KTsumeMid(pos, node);
  if (node.pn == 0 && !KTsume.timedOut) ShareProof(pos, node, evasions, children, index);
}
