/*
 * Scores what a piece's own square does not tell: open lines, targets, support, loose pieces and
 * the state of the squares around each king. EvaluatePositional picks the terms by phase, lets
 * them add to one shared Scores and returns the difference from the view of the side to move. The
 * terms turn squares to the owner's frame, so that one set of tables serves both sides. They read
 * the position's attack counts and pawn files, GamePhase, the king-relative values,
 * PositionalStrategies and AttackingSilverTable, which must be current before the call.
 * RookDropDefence can also be called on its own.
 */
#include "engine/eval/positional_eval.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <tuple>

#include "engine/eval/eval_preparation.h"
#include "engine/position/static_exchange.h"
#include "engine/position/value_tables.h"

// Indexed by side. With both left at 0, OpeningRookAgainstDragon charges nothing.
int PositionalStrategies[2] = {0, 0};

namespace {

// Tables by phase; kind-indexed tables by code & 0x1F (the wall and empty 0).

// clang-format off
constexpr int kRookFileRank[3][9] = {{10, 9, 6, 4, 3, 2, 1, 0, 0},
                                     {30, 26, 18, 15, 12, 8, 3, 0, 0},
                                     {120, 113, 99, 82, 58, 18, -7, -18, -19}};
// Indexed by the distance to the first occupied cell ahead of the rook, where an adjacent piece is
// at distance 1.
constexpr int kRookFileLength[3][10] = {{0, 0, 1, 2, 3, 4, 5, 6, 7, 7},
                                        {0, 0, 2, 5, 9, 12, 14, 15, 16, 16},
                                        {0, 0, 2, 5, 9, 14, 16, 18, 20, 20}};
constexpr int kRookMobility[3][14] = {{0, 1, 2, 3, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5},
                                      {0, 3, 6, 8, 9, 10, 10, 10, 10, 10, 10, 10, 10, 10},
                                      {0, 3, 6, 8, 9, 10, 10, 10, 10, 10, 10, 10, 10, 10}};
constexpr int kRookAheadOfPawn[3] = {115, 150, 70};
// clang-format on

// Rows in the order HI, KA, KI, GI, KE, KY, FU, OU, RY, UM, NG, NK, NY, TO.
using KindRow = std::array<int, 14>;
// Spreads a row written in the compact order over the 32 kind codes, so that lookups can use
// KindOf directly; codes not listed stay 0.
constexpr std::array<int, 32> ByKind(const KindRow& row) {
  constexpr int kKinds[14] = {HI, KA, KI, GI, KE, KY, FU, OU, RY, UM, NG, NK, NY, TO};
  std::array<int, 32> t{};
  for (int i = 0; i < 14; ++i) t[kKinds[i]] = row[i];
  return t;
}
constexpr std::array<int, 32> kRookTarget[3] = {
    ByKind({0, 5, 3, 2, 4, 0, 1, 3, 0, 4, 2, 1, 1, 0}),
    ByKind({0, 30, 15, 12, 40, 0, 6, 15, 0, 20, 10, 9, 5, 0}),
    ByKind({0, 50, 35, 23, 45, 0, 10, 35, 0, 45, 16, 12, 8, 0}),
};
constexpr std::array<int, 32> kBishopTarget[3] = {
    ByKind({10, 6, 6, 5, 5, 3, 0, 10, 0, 0, 3, 2, 2, 0}),
    ByKind({25, 18, 18, 12, 12, 7, 0, 25, 0, 0, 5, 5, 5, 0}),
    ByKind({85, 60, 99, 78, 28, 22, 0, 99, 0, 0, 9, 8, 8, 0}),
};
// By base kind.
constexpr int kRookTargetBase[9] = {0, 0, 216, 216, 160, 82, 80, 10, 0};
constexpr double kRookTargetSupport[4] = {1.2, 1.0, 0.7, 0.5};
constexpr double kRookTargetNear[6] = {0.0, 1.0, 0.9, 0.8, 0.4, 0.15};

// clang-format off
constexpr int kBishopDiagonal[3][9] = {{11, 11, 9, 8, 7, 6, 1, 0, 0},
                                       {14, 12, 12, 10, 8, 5, 2, 0, -2},
                                       {16, 15, 14, 10, 8, 5, 2, 0, -2}};
// clang-format on
constexpr double kBishopPawnScale[3] = {0.9, 0.7, 0.5};

// [phase][i][rank 1-9] for a pawn, in its owner's frame.
constexpr int kPawnPlacement[2][4][10] = {
    {{0, 0, 0, 16, 25, 4, 0, -1, -38, -44},
     {0, 0, 0, 58, 65, 15, 0, -1, -38, -44},
     {0, 0, 0, 13, 20, 2, 0, -1, -38, -44},
     {0, 0, 0, 28, 33, 3, 0, -1, -38, -44}},
    {{0, 0, 0, 40, 54, 7, 3, 1, -49, -57},
     {0, 0, 0, 120, 148, 35, 5, 1, -49, -57},
     {0, 0, 0, 28, 37, 4, 3, 1, -49, -57},
     {0, 0, 0, 47, 62, 10, 5, 1, -49, -57}},
};

// [r 1-9][c 0-8]: r the silver's file counted from the king's side.
constexpr int kSilverFloor[10][9] = {
    {},
    {0, 0, 0, -1, -3, -5, -7, -9, -10},
    {0, 0, 0, -1, -3, -5, -7, -9, -10},
    {0, 0, 0, -1, -3, -5, -7, -9, -10},
    {0, 0, 0, -1, -3, -5, -7, -9, -10},
    {-15, -5, -3, -5, -3, -5, -7, -9, -10},
    {-54, -43, -33, -22, -7, 4, -10, -22, -37},
    {-58, -50, -40, -29, -16, -7, -27, -35, -52},
    {-66, -55, -48, -42, -27, -15, -37, -47, -61},
    {-78, -61, -57, -62, -48, -43, -50, -65, -75},
};

constexpr int kKnightPawnSupport[2][5] = {{5, 0, 2, -2, -2}, {12, 9, 10, 1, 0}};
// By phase; entry 0 belongs to the opening, in which EvaluateLooseGolds does not run.
constexpr double kFloatingGoldFactor[3] = {0, 0.9, 0.75};
constexpr int kKingNeighbourScale[4] = {15, 11, 7, 3};
// [phase][1 if the piece has more support than attackers]. The piece's value is divided by this,
// so a larger number means a smaller charge.
constexpr int kKingNeighbourDivisor[3][2] = {{1, 1}, {25, 40}, {15, 30}};
constexpr int kPawnsInHandBonus[19] = {0, 0, 5, 29, 60, 90, 90, 90, 90, 90, 90, 90, 90, 90, 90, 90, 90, 90, 90};

// A side's view of the board: ranks and files in its own frame.
constexpr int Forward(int s) { return s == 0 ? -1 : 1; }
// Rank 3 of the second player becomes 7. The mapping is its own inverse, so it also turns frame
// squares back into board squares, as IsBlocker does.
constexpr int FrameY(int s, int y) { return s == 0 ? y : 10 - y; }
constexpr int FrameX(int s, int x) { return s == 0 ? x : 10 - x; }
constexpr bool InOwnCamp(int s, int y) { return FrameY(s, y) >= 7; }
constexpr bool InEnemyCamp(int s, int y) { return FrameY(s, y) <= 3; }

int Cell(const EnginePosition& pos, int x, int y) { return CellAt(pos, x, y); }
// Also read for empty and wall cells, whose indices therefore need entries in koma; the kind
// tables give 0 for their codes.
uint8_t Code(const EnginePosition& pos, int x, int y) { return pos.koma[Cell(pos, x, y)].code; }
bool Empty(const EnginePosition& pos, int x, int y) { return Cell(pos, x, y) == kEmptyPiece; }
bool IsWall(const EnginePosition& pos, int x, int y) { return Cell(pos, x, y) > kEmptyPiece; }
// A piece of the side; the wall is nobody's.
bool Holds(const EnginePosition& pos, int side, int x, int y) {
  const int n = Cell(pos, x, y);
  return n < kPieceCount && IsOwnedBy(pos.koma[n].code, side);
}
bool HoldsKind(const EnginePosition& pos, int side, int kind, int x, int y) {
  return Holds(pos, side, x, y) && KindOf(Code(pos, x, y)) == kind;
}
// Squares off the board count as unattacked, here and in Total, so callers may ask about
// neighbours of edge squares.
int Direct(const EnginePosition& pos, int side, int x, int y) {
  return OnBoard(x, y) ? AttacksAt(pos, x, y).direct[side] : 0;
}
int Total(const EnginePosition& pos, int side, int x, int y) {
  return OnBoard(x, y) ? AttacksAt(pos, x, y).total[side] : 0;
}
bool OnBoardPiece(const PieceEntry& p) { return p.x >= 1; }

// The first cell from (x, y) in step (dx, dy) that is not empty; the wall counts.
struct Hit {
  int x, y, distance;
};
Hit FirstOccupied(const EnginePosition& pos, int x, int y, int dx, int dy) {
  // The loop has no bound of its own: it ends because the wall around the board is not empty. The
  // start must be on the board, and the square returned may be a wall cell.
  for (int d = 1;; ++d) {
    x += dx;
    y += dy;
    if (!Empty(pos, x, y)) return {x, y, d};
  }
}

// Both arrays are indexed by side. k collects the terms of the king's surroundings and t the
// others; they count equally in the result.
struct Scores {
  int t[2] = {0, 0};
  int k[2] = {0, 0};
};

// Clamped because the phase indexes tables of three rows.
int Phase() { return std::clamp(GamePhase, 0, 2); }

// Own-king and enemy-king parts of a piece's weighted value.
struct KingParts {
  int own, enemy;
};
KingParts CurrentParts(const EnginePosition& pos, int kind, int s, int x, int y) {
  const int row = WeightRow[kind];
  // A negative row marks a kind without king-relative values; both parts are then its fixed value,
  // so neither outweighs the other.
  if (row < 0) return {PieceValue[kind], PieceValue[kind]};
  const PieceEntry& own = pos.koma[s];
  const PieceEntry& enemy = pos.koma[1 - s];
  return {OnBoardPiece(own) ? DefenceValue(row, s, x, y, own) : 0,
          OnBoardPiece(enemy) ? AttackValue(row, s, x, y, enemy) : 0};
}
// The same from the endgame tables as they stand, whatever the phase.
KingParts EndgameParts(const EnginePosition& pos, int kind, int s, int x, int y) {
  const int row = WeightRow[kind];
  if (row < 0) return {PieceValue[kind], PieceValue[kind]};
  const PieceEntry& own = pos.koma[s];
  const PieceEntry& enemy = pos.koma[1 - s];
  KingParts p{0, 0};
  if (OnBoardPiece(own)) {
    // Positive when the piece stands behind its own king, as its owner sees it: for the first
    // player a king on rank 8 and a gold on rank 9 give 1, row 9. The enemy part below instead
    // counts ranks past the enemy king.
    const int behind = (y - own.y) * -Forward(s);
    p.own = OwnKingValue[1][row][behind + 8][std::abs(x - own.x)];
  }
  if (OnBoardPiece(enemy)) {
    const int beyond = (y - enemy.y) * Forward(s);
    p.enemy = EnemyKingValue[1][row][beyond + 8][std::abs(x - enemy.x)];
  }
  return p;
}

// ---- Rooks ----

struct RookBonus {
  int value = 0;
  int side = -1;
  bool doubled = false;
};

// Charges a rook at home while the opponent's promoted rook stands in the same camp, for certain
// strategy pairs only: 190 if no own piece attacks the rook's square directly, otherwise 90.
// Entries 2 and 3 are the two rooks, so the other one is found by swapping the index.
void OpeningRookAgainstDragon(const EnginePosition& pos, int rook, Scores& out) {
  const PieceEntry& r = pos.koma[rook];
  const int s = SideOf(r.code);
  const int o = 1 - s;
  const bool exposed = PositionalStrategies[s] == 3 || PositionalStrategies[s] == 4 || PositionalStrategies[o] == 5 ||
                       PositionalStrategies[o] == 7;
  const PieceEntry& other = pos.koma[rook == 2 ? 3 : 2];
  if (!exposed || !OnBoardPiece(other) || other.code != (RY | kOwnerBit[o]) || !InOwnCamp(s, other.y)) return;
  out.t[s] -= Direct(pos, s, r.x, r.y) == 0 ? 190 : 90;
}

void EvaluateHomeRook(const EnginePosition& pos, int rook, int phase, Scores& out) {
  const PieceEntry& r = pos.koma[rook];
  const int s = SideOf(r.code);
  const int f = Forward(s);
  const Hit b = FirstOccupied(pos, r.x, r.y, 0, f);
  const bool wall = IsWall(pos, b.x, b.y);
  // Rank 0 stands for a file open to the edge and reads the table's best entry. A piece ahead of
  // the rook is on rank 8 at most, the last index.
  const int rank = wall ? 0 : FrameY(s, b.y);
  if (phase == 0 && InOwnCamp(s, r.y)) OpeningRookAgainstDragon(pos, rook, out);
  out.t[s] += kRookFileRank[phase][rank] + kRookFileLength[phase][std::min(b.distance, 9)];
  if (Holds(pos, s, b.x, b.y)) {
    const int kind = KindOf(Code(pos, b.x, b.y));
    if (phase == 0 && (kind == KA || kind == GI)) {
      const Hit b2 = FirstOccupied(pos, b.x, b.y, 0, f);
      const int rank2 = IsWall(pos, b2.x, b2.y) ? 0 : FrameY(s, b2.y);
      // The rook looks through its own bishop or silver: the rank entry is replaced by that of the
      // next piece, while the length entry stays. A bishop on rank 6 with the next piece on rank 3
      // adds 4 - 1 = 3.
      out.t[s] += kRookFileRank[0][rank2] - kRookFileRank[0][rank];
    }
  } else {
    out.t[s] += kRookTarget[phase][KindOf(Code(pos, b.x, b.y))];
  }
  const int xr = FirstOccupied(pos, r.x, r.y, 1, 0).x;
  const int xl = FirstOccupied(pos, r.x, r.y, -1, 0).x;
  const int back = FirstOccupied(pos, r.x, r.y, 0, -f).distance;
  // The 3 takes out the occupied end cells, leaving the empty squares sideways and behind. A rook
  // on file 2 with the wall at 0, a piece on file 5 and one two ranks behind gives 5 - 0 + 2 - 3 =
  // 4, for files 1, 3 and 4 and one square back.
  out.t[s] += kRookMobility[phase][std::clamp(xr - xl + back - 3, 0, 13)];
  const int pawn = pos.PawnFile[s][r.x];
  // A smaller frame rank is further forward, so this charges a rook that has passed its own pawn
  // on the file.
  if (pawn != 0 && FrameY(s, r.y) < FrameY(s, pawn)) out.t[s] -= kRookAheadOfPawn[phase];
}

void EvaluateInvadingRook(const EnginePosition& pos, int rook, Scores& out, RookBonus& bonus) {
  const PieceEntry& r = pos.koma[rook];
  const int s = SideOf(r.code);
  const PieceEntry& king = pos.koma[1 - s];
  // On the king's own file there is no sideways direction to look in.
  if (!OnBoardPiece(king) || king.x == r.x) return;
  const Hit b = FirstOccupied(pos, r.x, r.y, king.x > r.x ? 1 : -1, 0);
  if (Holds(pos, 1 - s, b.x, b.y)) {
    const int u = std::max(std::abs(b.x - king.x), std::abs(b.y - king.y));
    if (u > 5) return;
    // The index is defenders minus attackers plus 1. One of each gives factor 1.0, and a piece
    // with no defender against one attacker gives 1.2. With a base of 160, one of each and the
    // piece two squares from the king, the bonus is 160 x 1.0 x 0.9 = 144.
    const int v = std::clamp(Total(pos, 1 - s, b.x, b.y) - Total(pos, s, b.x, b.y) + 1, 0, 3);
    const int base = kRookTargetBase[BaseKind(Code(pos, b.x, b.y))];
    bonus.value = static_cast<int>(base * kRookTargetSupport[v] * kRookTargetNear[u]);
    bonus.side = s;
    out.t[s] += bonus.value;
  } else if (HoldsKind(pos, s, HI, b.x, b.y)) {
    // This rook stands behind its unpromoted partner, so both belong to one side. What that is
    // worth depends on the partner's bonus, which may not be computed yet.
    bonus.doubled = true;
  }
}

void EvaluateRooks(const EnginePosition& pos, int phase, Scores& out) {
  RookBonus bonus;
  for (int rook = 2; rook <= 3; ++rook) {
    const PieceEntry& r = pos.koma[rook];
    if (!OnBoardPiece(r)) continue;
    if (!IsPromotedCode(r.code) && !InEnemyCamp(SideOf(r.code), r.y)) {
      EvaluateHomeRook(pos, rook, phase, out);
    } else {
      EvaluateInvadingRook(pos, rook, out, bonus);
    }
  }
  // Added after the loop, since either rook may be the one in front. The partner's bonus then
  // counts twice; without one the doubling earns nothing.
  if (bonus.doubled && bonus.side >= 0) out.t[bonus.side] += bonus.value;
}

// ---- Bishops ----

int DiagonalValue(const EnginePosition& pos, int s, int x, int y, int dx, int phase) {
  const int f = Forward(s);
  const Hit c = FirstOccupied(pos, x, y, dx, f);
  const bool wall = IsWall(pos, c.x, c.y);
  // The index is the frame rank minus 1. A wall cell lies one step past the last square, so it is
  // moved back one: a side wall met at rank 4 counts as rank 5, index 4.
  const int r = std::clamp(FrameY(s, c.y) - 1 + (wall ? 1 : 0), 0, 8);
  int v = kBishopDiagonal[phase][r];
  const uint8_t code = Code(pos, c.x, c.y);
  if (!wall && KindOf(code) == FU) {
    Hit d = FirstOccupied(pos, c.x, c.y, dx, f);
    // With nothing behind the pawn, d becomes the last square on the board, which is empty or the
    // pawn's own. Either leaves v unchanged.
    if (IsWall(pos, d.x, d.y)) d = {d.x - dx, d.y - f, d.distance - 1};
    if (!Holds(pos, s, d.x, d.y)) {
      // The target behind the pawn counts at a reduced rate, and the whole sum is truncated: in
      // the middle game a gold behind a pawn on rank 4 gives 18 x 0.7 + 10 = 22.6, so 22.
      v = static_cast<int>(kBishopTarget[phase][KindOf(Code(pos, d.x, d.y))] * kBishopPawnScale[phase] + v);
    }
  }
  if (Holds(pos, 1 - s, c.x, c.y)) v += kBishopTarget[phase][KindOf(code)];
  return v;
}

void EvaluateBishops(const EnginePosition& pos, int phase, Scores& out) {
  for (int bishop = 4; bishop <= 5; ++bishop) {
    const PieceEntry& b = pos.koma[bishop];
    if (!OnBoardPiece(b)) continue;
    const int s = SideOf(b.code);
    // Just the better of the two forward diagonals counts, so a bishop shut in on one side is not
    // charged for it.
    int best = std::max(DiagonalValue(pos, s, b.x, b.y, 1, phase), DiagonalValue(pos, s, b.x, b.y, -1, phase));
    const int pawn = pos.PawnFile[s][b.x];
    // Costs 8 when the side's own pawn on this file is behind the bishop.
    if (phase <= 1 && pawn != 0 && FrameY(s, pawn) > FrameY(s, b.y)) best -= 8;
    out.t[s] += best;
  }
}

// ---- Pawns, silvers and knights (opening and middle game) ----

void EvaluatePawns(const EnginePosition& pos, int phase, Scores& out) {
  for (int s = 0; s < 2; ++s) {
    const int f = Forward(s);
    for (int x = 2; x <= 8; ++x) {
      const int y = pos.PawnFile[s][x];
      if (y == 0) continue;
      // The row is 0 for a free path and 2 for a pawn that is blocked or has a pawn two squares
      // ahead; support from its own side adds 1. The condition before the question mark covers
      // both tests.
      int i = !Empty(pos, x, y + f) || KindOf(Code(pos, x, y + 2 * f)) == FU ? 2 : 0;
      if (Total(pos, s, x, y) > 0) ++i;
      int v = kPawnPlacement[phase][i][FrameY(s, y)];
      // In the opening a larger value needs a silver, gold or knight directly behind the pawn, or
      // it is halved: 65 becomes 32. Values up to 19 stand as they are.
      if (phase == 0 && v > 19) {
        const bool backed =
            HoldsKind(pos, s, GI, x, y - f) || HoldsKind(pos, s, KI, x, y - f) || HoldsKind(pos, s, KE, x, y - f);
        if (!backed) v /= 2;
      }
      out.t[s] += v;
    }
  }
}

int Distance(const PieceEntry& a, const PieceEntry& b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

// Where a silver stands against the side's rook: 0 away from it past the
// king, 1 between the king's file and the rook's, 2 on the rook's file or beyond.
int SilverClass(int silverX, int kingX, int rookX) {
  // With rook and king on one file the silvers all get class 2, and the distance from the king
  // decides between them.
  if (rookX == kingX || silverX == kingX) return rookX == kingX ? 2 : 1;
  const int toRook = rookX > kingX ? 1 : -1;
  // With the king on file 7 and the rook on 2, a silver on 4 is 3 files along of 5, class 1; one
  // on 2 is class 2, and one on 8 gives -1, class 0.
  const int along = (silverX - kingX) * toRook;
  if (along < 0) return 0;
  return along < std::abs(rookX - kingX) ? 1 : 2;
}

// The side's attacking silver, -1 for none; `count` its unpromoted silvers.
int ChooseAttackingSilver(const EnginePosition& pos, int s, int& count) {
  // Reads the king's square, so the caller must have checked that the king is on the board.
  const PieceEntry& king = pos.koma[s];
  int rookX = 0;
  for (int rook = 2; rook <= 3; ++rook) {
    const PieceEntry& r = pos.koma[rook];
    // With two own rooks on the board the later entry decides; with none rookX stays 0 and the
    // silvers share class 0.
    if (OnBoardPiece(r) && SideOf(r.code) == s) rookX = r.x;
  }
  // Ranked by class, distance from the king, nearness to the back rank and,
  // to keep a position and its twin alike, the lower file in the side's frame.
  int chosen = -1;
  std::tuple<int, int, int, int> best{-1, -1, -1, -1};
  count = 0;
  for (int n = KindFirstPiece[GI]; n < KindFirstPiece[GI] + KindPieceCount[GI]; ++n) {
    const PieceEntry& p = pos.koma[n];
    if (!OnBoardPiece(p) || p.code != (GI | kOwnerBit[s])) continue;
    ++count;
    const int cls = rookX == 0 ? 0 : SilverClass(p.x, king.x, rookX);
    // Tuples compare from the left, so a later item only breaks ties. The file is negated because
    // the larger tuple wins while the lower file is wanted.
    const std::tuple<int, int, int, int> rank{cls, Distance(p, king), FrameY(s, p.y), -FrameX(s, p.x)};
    if (rank > best) {
      chosen = n;
      best = rank;
    }
  }
  return chosen;
}

int SilverSquareValue(const EnginePosition& pos, int s, int x, int y) {
  int v = AttackingSilverTable[s][x][y];
  const int pawn = pos.PawnFile[s][x];
  // A silver that has moved past its own pawn on the file pays the penalty for its rank.
  if (pawn != 0 && FrameY(s, pawn) > FrameY(s, y)) v -= SilverPawnPenalty[s][y];
  return v;
}

// The opponent can drop a pawn in front of the silver that has just advanced:
// its value is what the best retreat or advance of the silver is worth.
int SilverUnderPawnDrop(const EnginePosition& pos, int s, int silver, int v) {
  const PieceEntry& p = pos.koma[silver];
  const int o = 1 - s;
  const int f = Forward(s);
  int dropValue = 0;
  // The drop counts only if the opponent has no pawn on this file, since two are not allowed,
  // holds one, finds the square empty and loses less than 20 by it.
  if (pos.PawnFile[o][p.x] != 0 || pos.mochigoma[o][FU] == 0 || !Empty(pos, p.x, p.y + f) ||
      DropGain(pos, o, FU, p.x, p.y + f, dropValue) <= -20) {
    return v;
  }
  bool any = false;
  int best = 0;
  // The four diagonal steps are tried; straight ahead is the square the pawn takes. Each is worth
  // its exchange result plus the silver's value on the new square.
  for (int dx : {-1, 1}) {
    for (int dy : {-1, 1}) {
      const int x = p.x + dx, y = p.y + dy;
      if (!OnBoard(x, y) || Holds(pos, s, x, y)) continue;
      int gain = 0;
      const int t = See(pos, s, KindOf(Code(pos, x, y)), x, y, silver, gain) + SilverSquareValue(pos, s, x, y);
      // The flag is needed because the results may be negative: starting the maximum from 0 would
      // hide them.
      best = any ? std::max(best, t) : t;
      any = true;
    }
  }
  // The threat can lower the silver's value but not raise it.
  return any && best < v ? best : v;
}

void EvaluateAttackingSilvers(const EnginePosition& pos, int phase, int hint, Scores& out) {
  for (int s = 0; s < 2; ++s) {
    const PieceEntry& king = pos.koma[s];
    if (!OnBoardPiece(king)) continue;
    int count = 0;
    const int silver = ChooseAttackingSilver(pos, s, count);
    if (silver < 0) continue;
    const PieceEntry& p = pos.koma[silver];
    int v = SilverSquareValue(pos, s, p.x, p.y);
    if (count == 1) {
      // A lone silver is scored in the opening only; with two or more, the chosen one counts in
      // the middle game too.
      if (phase != 0) continue;
      const int kingFile = FrameX(s, king.x);
      int floor = 0;
      if (kingFile != 5) {
        const int file = FrameX(s, p.x);
        // Counts the silver's file from the king's side: king on file 8 and silver on file 3 give
        // r = 7. The column counts ranks up from the back rank, so rank 7 is column 2 and the
        // floor is -40. A king on file 5 has no side and leaves the floor at 0.
        const int r = kingFile < 5 ? file : 10 - file;
        floor = kSilverFloor[r][9 - FrameY(s, p.y)];
      }
      out.t[s] += std::max(v, floor);
    } else {
      // The pawn drop is examined only when the hint names this silver's square.
      if (hint == SilverAdvanceHint(p.x, p.y)) v = SilverUnderPawnDrop(pos, s, silver, v);
      out.t[s] += v;
    }
  }
}

void EvaluateKnights(const EnginePosition& pos, int phase, Scores& out) {
  for (int n = KindFirstPiece[KE]; n < KindFirstPiece[KE] + KindPieceCount[KE]; ++n) {
    const PieceEntry& p = pos.koma[n];
    if (!OnBoardPiece(p)) continue;
    const int s = SideOf(p.code);
    const int f = Forward(s);
    const int rank = FrameY(s, p.y);
    // Rank 7 is where a first jump from the back rank lands, rank 5 a second one.
    if (rank != 5 && rank != 7) continue;
    for (int x : {p.x - 1, p.x + 1}) {
      if (x < 1 || x > 9) continue;
      const int pawn = pos.PawnFile[s][x];
      // Compares the pawn with the square the knight could jump to. For a knight on rank 7, a pawn
      // on rank 5 gives 1, on rank 6 gives 2 and on rank 7 gives 3; a pawn beyond the landing
      // square gives 0, as does no pawn.
      const int i = pawn == 0 ? 0 : std::clamp(FrameY(s, pawn) - rank + 3, 0, 4);
      out.t[s] += kKnightPawnSupport[phase][i];
      // The pawn on the landing square faces an enemy pawn, so an exchange there is at hand.
      if (i == 1 && pos.PawnFile[1 - s][x] == pawn + f) out.t[s] += 7;
    }
    // The enemy pawn directly in front can take the knight.
    if (phase == 0 && rank == 5 && HoldsKind(pos, 1 - s, FU, p.x, p.y + f)) out.t[s] -= 100;
  }
}

// ---- Golds, promoted pawns and kings (middle game and endgame) ----

// A loose gold in its own camp that a rook could reach or a drop fork.
bool GoldAttackable(const EnginePosition& pos, int s, int x, int y) {
  // Looks sideways first: the square next to the gold must be empty, then the scan runs outward
  // until a piece or the wall. An enemy rook at the end, or an empty square on the way that no own
  // piece covers directly, makes the gold attackable.
  const int f = Forward(s);
  for (int dx : {-1, 1}) {
    if (!Empty(pos, x + dx, y)) continue;
    for (int cx = x + 2 * dx;; cx += dx) {
      if (!Empty(pos, cx, y)) {
        const int kind = KindOf(Code(pos, cx, y));
        if (Holds(pos, 1 - s, cx, y) && (kind == HI || kind == RY)) return true;
        break;
      }
      if (Direct(pos, s, cx, y) == 0) return true;
    }
  }
  const int rank = FrameY(s, y);
  // On rank 7 the file ahead matters as well: an enemy rook two squares away, or two empty squares
  // of which the nearer is uncovered.
  if (rank == 7 && Empty(pos, x, y - f)) {
    if (HoldsKind(pos, 1 - s, HI, x, y - 2 * f)) return true;
    if (Direct(pos, s, x, y - f) == 0 && Empty(pos, x, y - 2 * f)) return true;
  }
  if (rank == 8) {
    // Both squares diagonally ahead must be on the board, free of enemy pieces and uncovered, so a
    // gold on an edge file does not pass.
    bool open = true;
    for (int dx : {-1, 1}) {
      const int cx = x + dx, cy = y - f;
      if (!OnBoard(cx, cy) || Holds(pos, 1 - s, cx, cy) || Direct(pos, s, cx, cy) > 0) open = false;
    }
    if (open) return true;
  }
  return false;
}

void EvaluateLooseGolds(const EnginePosition& pos, int phase, Scores& out) {
  for (int n = KindFirstPiece[KI]; n < KindFirstPiece[KI] + KindPieceCount[KI]; ++n) {
    const PieceEntry& p = pos.koma[n];
    if (!OnBoardPiece(p) || KindOf(p.code) != KI) continue;
    const int s = SideOf(p.code);
    if (Direct(pos, s, p.x, p.y) > 0 || !InOwnCamp(s, p.y)) continue;
    const KingParts v = CurrentParts(pos, KI, s, p.x, p.y);
    // A gold worth at least as much for attack as for defence is not charged for being loose.
    if (v.own <= v.enemy || !GoldAttackable(pos, s, p.x, p.y)) continue;
    const double factor =
        pos.mochigoma[1 - s][HI] > 0 ? kFloatingGoldFactor[phase] : (kFloatingGoldFactor[phase] + 1) / 2;
    // The defence value shrinks by the factor but not below the attack value. In the endgame, with
    // a rook in the opponent's hand, 400 for defence and 250 for attack give 300, a charge of 100;
    // without that rook the factor is 0.875 and the charge 50.
    out.t[s] += std::max(static_cast<int>(factor * v.own), v.enemy) - v.own;
  }
}

bool IsGuard(const EnginePosition& pos, int o, int x, int y) {
  const int n = Cell(pos, x, y);
  // Relies on the order of the piece entries: the first 14 include the kings, rooks and bishops in
  // 0-5. Empty and wall cells have higher indices and fail the test.
  return n < 14 && IsOwnedBy(pos.koma[n].code, o);
}

bool Outnumbers(const EnginePosition& pos, int s, int x, int y) {
  return !Holds(pos, s, x, y) && OnBoard(x, y) && Total(pos, s, x, y) > Total(pos, 1 - s, x, y);
}

void EvaluatePromotedPawns(const EnginePosition& pos, Scores& out) {
  for (int n = KindFirstPiece[FU]; n < KindFirstPiece[FU] + KindPieceCount[FU]; ++n) {
    const PieceEntry& p = pos.koma[n];
    if (!OnBoardPiece(p) || KindOf(p.code) != TO) continue;
    const int s = SideOf(p.code), o = 1 - s;
    const PieceEntry& king = pos.koma[o];
    if (!OnBoardPiece(king) || king.x == p.x) continue;
    // g points along the rank towards the enemy king and b towards the pawn owner's back rank. The
    // pawn earns a flat 150 if a guard stands next to it in one of these directions, or one step
    // further past a square its side controls.
    const int g = king.x > p.x ? 1 : -1;
    const int b = -Forward(s);
    const int x = p.x, y = p.y;
    const bool near =
        IsGuard(pos, o, x, y + b) ||
        (Outnumbers(pos, s, x, y + b) && (IsGuard(pos, o, x, y + 2 * b) || IsGuard(pos, o, x + g, y + b))) ||
        IsGuard(pos, o, x + g, y) ||
        (Outnumbers(pos, s, x + g, y) && (IsGuard(pos, o, x + g, y + b) || IsGuard(pos, o, x + 2 * g, y)));
    if (near) out.t[s] += 150;
  }
}

int NeighbourWeight(int phase, int dx, int forward) {
  // forward is positive in front of the king as its owner sees it. Those squares weigh most, and
  // in the endgame the one straight ahead weighs 9.
  if (phase == 1) return forward > 0 ? 2 : 1;
  if (forward > 0) return dx == 0 ? 9 : 7;
  return forward == 0 ? 5 : 3;
}

void EvaluateKingNeighbours(const EnginePosition& pos, int phase, Scores& out) {
  for (int s = 0; s < 2; ++s) {
    const PieceEntry& king = pos.koma[s];
    if (!OnBoardPiece(king)) continue;
    const int o = 1 - s;
    const bool minorsInHand =
        pos.mochigoma[o][KI] + pos.mochigoma[o][GI] + pos.mochigoma[o][KE] + pos.mochigoma[o][KY] > 0;
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dy = -1; dy <= 1; ++dy) {
        const int x = king.x + dx, y = king.y + dy;
        if ((dx == 0 && dy == 0) || !OnBoard(x, y) || Holds(pos, o, x, y)) continue;
        // The king itself attacks each neighbouring square, so 1 is taken off to leave the other
        // defenders.
        const int a = Total(pos, s, x, y) - 1;
        const int e = Total(pos, o, x, y);
        if (Empty(pos, x, y)) {
          // An unattacked square is free of charge only if something besides the king covers it;
          // otherwise it counts as a tie at 0.
          if (e == 0 && a > e) continue;
          // The worst case is being outnumbered: straight ahead in the endgame that costs 9 x 15 =
          // 135. A tie costs more when the opponent has a gold, silver, knight or lance to drop,
          // and an outnumbered attacker still costs a little.
          const int i = a < e ? 0 : a == e ? (minorsInHand ? 1 : 2) : 3;
          out.k[s] -= NeighbourWeight(phase, dx, dy * Forward(s)) * kKingNeighbourScale[i];
        } else if (e > 0) {
          // Enemy pieces were skipped above, so this is an own piece under attack. In the endgame
          // it costs a fifteenth of its value, or a thirtieth when its support outnumbers the
          // attackers.
          out.k[s] -= PieceValue[KindOf(Code(pos, x, y))] / kKingNeighbourDivisor[phase][e < a ? 1 : 0];
        }
      }
    }
  }
}

// A blocker of the king's escape: the side's unpromoted gold, silver, knight or lance.
struct Shape {
  int kingX, kingY;
  int penalty;
  int squares[2];  // frame squares as file x 10 + rank; 0 unused
};

// clang-format off
constexpr Shape kKingShapes[] = {
    {2, 9, 150, {17}}, {2, 9, 240, {18}},
    {3, 9, 240, {28}}, {3, 9, 120, {17}}, {3, 9, 180, {18}},
    {4, 9, 180, {28}}, {4, 9, 210, {38, 39}},
    {6, 9, 180, {88}}, {6, 9, 210, {78, 79}},
    {7, 9, 240, {88}}, {7, 9, 120, {97}}, {7, 9, 180, {98}},
    {8, 9, 150, {97}}, {8, 9, 240, {98}},
    {2, 8, 135, {17}}, {2, 8, 225, {18}},
    {3, 8, 210, {28}}, {3, 8, 105, {17}}, {3, 8, 150, {18}},
    {4, 8, 165, {28}}, {4, 8, 180, {38, 39}},
    {6, 8, 165, {88}}, {6, 8, 180, {78, 79}},
    {7, 8, 210, {88}}, {7, 8, 105, {97}}, {7, 8, 150, {98}},
    {8, 8, 135, {97}}, {8, 8, 225, {98}},
};
// clang-format on

bool IsBlocker(const EnginePosition& pos, int s, int frameSquare) {
  // Square 28 is file 2, rank 8 in the side's frame: (2, 8) for the first player and (8, 2) for
  // the second.
  const int x = FrameX(s, frameSquare / 10), y = FrameY(s, frameSquare % 10);
  if (!Holds(pos, s, x, y)) return false;
  const int kind = KindOf(Code(pos, x, y));
  return kind == KI || kind == GI || kind == KE || kind == KY;
}

bool ClosedToTheKing(const EnginePosition& pos, int s, int frameSquare) {
  const int x = FrameX(s, frameSquare / 10), y = FrameY(s, frameSquare % 10);
  return Holds(pos, s, x, y) || Direct(pos, 1 - s, x, y) > 0;
}

void EvaluateKingShapes(const EnginePosition& pos, Scores& out) {
  for (int s = 0; s < 2; ++s) {
    const PieceEntry& king = pos.koma[s];
    if (!OnBoardPiece(king)) continue;
    const int kx = FrameX(s, king.x), ky = FrameY(s, king.y);
    // A king on the edge file at rank 7 is charged when both the square two ranks ahead of it on
    // its file...
    if (ky == 7 && (kx == 1 || kx == 9)) {
      const int inner = kx == 1 ? 26 : 86, edge = kx == 1 ? 16 : 96;
      if (ClosedToTheKing(pos, s, inner) && ClosedToTheKing(pos, s, edge)) out.k[s] -= 300;
    }
    // Matching shapes add up: a king on file 2, rank 8 with blockers on 17 and 18 pays 135 + 225 =
    // 360.
    for (const Shape& shape : kKingShapes) {
      if (shape.kingX != kx || shape.kingY != ky) continue;
      const bool all =
          IsBlocker(pos, s, shape.squares[0]) && (shape.squares[1] == 0 || IsBlocker(pos, s, shape.squares[1]));
      if (all) out.k[s] -= shape.penalty;
    }
  }
}

void EvaluateKingFlank(const EnginePosition& pos, Scores& out) {
  for (int s = 0; s < 2; ++s) {
    const PieceEntry& king = pos.koma[s];
    if (!OnBoardPiece(king) || std::abs(king.x - 5) < 2) continue;
    // The square one file towards the centre and one rank behind the king. It costs 50 when it is
    // empty and has a single direct defender. For a king on its back rank it lies off the board
    // and nothing is charged.
    const int x = king.x + (king.x > 5 ? -1 : 1), y = king.y - Forward(s);
    if (OnBoard(x, y) && Empty(pos, x, y) && Direct(pos, s, x, y) == 1) out.k[s] -= 50;
  }
}

// ---- Opening ----

bool ThreatenedByRook(const EnginePosition& pos, int s) {
  // A rook in the opponent's hand is enough; one on the board counts, promoted or not, once it
  // stands in the side's camp.
  if (pos.mochigoma[1 - s][HI] > 0) return true;
  for (int rook = 2; rook <= 3; ++rook) {
    const PieceEntry& r = pos.koma[rook];
    if (OnBoardPiece(r) && SideOf(r.code) == 1 - s && InOwnCamp(s, r.y)) return true;
  }
  return false;
}

// A knight just jumped to rank 5: the opponent's pawn drop in front of it,
// with no safe square to jump on to, costs the knight.
void KnightJumpUnderPawnDrop(const EnginePosition& pos, int file, Scores& out) {
  // The piece's owner is read from the board, so the hint needs to carry no more than the file.
  const int n = Cell(pos, file, 5);
  if (n >= kPieceCount) return;
  const int o = SideOf(pos.koma[n].code), opp = 1 - o;
  const int f = Forward(o);
  const int x = file, y = 5 + f;
  int value = 0;
  if (!Empty(pos, x, y) || pos.PawnFile[opp][x] != 0 || pos.mochigoma[opp][FU] == 0 ||
      DropGain(pos, opp, FU, x, y, value) <= -50) {
    return;
  }
  // If the knight's side can drop a pawn on that same square at little loss, it can close the
  // square itself, and no charge is made.
  const bool ownDropHelps =
      pos.PawnFile[o][x] == 0 && pos.mochigoma[o][FU] > 0 && DropGain(pos, o, FU, x, y, value) >= -20;
  if (ownDropHelps) return;
  for (int jx : {file - 1, file + 1}) {
    const int jy = 5 + 2 * f;
    if (!OnBoard(jx, jy) || Holds(pos, o, jx, jy)) continue;
    int gain = 0;
    // One jump that loses less than 100 in the exchange is enough to save the knight from the
    // charge.
    if (See(pos, o, KindOf(Code(pos, jx, jy)), jx, jy, n, gain) > -100) return;
  }
  out.t[o] -= 100;
}

void EvaluateOpening(const EnginePosition& pos, int hint, Scores& out) {
  for (int s = 0; s < 2; ++s) {
    out.t[s] += kPawnsInHandBonus[std::min<int>(pos.mochigoma[s][FU], 18)];
    // RookDropDefence is zero or negative, so it lowers the score of a side that a rook already
    // threatens.
    if (ThreatenedByRook(pos, s)) out.t[s] += RookDropDefence(pos, s);
  }
  // Hints from 256 up carry the file of a knight that jumped; EvaluateAttackingSilvers compares
  // the hint with a silver's square instead.
  if (hint >= 256) KnightJumpUnderPawnDrop(pos, hint - 256, out);
  const int t = pos.teban;
  const int x = t == 0 ? 3 : 7, y = t == 0 ? 3 : 7;
  // Counts for the side to move alone, as it can use the bishop in hand at once.
  if (pos.mochigoma[t][KA] > 0 && HoldsKind(pos, 1 - t, HI, x, y) && Direct(pos, t, x, y) == 0) out.t[t] += 100;
}

// ---- Rook drop defence ----

bool SilverInCastle(const EnginePosition& pos, int s, int x, int y) {
  // True for a silver on the back rank, file 3 or 7, with a gold beside it towards the centre or
  // directly in front. RookDropDefence then leaves that silver out.
  const int fx = FrameX(s, x), fy = FrameY(s, y);
  if (fy != 9 || (fx != 3 && fx != 7)) return false;
  const int inner = fx == 3 ? 4 : 6;
  return HoldsKind(pos, s, KI, FrameX(s, inner), y) || HoldsKind(pos, s, KI, x, y + Forward(s));
}

int GuardValue(const EnginePosition& pos, int s, const PieceEntry& p, int kind) {
  const KingParts v = EndgameParts(pos, kind, s, p.x, p.y);
  if (v.own < v.enemy) return v.enemy;
  if (Direct(pos, s, p.x, p.y) == 0) {
    const bool exposed = kind == GI || (InOwnCamp(s, p.y) && GoldAttackable(pos, s, p.x, p.y));
    return exposed ? static_cast<int>(0.9 * v.own) : v.own;
  }
  // A covered piece keeps its full value unless its defence value is more than 150 lower: at a
  // piece value of 600, a defence value of 480 returns 600 and one of 400 returns 400.
  return PieceValue[kind] <= v.own + 150 ? PieceValue[kind] : v.own;
}

}  // namespace

// Adds up what a side stands to lose to an enemy rook in its camp. The loop starts past the kings,
// and its terms are charges or zero, so the total is not positive.
int RookDropDefence(const EnginePosition& pos, int s) {
  int total = 0;
  const PieceEntry& king = pos.koma[s];
  for (int n = 2; n < kPieceCount; ++n) {
    const PieceEntry& p = pos.koma[n];
    if (!OnBoardPiece(p) || SideOf(p.code) != s) continue;
    const int kind = KindOf(p.code);
    if (n < 4) {
      if (InOwnCamp(s, p.y)) total -= 300;
    } else if (n < 6) {
      if (!InEnemyCamp(s, p.y) && Direct(pos, 1 - s, p.x, p.y) == 0) total -= 100;
    } else if (kind == KE || kind == KY) {
      // Without a king the distance is 0, so knights and lances are not charged.
      const int files = OnBoardPiece(king) ? std::abs(p.x - king.x) : 0;
      // A knight is charged on its back rank more than 4 files from the king, a lance anywhere
      // more than 5 files away.
      if (kind == KE ? FrameY(s, p.y) == 9 && files > 4 : files > 5) total -= 250;
    } else if (kind == KI || (kind == GI && !SilverInCastle(pos, s, p.x, p.y)) || kind == NG || kind == NK ||
               kind == NY || kind == TO) {
      int v = 0;
      if (kind == KI || kind == GI) {
        v = GuardValue(pos, s, p, kind);
      } else {
        const KingParts parts = EndgameParts(pos, kind, s, p.x, p.y);
        v = std::max(parts.own, parts.enemy);
      }
      // A piece worth more than its plain value here brings no bonus, so it cannot hide the charge
      // of another.
      total += std::min(0, v - PieceValue[kind]);
    }
  }
  return total;
}

// The terms just read the position and add to the scores, so their order does not matter, but the
// phase split does: the pawn, silver and knight tables have no endgame row. The hint is used in
// the opening and the middle game and ignored in the endgame.
int EvaluatePositional(const EnginePosition& pos, int hint) {
  const int phase = Phase();
  Scores s;
  EvaluateRooks(pos, phase, s);
  EvaluateBishops(pos, phase, s);
  if (phase <= 1) {
    EvaluatePawns(pos, phase, s);
    EvaluateAttackingSilvers(pos, phase, hint, s);
    EvaluateKnights(pos, phase, s);
  }
  if (phase >= 1) {
    EvaluateLooseGolds(pos, phase, s);
    EvaluatePromotedPawns(pos, s);
    EvaluateKingNeighbours(pos, phase, s);
    if (phase == 2) EvaluateKingShapes(pos, s);
    EvaluateKingFlank(pos, s);
  } else {
    EvaluateOpening(pos, hint, s);
  }
  const int me = pos.teban, other = 1 - me;
  return (s.k[me] - s.k[other]) + (s.t[me] - s.t[other]);
}
