/*
 * Sets up the shared context of the OFFENSE generators and gives them their exchange values, gains
 * and record writing. GenOffenseMoves builds one context per call and hands it to the frontier
 * generator at breadth 0 or below, otherwise to the drops and then the piece moves. Move and Drop
 * pass each candidate through Kept before adding it to the caller's area, so a request to write
 * may leave no record. MoveOnce and DropOnce first search the records written so far, which makes
 * their result depend on the order of calls.
 */
#include "engine/stages/offense_moves.h"

#include "engine/position/move_gain.h"
#include "engine/position/move_records.h"
#include "engine/position/move_tables.h"
#include "engine/position/value_tables.h"
#include "engine/stages/offense_context.h"
#include "engine/stages/threat_helpers.h"

// The enemy king is the entry numbered by its side. Off the board it gives ex = 0, and ey is
// derived from ex, so ex must be initialised first.
OffenseContext::OffenseContext(const EnginePosition& p, const LineRecord* line, const EngineMove* previous, int breadth,
                               std::span<EngineMove> area)
    : pos(p), side(p.teban), enemy(p.teban ^ 1), b(breadth), phase(GamePhase),
      ex(OnBoard(p.koma[p.teban ^ 1].x, p.koma[p.teban ^ 1].y) ? p.koma[p.teban ^ 1].x : 0),
      ey(ex != 0 ? p.koma[p.teban ^ 1].y : 0), out(area), line_(line), previous_(previous) {}

int OffenseContext::Exchange(int piece, int x, int y) const {
  return ExchangeValue(pos, side, Kind(x, y), x, y, piece);
}

// A destination the enemy directly attacks is judged by the exchange, where the promotion flag
// plays no part; elsewhere the static gain counts, weighted from phase 1 on.
int OffenseContext::Gain(int piece, int x, int y, int promote) const {
  const PieceEntry& p = pos.koma[piece];
  const int captured = Kind(x, y);
  if (EnemyDirect(x, y)) return ExchangeValue(pos, side, captured, x, y, piece);
  return phase == 0 ? MoveGain(pos, side, KindOf(p.code), captured, p.x, p.y, x, y, promote)
                    : MoveGainWeighted(pos, side, KindOf(p.code), captured, p.x, p.y, x, y, promote);
}

int OffenseContext::EnemyTakes(int kind, int x, int y) const {
  return ExchangeValue(pos, enemy, kind, x, y, CheapestAttacker(pos, enemy, x, y));
}

bool OffenseContext::Kept(int piece, uint8_t code, int promote, int drop, int x, int y) const {
  if (ThreatWord == 0) return true;
  if (b >= 1) return ThreatRelevantMove(pos, line_, piece, promote, drop, x, y, b) != 0;
  return ThreatRelevantPiece(pos, code, promote, drop, x, y) != 0;
}

// After a lance left file 2 for rank 5, this holds for every rank of file 2 except 5, provided
// ThreatWord is set.
bool OffenseContext::LanceAnswered(int file, int rank) const {
  return ThreatWord != 0 && previous_ && !IsPass(*previous_) && !IsDrop(*previous_) &&
         KindOf(previous_->my_koma) == KY && previous_->from_x == file && previous_->to_y != rank;
}

void OffenseContext::Move(int piece, int x, int y, int naru) {
  if (Kept(piece, pos.koma[piece].code, naru, 0, x, y)) out.Add(BoardMoveRecord(pos, piece, x, y, naru, 0));
}

void OffenseContext::Drop(int kind, int x, int y) {
  if (Kept(pos.HandStack[HandStackTop(pos, kind)], static_cast<uint8_t>(kind), 0, 1, x, y)) {
    out.Add(DropRecord(pos, side, kind, x, y, 0));
  }
}

// A fromX of 0 stands for a drop, whose origin rank is not compared.
bool OffenseContext::Written(int fromX, int fromY, int x, int y, uint8_t koma, int naru) const {
  for (const EngineMove& m : out.Written()) {
    const bool sameFrom = m.from_x == fromX && (fromX == 0 || m.from_y == fromY);
    if (sameFrom && m.to_x == x && m.to_y == y && m.my_koma == koma && m.naru == naru) return true;
  }
  return false;
}

void OffenseContext::MoveOnce(int piece, int x, int y, int naru) {
  const PieceEntry& p = pos.koma[piece];
  if (!Written(p.x, p.y, x, y, p.code, naru)) Move(piece, x, y, naru);
}

void OffenseContext::DropOnce(int kind, int x, int y) {
  if (!Written(0, 0, x, y, static_cast<uint8_t>(kind | kOwnerBit[side]), 0)) Drop(kind, x, y);
}

int GenOffenseMoves(const EnginePosition& pos, const LineRecord* line, const EngineMove* previous, int breadth,
                    std::span<EngineMove> area) {
  OffenseContext c(pos, line, previous, breadth, area);
  if (breadth <= 0) {
    GenOffenseFrontier(c);
  } else {
    GenOffenseDrops(c);
    GenOffensePieceMoves(c);
  }
  return c.out.Count();
}

// The first step comes before the test, so a piece on the starting square is ignored. The walk has
// no bounds check and ends at the wall cells.
int FirstPieceOnRay(const EnginePosition& pos, int x, int y, int direction) {
  const int dx = kDirectionBoardStep[direction][0], dy = kDirectionBoardStep[direction][1];
  do x += dx, y += dy;
  while (CellAt(pos, x, y) == kEmptyPiece);
  return CellAt(pos, x, y);
}
