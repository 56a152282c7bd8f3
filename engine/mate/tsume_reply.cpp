#include "engine/mate/tsume_reply.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <span>

#include "engine/mate/back_and_forth.h"
#include "engine/position/checks.h"
#include "engine/position/evasions.h"
#include "engine/position/make_move.h"
#include "engine/position/promotion_rules.h"
#include "engine/position/ray_steps.h"
#include "platform/clock.h"

namespace {

constexpr int kStoreSize = 3015;
constexpr int kMaxEstimate = 29997;

// A list of moves in the shared move store.
struct MoveList {
  EngineMove* moves = nullptr;
  int count = 0;
  EngineMove* begin() const { return moves; }
  EngineMove* end() const { return moves + count; }
};

struct SearchState {
  int attacker = 0;
  int defender = 1;
  EngineMove line[kTsumeLineRoom];
  EngineMove store[kStoreSize];
  int storeTop = 0;
  uint32_t nodes = 0;
  uint32_t start = 0;
  int maxDepth = 0;        // plies after the first check the iteration may search
  int previousResult = 0;  // of the last iteration: 29999 turns the distant-drop pruning off
  int mateLength = 0;
  int spare = 0;
  int bestReplyCode = 0;  // the defence of the last defender node
  bool aborted = false;
  bool testingDrop = false;  // an interposition's futility is being proved
};

SearchState S;
std::atomic<int> TimeLimit{kTsumeNoLimit};

// ---- the move store, time and small helpers ----

int MoveCode(const EngineMove& m) {
  const int fromY = IsDrop(m) ? BaseKind(m.my_koma) : m.from_y;
  return m.from_x + 256 * m.to_y + 2560 * m.to_x + 16 * (fromY + 2048 * m.naru);
}

int KingDistance(const EnginePosition& pos, int x, int y) {
  const PieceEntry& king = pos.koma[S.defender];
  return std::max(std::abs(x - king.x), std::abs(y - king.y));
}

int Attackers(const EnginePosition& pos, int side, int x, int y) { return AttacksAt(pos, x, y).direct[side]; }

bool Captures(const EngineMove& m) { return m.his_koma != KomaNASHI; }
bool IsPawnDrop(const EngineMove& m) { return IsDrop(m) && BaseKind(m.my_koma) == FU; }
bool SameTarget(const EngineMove& a, const EngineMove& b) { return a.to_x == b.to_x && a.to_y == b.to_y; }

bool TimeUp() {
  if (S.aborted) return true;
  if ((S.nodes & 15) == 0) {
    const int limit = TimeLimit.load(std::memory_order_relaxed);
    if (limit != kTsumeNoLimit && static_cast<int64_t>(limit) < (TimeGetTime() - S.start) / 10) S.aborted = true;
  }
  return S.aborted;
}

void Make(EnginePosition& pos, const EngineMove& m) {
  ++S.nodes;
  MakeMove(pos, m, false);
}

void Unmake(EnginePosition& pos, const EngineMove& m) { UnmakeMove(pos, m, false); }

// Takes the rest of the store for a generator; false (and the search
// aborted) when the list might not have fitted.
template <class Generator>
bool Generate(const EnginePosition& pos, MoveList& list, Generator generate) {
  const std::span<EngineMove> area(S.store + S.storeTop, static_cast<size_t>(kStoreSize - S.storeTop));
  int count = 0;
  generate(pos, count, area);
  if (static_cast<size_t>(count) == area.size()) {
    S.aborted = true;
    return false;
  }
  list = {area.data(), count};
  S.storeTop += count;
  for (EngineMove& m : list) m.value = 0;
  return true;
}

bool GenChecks(const EnginePosition& pos, MoveList& list) {
  return Generate(pos, list, [](const EnginePosition& p, int& n, std::span<EngineMove> a) {
    KingInCheck(p, p.teban) ? GenOuteEvasions(p, n, a) : GenOute(p, n, a);
  });
}

bool GenDefences(const EnginePosition& pos, MoveList& list) { return Generate(pos, list, GenEvasions); }

// Gives a node's list back to the store on every way out.
class StoreMark {
 public:
  StoreMark() : top_(S.storeTop) {}
  ~StoreMark() { S.storeTop = top_; }
  StoreMark(const StoreMark&) = delete;
  StoreMark& operator=(const StoreMark&) = delete;

 private:
  int top_;
};

void RemoveAt(MoveList& list, int i) {
  std::copy(list.moves + i + 1, list.end(), list.moves + i);
  --list.count;
}

// Removes the drop at i and every later drop of the same kind to its square.
void RemoveDropAndTwins(MoveList& list, int i) {
  const EngineMove drop = list.moves[i];
  RemoveAt(list, i);
  for (int j = list.count - 1; j >= i; --j) {
    const EngineMove& m = list.moves[j];
    if (IsDrop(m) && m.my_koma == drop.my_koma && SameTarget(m, drop)) RemoveAt(list, j);
  }
}

void MoveToFront(MoveList& list, int from, int to) {
  std::rotate(list.moves + to, list.moves + from, list.moves + from + 1);
}

int SpareScore(const EnginePosition& pos) {
  int att = 0, def = 0;
  for (int kind = HI; kind <= FU; ++kind) {
    att += pos.mochigoma[S.attacker][kind];
    def += pos.mochigoma[S.defender][kind];
  }
  return 5 * att - def + 38;
}

void RecordMate(const EnginePosition& pos, int index) {
  S.line[index + 1].from_x = kTsumeLineEnd;
  S.mateLength = index + 1;
  S.spare = SpareScore(pos);
}

// ---- list operations ----

void CapturesFirst(MoveList& list) {
  for (int i = 1, front = 0; i < list.count; ++i) {
    if (Captures(list.moves[i])) MoveToFront(list, i, front++);
  }
}

// A drop the defender backs at least as strongly as the attacker attacks its
// square, or one away from the king.
bool IsSupportedDrop(const EnginePosition& pos, const EngineMove& m) {
  return IsDrop(m) && (Attackers(pos, S.defender, m.to_x, m.to_y) >= Attackers(pos, S.attacker, m.to_x, m.to_y) ||
                       KingDistance(pos, m.to_x, m.to_y) > 1);
}

void OrderEvasions(const EnginePosition& pos, MoveList& list, int bestReplyCode) {
  int front = 0;
  while (front < list.count && Captures(list.moves[front])) ++front;
  for (int i = front + 1; i < list.count; ++i) {
    if (Captures(list.moves[i])) MoveToFront(list, i, front++);
  }
  for (int i = front; i < list.count; ++i) {
    if (IsSupportedDrop(pos, list.moves[i])) {
      MoveToFront(list, i, front);
      break;
    }
  }
  for (int i = 1; i < list.count; ++i) {
    if (MoveCode(list.moves[i]) == bestReplyCode) {
      MoveToFront(list, i, 0);
      break;
    }
  }
}

void OrderChecks(const EnginePosition& pos, MoveList& list) {
  const EngineMove head = list.moves[0];
  for (int i = 1, front = 0; i < list.count; ++i) {
    const EngineMove& m = list.moves[i];
    const bool winsCapture =
        Captures(m) && Attackers(pos, S.attacker, m.to_x, m.to_y) > Attackers(pos, S.defender, m.to_x, m.to_y);
    if (winsCapture && !(m.from_x == head.from_x && m.from_y == head.from_y)) MoveToFront(list, i, front++);
  }
}

// Stable, ascending by the value word.
void SortByScore16(MoveList& list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const EngineMove& a, const EngineMove& b) { return a.value < b.value; });
}

void MarkPruned(EngineMove& m) { m.value = kTsumePruned; }

template <class Test>
void PruneLater(MoveList& list, int i, Test test) {
  for (int j = i + 1; j < list.count; ++j) {
    if (test(list.moves[j])) MarkPruned(list.moves[j]);
  }
}

// After a check whose best answer captured on the checking square.
void PruneTwins(MoveList& list, int i) {
  const EngineMove& c = list.moves[i];
  if (!IsDrop(c)) {
    if (c.naru) {
      PruneLater(list, i, [&](const EngineMove& m) {
        return !IsDrop(m) && !m.naru && m.from_x == c.from_x && m.from_y == c.from_y && SameTarget(m, c);
      });
    }
    return;
  }
  const int kind = BaseKind(c.my_koma);
  if (kind == KY)
    PruneLater(list, i,
               [&](const EngineMove& m) { return IsDrop(m) && BaseKind(m.my_koma) == HI && SameTarget(m, c); });
  if (kind == FU) {
    PruneLater(list, i, [&](const EngineMove& m) {
      const int k = BaseKind(m.my_koma);
      return IsDrop(m) && k != KA && k != KE && SameTarget(m, c);
    });
  }
}

// ---- pruning rules ----

// Checks that only undo the last two plies (the attacker's and the reply).
bool UndoesLastPlies(int index, const EngineMove& c) {
  return index >= 2 && UndoesTheExchange(c, S.line[index - 1], S.line[index - 2], true);
}

bool IsDeclinedPromotion(const EngineMove& m) {
  const int kind = KindOf(m.my_koma);
  return !IsDrop(m) && !m.naru && (kind == HI || kind == KA || kind == FU) &&
         MayPromote(S.attacker, m.my_koma, m.from_y, m.to_y);
}

bool InDefendersCamp(int y) { return InPromotionZone(S.attacker, y); }

// A drop far from the king, tried only in the second pass of a depth.
bool IsDistantDrop(const EnginePosition& pos, const EngineMove& m) {
  if (!IsDrop(m) || KingDistance(pos, m.to_x, m.to_y) <= 3) return false;
  const PieceEntry& king = pos.koma[S.defender];
  return !(BaseKind(m.my_koma) != KY && InDefendersCamp(m.to_y) && !InDefendersCamp(king.y));
}

// A free flight of the king: on the board, no own piece, not attacked.
bool IsFlight(const EnginePosition& pos, int x, int y) {
  return OnBoard(x, y) && !IsOwnedBy(pos.koma[pos.ban[x][y]].code, S.defender) && Attackers(pos, S.attacker, x, y) == 0;
}

// After the drop (made), a flight off the line of the check (both ways).
bool HasFlightOffLine(const EnginePosition& pos, const EngineMove& m, bool anyFlight) {
  const PieceEntry& king = pos.koma[S.defender];
  const int ux = (m.to_x > king.x) - (m.to_x < king.x), uy = (m.to_y > king.y) - (m.to_y < king.y);
  for (const RayStep& s : kKingSteps) {
    if (!anyFlight && ((s.dx == ux && s.dy == uy) || (s.dx == -ux && s.dy == -uy))) continue;
    if (IsFlight(pos, king.x + s.dx, king.y + s.dy)) return true;
  }
  return false;
}

// Checks at the last ply that cannot mate.
bool CannotMateAtFrontier(EnginePosition& pos, const EngineMove& m) {
  const int d = KingDistance(pos, m.to_x, m.to_y);
  if (!IsDrop(m)) {
    return d == 1 && Attackers(pos, S.attacker, m.to_x, m.to_y) == 1 &&
           Attackers(pos, S.attacker, m.from_x, m.from_y) == 0;
  }
  if (d == 1 && Attackers(pos, S.attacker, m.to_x, m.to_y) == 0) return true;
  const int kind = BaseKind(m.my_koma);
  const PieceEntry& king = pos.koma[S.defender];
  const bool longCheck =
      kind == KA || kind == KY || (kind == HI && std::abs(m.to_x - king.x) + std::abs(m.to_y - king.y) > 1);
  if (kind != KE && !longCheck) return false;
  Make(pos, m);
  const bool flight = HasFlightOffLine(pos, m, kind == KE);
  Unmake(pos, m);
  return flight;
}

// Returns true when checks were removed.
bool FilterFrontierChecks(EnginePosition& pos, MoveList& list) {
  const int before = list.count;
  for (int i = list.count - 1; i >= 0; --i) {
    if (CannotMateAtFrontier(pos, list.moves[i])) RemoveAt(list, i);
  }
  return list.count != before;
}

int OrNode(EnginePosition& pos, MoveList& checks, int index);
enum class FutileDrops { kSkipped, kAnswered };
int AndNode(EnginePosition& pos, MoveList& evasions, int index, FutileDrops drops = FutileDrops::kSkipped);

// ---- futile interpositions ----

// The attacker's move of `piece` onto the empty square (x, y).
EngineMove MoveOnto(const EnginePosition& pos, int piece, int x, int y, int naru) {
  const PieceEntry& p = pos.koma[piece];
  EngineMove m{};
  m.from_x = p.x, m.from_y = p.y, m.to_x = static_cast<int8_t>(x), m.to_y = static_cast<int8_t>(y);
  m.my_number = static_cast<int8_t>(piece), m.his_Number = kEmptyPiece, m.my_koma = p.code;
  m.naru = static_cast<int8_t>(naru);
  return m;
}

// With the attacker to move: does the move onto the square check and then
// mate within the depth? kTsumeMate, a code above kTsumeNoMate to abort,
// or kTsumeNoMate.
int CaptureMates(EnginePosition& pos, const EngineMove& m, int index) {
  if (!IsOuteMove(pos, m)) return kTsumeNoMate;
  StoreMark mark;
  Make(pos, m);
  int found = kTsumeNoMate;
  MoveList replies;
  if (KingInCheck(pos, S.attacker)) {
    found = kTsumeNoMate;  // a pinned piece may not take
  } else if (!GenDefences(pos, replies)) {
    found = kTsumeAborted;
  } else {
    S.line[index] = m;
    found = replies.count == 0 ? kTsumeMate : AndNode(pos, replies, index + 1);
  }
  Unmake(pos, m);
  return found == kTsumeMate || found > kTsumeNoMate ? found : kTsumeNoMate;
}

// Marks the proof of a futile drop under way.
class DropTest {
 public:
  DropTest() : saved_(S.testingDrop) { S.testingDrop = true; }
  ~DropTest() { S.testingDrop = saved_; }
  DropTest(const DropTest&) = delete;
  DropTest& operator=(const DropTest&) = delete;

 private:
  bool saved_;
};

// A defender's drop (not made) is futile when some attacker piece, moving
// onto the square as if the dropped piece had been taken, still mates: 0
// futile, kTsumeNoMate not futile, above it aborted.
int IsMudaAi(EnginePosition& pos, const EngineMove& drop, int index) {
  // Beyond the line's room nothing is searched; the drop then stands.
  if (index + 2 >= kTsumeMaxLine) return kTsumeNoMate;
  // The proof must be a mate by the rules: a drop inside it is answered, never
  // waved off as futile in turn. Chains of such tests, each resting on the
  // next, ended lines in positions where the defender still had a drop.
  if (S.testingDrop) return kTsumeNoMate;
  const DropTest test;
  const int x = drop.to_x, y = drop.to_y;
  const int8_t side = pos.teban;
  pos.teban = static_cast<int8_t>(S.attacker);
  const AttackRecord r = AttacksAt(pos, x, y);
  int result = kTsumeNoMate;
  for (int k = r.direct[S.attacker] - 1; k >= 0 && result == kTsumeNoMate; --k) {
    const int piece = r.slots[S.attacker][k];
    if (piece == S.attacker) continue;
    const PieceEntry& p = pos.koma[piece];
    const bool promote = MayPromote(S.attacker, p.code, p.y, y);
    result = CaptureMates(pos, MoveOnto(pos, piece, x, y, promote ? 1 : 0), index);
    const int kind = KindOf(p.code);
    const bool triesPlain = promote && kind != FU && kind != KE &&
                            (kind != KY || RanksFromFarEdge(S.attacker, y) > 2) && kind != HI && kind != KA;
    if (result == kTsumeNoMate && triesPlain) result = CaptureMates(pos, MoveOnto(pos, piece, x, y, 0), index);
  }
  pos.teban = side;
  return result;
}

// A drop the attacker takes for nothing next to the king.
bool NeedsMudaAiTest(const EnginePosition& pos, const EngineMove& m) {
  if (!IsDrop(m)) return false;
  const int att = Attackers(pos, S.attacker, m.to_x, m.to_y), def = Attackers(pos, S.defender, m.to_x, m.to_y);
  const bool adjacent = KingDistance(pos, m.to_x, m.to_y) == 1;
  return att > def && (def == 0 || (def == 1 && adjacent));
}

// ---- the attacker's node ----

// At the depth limit only interpositions can still be answered: true when
// every evasion is a futile drop (the check mates).
int FrontierEvasionsLeft(EnginePosition& pos, MoveList& evasions, int index) {
  for (int i = 0; i < evasions.count;) {
    const EngineMove& m = evasions.moves[i];
    if (!IsDrop(m)) break;
    const int att = Attackers(pos, S.attacker, m.to_x, m.to_y), def = Attackers(pos, S.defender, m.to_x, m.to_y);
    const bool adjacent = KingDistance(pos, m.to_x, m.to_y) == 1;
    if (def >= att || (def > 0 && !adjacent) || def > 1) break;
    const int r = IsMudaAi(pos, m, index);
    if (r > kTsumeNoMate) return -1;
    if (r != kTsumeMate) break;
    RemoveDropAndTwins(evasions, i);
  }
  return evasions.count;
}

int OrNode(EnginePosition& pos, MoveList& checks, int index) {
  int result = kTsumeNoMate;
  if (index + 1 >= kTsumeMaxLine) return result;  // no room for the move and its end marker
  for (int i = 0; i < checks.count; ++i) {
    if (TimeUp()) return kTsumeAborted;
    EngineMove& c = checks.moves[i];
    if (c.value == kTsumePruned || UndoesLastPlies(index, c)) continue;
    if (IsDeclinedPromotion(c)) {
      MarkPruned(c);
      if (result != kTsumePawnDropOnly) continue;
    }
    if (S.previousResult != kTsumeFarDropsSkipped && IsDistantDrop(pos, c)) {
      if (result == kTsumeNoMate) result = kTsumeFarDropsSkipped;
      continue;
    }
    StoreMark mark;
    Make(pos, c);
    S.line[index] = c;
    MoveList evasions;
    if (!GenDefences(pos, evasions)) {
      Unmake(pos, c);
      return kTsumeAborted;
    }
    int r = kTsumeNoMate;
    if (evasions.count == 0) {
      r = IsPawnDrop(c) ? kTsumePawnDropOnly : kTsumeMate;
      if (r == kTsumeMate) RecordMate(pos, index);
    } else if (index < S.maxDepth) {
      if (evasions.count >= 2) OrderEvasions(pos, evasions, S.bestReplyCode);
      r = AndNode(pos, evasions, index + 1);
      if (r <= kTsumeNoMate) c.value = static_cast<int16_t>(r);
    } else {
      const int left = FrontierEvasionsLeft(pos, evasions, index + 1);
      r = left < 0 ? kTsumeAborted : left == 0 ? kTsumeMate : std::min(3 * left, kMaxEstimate);
      if (r == kTsumeMate) RecordMate(pos, index);
    }
    const EngineMove bestReply = S.line[index + 1];
    Unmake(pos, c);
    if (r > kTsumeNoMate) return r;
    if (r == kTsumeMate) return kTsumeMate;
    result = std::min(result, r);
    const bool recaptured = evasions.count > 0 && index < S.maxDepth && SameTarget(bestReply, c);
    if (recaptured && r != kTsumePawnDropOnly) PruneTwins(checks, i);
  }
  return result;
}

// ---- the defender's node ----

struct BestDefence {
  int length = 0;
  int spare = 1000;
  EngineMove line[kTsumeLineRoom];
};

// Every evasion at `index` was a futile drop, proved within the depth; the
// line ends with the check before it only where each drop is answered by a
// recapture and a mate at once, as the frontier demands (the game's rules
// accept no more at a line's end). Otherwise the drops are searched.
int MateByFutileDrops(EnginePosition& pos, int index) {
  StoreMark mark;
  MoveList drops;
  if (!GenDefences(pos, drops)) return kTsumeAborted;
  const int depth = S.maxDepth;
  S.maxDepth = index - 1;
  const int left = FrontierEvasionsLeft(pos, drops, index);
  S.maxDepth = depth;
  if (left < 0) return kTsumeAborted;
  if (left > 0) return AndNode(pos, drops, index, FutileDrops::kAnswered);
  RecordMate(pos, index - 1);
  return kTsumeMate;
}

int AndNode(EnginePosition& pos, MoveList& evasions, int index, FutileDrops drops) {
  BestDefence best;
  int result = kTsumeMate;
  for (int i = 0; i < evasions.count; ++i) {
    if (TimeUp()) return kTsumeAborted;
    const EngineMove e = evasions.moves[i];
    if (drops == FutileDrops::kSkipped && result != kTsumePawnDropOnly && NeedsMudaAiTest(pos, e)) {
      const int r = IsMudaAi(pos, e, index);
      if (r > kTsumeNoMate) return r;
      if (r == kTsumeMate) {
        RemoveDropAndTwins(evasions, i--);
        continue;
      }
    }
    const int untried = evasions.count - i - 1;
    StoreMark mark;
    Make(pos, e);
    S.line[index] = e;
    MoveList checks;
    if (!GenChecks(pos, checks)) {
      Unmake(pos, e);
      return kTsumeAborted;
    }
    if (checks.count == 0) {
      Unmake(pos, e);
      S.bestReplyCode = MoveCode(e);
      return kTsumeNoMate;
    }
    bool filtered = false;
    if (index + 1 >= S.maxDepth) {
      filtered = FilterFrontierChecks(pos, checks);
      if (checks.count == 0) {
        Unmake(pos, e);
        S.bestReplyCode = MoveCode(e);
        return std::min(result + 3 * untried + 3, kMaxEstimate);
      }
    } else if (checks.count >= 2) {
      OrderChecks(pos, checks);
    }
    const int r = OrNode(pos, checks, index + 1);
    Unmake(pos, e);
    if (r > kTsumeNoMate) return r;
    if (r > kTsumePawnDropOnly) {
      S.bestReplyCode = MoveCode(e);
      S.line[index] = e;
      if (r == kTsumeNoMate) return filtered ? kTsumePruned : kTsumeNoMate;
      if (r >= kTsumePruned) return r;
      return std::min(r + 3 * untried, kMaxEstimate);
    }
    result = std::max(result, r);
    if (r == kTsumeMate && (S.mateLength > best.length || (S.mateLength == best.length && S.spare < best.spare))) {
      best.length = S.mateLength;
      best.spare = S.spare;
      std::copy(S.line + index, S.line + S.mateLength + 1, best.line + index);
      S.bestReplyCode = MoveCode(e);
    }
  }
  if (best.length > 0) {
    std::copy(best.line + index, best.line + best.length + 1, S.line + index);
    S.mateLength = best.length;
    S.spare = best.spare;
  } else if (result == kTsumeMate) {
    return MateByFutileDrops(pos, index);
  }
  return result;
}

// ---- driver and solution line ----

int SearchRoot(EnginePosition& pos, int& length, int depthLimit);

// The solution line from `at` on: at every defender node the evasion with
// the longest mate (fewest pieces left over on ties); line[at] is the
// attacker's move there.
void ExtractLine(EnginePosition& pos, int& length, EngineMove* line, int at) {
  if (at + 3 >= kTsumeLineRoom || S.aborted) return;
  const EngineMove first = line[at];
  StoreMark mark;
  Make(pos, first);
  MoveList evasions;
  if (!GenDefences(pos, evasions) || evasions.count == 0) {
    Unmake(pos, first);
    length = at + 1;
    return;
  }
  int bestLength = -1, bestSpare = 0, bestIndex = -1;
  EngineMove bestNext{};
  for (int i = 0; i < evasions.count; ++i) {
    const EngineMove e = evasions.moves[i];
    if (IsDrop(e)) {
      const int saved = S.maxDepth;
      S.maxDepth = std::max(bestLength, 0) + 2;
      const int r = IsMudaAi(pos, e, 0);
      S.maxDepth = saved;
      if (r == kTsumeMate) {
        RemoveDropAndTwins(evasions, i--);
        continue;
      }
    }
    Make(pos, e);
    int sub = 0;
    const int r = SearchRoot(pos, sub, 0);
    const EngineMove next = S.line[0];
    const int spare = S.spare;
    Unmake(pos, e);
    if (r != kTsumeMate) continue;  // cannot happen below a solved check unless aborted
    if (sub > bestLength || (sub == bestLength && spare < bestSpare)) {
      bestLength = sub, bestSpare = spare, bestIndex = i, bestNext = next;
    }
  }
  if (bestIndex < 0) {
    Unmake(pos, first);
    length = at + 1;
    return;
  }
  const EngineMove reply = evasions.moves[bestIndex];
  line[at + 1] = reply;
  line[at + 2] = bestNext;
  line[at + 3].from_x = kTsumeLineEnd;
  Make(pos, reply);
  length = at + 3;
  ExtractLine(pos, length, line, at + 2);
  Unmake(pos, reply);
  Unmake(pos, first);
}

// One solve: the iterative deepening, without the solution line.
int SearchRoot(EnginePosition& pos, int& length, int depthLimit) {
  const int savedDepth = S.maxDepth, savedPrevious = S.previousResult;
  const int savedAttacker = S.attacker;
  S.attacker = pos.teban;
  S.defender = pos.teban ^ 1;
  StoreMark mark;
  MoveList checks;
  int result = kTsumeNoMate;
  if (!GenChecks(pos, checks)) {
    result = kTsumeAborted;
  } else if (checks.count > 0) {
    S.previousResult = 0;
    for (int depth = 0; depth <= kTsumeMaxDepth; depth += 2) {
      S.maxDepth = depth;
      result = OrNode(pos, checks, 0);
      if (result == kTsumeMate || result >= kTsumeNoMate) break;
      SortByScore16(checks);
      for (EngineMove& m : checks) m.value = 0;
      // The next depth would find mates of depth + 3 plies; an even limit
      // allows no longer mate than the odd number below it.
      if (result != kTsumeFarDropsSkipped && depthLimit > 0 && depth + 2 >= depthLimit) {
        result = kTsumeNoMate;
        break;
      }
      if (result == kTsumeFarDropsSkipped && S.previousResult != kTsumeFarDropsSkipped) depth -= 2;
      S.previousResult = result;
    }
  }
  if (result == kTsumeMate) length = S.mateLength;
  S.maxDepth = savedDepth;
  S.previousResult = savedPrevious;
  S.attacker = savedAttacker;
  S.defender = savedAttacker ^ 1;
  return result;
}

void BeginSearch() {
  S.start = TimeGetTime();
  S.nodes = 0;
  S.aborted = false;
  S.storeTop = 0;
  S.bestReplyCode = 0;
}

}  // namespace

void SetTsumeReplyTimeLimit(int limit) { TimeLimit.store(limit, std::memory_order_relaxed); }

int TsumeSolveIterative(EnginePosition& pos, int& length, EngineMove line[kTsumeLineRoom], int depthLimit) {
  BeginSearch();
  const int result = SearchRoot(pos, length, depthLimit);
  if (result != kTsumeMate) return result;
  std::copy(S.line, S.line + length + 1, line);
  for (length = 0; length < kTsumeMaxLine && line[length].from_x != kTsumeLineEnd; ++length) {
  }
  // The search's own line is a mate; the rebuilt one defends longest.
  EngineMove rebuilt[kTsumeLineRoom];
  std::copy(line, line + length + 1, rebuilt);
  int rebuiltLength = length;
  S.attacker = pos.teban;
  S.defender = pos.teban ^ 1;
  ExtractLine(pos, rebuiltLength, rebuilt, 0);
  if (!S.aborted) {
    length = rebuiltLength;
    std::copy(rebuilt, rebuilt + length, line);
    line[length].from_x = kTsumeLineEnd;
  }
  return result;
}

int TsumeReplyMove(EnginePosition& pos, const EngineMove& lastMove, EngineMove& result, int depthLimit) {
  result = {};
  result.from_x = -1;
  const int side = pos.teban;
  EngineMove line[kTsumeLineRoom];
  int length = 0;
  if (!KingInCheck(pos, side)) {
    if (!OnBoard(pos.koma[side ^ 1].x, pos.koma[side ^ 1].y)) return 1;
    if (TsumeSolveIterative(pos, length, line, 0) == kTsumeMate) result = line[0];
    return 0;
  }
  BeginSearch();
  S.attacker = side ^ 1;
  S.defender = side;
  MoveList evasions;
  if (!GenDefences(pos, evasions)) return 0;
  if (evasions.count == 0) return IsPawnDrop(lastMove) && SideOf(lastMove.my_koma) != side ? 2 : 0;
  if (evasions.count == 1) {
    result = evasions.moves[0];
    return 0;
  }
  CapturesFirst(evasions);
  // Futile interpositions are judged at the depth the defence looks to.
  S.maxDepth = depthLimit > 0 ? std::min(depthLimit, kTsumeMaxDepth) : 2;
  int best = 0;
  for (int i = 0; i < evasions.count; ++i) {
    const EngineMove e = evasions.moves[i];
    if (IsDrop(e)) {
      S.attacker = side ^ 1;
      S.defender = side;
      const int r = IsMudaAi(pos, e, 0);
      if (r > kTsumeNoMate) break;
      if (r == kTsumeMate) {
        RemoveDropAndTwins(evasions, i--);
        continue;
      }
    }
    Make(pos, e);
    const int r = SearchRoot(pos, length, depthLimit);
    Unmake(pos, e);
    if (r == kTsumeNoMate) {
      result = e;
      break;
    }
    if (r > kTsumeNoMate) break;  // stopped: keep the defence chosen so far
    if (r == kTsumeMate && length > best) {
      best = length;
      result = e;
    }
  }
  return 0;
}
