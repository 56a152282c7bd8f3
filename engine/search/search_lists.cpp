/*
 * Prepares the lists that the search walks. At the root, generated moves pass through legality,
 * pawn-drop and mate filters, and what the mate tests find reaches the driver through
 * RootPassMated and RootLost. For later stages, moves are appended behind an existing tail and
 * reduced by their place in the list. The filters work on the shared position, so a move made for
 * a test must be taken back before the next one.
 */
#include "engine/search/search_lists.h"

#include <algorithm>
#include <array>

#include "engine/mate/back_and_forth.h"
#include "engine/mate/ktsume.h"
#include "engine/position/evasions.h"
#include "engine/position/make_move.h"
#include "engine/position/move_generation.h"
#include "engine/position/move_legality.h"
#include "engine/position/pawn_drop_mate.h"
#include "engine/search/move_scoring.h"
#include "engine/search/time_allocation.h"

bool RootPassMated = false;
bool RootLost = false;
std::atomic<int> MateTestMode{0};

namespace {

constexpr int kQuickTestCap = 500;

EngineMove PassMove() {
  EngineMove m{};
  m.from_x = m.to_x = kPassX;
  return m;
}

// The count is lowered with each unlinked move, since callers decide by it.
EngineMove* RemovePawnDropMates(EnginePosition& pos, EngineMove* head, int& count) {
  for (EngineMove* m = head; m;) {
    EngineMove* next = m->next;
    if (IsPawnDropMate(pos, *m)) {
      head = UnlinkMove(m, head);
      --count;
    }
    m = next;
  }
  return head;
}

// Every legal evasion: the root answers a check with the complete generator.
EngineMove* LegalEvasions(EnginePosition& pos, int& count, std::span<EngineMove> area) {
  EngineMove* head = GenEvasions(pos, count, area);
  head = FilterLegalMoves(pos, head, count);
  return RemovePawnDropMates(pos, head, count);
}

EngineMove* RootEvasions(EnginePosition& pos, int& count, std::span<EngineMove> area) {
  EngineMove* head = LegalEvasions(pos, count, area);
  // Cleared here as well, because a single evasion skips the filter that would clear it.
  RootPassMated = false;
  // A single evasion has to be played anyway, so no mate test is spent on it.
  if (count >= 2) head = FilterRootEvasions(pos, head, count);
  if (head) return head;
  // Each evasion ran into a mate, or there was none. The list is generated anew because the filter
  // took it apart, and now only moves that allow a mate in one are dropped.
  RootLost = true;
  head = LegalEvasions(pos, count, area);
  return FilterTsume1Replies(pos, head, count);
}

EngineMove* RootMovesOutOfCheck(EnginePosition& pos, int& count, std::span<EngineMove> area, const EngineMove* last,
                                const EngineMove* beforeLast, int maxDepth) {
  EngineMove* head = GenAllMoves(pos, count, area);
  if (count == 1) return RemovePawnDropMates(pos, FilterLegalMoves(pos, head, count), count);
  if (count == 0) return head;
  // Below depth 3 the flag becomes false without running the test.
  RootPassMated = maxDepth >= 3 && PassTsumeTest(pos) == kKTsumeMate;
  head = FilterRootMoves(head, count, last, beforeLast);
  head = FilterLegalMoves(pos, head, count, 0);
  return RemovePawnDropMates(pos, head, count);
}

bool AlreadyTried(std::span<const PackedMove> tried, PackedMove m) {
  return std::find(tried.begin(), tried.end(), m) != tried.end();
}

// By the plies remaining to the target, the list positions at which the
// reduction grows by one more ply (600 and 593 are never reached).
constexpr int kReductionThresholds[7][4] = {
    {10, 600, 600, 600}, {10, 600, 600, 600}, {15, 600, 600, 600}, {4, 25, 600, 600},
    {4, 16, 32, 600},    {6, 16, 32, 600},    {8, 16, 32, 593},
};

}  // namespace

int QuickTsumeTest(EnginePosition& pos, EngineMove& mate, int budget) {
  // A budget of 0 or less reports no mate without searching, so callers keep an untested move.
  if (budget <= 0) return kKTsumeNoMate;
  return KTsumeCheck(pos, mate, std::min(budget, kQuickTestCap));
}

int PassTsumeTest(EnginePosition& pos) {
  const EngineMove pass = PassMove();
  const int limit = SearchLimit.load();
  MakeMove(pos, pass, true);
  MateTestMode = 1;
  EngineMove mate{};
  // The share grows with the limit up to 150: a limit of 2000 gives 100, and 3000 already gives
  // 150.
  const int result = QuickTsumeTest(pos, mate, limit > 3000 ? 150 : limit / 20);
  UnmakeMove(pos, pass, true);
  return result;
}

EngineMove* FilterRootEvasions(EnginePosition& pos, EngineMove* head, int& count) {
  RootPassMated = false;
  const int limit = SearchLimit.load();
  for (EngineMove* m = head; m;) {
    EngineMove* next = m->next;
    MakeMove(pos, *m, false);
    EngineMove mate{};
    // A twentieth of the limit is divided by the moves still listed, so a removal enlarges the
    // share of the rest. With limit 2000 and 10 evasions a move gets 10, after one removal 100 / 9
    // = 11. With limit 400 and 30 evasions the division gives 0 and the moves stay untested.
    const int budget = limit == 0 ? 0 : (limit / 20) / count;
    const bool mated = QuickTsumeTest(pos, mate, budget) == kKTsumeMate;
    UnmakeMove(pos, *m, false);
    if (mated) {
      head = UnlinkMove(m, head);
      --count;
    }
    m = next;
  }
  return head;
}

EngineMove* MakeRootMoves(EnginePosition& pos, int& count, std::span<EngineMove> area, const EngineMove* last,
                          const EngineMove* beforeLast, int maxDepth) {
  count = 0;
  if (KingInCheck(pos, pos.teban)) return RootEvasions(pos, count, area);
  return RootMovesOutOfCheck(pos, count, area, last, beforeLast, maxDepth);
}

int AppendStageMoves(std::span<ScoredMove> entries, ScoredMove*& tail, std::span<EngineMove> moves, int category,
                     std::span<const PackedMove> tried, const EngineMove& last, const EngineMove& own, int ply) {
  int appended = 0;
  for (EngineMove& m : moves) {
    if (static_cast<size_t>(appended) == entries.size()) break;
    // A pass skips both tests. A rejected move uses up no entry, so the appended ones lie without
    // gaps from the start of the room.
    if (!IsPass(m) && (UndoesTheExchange(m, last, own, ply >= 2) || AlreadyTried(tried, PackMove(m)))) continue;
    ScoredMove* e = &entries[appended++];
    *e = {&m, 0, 0, category, 0, nullptr, tail};
    // With a null tail the first entry begins a new list, and the caller finds its head at
    // entries[0]. The entries point into `moves`, which must outlive them.
    if (tail) tail->next = e;
    tail = e;
  }
  return appended;
}

void ReduceByMoveIndex(ScoredMove* head, int remaining, int bestRecapture) {
  const int(&thresholds)[4] = kReductionThresholds[std::clamp(remaining, 0, 6)];
  int reduction = 0;
  int current = 0;
  int index = 0;
  for (ScoredMove* e = head; e; e = e->next, ++index) {
    // With 4 plies remaining, entries 0 to 3 are not reduced, 4 to 15 lose one ply, 16 to 31 two,
    // and later ones three.
    if (current < 4 && index >= thresholds[current]) {
      ++reduction;
      ++current;
    }
    const int threshold = current < 4 ? thresholds[current] : 600;
    e->extension -= reduction;
    // The extra ply applies only while a threshold below 600 lies ahead. With 4 plies remaining
    // that covers entries 0 to 31, with 0 remaining only entries 0 to 9.
    if (bestRecapture > 100 && e->score < 500 && threshold < 600) --e->extension;
  }
}

void RemoveDuplicateDrops(EngineMove* move, int& count) {
  // Looks only behind `move`, which therefore stays the head, so the result of UnlinkMove can be
  // ignored. The dropped kind does not matter, only the square.
  for (EngineMove* m = move->next; m;) {
    EngineMove* next = m->next;
    if (IsDrop(*m) && m->to_x == move->to_x && m->to_y == move->to_y) {
      UnlinkMove(m, move);
      --count;
    }
    m = next;
  }
}
