/*
 * Replays the proof stored for a reference position on a nearby actual position, through an
 * attacker step and a defender step that call each other. The attacker plays the reference's
 * stored move, the defender's evasions must each be answered, and both keys advance by the same
 * move so that the next lookup meets the matching reference. Move records lie in the shared
 * KTsume.moves from node.offset on, a child's slice beginning behind its parent's. Moves, path
 * keys and hand transfers are undone on success and failure alike, so the position and pathCount
 * come back unchanged.
 */
#include "engine/mate/ktsume_simulate.h"

#include <span>

#include "engine/mate/ktsume.h"
#include "engine/mate/ktsume_move_code.h"
#include "engine/mate/ktsume_node.h"
#include "engine/mate/ktsume_table.h"
#include "engine/position/evasions.h"
#include "engine/position/make_move.h"

namespace {

constexpr int kInf = kKTsumeInfinite;

// Comes before any write to the shared arrays: it keeps moves[node.offset] and pathKeys[pathCount]
// in range. A false only makes the replay fail. The time test is last because it also counts a
// node.
bool WithinLimits(const KTsumeNode& node) {
  if (node.offset >= kKTsumeWorkSize || node.ply >= kKTsumeMaxPly) return false;
  if (node.simDepth >= kKTsumeMaxPathKeys || KTsume.pathCount >= kKTsumeMaxPathKeys) return false;
  return !KTsumeTimeUp();
}

std::span<EngineMove> Slice(const KTsumeNode& node) {
  return {KTsume.moves + node.offset, static_cast<size_t>(kKTsumeWorkSize - node.offset)};
}

// Skipping `used` records keeps the child from overwriting the moves its caller still reads. The
// child points to a link on the caller's stack, so it must not outlive the call.
KTsumeNode Child(const KTsumeNode& node, const KTsumePathLink& link, int used, const KTsumeHashKey& key) {
  return {node.ply + 1, node.offset + used, 0, 0, false, &link, key, node.simDepth + 1};
}

// Coming back to an attacker position of the path with no more in hand
// would make the proof lean on itself.
bool RepeatsPath(const KTsumeHashKey& key) {
  for (int i = 0; i < KTsume.pathCount; ++i) {
    if (KTsumeNoProgress(KTsume.pathKeys[i], key)) return true;
  }
  return false;
}

// Hands one piece of `kind` from one side's hand to the other's; the shared
// hand stack keeps its pieces, only the owners' counts change.
void HandOver(EnginePosition& pos, int from, int kind) {
  // Calling this again with the other side as `from` is the exact inverse, which the recapture
  // replay uses to undo it.
  --pos.mochigoma[from][kind];
  ++pos.mochigoma[from ^ 1][kind];
  if (kind != FU) {
    --pos.nonPawnInHand[from];
    ++pos.nonPawnInHand[from ^ 1];
  }
}

bool SimulateDefender(EnginePosition& pos, const KTsumeNode& node, const KTsumeHashKey& reference);

bool SimulateAttacker(EnginePosition& pos, const KTsumeNode& node, const KTsumeHashKey& reference, EngineMove& first) {
  if (!WithinLimits(node) || RepeatsPath(node.key)) return false;
  // A proof already in the table is enough only if a move for `first` comes with it; otherwise the
  // replay goes on.
  if (KTsumeLookup(node.key).pn == 0 && KTsumeProbeBest(pos, node.key, first)) return true;
  const KTsumeProbe ref = KTsumeLookup(reference);
  EngineMove& m = KTsume.moves[node.offset];
  if (ref.pn != 0 || ref.move == 0 || !KTsumeDecodeLegal(pos, ref.move, m)) return false;
  MakeMove(pos, m, false);
  // The stored move was proven on the reference, so here it must be shown again to give check and
  // to leave the attacker's own king out of check.
  bool mates = KingInCheck(pos, KTsume.defender) && !KingInCheck(pos, KTsume.attacker);
  if (mates) {
    KTsumeHashKey refChild = reference, child = node.key;
    KTsumeKeyMove(refChild, m, KTsume.attacker);
    KTsumeKeyMove(child, m, KTsume.attacker);
    const KTsumePathLink link{&m, node.path};
    // The key is on the path only while the replies below it are tried, so that RepeatsPath can
    // catch a return to this position.
    KTsume.pathKeys[KTsume.pathCount++] = node.key;
    mates = SimulateDefender(pos, Child(node, link, 1, child), refChild);
    --KTsume.pathCount;
  }
  UnmakeMove(pos, m, false);
  if (!mates) return false;
  // Inside a replay only the defender positions are kept: proofs of every
  // attacker position on the way make the search's lines in which all but
  // one defence are proven look cheap, and it then runs down long forced
  // lines instead of finishing the proof it has.
  if (node.simDepth == 0) KTsumeStore(node.key, 0, kInf, KTsumeEncodeMove(m), false);
  first = m;
  return true;
}

enum class DropSquare : int8_t { kUntried, kAnswered, kOpen };

bool SimulateDefender(EnginePosition& pos, const KTsumeNode& node, const KTsumeHashKey& reference) {
  if (!WithinLimits(node)) return false;
  const bool afterPawnDrop = LastMoveIsAttackerPawnDrop(node.path);
  const KTsumeProbe known = KTsumeLookup(node.key);
  // A proof without a move means mated on the spot, which does not count after an attacker's pawn
  // drop. With a move stored the defender had a reply, so the proof holds either way.
  if (known.pn == 0) return !(known.provenWithoutMove && afterPawnDrop);
  const std::span<EngineMove> area = Slice(node);
  int count = 0;
  GenEvasions(pos, count, area);
  if (static_cast<size_t>(count) == area.size()) return false;  // the list may be cut short
  if (count == 0) {
    if (afterPawnDrop) return false;  // mate by a pawn drop is no mate
    KTsumeStore(node.key, 0, kInf, 0, false);
    return true;
  }
  // One result per square for all drops on it: the recapture proof gives the dropped piece back,
  // so it does not depend on which piece was dropped. On a kOpen square each drop is replayed by
  // itself.
  DropSquare squares[9][9] = {};
  for (int i = 0; i < count; ++i) {
    const EngineMove& e = area[static_cast<size_t>(i)];
    KTsumeHashKey refChild = reference, child = node.key;
    KTsumeKeyMove(refChild, e, KTsume.attacker);
    KTsumeKeyMove(child, e, KTsume.attacker);
    MakeMove(pos, e, false);
    const KTsumePathLink link{&e, node.path};
    const KTsumeNode next = Child(node, link, count, child);
    EngineMove reply{};
    bool answered = false;
    if (IsDrop(e)) {
      DropSquare& square = squares[e.to_x - 1][e.to_y - 1];
      if (square == DropSquare::kUntried) {
        square = KTsumeSimulateRecaptures(pos, next, refChild, e, reply) ? DropSquare::kAnswered : DropSquare::kOpen;
      }
      answered = square == DropSquare::kAnswered;
    }
    if (!answered) answered = SimulateAttacker(pos, next, refChild, reply);
    UnmakeMove(pos, e, false);
    if (!answered) return false;
  }
  // The first evasion stands in as the move, which keeps this entry apart from an immediate mate,
  // stored with move 0.
  KTsumeStore(node.key, 0, kInf, KTsumeEncodeMove(area[0]), false);
  return true;
}

}  // namespace

bool KTsumeSimulate(EnginePosition& pos, const KTsumeNode& node, const KTsumeHashKey& reference, EngineMove& first) {
  if (pos.teban == KTsume.attacker) return SimulateAttacker(pos, node, reference, first);
  return SimulateDefender(pos, node, reference);
}

bool KTsumeSimulateRecaptures(EnginePosition& pos, const KTsumeNode& node, const KTsumeHashKey& reference,
                              const EngineMove& drop, EngineMove& recapture) {
  if (!WithinLimits(node)) return false;
  const std::span<EngineMove> area = Slice(node);
  int count = 0;
  KTsumeGenChecks(pos, count, area);
  if (static_cast<size_t>(count) == area.size()) return false;
  const int kind = BaseKind(drop.my_koma);
  for (int i = 0; i < count; ++i) {
    const EngineMove& m = area[static_cast<size_t>(i)];
    // Only board moves that take the dropped piece count as recaptures.
    if (IsDrop(m) || m.to_x != drop.to_x || m.to_y != drop.to_y) continue;
    KTsumeHashKey refChild = reference;
    KTsumeKeyMove(refChild, m, KTsume.attacker);
    if (KTsumeLookup(refChild).pn != 0) continue;
    KTsumeHashKey handedBack = node.key;  // the attacker's hand as before the drop
    KTsumeKeyUpdate(handedBack, m, KTsume.attacker);
    MakeMove(pos, m, false);
    // The capture has just put the piece into the attacker's hand, so the transfer must follow
    // MakeMove, and be undone before UnmakeMove.
    HandOver(pos, KTsume.attacker, kind);
    const KTsumePathLink link{&m, node.path};
    KTsume.pathKeys[KTsume.pathCount++] = node.key;
    const bool mates = SimulateDefender(pos, Child(node, link, count, handedBack), refChild);
    --KTsume.pathCount;
    HandOver(pos, KTsume.defender, kind);
    UnmakeMove(pos, m, false);
    if (mates) {
      // Stored under the key with the piece still in the attacker's hand: a mate found without it
      // holds with it too.
      KTsumeStore(node.key, 0, kInf, KTsumeEncodeMove(m), false);
      recapture = m;
      return true;
    }
  }
  return false;
}
