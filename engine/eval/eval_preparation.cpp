#include "engine/eval/eval_preparation.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "engine/eval/senkei.h"
#include "engine/position/piece_square_tables.h"
#include "engine/position/side_frame.h"
#include "engine/position/value_tables.h"

int32_t AttackingSilverTable[2][10][10];

namespace {

// The attacking silver's worth on file 5 by rank, second player's frame (its
// own camp on ranks 1-3): best one rank short of the enemy camp, the more so
// in the middle game; with strategy 7 or 8 the silver is kept back in the
// opening.
constexpr int32_t kCentreFile[4][9] = {
    {-50, -38, -30, -19, -5, 8, -3, -19, -35},
    {-129, -109, -72, -39, -2, 33, 26, 14, -13},
    {-50, -38, -29, -28, -25, 8, -3, -19, -35},
    {-129, -109, -72, -39, -2, 33, 26, 14, -13},
};
// Away from the centre a silver supports fewer lines of attack.
constexpr int32_t kFileFalloff[5] = {0, 1, 3, 7, 12};

struct SilverSources {
  int32_t v[4][9][9];
};
constexpr SilverSources kSilverSources = [] {
  SilverSources s{};
  for (int k = 0; k < 4; ++k) {
    for (int x = 0; x < 9; ++x) {
      for (int y = 0; y < 9; ++y) s.v[k][x][y] = kCentreFile[k][y] - kFileFalloff[x < 4 ? 4 - x : x - 4];
    }
  }
  return s;
}();

}  // namespace

const int32_t (&AttackingSilverSource)[4][9][9] = kSilverSources.v;

const int32_t SilverPawnPenalty[2][10] = {
    {0, 0, 3, 9, 13, 40, 6, 4, 0, 0},
    {0, 0, 0, 4, 6, 40, 13, 9, 3, 0},
};

const double ShelterWeight[7][3] = {
    {0.68, 0.65, 0.6}, {0.75, 0.72, 0.65}, {0.8, 0.8, 0.7}, {1.0, 1.0, 0.85},
    {1.0, 0.9, 0.8},   {0.8, 0.8, 0.7},    {0.5, 0.5, 0.5},
};

const int ShelterPieceWeight[32] = {
    0, 1, 1, 3, 3, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 0, 3, 3, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0,
};

namespace {

// The side's attacking-silver table read through its own frame.
class SilverCells : public SideFrame {
 public:
  SilverCells(const EnginePosition& pos, int side) : SideFrame(pos, side) {}

  int32_t& Cell(int x, int y) const { return AttackingSilverTable[side()][BoardX(x)][BoardY(y)]; }
  void Add(int x, int y, int amount) const { Cell(x, y) += amount; }
  void AddArea(int x1, int x2, int y1, int y2, int amount) const {
    for (int x = x1; x <= x2; ++x) {
      for (int y = y1; y <= y2; ++y) Add(x, y, amount);
    }
  }
  // By rank of the side's frame, ranks 1 to 8 (0 leaves a rank alone).
  void AddByRank(const int (&amounts)[8]) const {
    for (int y = 1; y <= 8; ++y) AddArea(1, 9, y, y, amounts[y - 1]);
  }
  bool OwnOnAny(int kind, std::initializer_list<int> squares) const {
    return std::any_of(squares.begin(), squares.end(), [&](int sq) { return Own(kind, sq / 10, sq % 10); });
  }
};

void CopySilverSource(int side, int k) {
  for (int x = 1; x <= 9; ++x) {
    for (int y = 1; y <= 9; ++y) {
      AttackingSilverTable[side][x][y] =
          side == 1 ? AttackingSilverSource[k][x - 1][y - 1] : AttackingSilverSource[k][9 - x][9 - y];
    }
  }
}

// A ranging rook whose castle has gone wrong gives its silver no attack.
void RangingRookSilver(const SilverCells& t) {
  const bool rookOnRightEighth = t.OwnOnAny(HI, {18, 28, 38, 48});
  if (rookOnRightEighth || t.KingOn(5, 9) || (t.Own(KI, 6, 9) && !t.Empty(4, 9))) {
    MarkCastlePenalty(t.side(), 0);
  } else if (t.KingOn(3, 9) && t.Own(FU, 5, 7)) {
    t.Add(6, 6, -10);
  }
}

void SilverByStrategy(const SilverCells& t, int phase, int strategy) {
  switch (strategy) {
    case 0:
      if (t.KingOn(5, 9)) MarkCastlePenalty(t.side(), 0);
      break;
    case 1:
      t.AddArea(6, 9, 2, 9, -12);
      t.AddArea(5, 5, 2, 9, -8);
      t.AddArea(1, 4, 2, 9, 4);
      t.Add(3, 7, -4);
      if (t.KingOn(5, 9) || t.Own(KI, 4, 9) || t.Own(GI, 7, 9)) MarkCastlePenalty(t.side(), 1);
      break;
    case 2:
      t.AddArea(6, 9, 2, 9, -10);
      t.AddArea(1, 4, 2, 9, 4);
      break;
    case 5:
      t.AddArea(6, 9, 2, 9, -8);
      t.AddArea(1, 4, 2, 9, 4);
      break;
    case 8:
      if (phase != 0) break;
      if (t.KingOn(9, 9) && !t.Empty(8, 8)) {
        t.Add(4, 7, -10);
        t.Add(4, 6, -4);
        t.Add(3, 7, -9);
        t.Add(6, 8, 5);
      } else {
        t.AddByRank({-6, -7, -8, -9, -10, -10, -4, 0});
        t.Add(5, 7, 4);
      }
      break;
    case 10:
      if (t.KingOn(5, 9)) t.AddByRank({-6, -7, -8, -9, -10, -10, -6, -6});
      break;
    case 12:
      if (t.KingOn(5, 9)) {
        std::memset(AttackingSilverTable[t.side()], 0, sizeof AttackingSilverTable[t.side()]);
      } else {
        t.AddByRank({-5, -5, -5, -5, -2, 1, 4, 7});
        t.AddArea(1, 9, 9, 9, 10);
      }
      break;
    case 17:
      t.Add(7, 5, -6);
      t.Add(7, 6, -6);
      t.Add(7, 7, -6);
      t.Add(8, 7, -4);
      break;
    default: break;
  }
}

bool InOwnCamp(int side, int rank) { return side == 0 ? rank >= 7 : rank <= 3; }
bool InEnemyCamp(int side, int rank) { return side == 0 ? rank <= 3 : rank >= 7; }

// Endgame: in front of a well sheltered king its table rises by no more than
// 70 a rank, so the king does not leave its shelter for a better square.
void CapKingTableInFront(int side, const PieceEntry& king) {
  auto& table = PieceSquareTables[side][PieceTableGroup[OU]];
  const int32_t v = table[king.x - 1][king.y - 1];
  const int forward = side == 0 ? -1 : 1;
  for (int y = king.y + forward, distance = 1; y >= 1 && y <= 9; y += forward, ++distance) {
    for (int x = 1; x <= 9; ++x) table[x - 1][y - 1] = std::min(table[x - 1][y - 1], v + 70 * distance);
  }
}

// A side's own-king values with its king in its corner: a piece one file
// further off is worth what it would be worth a file nearer.
void WidenInCorner(int side) {
  KingValueTable& own = CurrentKingValues.own[side];
  for (auto& row : own) {
    for (auto& offset : row) {
      for (int f = kFileDistances - 1; f >= 1; --f) offset[f] = std::max(offset[f], offset[f - 1]);
    }
  }
}

bool KingInCorner(const EnginePosition& pos, int side) {
  const PieceEntry& king = pos.koma[side];
  return (king.x == 1 || king.x == 9) && king.y == (side == 0 ? 9 : 1);
}

}  // namespace

double KingShelterScore(const EnginePosition& pos) {
  const int side = pos.teban;
  const int other = 1 - side;
  const PieceEntry& king = pos.koma[side];
  if (king.x < 1) return 0.0;
  const int forward = side == 0 ? -1 : 1;
  double score = 0.0;
  for (int ahead = -2; ahead <= 4; ++ahead) {
    for (int dx = -2; dx <= 2; ++dx) {
      const int x = king.x + dx;
      const int y = king.y + forward * ahead;
      const double w = ShelterWeight[4 - ahead][std::abs(dx)];
      if (!OnBoard(x, y)) {
        score += 0.5 * w;
        continue;
      }
      const int piece = pos.ban[x][y];
      const AttackRecord& attacks = AttacksAt(pos, x, y);
      if (piece != kEmptyPiece && SideOf(pos.koma[piece].code) == side) {
        score += ShelterPieceWeight[KindOf(pos.koma[piece].code)] * w;
      } else if (piece == kEmptyPiece && attacks.direct[side] > 0 && attacks.direct[other] == 0) {
        score += 0.5 * w;
      }
      if (attacks.direct[other] > 0) score -= w;
    }
  }
  if (InEnemyCamp(side, king.y)) score += 5;
  if (InOwnCamp(side, king.y)) score -= 5;
  return score;
}

void MarkCastlePenalty(int side, int n) {
  const int keptRank = side == 0 ? 9 : 1;
  for (int x = 1; x <= 9; ++x) {
    for (int y = 1; y <= 9; ++y) {
      if (n == 0 || y != keptRank) AttackingSilverTable[side][x][y] = -30;
    }
  }
}

void PrepareKingTables(const EnginePosition& pos, int phase) {
  if (phase == 0) return;
  SelectKingTables(phase);
  for (int side = 0; side < 2; ++side) {
    if (KingInCorner(pos, side)) WidenInCorner(side);
  }
  const double shelter = KingShelterScore(pos);
  const PieceEntry& king = pos.koma[pos.teban];
  if (phase == 2 && shelter > 16.0 && king.x >= 1) CapKingTableInFront(pos.teban, king);
}

void PrepareEvalTables(const EnginePosition& pos, int phase, const int strategies[2]) {
  PrepareKingTables(pos, phase);
  // Nothing reads the attacking silver in the endgame.
  if (phase == 2) return;
  for (int side = 0; side < 2; ++side) {
    const int strategy = strategies[side];
    CopySilverSource(side, phase + (strategy == 7 || strategy == 8 ? 2 : 0));
  }
  for (int side = 0; side < 2; ++side) {
    if (IsFuribishaStrategy(strategies[side])) RangingRookSilver(SilverCells(pos, side));
  }
  for (int side = 0; side < 2; ++side) SilverByStrategy(SilverCells(pos, side), phase, strategies[side]);
  // SilverPawnPenalty is a constant table: nothing to set per search.
}
