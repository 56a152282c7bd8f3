/*
 * Counts the lines of legal play to a given depth. Perft copies the given position into a small
 * board of its own, and Count walks the tree below it: LegalMoves takes the piece moves and drops
 * from PseudoMoves, plays each on a copy with Apply and rejects those that leave the mover's king
 * open to capture. Boards are copied, not changed and restored, so there is no undo step and no
 * shared state.
 */
#include "tests/record/brute_force_mover.h"

#include <vector>

namespace brute_force {
namespace {

// Types 1 to 8 are pawn, lance, knight, silver, gold, bishop, rook and king; side 0 is sente.
struct Piece {
  int type = 0;  // 0 empty, 1-8 unpromoted, +8 promoted
  int side = 0;
};

struct Board {
  Piece cell[10][10];  // [file][rank], 1-based
  int hand[2][8] = {};
  int toMove = 0;
};

struct Move {
  int fromFile, fromRank, toFile, toRank;  // fromFile 0: drop of type fromRank
  bool promote;
};

struct Dir {
  int df, dr;  // for sente; dr -1 is forward
  bool slide;
};

std::vector<Dir> Directions(int type) {
  const std::vector<Dir> gold = {{0, -1, false}, {-1, -1, false}, {1, -1, false},
                                 {-1, 0, false}, {1, 0, false},   {0, 1, false}};
  const std::vector<Dir> king = {{0, -1, false}, {-1, -1, false}, {1, -1, false}, {-1, 0, false},
                                 {1, 0, false},  {0, 1, false},   {-1, 1, false}, {1, 1, false}};
  switch (type) {
    case 1: return {{0, -1, false}};
    case 2: return {{0, -1, true}};
    case 3: return {{-1, -2, false}, {1, -2, false}};
    case 4: return {{0, -1, false}, {-1, -1, false}, {1, -1, false}, {-1, 1, false}, {1, 1, false}};
    case 5:
    case 9:
    case 10:
    case 11:
    case 12: return gold;
    case 6: return {{-1, -1, true}, {1, -1, true}, {-1, 1, true}, {1, 1, true}};
    case 7: return {{0, -1, true}, {0, 1, true}, {-1, 0, true}, {1, 0, true}};
    case 8: return king;
    case 14:
      return {{-1, -1, true}, {1, -1, true}, {-1, 1, true},  {1, 1, true},
              {0, -1, false}, {0, 1, false}, {-1, 0, false}, {1, 0, false}};
    case 15:
      return {{0, -1, true},   {0, 1, true},   {-1, 0, true},  {1, 0, true},
              {-1, -1, false}, {1, -1, false}, {-1, 1, false}, {1, 1, false}};
  }
  return {};
}

bool Inside(int f, int r) { return f >= 1 && f <= 9 && r >= 1 && r <= 9; }
// Ranks counted from the mover's far side: 1 is the last rank.
int Depth(int side, int rank) { return side == 0 ? rank : 10 - rank; }

void PieceMoves(const Board& b, int f, int r, std::vector<Move>& out) {
  const Piece p = b.cell[f][r];
  // Only the rank step is turned round for gote, since every direction set is symmetric in files.
  const int sign = p.side == 0 ? 1 : -1;
  for (const Dir& d : Directions(p.type)) {
    for (int tf = f + d.df, tr = r + d.dr * sign; Inside(tf, tr); tf += d.df, tr += d.dr * sign) {
      const Piece t = b.cell[tf][tr];
      if (t.type && t.side == p.side) break;
      const bool zone = Depth(p.side, r) <= 3 || Depth(p.side, tr) <= 3;
      const bool promotable = p.type <= 7 && p.type != 5;
      const int last = Depth(p.side, tr);
      // A piece that could never move again must promote: a sente pawn going from rank 2 to 1
      // yields only the promoting move, and so does a gote knight landing on rank 8, which is
      // depth 2.
      const bool stuck = ((p.type == 1 || p.type == 2) && last == 1) || (p.type == 3 && last <= 2);
      if (!stuck) out.push_back({f, r, tf, tr, false});
      if (zone && promotable) out.push_back({f, r, tf, tr, true});
      if (t.type || !d.slide) break;
    }
  }
}

std::vector<Move> PseudoMoves(const Board& b) {
  std::vector<Move> out;
  const int s = b.toMove;
  for (int f = 1; f <= 9; ++f) {
    for (int r = 1; r <= 9; ++r) {
      if (b.cell[f][r].type && b.cell[f][r].side == s) PieceMoves(b, f, r, out);
    }
  }
  for (int type = 1; type <= 7; ++type) {
    if (!b.hand[s][type]) continue;
    for (int f = 1; f <= 9; ++f) {
      bool pawnOnFile = false;
      // Tests for type 1 only, so a promoted pawn, type 9, does not bar a drop on its file.
      for (int r = 1; r <= 9; ++r) pawnOnFile |= b.cell[f][r].type == 1 && b.cell[f][r].side == s;
      for (int r = 1; r <= 9; ++r) {
        if (b.cell[f][r].type) continue;
        const int last = Depth(s, r);
        if ((type <= 2 && last == 1) || (type == 3 && last <= 2) || (type == 1 && pawnOnFile)) continue;
        out.push_back({0, type, f, r, false});
      }
    }
  }
  return out;
}

Board Apply(Board b, const Move& m) {
  const int s = b.toMove;
  Piece moving;
  if (m.fromFile == 0) {
    moving = {m.fromRank, s};
    --b.hand[s][m.fromRank];
  } else {
    moving = b.cell[m.fromFile][m.fromRank];
    b.cell[m.fromFile][m.fromRank] = {};
    if (m.promote) moving.type += 8;
  }
  Piece& target = b.cell[m.toFile][m.toRank];
  // A captured piece loses its promotion: 15 goes to the hand as 7. A king is skipped because hand
  // has no slot 8. This must come before target is overwritten.
  if (target.type && target.type != 8) ++b.hand[s][target.type > 8 ? target.type - 8 : target.type];
  target = moving;
  b.toMove = 1 - s;
  return b;
}

// Whether the side not to move has its king capturable.
bool KingCapturable(const Board& b) {
  // Expects the position after a move, with the opponent to play. Pseudo-legal moves are enough,
  // since a pinned piece still gives check.
  for (const Move& m : PseudoMoves(b)) {
    if (m.fromFile && b.cell[m.toFile][m.toRank].type == 8) return true;
  }
  return false;
}

std::vector<Move> LegalMoves(const Board& b) {
  std::vector<Move> legal;
  for (const Move& m : PseudoMoves(b)) {
    const Board next = Apply(b, m);
    if (KingCapturable(next)) continue;
    if (m.fromFile == 0 && m.fromRank == 1) {
      const int kingRank = m.toRank + (b.toMove == 0 ? -1 : 1);
      const Piece front = Inside(m.toFile, kingRank) ? b.cell[m.toFile][kingRank] : Piece{};
      // A pawn drop may not give mate, so the replies are searched in full. The recursion stays
      // one level deep: a check from the next square cannot be blocked, so drops in reply fail the
      // king test above.
      if (front.type == 8 && front.side != b.toMove && LegalMoves(next).empty()) continue;
    }
    legal.push_back(m);
  }
  return legal;
}

uint64_t Count(const Board& b, int depth) {
  const std::vector<Move> moves = LegalMoves(b);
  // The last ply is counted without being played. The depth must be at least 1, as there is no
  // case for 0.
  if (depth == 1) return moves.size();
  uint64_t n = 0;
  for (const Move& m : moves) n += Count(Apply(b, m), depth - 1);
  return n;
}

}  // namespace

uint64_t Perft(const Kyokumen& k, int depth) {
  Board b;
  for (int f = 1; f <= 9; ++f) {
    for (int r = 1; r <= 9; ++r) {
      const int v = k.At(f, r);
      // Relies on koma using the same type and side numbers as Piece.
      if (koma::IsPiece(v)) b.cell[f][r] = {koma::Type(v), koma::Side(v)};
    }
  }
  for (int s = 0; s < 2; ++s) {
    for (int t = 1; t <= 7; ++t) b.hand[s][t] = k.mochigoma[s][t];
  }
  b.toMove = k.teban;
  return Count(b, depth);
}

}  // namespace brute_force
