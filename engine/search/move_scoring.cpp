/*
 * Scores moves so that the search can order them, and picks out or removes moves by similar
 * measures. Ordinary nodes get exchange values from the position as it stands; at the root each
 * move is made, evaluated against the position before it, and taken back. Functions that try moves
 * restore the position before returning, while KingZoneChanged expects its move to be on the board
 * already. ReorderRootMoves relinks the list and leaves the scores alone.
 */
#include "engine/search/move_scoring.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "engine/eval/evaluation.h"
#include "engine/eval/positional_eval.h"
#include "engine/mate/mate_in_one.h"
#include "engine/position/attack_change.h"
#include "engine/position/evasions.h"
#include "engine/position/make_move.h"
#include "engine/position/move_gain.h"
#include "engine/position/move_records.h"
#include "engine/position/piece_square_tables.h"
#include "engine/position/static_exchange.h"
#include "engine/position/value_tables.h"
#include "engine/stages/threat_helpers.h"

namespace {

constexpr int kMateScore = 1000000;
constexpr int kOwnKingLeftInCheck = -10000;
// A lost piece scores -3000 minus the loss, so it stays above a king left in check while the loss
// is under 7000.
constexpr int kLosesThePiece = -3000;

constexpr int Forward(int side) { return side == 0 ? -1 : 1; }

int FirstDirectAttacker(const EnginePosition& pos, int side, int x, int y) {
  const AttackRecord& r = AttacksAt(pos, x, y);
  return r.direct[side] > 0 ? r.slots[side][0] : -1;
}

// The times an exchange's first gain is counted again: none in the opening.
int GainRepeats() { return (GamePhase + 1) / 2; }

// On a target the opponent attacks directly, the whole exchange is valued, starting with this
// piece; elsewhere there is no direct recapture to count and the plain gain is used.
int ScoreBoardMove(const EnginePosition& pos, const EngineMove& m) {
  const int a = pos.teban;
  if (AttacksAt(pos, m.to_x, m.to_y).direct[1 - a] > 0) {
    int gain = 0;
    const int value = SeeForPhase(pos, a, KindOf(m.his_koma), m.to_x, m.to_y, m.my_number, gain);
    return value + gain * GainRepeats();
  }
  const int moving = KindOf(m.my_koma), captured = KindOf(m.his_koma);
  return GamePhase == 0 ? MoveGain(pos, a, moving, captured, m.from_x, m.from_y, m.to_x, m.to_y, m.naru)
                        : MoveGainWeighted(pos, a, moving, captured, m.from_x, m.from_y, m.to_x, m.to_y, m.naru);
}

int ScoreDrop(const EnginePosition& pos, const EngineMove& m) {
  int value = 0;
  // Here the out parameter is the part counted again and the return value the part counted once.
  const int gain = DropGain(pos, pos.teban, BaseKind(m.my_koma), m.to_x, m.to_y, value);
  return gain + value * GainRepeats();
}

int PlacementChange(int side, const EngineMove& m) {
  const int kind = KindOf(m.my_koma);
  int change = PieceSquareValue(side, kind, m.to_x, m.to_y);
  if (!IsDrop(m)) change -= PieceSquareValue(side, kind, m.from_x, m.from_y);
  return change;
}

bool PawnDrop(const EngineMove& m) { return IsDrop(m) && BaseKind(m.my_koma) == FU; }

// After a quiet move: what the opponent wins by taking the moved piece, when
// that is enough to drop the move to the end of the list.
bool LosesTheMovedPiece(const EnginePosition& pos, const EngineMove& m, int& loss) {
  // The move has been made, so pos.teban is the opponent.
  const int taker = FirstDirectAttacker(pos, pos.teban, m.to_x, m.to_y);
  if (m.his_koma != KomaNASHI || taker < 0) return false;
  int gain = 0;
  loss = SeeForPhase(pos, pos.teban, KindOf(pos.koma[m.my_number].code), m.to_x, m.to_y, taker, gain);
  // A loss of 0 sends a drop to the end but not a board move, which must lose more than 20.
  return loss > 20 || (IsDrop(m) && loss >= -9);
}

// The root score of one move; `mates` is set for a legal mate.
int ScoreRootMove(EnginePosition& pos, const EngineMove& m, int base, bool& mates) {
  // Kept before MakeMove, which passes the turn to the opponent.
  const int a = pos.teban;
  MakeMove(pos, m, false);
  int score = 0;
  int loss = 0;
  if (KingInCheck(pos, a)) {
    score = kOwnKingLeftInCheck;
  } else if (LosesTheMovedPiece(pos, m, loss)) {
    score = -loss + kLosesThePiece;
  } else if (KingInCheck(pos, 1 - a) && !PawnDrop(m) && !HasEvasion(pos)) {
    // The score stays 0 and the caller puts kMateScore in its place. A pawn drop cannot get here,
    // since shogi forbids mating with one.
    mates = true;
  } else {
    // After the move the opponent is to move, hence the minus signs; the difference to base is
    // what the move changed.
    int value = -EvaluateStatic(pos);
    if (!KingInCheck(pos, 1 - a)) value -= EvaluatePositional(pos, kNoHint);
    score = value - base + PlacementChange(a, m);
    // The opponent's best capture in reply counts against the move; a capture that would lose
    // material adds nothing.
    const int comeback = BestCaptureGain(pos);
    if (comeback > 0) score -= comeback;
  }
  UnmakeMove(pos, m, false);
  return score;
}

}  // namespace

void ScoreMoves(const EnginePosition& pos, ScoredMove* head) {
  for (ScoredMove* e = head; e; e = e->next) {
    const EngineMove& m = *e->move;
    e->score = IsPass(m) ? 0 : IsDrop(m) ? ScoreDrop(pos, m) : ScoreBoardMove(pos, m);
  }
}

void ScoreRootMoves(EnginePosition& pos, ScoredMove* head) {
  const int a = pos.teban;
  if (KingInCheck(pos, a) || KingInCheck(pos, 1 - a)) {
    ScoreMoves(pos, head);
    return;
  }
  const int base = EvaluatePositional(pos, kNoHint) + EvaluateStatic(pos);
  for (ScoredMove* e = head; e; e = e->next) {
    bool mates = false;
    e->score = IsPass(*e->move) ? 0 : ScoreRootMove(pos, *e->move, base, mates);
    // A mate ends the scoring: scores already given are wiped and later moves are never evaluated.
    if (mates) {
      for (ScoredMove* other = head; other; other = other->next) other->score = 0;
      e->score = kMateScore;
      return;
    }
  }
}

namespace {

template <class OnSquare>
int BestGainWhere(const EnginePosition& pos, int none, OnSquare onSquare) {
  const int a = pos.teban;
  int best = none;
  bool any = false;
  // Slots 0 and 1 are the kings, and x below 1 means the piece is not on the board.
  for (int n = 2; n < kPieceCount; ++n) {
    const PieceEntry& p = pos.koma[n];
    if (p.x < 1 || SideOf(p.code) == a || !onSquare(p.x, p.y)) continue;
    const int attacker = FirstDirectAttacker(pos, a, p.x, p.y);
    if (attacker < 0) continue;
    int gain = 0;
    const int value = SeeForPhase(pos, a, KindOf(p.code), p.x, p.y, attacker, gain);
    // The first value replaces `none` outright, so a best capture that loses material is still
    // reported as negative.
    best = any ? std::max(best, value) : value;
    any = true;
  }
  return best;
}

}  // namespace

int BestCaptureGain(const EnginePosition& pos) {
  return BestGainWhere(pos, kNoCaptureGain, [](int, int) { return true; });
}

int BestThreatGain(const EnginePosition& pos) {
  return BestGainWhere(pos, kNoThreatGain, [](int x, int y) { return IsThreatLineSquare(x, y); });
}

int PawnFollowUp(const EnginePosition& pos, const EngineMove& own, EngineMove& out) {
  if (IsPass(own)) return 0;
  const int a = pos.teban;
  const int piece = pos.ban[own.to_x][own.to_y];
  // The pawn must still stand where it landed, unpromoted; had it been captured, another number
  // would be there.
  if (piece != own.my_number || pos.koma[piece].code != (FU | kOwnerBit[a])) return 0;
  const int x = own.to_x, y = own.to_y + Forward(a);
  const int target = CellAt(pos, x, y);
  if (target >= kPieceCount || !IsOwnedBy(pos.koma[target].code, 1 - a)) return 0;
  out = BoardMoveRecord(pos, piece, x, y, InPromotionZone(a, y) ? 1 : 0, 0);
  return 1;
}

namespace {

constexpr int kMaxRootEntries = 600;

// Moves `entry` to just after `after`.
void MoveBehind(ScoredMove* entry, ScoredMove* after) {
  // No head pointer is updated, so the list's first entry must not be moved; ReorderRootMoves
  // starts from the second.
  if (entry->prev) entry->prev->next = entry->next;
  if (entry->next) entry->next->prev = entry->prev;
  entry->prev = after;
  entry->next = after->next;
  if (after->next) after->next->prev = entry;
  after->next = entry;
}

bool IsLanceDrop(const EngineMove& m) { return IsDrop(m) && BaseKind(m.my_koma) == KY; }

// The lance drop attacks an enemy piece that a drop further back on the file
// attacks as well: the farthest empty square behind it, or 0.
int LastEmptyBehind(const EnginePosition& pos, int side, const EngineMove& m) {
  const int f = Forward(side);
  const int front = CellAt(pos, m.to_x, m.to_y + f);
  if (front >= kPieceCount || !IsOwnedBy(pos.koma[front].code, 1 - side)) return 0;
  int last = 0;
  // For side 0, a drop on rank 4 facing a piece on rank 3, with ranks 5 to 8 empty and 9 occupied,
  // gives 8.
  for (int y = m.to_y - f; OnBoard(m.to_x, y) && pos.ban[m.to_x][y] == kEmptyPiece; y -= f) last = y;
  return last;
}

ScoredMove* LastLaterLanceDrop(const EnginePosition& pos, ScoredMove* entry) {
  const int side = pos.teban;
  const EngineMove& m = *entry->move;
  const int last = LastEmptyBehind(pos, side, m);
  if (last == 0) return nullptr;
  const int f = Forward(side);
  ScoredMove* found = nullptr;
  for (ScoredMove* e = entry->next; e; e = e->next) {
    const EngineMove& o = *e->move;
    if (!IsLanceDrop(o) || o.to_x != m.to_x) continue;
    const int back = (m.to_y - o.to_y) * f;  // ranks behind m's square
    const int limit = (m.to_y - last) * f;
    // Continuing that case, a drop on rank 6 has back 2 and limit 4 and matches. The last match in
    // list order wins, not the farthest square.
    if (back >= 1 && back <= limit) found = e;
  }
  return found;
}

bool StraightQuietRookMove(const EngineMove& m) {
  const int kind = KindOf(m.my_koma);
  return !IsDrop(m) && !IsPass(m) && (kind == HI || kind == RY) && m.from_x == m.to_x && m.his_koma == KomaNASHI;
}

ScoredMove* LastLaterRookRetreat(const EnginePosition& pos, ScoredMove* entry) {
  const int side = pos.teban;
  const EngineMove& m = *entry->move;
  if (!StraightQuietRookMove(m) || m.to_y != (side == 0 ? 7 : 3)) return nullptr;
  ScoredMove* found = nullptr;
  for (ScoredMove* e = entry->next; e; e = e->next) {
    const EngineMove& o = *e->move;
    if (!StraightQuietRookMove(o) || o.my_number != m.my_number) continue;
    // Ranks of side 1 are mirrored, so its rank 4 reads as 6.
    const int rank = side == 0 ? o.to_y : 10 - o.to_y;
    if ((rank == 6 || rank == 8 || rank == 9) && AttacksAt(pos, o.to_x, o.to_y).direct[1 - side] == 0) found = e;
  }
  return found;
}

}  // namespace

void ReorderRootMoves(const EnginePosition& pos, ScoredMove* second) {
  std::array<ScoredMove*, kMaxRootEntries> order;
  size_t n = 0;
  // The entries are collected first because moving one changes the links a walk would follow.
  for (ScoredMove* e = second; e && n < order.size(); e = e->next) order[n++] = e;
  for (size_t i = 0; i < n; ++i) {
    ScoredMove* e = order[i];
    ScoredMove* after = IsLanceDrop(*e->move) ? LastLaterLanceDrop(pos, e) : LastLaterRookRetreat(pos, e);
    if (after) MoveBehind(e, after);
  }
}

int KingZoneChanged(const EnginePosition& pos, const EngineMove& move) {
  const int mover = 1 - pos.teban;
  int bits = 0;
  if (move.his_koma != KomaNASHI && BaseKind(move.his_koma) != FU) bits |= kZoneCapture;
  // The change records belong to the ply just made, so the move must be on the board; without them
  // just the capture bit can be reported.
  const AttackChangeRecord* changes = ChangesOfPly(PlyCounter - 1);
  if (!changes) return bits;
  const auto zone = [&](const PieceEntry& king, auto&& test) {
    if (king.x < 1) return false;
    for (int x = king.x - 1; x <= king.x + 1; ++x) {
      for (int y = king.y - 1; y <= king.y + 1; ++y) {
        if (OnBoard(x, y) && test(x, y, changes[SquareIndex(x, y)])) return true;
      }
    }
    return false;
  };
  if (zone(pos.koma[1 - mover],
           [&](int, int, const AttackChangeRecord& c) { return c.change[mover] > 0 || c.change[1 - mover] < 0; })) {
    bits |= kZoneEnemyKing;
  }
  const PieceEntry& own = pos.koma[mover];
  int empty = 0;
  // Returning false keeps the walk going over the whole zone, which makes it a counter of empty
  // squares after the move.
  zone(own, [&](int x, int y, const AttackChangeRecord&) {
    empty += pos.ban[x][y] == kEmptyPiece;
    return false;
  });
  const bool crowdedDrop =
      IsDrop(move) && empty < 3 && std::abs(move.to_x - own.x) <= 1 && std::abs(move.to_y - own.y) <= 1;
  if (crowdedDrop || zone(own, [&](int, int, const AttackChangeRecord& c) {
        return c.change[mover] < 0 || c.change[1 - mover] > 0;
      })) {
    bits |= kZoneOwnKing;
  }
  return bits;
}

int IsQuietMajorMove(const EngineMove& move) {
  const int kind = KindOf(move.my_koma);
  // Gold, silver and king count here; bishop and horse do not.
  const bool major = kind == HI || kind == KI || kind == GI || kind == OU || kind == RY;
  return major && move.his_koma == KomaNASHI && !move.naru && !IsDrop(move) && !IsPass(move) ? 1 : 0;
}

int DangerousPawnPush(const EnginePosition& pos, const EngineMove& last) {
  if (IsPass(last) || IsDrop(last) || KindOf(last.my_koma) != FU || last.naru) return 0;
  const int a = pos.teban;
  const PieceEntry& king = pos.koma[a];
  if (king.x < 1 || std::abs(last.to_x - king.x) > 1) return 0;
  // With the king of side 0 on rank 8 and the pawn on rank 6, ahead is 2; the pawn it must face is
  // then on rank 7.
  const int ahead = (last.to_y - king.y) * Forward(a);
  if (ahead < 1 || ahead > 3) return 0;
  return KindOf(pos.koma[CellAt(pos, last.to_x, last.to_y - Forward(a))].code) == FU ? 1 : 0;
}

EngineMove* FilterTsume1Replies(EnginePosition& pos, EngineMove* head, int& count) {
  for (EngineMove* m = head; m;) {
    // Read before the entry may be unlinked.
    EngineMove* next = m->next;
    MakeMove(pos, *m, false);
    // A reply that leaves the opponent in check is kept without looking for a mate.
    const bool allowsMate = !KingInCheck(pos, pos.teban) && HasMatingCheck(pos);
    UnmakeMove(pos, *m, false);
    if (allowsMate) {
      head = UnlinkMove(m, head);
      --count;
    }
    m = next;
  }
  return head;
}
