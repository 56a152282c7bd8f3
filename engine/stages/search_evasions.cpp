/*
 * Lists the answers to a check in the order in which they will be linked. Generate first handles a
 * single checker, with captures and then interpositions if it attacks along a line, and ends with
 * the king's own steps; with two checkers those steps are the sole answers. Candidates pass
 * through Keep, which lets the mate-threat filter reject them before they reach the writer.
 * GenSearchEvasions then counts and links what was written, so the list lives in the caller's
 * buffer.
 */
#include "engine/stages/search_evasions.h"

#include "engine/position/checks.h"
#include "engine/position/move_records.h"
#include "engine/position/move_writer.h"
#include "engine/stages/stage_terms.h"
#include "engine/stages/threat_filter.h"

namespace {

constexpr int kKingSteps[8][2] = {{0, -1}, {1, -1}, {-1, -1}, {1, 0}, {-1, 0}, {1, 1}, {-1, 1}, {0, 1}};
constexpr int kDropOrder[7] = {FU, KY, KE, GI, KI, KA, HI};

// A promoted lance steps like a gold, so the lance is matched by exact kind; rooks and bishops
// check along lines promoted or not.
bool ChecksAlongLine(uint8_t code) { return BaseKind(code) == HI || BaseKind(code) == KA || KindOf(code) == KY; }

// Once the promoting move is on offer, the unpromoted twin of a rook, bishop
// or pawn can never be better, nor a lance's on the second rank.
bool PromotionImpliesTwin(uint8_t code, int toY) {
  const int kind = KindOf(code);
  return kind == HI || kind == KA || kind == FU || (kind == KY && (toY == 2 || toY == 8));
}

class SearchEvasions {
 public:
  SearchEvasions(const EnginePosition& pos, const LineRecord* line, std::span<EngineMove> area)
      : pos_(pos), line_(line), side_(pos.teban), out_(area) {}

  void Generate() {
    const PieceEntry& king = pos_.koma[side_];
    if (!OnBoard(king.x, king.y)) return;
    const AttackRecord& r = AttacksAt(pos_, king.x, king.y);
    const int checkers = r.direct[side_ ^ 1];
    if (checkers == 1) {
      const PieceEntry& checker = pos_.koma[r.slots[side_ ^ 1][0]];
      DefenderMoves(checker.x, checker.y);
      if (ChecksAlongLine(checker.code)) Interpositions(king, checker);
    }
    KingSteps(king);
  }

  MoveWriter& out() { return out_; }

 private:
  void DefenderMoves(int x, int y) {
    const AttackRecord& r = AttacksAt(pos_, x, y);
    for (int i = 0; i < r.direct[side_]; ++i) {
      const int piece = r.slots[side_][i];
      // The king shares its index with its side and is skipped here because KingSteps handles it;
      // a negative pin direction means the piece is free.
      if (piece != side_ && PinDirectionOf(pos_, piece) < 0) BoardMove(piece, x, y);
    }
  }

  void BoardMove(int piece, int x, int y) {
    const PieceEntry& p = pos_.koma[piece];
    const bool promote = MayPromote(side_, p.code, p.y, y);
    if (promote) Keep(BoardMoveRecord(pos_, piece, x, y, 1, 0), piece, 1, 0);
    // For side 0, a pawn reaching rank 3 yields just the promotion, a silver yields both forms,
    // and a knight reaching rank 2 loses the plain form through CanStandOn.
    if (CanStandOn(side_, p.code, y) && !(promote && PromotionImpliesTwin(p.code, y))) {
      Keep(BoardMoveRecord(pos_, piece, x, y, 0, 0), piece, 0, 0);
    }
  }

  // A square the side does not defend gets nothing, not even a drop: the
  // piece put there would only be taken.
  void Interpositions(const PieceEntry& king, const PieceEntry& checker) {
    const int ux = Sign(checker.x - king.x), uy = Sign(checker.y - king.y);
    for (int x = king.x + ux, y = king.y + uy; x != checker.x || y != checker.y; x += ux, y += uy) {
      // The king counts as a defender too, so the square next to it passes this test.
      if (DirectCount(pos_, side_, x, y) == 0) continue;
      for (const int kind : kDropOrder) {
        if (CanDropOn(pos_, side_, kind, x, y)) {
          const EngineMove drop = DropRecord(pos_, side_, kind, x, y, 0);
          Keep(drop, drop.my_number, 0, 1);
        }
      }
      DefenderMoves(x, y);
    }
  }

  // The total count: a square the enemy reaches only through an x-ray is
  // refused too.
  void KingSteps(const PieceEntry& king) {
    for (const auto& s : kKingSteps) {
      const int x = king.x + s[0], y = king.y + s[1];
      if (OwnAt(pos_, side_, x, y) || TotalCount(pos_, side_ ^ 1, x, y) > 0) continue;
      Keep(BoardMoveRecord(pos_, side_, x, y, 0, 0), side_, 0, 0);
    }
  }

  void Keep(const EngineMove& move, int piece, int promote, int drop) {
    if (KeptByThreatMode(pos_, line_, piece, promote, drop, move.to_x, move.to_y)) out_.Add(move);
  }

  const EnginePosition& pos_;
  const LineRecord* line_;
  const int side_;
  MoveWriter out_;
};

}  // namespace

EngineMove* GenSearchEvasions(const EnginePosition& pos, const LineRecord* line, int& count,
                              std::span<EngineMove> area) {
  SearchEvasions evasions(pos, line, area);
  evasions.Generate();
  count = evasions.out().Count();
  return LinkMoves(evasions.out().Written());
}
