/*
 * Seeds the search hash with the end positions of fixed shogi sequences for the side to move. A
 * detector opens a Tesuji view, returns at the first test its arrangement fails, then writes the
 * moves into the view's line buffer and passes them on through Store. The board stays as it was
 * while a line is built, so a piece that an earlier move of the line has shifted must be named by
 * its code. Lines run own move, reply, own move; detector 10 adds a second reply. Code that finds
 * several lines empties the buffer with Truncate before each.
 */
#include "engine/search/tesuji_detectors.h"

#include "engine/search/tesuji_seed.h"

namespace {

// kRanksOnly keeps the board's files for both players, which suits detectors that take their file
// from a rook; kBoth is needed where fixed files are written into the tests.
enum class Turn { kBoth, kRanksOnly };

// A detector's view of the position for the side to move s: squares in the
// first player's frame, and the line being built, applied only to the key.
class Tesuji {
 public:
  // The side is read once here, because StoreTesujiLine flips pos.teban while it replays a line.
  Tesuji(EnginePosition& pos, const PositionKey& key, int ply, Turn turn)
      : pos_(pos), key_(key), ply_(ply), s_(pos.teban), turn_(turn) {}

  int s() const { return s_; }
  int o() const { return s_ ^ 1; }
  // Both maps are their own inverse, so they also turn board squares into frame squares (FrameX,
  // FrameY). For the second player, frame 3三 is board 7七 with kBoth and 3七 with kRanksOnly.
  int X(int x) const { return s_ == 0 || turn_ == Turn::kRanksOnly ? x : 10 - x; }
  int Y(int y) const { return s_ == 0 ? y : 10 - y; }

  int PieceAt(int x, int y) const { return CellAt(pos_, X(x), Y(y)); }
  uint8_t CodeAt(int x, int y) const { return pos_.koma[PieceAt(x, y)].code; }
  bool Empty(int x, int y) const { return PieceAt(x, y) == kEmptyPiece; }
  // The number is tested first, so a square without a piece answers false. The whole code must
  // match, so a promoted piece does not pass for its unpromoted kind.
  bool Is(int side, int kind, int x, int y) const {
    return PieceAt(x, y) < kPieceCount && CodeAt(x, y) == (kind | kOwnerBit[side]);
  }
  bool Own(int kind, int x, int y) const { return Is(s_, kind, x, y); }
  bool Opp(int kind, int x, int y) const { return Is(o(), kind, x, y); }

  const AttackRecord& Attacks(int x, int y) const { return AttacksAt(pos_, X(x), Y(y)); }
  int Direct(int side, int x, int y) const { return Attacks(x, y).direct[side]; }
  int Total(int side, int x, int y) const { return Attacks(x, y).total[side]; }
  int Attacker(int side, int x, int y, int slot) const { return Attacks(x, y).slots[side][slot]; }

  int InHand(int kind) const { return pos_.mochigoma[s_][kind]; }
  // The frame rank of s's unpromoted pawn on the frame file, 0 none.
  int PawnRank(int x) const {
    const int r = pos_.PawnFile[s_][X(x)];
    // No pawn has to be caught before the turn, since Y(0) would give the second player rank 10.
    return r == 0 ? 0 : Y(r);
  }
  const PieceEntry& Piece(int n) const { return pos_.koma[n]; }
  int FrameX(const PieceEntry& p) const { return X(p.x); }
  int FrameY(const PieceEntry& p) const { return Y(p.y); }

  // The side's first rook on the board (piece 2, else 3), either promotion;
  // -1 when neither is the side's.
  int FirstRook(int side, bool (*accept)(const Tesuji&, const PieceEntry&)) const {
    // Piece 2 wins when both rooks pass, and a detector whose later tests fail for it does not
    // come back for piece 3.
    for (int n : {2, 3}) {
      const PieceEntry& p = pos_.koma[n];
      if (p.x >= 1 && IsOwnedBy(p.code, side) && accept(*this, p)) return n;
    }
    return -1;
  }

  // Line building: a move of the piece on (fx, fy) of the frame, or of a
  // piece with the given code there when an earlier move of the line put it.
  void Move(int fx, int fy, int tx, int ty, bool promote = false) {
    // Both codes are read from the unmoved board, so this fits only squares that no earlier move
    // of the line has touched.
    Add(fx, fy, tx, ty, CodeAt(fx, fy), Empty(tx, ty) ? static_cast<uint8_t>(KomaNASHI) : CodeAt(tx, ty), promote);
  }
  void MoveCode(int fx, int fy, uint8_t mover, int tx, int ty, uint8_t captured, bool promote = false) {
    Add(fx, fy, tx, ty, mover, captured, promote);
  }
  void Drop(int kind, int tx, int ty) {
    EngineMove& m = Next();
    // The zeros bypass X and Y, which could turn them into 10 for the second player.
    m.from_x = 0;
    m.from_y = 0;
    m.to_x = static_cast<int8_t>(X(tx));
    m.to_y = static_cast<int8_t>(Y(ty));
    m.my_koma = static_cast<uint8_t>(kind | kOwnerBit[s_]);
    m.his_koma = KomaNASHI;
  }
  uint8_t OwnCode(int kind) const { return static_cast<uint8_t>(kind | kOwnerBit[s_]); }
  uint8_t OppCode(int kind) const { return static_cast<uint8_t>(kind | kOwnerBit[o()]); }

  void Store() { StoreTesujiLine(pos_, key_, ply_, line_, length_); }
  int length() const { return length_; }
  void Truncate(int length) { length_ = length; }

 private:
  EngineMove& Next() {
    // The buffer holds kTesujiMaxLine moves and is not checked here; the longest line, detector
    // 10's, fills all four.
    EngineMove& m = line_[length_++];
    m = EngineMove{};
    // A line is described by piece codes alone, so both piece numbers are left at the empty value.
    m.my_number = kEmptyPiece;
    m.his_Number = kEmptyPiece;
    return m;
  }
  void Add(int fx, int fy, int tx, int ty, uint8_t mover, uint8_t captured, bool promote) {
    EngineMove& m = Next();
    m.from_x = static_cast<int8_t>(X(fx));
    m.from_y = static_cast<int8_t>(Y(fy));
    m.to_x = static_cast<int8_t>(X(tx));
    m.to_y = static_cast<int8_t>(Y(ty));
    m.my_koma = mover;
    m.his_koma = captured;
    m.naru = promote ? 1 : 0;
  }

  EnginePosition& pos_;
  const PositionKey& key_;
  int ply_;
  int s_;
  Turn turn_;
  EngineMove line_[kTesujiMaxLine];
  int length_ = 0;
};

bool AnyRook(const Tesuji&, const PieceEntry&) { return true; }
bool RookOnFileTwo(const Tesuji& t, const PieceEntry& p) { return t.FrameX(p) == 2; }
constexpr bool HasBishopNumber(int piece) { return piece == 4 || piece == 5; }

// The first of the squares holding the opponent's unpromoted bishop, or -1.
int OpponentBishopOnDiagonal(const Tesuji& t) {
  // The detectors that ask need an own pawn on 6六 and an own bishop on 7七, so the walk can end at
  // 5五.
  for (int i = 2; i <= 5; ++i) {
    if (t.Opp(KA, i, i)) return i;
  }
  return -1;
}

}  // namespace

// The line is own pawn from rank 5 to 4, enemy pawn takes, own piece takes back. With the rook on
// 2八 the pawns stand on 2五 and 2三 and 2四 is empty. Each accepted recapture makes a line of its
// own.
void TesujiPawnExchange(EnginePosition& pos, const PositionKey& key, int ply) {
  Tesuji t(pos, key, ply, Turn::kRanksOnly);
  const int rook = t.FirstRook(t.s(), AnyRook);
  if (rook < 0) return;
  const PieceEntry& r = t.Piece(rook);
  const int x = t.FrameX(r);
  if (!t.Own(FU, x, 5) || !t.Opp(FU, x, 3) || !t.Empty(x, 4)) return;
  // The rook stands behind its own pawn with nothing between.
  if (t.FrameY(r) <= 5) return;
  // From a rook on rank 8 this tests ranks 7 and 6.
  for (int y = t.FrameY(r) - 1; y > 5; --y) {
    if (!t.Empty(x, y)) return;
  }
  auto exchange = [&] {
    t.Truncate(0);
    t.Move(x, 5, x, 4);
    // The board still shows rank 4 empty at this point, so the captured pawn has to be named.
    t.MoveCode(x, 3, t.OppCode(FU), x, 4, t.OwnCode(FU));
  };
  const AttackRecord& a = t.Attacks(x, 4);
  // Slots are read in order: a bishop met before the silver gets its own line, while the first
  // silver ends the loop.
  for (int i = 0; i < a.direct[t.s()]; ++i) {
    const PieceEntry& p = t.Piece(a.slots[t.s()][i]);
    if (p.code != t.OwnCode(KA) && p.code != t.OwnCode(GI)) continue;
    exchange();
    t.MoveCode(t.FrameX(p), t.FrameY(p), p.code, x, 4, t.OppCode(FU));
    t.Store();
    if (p.code == t.OwnCode(GI)) break;
  }
  // The enemy pawn on rank 3 is itself a direct attacker of rank 4, so a count of 1 means that no
  // other enemy piece directly covers the square where the rook takes.
  if (a.direct[t.o()] <= 1) {
    exchange();
    t.MoveCode(x, t.FrameY(r), r.code, x, 4, t.OppCode(FU));
    t.Store();
  }
}

// The line is bishop takes 3三, knight takes back from 2一, pawn pushes from 2五 to 2四.
void TesujiDetect1(EnginePosition& pos, const PositionKey& key, int ply) {
  Tesuji t(pos, key, ply, Turn::kBoth);
  if (!t.Opp(KA, 3, 3) && !t.Opp(GI, 3, 3)) return;
  int bishop = -1;
  for (int i = 0; i < t.Direct(t.s(), 3, 3) && bishop < 0; ++i) {
    const int n = t.Attacker(t.s(), 3, 3, i);
    if (t.Piece(n).code == t.OwnCode(KA)) bishop = n;
  }
  if (bishop < 0) return;
  // The knight is meant to take back, so a defender of 3三 other than an unpromoted rook or knight
  // ends the test.
  for (int i = 0; i < t.Direct(t.o(), 3, 3); ++i) {
    const uint8_t c = t.Piece(t.Attacker(t.o(), 3, 3, i)).code;
    if (c != t.OppCode(HI) && c != t.OppCode(KE)) return;
  }
  if (!t.Opp(KE, 2, 1)) return;
  const int rook = t.FirstRook(t.s(), RookOnFileTwo);
  if (rook < 0 || !t.Own(FU, 2, 5) || !t.Opp(FU, 2, 3)) return;
  for (int y = t.FrameY(t.Piece(rook)) - 1; y > 5; --y) {
    if (!t.Empty(2, y)) return;
  }
  if (t.FrameY(t.Piece(rook)) <= 5 || !t.Empty(2, 4)) return;
  // The two attackers of 2四 are the pawn on 2三 and the piece on 3三. The exchange removes the
  // second, and the knight that replaces it does not reach 2四. A direct defender of 2三, such as a
  // rook on 2二, also rules the line out.
  if (t.Direct(t.o(), 2, 4) != 2 || t.Direct(t.o(), 2, 3) != 0) return;
  const PieceEntry& b = t.Piece(bishop);
  t.Move(t.FrameX(b), t.FrameY(b), 3, 3);
  t.MoveCode(2, 1, t.OppCode(KE), 3, 3, t.OwnCode(KA));
  t.Move(2, 5, 2, 4);
  t.Store();
}

// Up to four lines are stored, which differ only in the bishop's retreat: 2二, 1一, 4二 or 5一. The
// farther square of each diagonal counts only when the nearer one is empty. With 1一 occupied and
// the other three free, three lines result.
void TesujiDetect2(EnginePosition& pos, const PositionKey& key, int ply) {
  Tesuji t(pos, key, ply, Turn::kBoth);
  if (!t.Opp(KA, 3, 3) || !t.Opp(FU, 2, 4) || !t.Empty(2, 3)) return;
  int silver = -1;
  for (int i = 0; i < t.Direct(t.s(), 2, 4) && silver < 0; ++i) {
    const int n = t.Attacker(t.s(), 2, 4, i);
    if (t.Piece(n).code == t.OwnCode(GI)) silver = n;
  }
  if (silver < 0) return;
  const PieceEntry& g = t.Piece(silver);
  auto line = [&](int rx, int ry) {
    t.Truncate(0);
    t.Move(t.FrameX(g), t.FrameY(g), 2, 4);
    t.Move(3, 3, rx, ry);
    // The silver is on 2四 only within the line, so its code is given; 2三 was tested empty above.
    t.MoveCode(2, 4, t.OwnCode(GI), 2, 3, KomaNASHI, true);
    t.Store();
  };
  if (t.Empty(2, 2)) {
    line(2, 2);
    if (t.Empty(1, 1)) line(1, 1);
  }
  if (!t.Empty(4, 2)) return;
  line(4, 2);
  if (!t.Empty(5, 1)) return;
  line(5, 1);
}

// The own pawn goes to rank 4, the enemy pawn takes the silver on the next file, and the own pawn
// takes on rank 3 and promotes. With the rook on file 2 and a silver on 3五, the enemy pawn on 3四
// takes that silver while the pawn on 2四 takes 2三.
void TesujiDetect3(EnginePosition& pos, const PositionKey& key, int ply) {
  Tesuji t(pos, key, ply, Turn::kRanksOnly);
  const int rook = t.FirstRook(t.s(), AnyRook);
  if (rook < 0) return;
  const int x = t.FrameX(t.Piece(rook));
  const bool push = t.Own(FU, x, 5);
  // A drop stands in for the push only when the file has no own unpromoted pawn, since two on one
  // file are illegal.
  if (!push && !(t.Empty(x, 5) && t.InHand(FU) > 0 && t.PawnRank(x) == 0)) return;
  if (!t.Empty(x, 4) || !t.Opp(FU, x, 3)) return;
  // File x + 1 is preferred when silvers stand on both sides. Files start at 1, so 0 is free to
  // mean none.
  const int m = t.Own(GI, x + 1, 5) ? x + 1 : t.Own(GI, x - 1, 5) ? x - 1 : 0;
  if (m == 0 || !t.Opp(FU, m, 4) || t.FrameY(t.Piece(rook)) < 5) return;
  if (push) t.Move(x, 5, x, 4);
  else t.Drop(FU, x, 4);
  t.MoveCode(m, 4, t.OppCode(FU), m, 5, t.OwnCode(GI));
  t.MoveCode(x, 4, t.OwnCode(FU), x, 3, t.OppCode(FU), true);
  t.Store();
}

// This mirrors detector 3, with the enemy's rook and silver as the targets. With that rook on file
// 8 and the silver on 7五, the line is pawn to 7六, 8六 takes 8七 and promotes, 7六 takes 7五.
void TesujiDetect4(EnginePosition& pos, const PositionKey& key, int ply) {
  Tesuji t(pos, key, ply, Turn::kRanksOnly);
  const int rook = t.FirstRook(t.o(), AnyRook);
  if (rook < 0) return;
  const int x = t.FrameX(t.Piece(rook));
  if (!t.Opp(FU, x, 6) || !t.Own(FU, x, 7)) return;
  const int m = t.Opp(GI, x + 1, 5) ? x + 1 : t.Opp(GI, x - 1, 5) ? x - 1 : 0;
  if (m == 0 || !t.Empty(m, 6)) return;
  // The push is preferred; the drop again needs a file without an own unpromoted pawn.
  if (t.Own(FU, m, 7)) t.Move(m, 7, m, 6);
  else if (t.InHand(FU) > 0 && t.PawnRank(m) == 0) t.Drop(FU, m, 6);
  else return;
  t.MoveCode(x, 6, t.OppCode(FU), x, 7, t.OwnCode(FU), true);
  t.MoveCode(m, 6, t.OwnCode(FU), m, 5, t.OppCode(GI));
  t.Store();
}

void TesujiDetect5(EnginePosition& pos, const PositionKey& key, int ply) {
  Tesuji t(pos, key, ply, Turn::kBoth);
  if (!t.Opp(FU, 2, 4) || t.Direct(t.s(), 2, 4) != 2 || t.Direct(t.o(), 2, 4) != 1) return;
  // The count above makes slot 0 the only enemy attacker. It is judged by piece number, so a
  // promoted bishop counts too.
  if (!HasBishopNumber(t.Attacker(t.o(), 2, 4, 0)) || !t.Empty(2, 5)) return;
  // The slot order is relied on: the bishop has to be in slot 0 and the rook in slot 1, or the
  // arrangement is not recognised.
  const PieceEntry& bishop = t.Piece(t.Attacker(t.s(), 2, 4, 0));
  if (bishop.code != t.OwnCode(KA) || t.Piece(t.Attacker(t.s(), 2, 4, 1)).code != t.OwnCode(HI)) return;
  if (t.Direct(t.s(), 2, 2) != 0 || !t.Empty(2, 2)) return;
  // The opponent's rook comes back to 2二 or 2一 along its rank, or from the corner file.
  auto rookAlongRank = [&](int y) {
    // The walk stops at the first occupied square. With files 3 to 7 empty and the rook on file 8
    // it returns 8; another piece met first gives 0.
    int x = 3;
    while (x <= 9 && t.Empty(x, y)) ++x;
    return x <= 9 && t.Opp(HI, x, y) ? x : 0;
  };
  int fromX = rookAlongRank(2), fromY = 2, toY = 2;
  if (fromX == 0 && t.Opp(HI, 1, 2)) fromX = 1;
  // Rank 1 is tried only when no rook was found for 2二.
  if (fromX == 0) {
    if (!t.Empty(2, 1)) return;
    toY = fromY = 1;
    fromX = rookAlongRank(1);
    if (fromX == 0 && t.Opp(HI, 1, 1)) fromX = 1;
    if (fromX == 0) return;
  }
  t.Move(t.FrameX(bishop), t.FrameY(bishop), 2, 4);
  t.Move(fromX, fromY, 2, toY);
  // The bishop's capture on 2四 brings in a pawn, so none has to be in hand beforehand.
  t.Drop(FU, 2, 5);
  t.Store();
}

namespace {

// The follow-up of a lance lure: the file-2 pawn of case one, or none with
// `moreInHand` pawns. 1 case one, 2 case two, 0 neither.
int LanceLureCase(const Tesuji& t, int moreInHand) {
  const int rank = t.PawnRank(2);
  // An own pawn on file 2 decides alone: it gives case one from 2五 with more attackers than
  // defenders of 2四, and otherwise nothing. Without that pawn equal totals, such as 2 against 2,
  // are enough.
  if (rank != 0) return rank == 5 && t.Total(t.s(), 2, 4) > t.Total(t.o(), 2, 4) ? 1 : 0;
  return t.InHand(FU) >= moreInHand && t.Total(t.s(), 2, 4) >= t.Total(t.o(), 2, 4) ? 2 : 0;
}

// Detectors 6 and 7: a pawn dropped in front of the opponent's edge lance on
// `lanceRank` lures it one square forward; then the file-2 pawn advances
// (case one) or a second pawn is dropped on (dropX, dropY) (case two).
void LanceLure(EnginePosition& pos, const PositionKey& key, int ply, int lanceRank, int pawnsNeeded, int dropX,
               int dropY) {
  Tesuji t(pos, key, ply, Turn::kBoth);
  // An own unpromoted pawn already on file 1 would make the first drop illegal.
  if (t.PawnRank(1) != 0 || t.InHand(FU) < pawnsNeeded) return;
  if (!t.Opp(KY, 1, lanceRank) || !t.Opp(FU, 2, 3) || !t.Empty(2, 4)) return;
  const int c = LanceLureCase(t, pawnsNeeded + 1);
  if (c == 0) return;
  t.Drop(FU, 1, lanceRank + 1);
  // In detector 7 the lance on 1二 takes the pawn dropped on 1三.
  t.MoveCode(1, lanceRank, t.OppCode(KY), 1, lanceRank + 1, t.OwnCode(FU));
  // The lance has just captured the first pawn, so file 1 is open again for the second drop of
  // detector 6.
  if (c == 1) t.Move(2, 5, 2, 4);
  else t.Drop(FU, dropX, dropY);
  t.Store();
}

}  // namespace

// Case one needs three pawns in hand, case two four, with the second drop on 1三 attacking the
// lured lance on 1二.
void TesujiDetect6(EnginePosition& pos, const PositionKey& key, int ply) { LanceLure(pos, key, ply, 1, 3, 1, 3); }

// Case one needs two pawns in hand, case two three. Its second drop lands on 2四, legal because
// case two has no own pawn on file 2.
void TesujiDetect7(EnginePosition& pos, const PositionKey& key, int ply) { LanceLure(pos, key, ply, 2, 2, 2, 4); }

void TesujiDetect8(EnginePosition& pos, const PositionKey& key, int ply) {
  Tesuji t(pos, key, ply, Turn::kBoth);
  if (t.InHand(FU) < 3 || !t.Own(FU, 1, 6) || !t.Opp(FU, 1, 4)) return;
  if (!t.Empty(1, 5) || !t.Empty(1, 3) || !t.Empty(1, 2)) return;
  t.Move(1, 6, 1, 5);
  t.MoveCode(1, 4, t.OppCode(FU), 1, 5, t.OwnCode(FU));
  // The pawn pushed to 1五 has been captured, which frees file 1 for this drop.
  t.Drop(FU, 1, 2);
  t.Store();
}

void TesujiDetect9(EnginePosition& pos, const PositionKey& key, int ply) {
  Tesuji t(pos, key, ply, Turn::kBoth);
  if (!t.Own(KA, 7, 7)) return;
  const int b = OpponentBishopOnDiagonal(t);
  if (b < 0 || (!t.Opp(GI, 6, 4) && !t.Opp(GI, 8, 4))) return;
  if (!t.Own(FU, 6, 6) || !t.Empty(6, 5) || !t.Own(KE, 8, 9)) return;
  // A bishop as the first direct attacker of 6六 shows that its diagonal is open down to the pawn,
  // so pushing the pawn lets it reach 7七.
  if (!HasBishopNumber(t.Attacker(t.o(), 6, 6, 0))) return;
  t.Move(6, 6, 6, 5);
  // Neither bishop has moved yet in the line, so both codes can still be read from the board.
  t.Move(b, b, 7, 7);
  t.MoveCode(8, 9, t.OwnCode(KE), 7, 7, t.OppCode(KA));
  t.Store();
}

// This is the only line of four moves: pawn to 5五, pawn takes, silver takes, and the enemy rook
// swings from 8二 to 6二. Its end position has the detecting side to move again.
void TesujiDetect10(EnginePosition& pos, const PositionKey& key, int ply) {
  Tesuji t(pos, key, ply, Turn::kBoth);
  if (!t.Opp(GI, 5, 3) || !t.Opp(KI, 4, 3) || !t.Own(GI, 6, 6)) return;
  if (!t.Own(HI, 6, 8) && !t.Own(HI, 6, 7) && !t.Own(HI, 6, 9)) return;
  if (!t.Own(FU, 5, 6) || !t.Opp(FU, 5, 4) || !t.Own(FU, 6, 5) || !t.Opp(FU, 6, 3)) return;
  if (t.Total(t.o(), 6, 4) > 2 || !t.Opp(HI, 8, 2)) return;
  t.Move(5, 6, 5, 5);
  t.MoveCode(5, 4, t.OppCode(FU), 5, 5, t.OwnCode(FU));
  t.MoveCode(6, 6, t.OwnCode(GI), 5, 5, t.OppCode(FU));
  t.Move(8, 2, 6, 2);
  t.Store();
}

void TesujiDetect11(EnginePosition& pos, const PositionKey& key, int ply) {
  Tesuji t(pos, key, ply, Turn::kBoth);
  if (!t.Own(KA, 7, 7) || !t.Own(FU, 7, 6) || !t.Opp(FU, 7, 5) || !t.Own(HI, 7, 8)) return;
  // A silver on any of these squares can take on 7五; the first one found, in the order 6四, 7四, 8四,
  // makes the capture.
  const int m = t.Opp(GI, 6, 4) ? 6 : t.Opp(GI, 7, 4) ? 7 : t.Opp(GI, 8, 4) ? 8 : 0;
  if (m == 0 || !t.Own(FU, 6, 6) || !t.Empty(6, 5)) return;
  if (!HasBishopNumber(t.Attacker(t.o(), 6, 6, 0)) || OpponentBishopOnDiagonal(t) < 0) return;
  t.Move(7, 6, 7, 5);
  t.MoveCode(m, 4, t.OppCode(GI), 7, 5, t.OwnCode(FU));
  t.Move(6, 6, 6, 5);
  t.Store();
}

void TesujiDetect12(EnginePosition& pos, const PositionKey& key, int ply) {
  Tesuji t(pos, key, ply, Turn::kBoth);
  if (!t.Opp(GI, 7, 5) || !t.Empty(7, 6) || !t.Own(FU, 6, 6) || !t.Empty(6, 5)) return;
  // The silver on 7五 also attacks 6六, so the bishop is expected in slot 1, not in slot 0 as in
  // detectors 9 and 11.
  if (!t.Own(HI, 7, 8) || !t.Own(KA, 7, 7) || !HasBishopNumber(t.Attacker(t.o(), 6, 6, 1))) return;
  const int b = OpponentBishopOnDiagonal(t);
  if (b < 0) return;
  t.Move(6, 6, 6, 5);
  t.Move(b, b, 7, 7);
  // The rook on 7八 is next to 7七, so no square between them needs a test.
  t.MoveCode(7, 8, t.OwnCode(HI), 7, 7, t.OppCode(KA));
  t.Store();
}
