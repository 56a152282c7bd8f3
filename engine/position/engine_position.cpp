/*
 * Builds an EnginePosition: the starting arrangement, the tables derived from board and hands, and
 * the attacker lists of the squares. InitPosition fills the board and the piece table first and
 * then derives pawn files and attacks from them, so that order matters. The hand stacks have a
 * separate call, which needs the hand counts already set. The two insert functions at the end add
 * single attackers and can record the change for the current ply.
 */
#include "engine/position/engine_position.h"

#include <array>
#include <cstring>

#include "engine/position/attack_list.h"
#include "engine/position/line_walk.h"

namespace {

// The even-game arrangement as piece numbers [x][y]. Pieces are numbered in
// the order rank 1 to 9, file 1 to 9, as the board conversion numbers them;
// border cells get 41-80.
constexpr auto InitialLayout = [] {
  constexpr int8_t kBackRank[10] = {0, KY, KE, GI, KI, OU, KI, GI, KE, KY};
  std::array<std::array<int8_t, 11>, 11> kinds{};
  for (int x = 1; x <= 9; ++x) {
    kinds[x][1] = kinds[x][9] = kBackRank[x];
    kinds[x][3] = kinds[x][7] = FU;
  }
  kinds[8][2] = kinds[2][8] = HI;
  kinds[2][2] = kinds[8][8] = KA;

  std::array<std::array<int8_t, 11>, 11> t{};
  int used[9] = {};
  int wall = kFirstWall;
  for (int y = 0; y <= 10; ++y) {
    for (int x = 0; x <= 10; ++x) {
      const int kind = kinds[x][y];
      if (!OnBoard(x, y)) {
        t[x][y] = static_cast<int8_t>(wall++);
      } else if (kind == 0) {
        t[x][y] = kEmptyPiece;
      } else if (kind == OU) {
        t[x][y] = static_cast<int8_t>(y >= 6 ? kSenteKing : kGoteKing);
      } else {
        // The count runs on over the ranks: the pawns of rank 3 take the first nine numbers, so
        // the pawn on (1, 7) gets KindFirstPiece[FU] + 9.
        t[x][y] = static_cast<int8_t>(KindFirstPiece[kind] + used[kind]++);
      }
    }
  }
  return t;
}();

void AppendTokin(TokinList& list, int piece) { list.pieces[list.count++] = static_cast<int8_t>(piece); }

}  // namespace

void InitPosition(EnginePosition& pos) {
  std::memset(&pos, 0, sizeof pos);
  for (int n = 0; n < kPieceCount; ++n) pos.koma[n].x = -1;
  pos.koma[kEmptyPiece] = {0, 0, KomaNASHI};
  for (int x = 0; x <= 10; ++x) {
    for (int y = 0; y <= 10; ++y) {
      const int n = InitialLayout[x][y];
      pos.ban[x][y] = static_cast<int8_t>(n);
      // Without this the shared entry for empty cells, set above, would be given a square and an
      // owner.
      if (n == kEmptyPiece) continue;
      const uint8_t code =
          n > kEmptyPiece ? kWallCode : static_cast<uint8_t>(PieceKindByNumber[n] | kOwnerBit[y <= 5 ? 1 : 0]);
      pos.koma[n] = {static_cast<int8_t>(x), static_cast<int8_t>(y), code};
    }
  }
  pos.teban = 0;
  InitPawnFiles(pos);
  InitAttacks(pos);
}

void InitPawnFiles(EnginePosition& pos) {
  std::memset(pos.PawnFile, 0, sizeof pos.PawnFile);
  std::memset(pos.tokins, 0, sizeof pos.tokins);
  for (int n = KindFirstPiece[FU]; n < kPieceCount; ++n) {
    const PieceEntry& p = pos.koma[n];
    if (p.x >= 1 && KindOf(p.code) == FU) pos.PawnFile[SideOf(p.code)][p.x] = p.y;
  }
  // The board is scanned rather than the piece numbers, so each list is ordered by file, then
  // rank.
  for (int x = 1; x <= 9; ++x) {
    for (int y = 1; y <= 9; ++y) {
      const int n = pos.ban[x][y];
      if (n < kPieceCount && KindOf(pos.koma[n].code) == TO) AppendTokin(pos.tokins[SideOf(pos.koma[n].code)], n);
    }
  }
}

// Pieces in hand are kept as {0, 0, base kind}: whoever drops a piece gives it
// its owner, so a hand piece carries none.
void InitHandStacks(EnginePosition& pos) {
  std::memset(pos.HandStack, 0, sizeof pos.HandStack);
  // Pieces of a kind are interchangeable in hand, so off-board numbers are handed out from the
  // lowest for both sides together. With one gold in one hand, two in the other and none on the
  // board, three numbers are pushed and the fourth gets x = -1, out of play.
  for (int kind = HI; kind <= FU; ++kind) {
    const int inHand = pos.mochigoma[0][kind] + pos.mochigoma[1][kind];
    int pushed = 0;
    for (int n = KindFirstPiece[kind]; n < KindFirstPiece[kind] + KindPieceCount[kind]; ++n) {
      PieceEntry& p = pos.koma[n];
      if (p.x >= 1 && p.x <= 9) continue;
      if (pushed < inHand) {
        pos.HandStack[KindFirstPiece[kind] + pushed++] = static_cast<int8_t>(n);
        p = {0, 0, static_cast<uint8_t>(kind)};
      } else {
        p.x = -1;
      }
    }
  }
  for (int side = 0; side < 2; ++side) {
    int total = 0;
    for (int kind = HI; kind < FU; ++kind) total += pos.mochigoma[side][kind];
    pos.nonPawnInHand[side] = static_cast<int8_t>(total);
  }
}

void InitAttacks(EnginePosition& pos) {
  std::memset(pos.attacks, 0, sizeof pos.attacks);
  for (int n = 0; n < kPieceCount; ++n) {
    // An x of 0 is a piece in hand and -1 one out of play; neither attacks anything.
    if (pos.koma[n].x > 0) AddPieceAttacks(pos, n);
  }
}

void AddPieceAttacks(EnginePosition& pos, int piece) {
  const int side = SideOf(pos.koma[piece].code);
  WalkPieceAttacks(pos, piece,
                   [&](int x, int y, bool direct, int) { InsertAttacker(pos, side, x, y, piece, direct, nullptr); });
}

void InsertDirectAttacker(EnginePosition& pos, int side, int x, int y, int piece, bool count) {
  // Beyond the recorded plies ChangesOfPly gives nullptr, so the attacker is still inserted but no
  // change is counted.
  InsertAttacker(pos, side, x, y, piece, true, count ? ChangesOfPly(PlyCounter) : nullptr);
}

void InsertXrayAttacker(EnginePosition& pos, int side, int x, int y, int piece, bool count) {
  InsertAttacker(pos, side, x, y, piece, false, count ? ChangesOfPly(PlyCounter) : nullptr);
}
