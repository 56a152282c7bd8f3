/*
 * Searches one node of the mate tree within a proof-number threshold. KTsumeMid takes the
 * threshold from node.pn, asks the table, generates moves and passes them to SearchOrNode or
 * SearchAndNode, which value the children from the table and call KTsumeMid again on the promising
 * ones. Results travel back in the node record and through the table. Moves, child records and
 * order lists lie in shared KTsume arrays: a node uses the part from its offset and its children
 * start behind its own moves, so an offset must never reach back into a list still in use.
 */
#include "engine/mate/ktsume_node.h"

#include <algorithm>
#include <cstdlib>

#include "engine/mate/back_and_forth.h"
#include "engine/mate/ktsume_interpose.h"
#include "engine/mate/ktsume_move_code.h"
#include "engine/mate/ktsume_shape.h"
#include "engine/mate/ktsume_table.h"
#include "engine/position/checks.h"
#include "engine/position/evasions.h"
#include "engine/position/make_move.h"
#include "engine/position/promotion_rules.h"

namespace {

constexpr int kInf = kKTsumeInfinite;

int KingDistance(const EnginePosition& pos, const EngineMove& m) {
  const PieceEntry& king = pos.koma[KTsume.defender];
  return std::max(std::abs(m.to_x - king.x), std::abs(m.to_y - king.y));
}

// Checks that only undo the last two plies and so cannot make progress.
bool RefutedByPath(const KTsumeNode& node, const EngineMove& m) {
  // Two earlier moves are needed for the comparison; the root has no path and its children have a
  // single link.
  if (node.ply < 2 || !node.path || !node.path->prev) return false;
  return UndoesTheExchange(m, *node.path->move, *node.path->prev->move, true);
}

// A move that could promote and does not, by a piece that loses nothing by
// promoting: only needed where a pawn-drop mate has to be avoided.
bool IsSkippedNonPromotion(const EngineMove& m) {
  if (IsDrop(m) || m.naru || !MayPromote(KTsume.attacker, m.my_koma, m.from_y, m.to_y)) return false;
  // Knights and silvers fall through to false: promoting takes away squares they attacked, so both
  // forms have to be tried.
  const int kind = KindOf(m.my_koma);
  if (kind == HI || kind == KA || kind == FU) return true;
  return kind == KY && RanksFromFarEdge(KTsume.attacker, m.to_y) == 2;
}

bool IsFarLongDrop(const EnginePosition& pos, const EngineMove& m) {
  const int kind = BaseKind(m.my_koma);
  return IsDrop(m) && (kind == HI || kind == KA || kind == KY) && KingDistance(pos, m) >= 2;
}

// Both numbers are seen from the mating side at either kind of node: pn 0 with dn kInf is a proven
// mate, pn kInf with dn 0 a refuted one.
struct Values {
  int pn;
  int dn;
};

// pmin and dsum; distant long-range drops count, per kind, only their largest dn.
Values OrValues(const EnginePosition& pos, const EngineMove* moves, const KTsumeChild* children, int count) {
  // Far drops of one long-range kind are much alike, and adding them all would inflate dn. Three
  // distant HI drops with dn 3, 2 and 2 add 3 instead of 7.
  int pmin = kInf, sum = 0;
  int farDn[8] = {};
  for (int i = 0; i < count; ++i) {
    pmin = std::min(pmin, children[i].pn);
    if (IsFarLongDrop(pos, moves[i])) {
      int& best = farDn[BaseKind(moves[i].my_koma)];
      best = std::max(best, children[i].dn);
    } else {
      sum += children[i].dn;
    }
  }
  for (const int dn : farDn) sum += dn;
  return {pmin, KTsumeFinishSum(sum, pmin)};
}

bool OrderedBefore(const KTsumeChild& a, int da, const KTsumeChild& b, int db) {
  if (a.pn != b.pn) return a.pn < b.pn;
  if (a.dn != b.dn) return a.dn < b.dn;
  return da <= db;  // a new child goes in front of equals
}

int OrOrderList(const EnginePosition& pos, const EngineMove* moves, const KTsumeChild* children, int count, int limit,
                int* order) {
  int n = 0;
  for (int i = 0; i < count; ++i) {
    // A negative order marks a skipped non-promotion, and a child above the limit could not be
    // searched under this threshold anyway.
    if (children[i].order < 0 || children[i].pn > limit) continue;
    const int d = KingDistance(pos, moves[i]);
    int at = n;
    while (at > 0 && OrderedBefore(children[i], d, children[order[at - 1]], KingDistance(pos, moves[order[at - 1]]))) {
      --at;
    }
    // Insertion sort: the tail moves up one place, copied from its end because source and target
    // overlap.
    std::copy_backward(order + at, order + n, order + n + 1);
    order[at] = i;
    ++n;
  }
  return n;
}

constexpr int kSkipped = -1;  // child order mark of a skipped non-promotion

// What one valuation of the checks found. When proven is set, values and orderCount are left at
// their defaults and must not be used.
struct OrEval {
  Values values;
  int proven = -1;  // a child that proves the node
  bool skipped = false;
  int orderCount = 0;
};

// A check whose child the mate-in-one test settles; the child record is
// refuted for a pawn-drop mate. True when the check mates.
bool MatesInOne(EnginePosition& pos, const EngineMove& m, KTsumeChild& c) {
  MakeMove(pos, m, false);
  const bool mated = HasEvasion(pos) == 0;
  UnmakeMove(pos, m, false);
  if (!mated) return false;
  const bool pawnDrop = IsKTsumeAttackerPawnDrop(m);
  // The entry says "mated" even for a pawn drop, because the key does not know which move led
  // there. The refutation belongs to this move and is kept in the child record.
  KTsumeStore(c.key, 0, kInf, 0, pawnDrop);
  if (!pawnDrop) return true;
  c.pn = kInf;
  c.dn = 0;
  return false;
}

// Values the checks from the table. Returns false when a pawn-drop mate
// turned up and the node must be valued again with its flag set.
bool ValueChecks(EnginePosition& pos, KTsumeNode& node, const EngineMove* moves, KTsumeChild* children, int count,
                 OrEval& ev) {
  const bool shape = Tsume1Shape(pos) != 0;
  // Returns false the first time the flag is raised, which makes ValueChecks stop: checks valued
  // so far may have been skipped as non-promotions, and with the flag set they count.
  const auto raiseFlag = [&] {
    if (node.pawnDrop) return true;
    node.pawnDrop = true;
    return false;
  };
  for (int i = 0; i < count; ++i) {
    const EngineMove& m = moves[i];
    KTsumeChild& c = children[i];
    // The child key starts as the node's own and is moved forward in place on the next line.
    c = {node.key, 1, 1, 0};
    KTsumeKeyMove(c.key, m, KTsume.attacker);
    if (!node.pawnDrop && IsSkippedNonPromotion(m)) {
      // With pn kInf and dn 0 the skipped move changes neither the minimum nor the sum.
      c = {c.key, kInf, 0, kSkipped};
      ev.skipped = true;
      continue;
    }
    if (RefutedByPath(node, m)) {
      c.pn = kInf, c.dn = 0;
      continue;
    }
    const KTsumeProbe probe = KTsumeLookup(c.key);
    if (probe.pn == 0) {
      // MatesInOne and SettleLeaf store a mate on the board with no move code. If this check is a
      // pawn drop, such a proof means a forbidden mate, so it refutes the move instead of proving
      // the node.
      if (!probe.provenWithoutMove || !IsKTsumeAttackerPawnDrop(m)) {
        ev.proven = i;
        return true;
      }
      c.pn = kInf, c.dn = 0;
      if (!raiseFlag()) return false;
      continue;
    }
    c.pn = probe.pn, c.dn = probe.dn;
    if (probe.pawnDrop && !raiseFlag()) return false;
    if (c.dn == 0 || !shape || IsUselessCheck(pos, m)) continue;
    const bool wasPawnDropMate = IsKTsumeAttackerPawnDrop(m);
    if (MatesInOne(pos, m, c)) {
      ev.proven = i;
      return true;
    }
    // Children with dn 0 were passed over above, so a zero here can only come from MatesInOne
    // having found a pawn-drop mate.
    if (c.dn == 0 && wasPawnDropMate && !raiseFlag()) return false;
  }
  return true;
}

// Valuation runs at most twice: the first pass may stop to set node.pawnDrop, and once that is set
// ValueChecks no longer returns false. Each pass starts from an empty OrEval and rewrites the
// child records.
OrEval OrChildren(EnginePosition& pos, KTsumeNode& node, const EngineMove* moves, KTsumeChild* children, int* order,
                  int count, int threshold) {
  OrEval ev;
  while (!ValueChecks(pos, node, moves, children, count, ev)) ev = OrEval{};
  if (ev.proven >= 0) return ev;
  ev.values = OrValues(pos, moves, children, count);
  ev.orderCount = OrOrderList(pos, moves, children, count, std::max(threshold - 1, ev.values.pn), order);
  return ev;
}

// Stores the node's values and reads them back: the table may know more.
void StoreAndReadBack(KTsumeNode& node, Values v) {
  KTsumeStore(node.key, v.pn, v.dn, 0, node.pawnDrop);
  const KTsumeProbe probe = KTsumeLookup(node.key);
  if (probe.match != 0) v = {probe.pn, probe.dn};
  node.pn = v.pn;
  node.dn = v.dn;
}

void Prove(KTsumeNode& node, const EngineMove& m) {
  KTsumeStore(node.key, 0, kInf, KTsumeEncodeMove(m), false);
  node.pn = 0;
  node.dn = kInf;
}

// The code is the evasion that refutes the mate, or 0 at an attacker's node, where no single move
// does. The flag is stored too, so that a parent can learn that the pawn-drop rule played a part.
void Disprove(KTsumeNode& node, uint16_t code) {
  KTsumeStore(node.key, kInf, 0, code, node.pawnDrop);
  node.pn = kInf;
  node.dn = 0;
}

// The child keeps a pointer to the link, which lives on the caller's stack and must outlast the
// search. Its offset lies past the caller's `count` moves, so the lists it generates do not
// overwrite them.
KTsumeNode ChildNode(const KTsumeNode& node, const KTsumeChild& c, const KTsumePathLink& link, int count) {
  return {node.ply + 1, node.offset + count, c.pn, c.dn, false, &link, c.key, node.simDepth};
}

// Returns false on a time-out.
bool SearchOrChildren(EnginePosition& pos, KTsumeNode& node, int count, int threshold, const OrEval& ev,
                      bool& pawnDropBelow) {
  EngineMove* moves = KTsume.moves + node.offset;
  KTsumeChild* children = KTsume.children + node.offset;
  const int* order = KTsume.order + node.offset;
  for (int k = 0; k < ev.orderCount; ++k) {
    const int i = order[k];
    KTsumeChild& c = children[i];
    MakeMove(pos, moves[i], false);
    const KTsumePathLink link{&moves[i], node.path};
    KTsumeNode child = ChildNode(node, c, link, count);
    // The child's threshold grows one step at a time. With c.pn 3 and a threshold of 6 it is
    // searched with 4, 5 and 6, unless it is settled sooner or a search returns a larger pn.
    // KTsumeMid returns at least what it was given for an open node, which is what ends this loop.
    while (c.pn != 0 && c.dn != 0 && c.pn < threshold && !KTsume.timedOut) {
      child.pn = c.pn + 1;
      child.dn = c.dn;
      KTsumeMid(pos, child);
      c.pn = child.pn, c.dn = child.dn;
    }
    // The move is taken back before the time-out test, so an aborted search still leaves the
    // position as it was.
    UnmakeMove(pos, moves[i], false);
    pawnDropBelow |= child.pawnDrop;
    if (KTsume.timedOut) return false;
    if (c.pn == 0) {
      Prove(node, moves[i]);
      return true;
    }
  }
  return true;
}

void SearchOrNode(EnginePosition& pos, KTsumeNode& node, int count, int threshold) {
  EngineMove* moves = KTsume.moves + node.offset;
  KTsumeChild* children = KTsume.children + node.offset;
  int* order = KTsume.order + node.offset;
  for (;;) {
    const OrEval ev = OrChildren(pos, node, moves, children, order, count, threshold);
    if (ev.proven >= 0) return Prove(node, moves[ev.proven]);
    if (ev.values.dn == 0) return Disprove(node, 0);
    if (threshold <= ev.values.pn) return StoreAndReadBack(node, ev.values);
    // Returning here leaves node.pn at the threshold, which tells the parent that the node needs
    // at least that much.
    if (KTsume.pathCount >= kKTsumeMaxPathKeys) return;
    // The key stays on the path stack only while the children are searched, and is removed before
    // any of the returns below.
    KTsume.pathKeys[KTsume.pathCount++] = node.key;
    bool pawnDropBelow = false;
    const bool finished = SearchOrChildren(pos, node, count, threshold, ev, pawnDropBelow);
    --KTsume.pathCount;
    if (!finished || node.pn == 0) return;
    // The skipped non-promotions were counted as refuted. That no longer holds once a pawn-drop
    // mate shows up below, since not promoting may avoid it. Setting the flag keeps this repeat
    // from happening twice.
    if (pawnDropBelow && ev.skipped && !node.pawnDrop) {
      node.pawnDrop = true;  // search again with the non-promotions
      continue;
    }
    return StoreAndReadBack(node, OrValues(pos, moves, children, count));
  }
}

// ---- defender nodes ----

bool IsPromotionDeclined(int side, const EngineMove& m) {
  return !IsDrop(m) && !m.naru && MayPromote(side, m.my_koma, m.from_y, m.to_y);
}

// Earlier evasions to the same square of the same form (capture or not).
int EarlierTwins(const EngineMove* moves, int i) {
  int n = 0;
  for (int j = 0; j < i; ++j) {
    n += !IsDrop(moves[j]) && moves[j].to_x == moves[i].to_x && moves[j].to_y == moves[i].to_y &&
         (moves[j].his_koma != KomaNASHI) == (moves[i].his_koma != KomaNASHI);
  }
  return n;
}

// Lower keys are searched earlier, and keys up to 0 form a leading group in AndOrderedBefore. A
// king move, or one to a square with at most one direct attacker, gets -2 as a capture and 0
// otherwise. Further moves of the same form to a contested square get 0, 1, 2 and so on.
int EvasionOrderKey(const EnginePosition& pos, const EngineMove* moves, int i) {
  const EngineMove& m = moves[i];
  const AttackRecord& r = AttacksAt(pos, m.to_x, m.to_y);
  const int att = r.direct[KTsume.attacker], def = r.direct[KTsume.defender];
  if (IsDrop(m)) {
    const int d = KingDistance(pos, m);
    // A drop two squares away with one attacker and one defender on its square gets 2; next to the
    // king the same balance gives 0.
    return att < def || (att == def && d == 1) ? 0 : d;
  }
  if (IsPromotionDeclined(KTsume.defender, m)) return 1;
  const bool king = BaseKind(m.my_koma) == OU;
  if (m.his_koma != KomaNASHI) return king || att <= 1 ? -2 : EarlierTwins(moves, i);
  return king || att <= 1 ? 0 : EarlierTwins(moves, i);
}

// An interposing drop that counts among the far ones of the pn sum.
bool IsFarDrop(const EnginePosition& pos, const EngineMove& m, const KTsumeChild& c) {
  // An adjacent drop on a square the defender does not hold well enough has order 1, and so counts
  // as far too.
  return IsDrop(m) && (KingDistance(pos, m) > 1 || c.order != 0);
}

struct AndSums {
  Values values;
  int maxFarPn = 0;
  bool fromAdjacent = false;  // the pn sum is the largest adjacent drop's
};

// Board evasions add up, while far drops add only their largest pn. With board moves at 2 and 1,
// far drops at 4 and 3 and an adjacent drop at 5, the sum is 2 + 1 + 4 = 7.
AndSums AndValues(const EnginePosition& pos, const EngineMove* moves, const KTsumeChild* children, int count) {
  AndSums s;
  int sum = 0, dmin = kInf, maxAdjacent = 0;
  for (int i = 0; i < count; ++i) {
    const KTsumeChild& c = children[i];
    dmin = std::min(dmin, c.dn);
    if (!IsDrop(moves[i])) {
      sum += c.pn;
    } else if (IsFarDrop(pos, moves[i], c)) {
      s.maxFarPn = std::max(s.maxFarPn, c.pn);
    } else {
      maxAdjacent = std::max(maxAdjacent, c.pn);
    }
  }
  sum += s.maxFarPn;
  // Adjacent drops are left out of the sum until the rest is proven. Without this step the sum
  // would be 0 and the node would pass as proven with such a drop still open.
  if (sum == 0 && maxAdjacent > 0) {
    sum = maxAdjacent;
    s.fromAdjacent = true;
  }
  s.values = {KTsumeFinishSum(sum, dmin), dmin};
  return s;
}

bool AndOrderedBefore(const KTsumeChild& a, const KTsumeChild& b) {
  if (a.dn == 0 || b.dn == 0) return a.dn == 0;
  const bool aFirst = a.order <= 0, bFirst = b.order <= 0;
  if (aFirst != bFirst) return aFirst;
  // In the leading group the evasion nearest to a refutation (smallest dn) comes first; in the
  // later group, at equal order, the largest dn does.
  if (aFirst) return a.dn != b.dn ? a.dn < b.dn : a.pn <= b.pn;
  if (a.order != b.order) return a.order < b.order;
  return a.dn != b.dn ? a.dn > b.dn : a.pn >= b.pn;
}

int AndOrderList(const KTsumeChild* children, int count, int* order) {
  int n = 0;
  for (int i = 0; i < count; ++i) {
    if (children[i].pn == 0) continue;
    int at = n;
    while (at > 0 && AndOrderedBefore(children[i], children[order[at - 1]])) --at;
    std::copy_backward(order + at, order + n, order + n + 1);
    order[at] = i;
    ++n;
  }
  return n;
}

void ValueEvasions(const EnginePosition& pos, const KTsumeNode& node, const EngineMove* moves, KTsumeChild* children,
                   int count) {
  for (int i = 0; i < count; ++i) {
    KTsumeChild& c = children[i];
    c = {node.key, 1, 1, EvasionOrderKey(pos, moves, i)};
    KTsumeKeyMove(c.key, moves[i], KTsume.attacker);
    // If the root attacker held two pawns, the same board with two or fewer is refuted here, while
    // three would count as progress.
    if (KTsumeNoProgress(KTsume.rootKey, c.key)) {  // the root again, with no more in hand
      c.pn = kInf, c.dn = 0;
      continue;
    }
    const KTsumeProbe probe = KTsumeLookup(c.key);
    c.pn = probe.pn, c.dn = probe.dn;
  }
}

int FirstDisproven(const KTsumeChild* children, int count) {
  for (int i = 0; i < count; ++i) {
    if (children[i].dn == 0) return i;
  }
  return -1;
}

// How much pn the child may use on top of what the others already need.
int BudgetShare(const EnginePosition& pos, const EngineMove& m, const KTsumeChild& c, const AndSums& sums,
                bool& farAdded) {
  // The sum already contains this child's part, so that part is handed back before its search.
  // With threshold 10 and sum 7, 3 are spare, and a board move at pn 2 may go up to 5. Far drops
  // share a single part because the sum holds them once.
  if (!IsDrop(m)) return c.pn;
  if (IsFarDrop(pos, m, c)) {
    if (farAdded) return 0;
    farAdded = true;
    return sums.maxFarPn;
  }
  return sums.fromAdjacent ? c.pn : 0;
}

void SearchAndNode(EnginePosition& pos, KTsumeNode& node, int count, int threshold) {
  EngineMove* moves = KTsume.moves + node.offset;
  KTsumeChild* children = KTsume.children + node.offset;
  int* order = KTsume.order + node.offset;
  ValueEvasions(pos, node, moves, children, count);
  const AndSums sums = AndValues(pos, moves, children, count);
  if (const int i = FirstDisproven(children, count); i >= 0) return Disprove(node, KTsumeEncodeMove(moves[i]));
  // A real move is stored although any evasion loses: a proof without a move would read as a mate
  // already on the board.
  if (sums.values.pn == 0) return Prove(node, moves[0]);
  if (threshold <= sums.values.pn) return StoreAndReadBack(node, sums.values);
  const int listed = AndOrderList(children, count, order);
  int budget = threshold - sums.values.pn;
  bool farAdded = false;
  for (int k = 0; k < listed; ++k) {
    const int i = order[k];
    KTsumeChild& c = children[i];
    if (c.pn == 0) continue;  // proven meanwhile with an interposition on its square
    budget += BudgetShare(pos, moves[i], c, sums, farAdded);
    MakeMove(pos, moves[i], false);
    const KTsumePathLink link{&moves[i], node.path};
    KTsumeNode child = ChildNode(node, c, link, count);
    while (c.pn != 0 && c.dn != 0 && c.pn + 1 <= budget && !KTsume.timedOut) {
      child.pn = c.pn + 1;
      child.dn = c.dn;
      // Drops go through KTsumeInterposeDrop with the whole child list, because proving one may
      // also prove others on the same square.
      if (IsDrop(moves[i])) {
        KTsumeInterposeDrop(pos, child, {moves, static_cast<size_t>(count)}, {children, static_cast<size_t>(count)}, i);
      } else {
        KTsumeMid(pos, child);
      }
      c.pn = child.pn, c.dn = child.dn;
    }
    UnmakeMove(pos, moves[i], false);
    node.pawnDrop |= child.pawnDrop;
    if (KTsume.timedOut) return;
    if (c.dn == 0) return Disprove(node, KTsumeEncodeMove(moves[i]));
    // An open child has used up the budget, so the node has reached its threshold and the
    // remaining evasions could only add to it. A proven child leaves its unused budget to the next
    // one.
    if (c.pn != 0) break;
  }
  const AndSums after = AndValues(pos, moves, children, count);
  if (after.values.pn == 0) return Prove(node, moves[0]);
  StoreAndReadBack(node, after.values);
}

// A node with no moves at all.
void SettleLeaf(KTsumeNode& node, bool attackerToMove) {
  if (attackerToMove) return Disprove(node, 0);
  if (LastMoveIsAttackerPawnDrop(node.path)) {
    // Mate by a pawn drop is no mate: the position is recorded as mated,
    // with the flag, and the drop that led here is refuted.
    KTsumeStore(node.key, 0, kInf, 0, true);
    node.pawnDrop = true;
    node.pn = kInf;
    node.dn = 0;
    return;
  }
  KTsumeStore(node.key, 0, kInf, 0, false);
  node.pn = 0;
  node.dn = kInf;
}

}  // namespace

EngineMove* KTsumeGenChecks(const EnginePosition& pos, int& count, std::span<EngineMove> area) {
  return KingInCheck(pos, pos.teban) ? GenOuteEvasions(pos, count, area) : GenOute(pos, count, area);
}

void KTsumeMid(EnginePosition& pos, KTsumeNode& node) {
  if (KTsume.pathCount >= kKTsumeMaxPathKeys || node.ply >= kKTsumeMaxPly) return;
  if (KTsumeTimeUp() || node.offset >= kKTsumeWorkSize) return;
  const int threshold = node.pn;
  const KTsumeProbe probe = KTsumeLookup(node.key);
  // The table knows this position as mated, but here a pawn drop led to it. The entry stays valid
  // for other paths, and only this visit is refuted.
  if (probe.pn == 0 && probe.provenWithoutMove && LastMoveIsAttackerPawnDrop(node.path)) {
    node.pawnDrop = true;
    node.pn = kInf;
    node.dn = 0;
    return;
  }
  // A settled entry, or one that already needs the whole threshold, ends the visit before any move
  // is generated.
  if (probe.pn == 0 || probe.dn == 0 || probe.pn >= threshold) {
    node.pn = probe.pn;
    node.dn = probe.dn;
    node.pawnDrop |= probe.pawnDrop;
    return;
  }
  const bool attackerToMove = pos.teban == KTsume.attacker;
  const std::span<EngineMove> area(KTsume.moves + node.offset, static_cast<size_t>(kKTsumeWorkSize - node.offset));
  int count = 0;
  if (attackerToMove) {
    KTsumeGenChecks(pos, count, area);
  } else {
    GenEvasions(pos, count, area);
  }
  if (static_cast<size_t>(count) == area.size()) return;  // the list may be cut short: not expanded
  if (count == 0) return SettleLeaf(node, attackerToMove);
  // Raised values go in before the search, so that meeting this position again further down does
  // not look cheaper than it is now. The two top values are exempt because adding 1 would pass
  // them.
  if (probe.dn != kInf && probe.dn != kKTsumeSumCap) KTsumeStore(node.key, threshold, probe.dn + 1, 0, false);
  if (attackerToMove) {
    SearchOrNode(pos, node, count, threshold);
  } else {
    SearchAndNode(pos, node, count, threshold);
  }
  // A node that could not be searched further counts as needing more than
  // it was given, so that every caller's loop moves on.
  if (!KTsume.timedOut && node.pn != 0 && node.dn != 0 && node.pn < threshold) node.pn = threshold;
}
