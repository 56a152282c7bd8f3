// The rule lists of the strategies with a routine of their own. Squares are
// written file then rank in the tuned side's frame (see PstTuner); the rules
// run in the order given, and a rule that sets a cell sees what the earlier
// ones left.
#include <cstdlib>

#include "engine/eval/pst_tuner.h"
#include "engine/eval/senkei.h"
#include "engine/eval/senkei_tuning.h"

namespace {

// A king entry with x below 1 is not on the board. KingFile is meaningful only after this test
// passes, so callers check it first.
bool KingOnBoard(const PstTuner& t) { return t.King().x >= 1; }
int KingFile(const PstTuner& t) { return t.FrameX(t.King()); }
// Both bounds are inclusive and count files in the tuned side's frame. A king that is off the
// board gives false.
bool OpponentsKingOnFiles(const PstTuner& t, int from, int to) {
  const PieceEntry& k = t.OpponentsKing();
  return k.x >= 1 && t.FrameX(k) >= from && t.FrameX(k) <= to;
}

// With the opponent's rook on (3, 6), a rook of files 8, 7 or 6 with an open
// eighth rank to file 3 faces it.
void RookStandoff(PstTuner& t) {
  if (!t.OpponentsOn(HI, {36})) return;
  for (int f : {8, 7, 6}) {
    if (!t.Own(HI, f, 8)) continue;
    bool open = true;
    // The scan runs from the square beside the rook down to (3, 8) inclusive. A rook on (6, 8)
    // needs (5, 8), (4, 8) and (3, 8) empty, and another piece of either side in between closes
    // the rank.
    for (int x = f - 1; x >= 3; --x) open = open && t.Empty(x, 8);
    if (open) t.Add(kRookTable, f, 8, 200);
  }
}

// Strategy 0 with the king still on file 5.
void MiketteiKingCentral(PstTuner& t, int phase) {
  // The lance and knight cells are set, not added to, so whatever stood in them is replaced. Each
  // array starts at the first rank of its loop: an edge lance on rank 2 takes -136 and on rank 9
  // takes -110.
  if (phase == 0) {
    constexpr int kEdgeLance[] = {-136, -135, -133, -130, -124, -112, -111, -110};  // ranks 2-9
    constexpr int kEdgeKnight[] = {-139, -136, -135, -136, -137, -139, -139};       // ranks 3-9
    constexpr int kKnight[] = {-80, -76, -75, -76, -77, -79, -79};
    for (int x : {1, 9}) {
      for (int y = 2; y <= 9; ++y) t.Set(kLanceTable, x, y, kEdgeLance[y - 2]);
      for (int y = 3; y <= 9; ++y) t.Set(kKnightTable, x, y, kEdgeKnight[y - 3]);
    }
    for (int x = 2; x <= 8; ++x) {
      for (int y = 3; y <= 9; ++y) t.Set(kKnightTable, x, y, kKnight[y - 3]);
    }
  }
  // This lies outside the phase test, so it holds in the middle game too. It raises the whole
  // bishop table evenly, which makes the bishop worth more without favouring one square over
  // another.
  if (t.KingOnAny({59})) t.AddArea(kBishopTable, 1, 9, 1, 9, 15);
}

// Strategy 0 in the opening with the king gone to one side: the far side's
// knights and lance are worth less, the near side's pawns more.
void MiketteiKingToOneSide(PstTuner& t, int kingFile, int opponentStrategy) {
  // The caller has ruled out file 5, so not right means files 6-9. With the king on file 3 the
  // near files are 2-4 and the far edge is 9; with it on file 7 they are 6-8 and 1. File 5 counts
  // with the far side both times.
  const bool right = kingFile <= 4;
  const int farEdge = right ? 9 : 1;
  for (int x = right ? 2 : 6, last = right ? 4 : 8; x <= last; ++x) {
    t.Add(kPawnTable, x, 7, 10);
    t.Add(kPawnTable, x, 6, 10);
    t.Add(kPawnTable, x, 5, 1);
  }
  constexpr int kFarLance[] = {-271, -270, -265, -259, -248, -224, -222, -220};  // ranks 2-9
  constexpr int kFarKnight[] = {-271, -270, -272, -274, -277, -278};             // ranks 4-9
  constexpr int kFarSideKnight[] = {-151, -150, -152, -154, -157, -158};
  for (int y = 2; y <= 9; ++y) t.Set(kLanceTable, farEdge, y, kFarLance[y - 2]);
  for (int y = 4; y <= 9; ++y) t.Set(kKnightTable, farEdge, y, kFarKnight[y - 4]);
  for (int x = right ? 5 : 2, last = right ? 8 : 5; x <= last; ++x) {
    for (int y = 4; y <= 9; ++y) t.Set(kKnightTable, x, y, kFarSideKnight[y - 4]);
  }
  // Rank 3 is set across the whole board, the king's own side included, while ranks 4-9 were set
  // for the far side alone.
  for (int x = 1; x <= 9; ++x) t.Set(kKnightTable, x, 3, x == 1 || x == 9 ? -399 : -279);

  // Both kings stand on files 6-9 here, so the far side is files 1-5. These adds must follow the
  // sets above, which would otherwise wipe them out: a lance on (1, 9) ends at -220 - 50 = -270
  // and a knight on (3, 9) at -158 - 50 = -208.
  if (IsFuribishaStrategy(opponentStrategy) && kingFile >= 6 && OpponentsKingOnFiles(t, 6, 9)) {
    t.AddArea(kLanceTable, 1, 1, 2, 9, -50);
    t.AddArea(kKnightTable, 1, 5, 4, 9, -50);
    t.AddArea(kPawnTable, 1, 1, 2, 9, -60);
    t.AddArea(kPawnTable, 2, 3, 2, 9, -40);
  }
  constexpr int kFarGold[] = {-5, -12, -15, -15};  // first to fourth file beyond file 5
  // The index counts outwards from the centre: a king on file 7 gives -5 on file 4, -12 on file 3
  // and -15 on files 2 and 1, over ranks 2-6.
  for (int i = 0; i < 4; ++i) t.AddArea(kGoldTable, right ? 6 + i : 4 - i, right ? 6 + i : 4 - i, 2, 6, kFarGold[i]);

  if (opponentStrategy == 6 && t.KingOnAny({48, 38})) {
    t.Add(kPawnTable, {48}, 20);
    // These come on top of the +10 from the near-side loop, so a pawn on (4, 7) or (4, 6) gains 33
    // in all.
    t.Add(kPawnTable, {47, 46}, 23);
    constexpr int kEdgePawn[] = {-9, -9, -9, -42, -46, -50, -50, -50};  // ranks 2-9
    for (int y = 2; y <= 9; ++y) t.Set(kPawnTable, 9, y, kEdgePawn[y - 2]);
  }
}

}  // namespace

// The king rules are skipped when the king is off the board. The central routine receives the
// phase because part of it outlives the opening, while the one-sided routine is called in the
// opening alone. The corner penalties further down depend on the opponent's strategy and not on
// this king.
void TunePstMikettei(const EnginePosition& pos, int side, int phase, const int strategies[2]) {
  PstTuner t(pos, side);
  const int opponentStrategy = strategies[1 - side];
  if (KingOnBoard(t)) {
    if (KingFile(t) == 5) {
      MiketteiKingCentral(t, phase);
    } else if (phase == 0) {
      MiketteiKingToOneSide(t, KingFile(t), opponentStrategy);
    }
  }
  if (IsFuribishaStrategy(opponentStrategy)) {
    // Against a ranging rook the far corner is the opponent's castle.
    constexpr struct {
      int square, gold, silver;
    } kCorner[] = {
        {41, -40, -50},   {31, -120, -140}, {21, -430, -450}, {11, -450, -460}, {42, -14, -14},   {32, -80, -75},
        {22, -320, -300}, {12, -330, -340}, {33, -10, -20},   {23, -125, -75},  {13, -145, -150},
    };
    // The penalties add to the far-side gold values when both apply. In the opening, with the king
    // on files 6-9, a gold on (4, 2) gets -5 there and -14 here, -19 together.
    for (const auto& c : kCorner) {
      t.Add(kGoldTable, {c.square}, c.gold);
      t.Add(kSilverTable, {c.square}, c.silver);
    }
  }
}

// Every rule here adds, and the conditions read the board rather than the tables, so rules that
// touch the same cell stack. When changing one amount, look for the other rules on that cell, such
// as the several for the bishop on (7, 9).
void TunePstIYagura(const EnginePosition& pos, int side) {
  PstTuner t(pos, side);
  // The kind is compared without its owner, so a bishop of either side counts, unlike with OwnOn.
  const auto anyBishopOn = [&](std::initializer_list<int> squares) {
    for (int sq : squares) {
      if (KindOf(t.CodeAt(sq / 10, sq % 10)) == KA) return true;
    }
    return false;
  };
  if (!anyBishopOn({79, 88, 97})) t.Add(kBishopTable, {79}, -8);
  if (t.OwnOn(KA, {88, 97})) {
    // The else branch takes both other cases: the bishop does not aim at the castle, or it does
    // but an opponent's pawn stands on (7, 3).
    if (BishopAimsAtTheCastle(t) && !t.OpponentsOn(FU, {73})) {
      t.Add(kSilverTable, {77}, -12);
    } else {
      t.Add(kKingTable, {79}, -20);
    }
  }
  if (t.OwnOn(KA, {77})) {
    // With the bishop on (7, 7) the silver is drawn towards (8, 8) rather than (6, 8), a
    // difference of 13 between the two squares.
    if (t.OwnOn(GI, {79})) {
      t.Add(kSilverTable, {68}, -5);
      t.Add(kSilverTable, {88}, 8);
    }
    if (t.KingOnAny({59})) {
      t.Add(kKingTable, {78}, -12);
      t.Add(kKingTable, {79}, -15);
      t.Add(kKingTable, {68}, -7);
      t.Add(kKingTable, {69}, -9);
    }
    if (t.OwnOn(KI, {49, 58})) {
      t.Add(kGoldTable, {58}, -5);
      t.Add(kGoldTable, {67}, 5);
      t.Add(kGoldTable, {68}, -3);
      t.Add(kGoldTable, {49}, -8);
    }
  }
  // Written also for a bishop on (7, 7), tested without owner bits, which
  // never matches: only (6, 8) and (5, 9) count.
  if (t.OwnOn(FU, {57}) && t.OwnOn(KA, {68, 59})) {
    t.Add(kBishopTable, {68}, -8);
    t.Add(kBishopTable, {59}, 10);
  }
  if (t.OwnOn(GI, {39})) {
    // Files 1 and 2 are left out, so the rook keeps its value on its home file while the silver is
    // still on (3, 9).
    t.AddArea(kRookTable, 3, 9, 4, 9, -20);
    t.Add(kSilverTable, {48}, 3);
  }
  if (!t.OwnOn(FU, {27})) t.Add(kBishopTable, {26}, 7);
  if (!t.OpponentsOn(GI, {62, 73, 83, 84}) && t.OwnOn(FU, {97}) && t.OpponentsOn(FU, {94})) t.Add(kPawnTable, {96}, 2);
  // The two branches exclude each other, so a bishop on (5, 9) costs the knight squares 30 or 15
  // and not 45. InSearchIYagura adds 30 to the same three squares when the bishop moves to (2, 6).
  if (t.OwnOn(KA, {77, 79, 68, 59, 48}) && t.OwnOn(GI, {47, 56}) && t.OwnOn(FU, {57}) && t.OwnOn(KE, {29})) {
    t.Add(kKnightTable, {37, 45, 25}, -30);
  } else if (t.OwnOn(KA, {59})) {
    t.Add(kKnightTable, {37, 45, 25}, -15);
  }
  if (t.OwnOn(KA, {59})) {
    // InSearchIYagura sets these four rook cells to 0 when the bishop goes from (5, 9) to (2, 6).
    t.Add(kRookTable, {45, 46, 47, 48}, -20);
    t.Add(kPawnTable, {37}, -15);
  }
  // This is the counterpart of the +7 given when the pawn has left (2, 7). One of the two applies,
  // so the pawn makes a difference of 20 for a bishop on (2, 6).
  if (t.OwnOn(FU, {27})) t.Add(kBishopTable, {26}, -13);
  t.AddOpponents(kPawnTable, {83, 84, 85}, -60);
  if (t.OwnOn(FU, {37})) t.Add(kSilverTable, {36}, -15);
  // These four squares lie on the diagonal that ends at (1, 9). The lance is urged off that
  // corner: stepping from (1, 9) to (1, 6) gains 17 from these rules.
  if (t.OpponentsOn(KA, {64, 73, 82, 91})) {
    t.Add(kLanceTable, {16}, 13);
    t.Add(kLanceTable, {17}, 4);
    t.Add(kLanceTable, {19}, -4);
  }
  if (t.OwnOn(KY, {16, 17})) {
    t.Add(kRookTable, {18}, 3);
    t.Add(kRookTable, {19}, 2);
  } else if (t.OwnOn(KY, {18})) {
    const int own = t.PawnRank(1);
    const int theirs = t.OpponentsPawnRank(1);
    // A pawn rank of 0 means no pawn on the file. The bonus is withheld only when both pawns are
    // there and more than two ranks apart: ranks 6 and 4 keep it, ranks 7 and 3 lose it, and a
    // missing pawn keeps it.
    if (!(own != 0 && theirs != 0 && std::abs(own - theirs) > 2)) t.Add(kRookTable, {19}, 2);
  }
  if (t.OwnOn(GI, {68})) {
    t.Add(kBishopTable, {88}, 8);
    t.Add(kBishopTable, {79}, -8);
  }
  if (t.OpponentsOn(FU, {14}) && t.OwnOn(FU, {17})) {
    t.Add(kPawnTable, {17}, -6);
    t.Add(kPawnTable, {16}, 10);
  }
  if (t.OwnOn(FU, {25}) && t.OwnOn(KA, {26})) {
    t.Add(kKnightTable, {29}, -30);
    if (t.OwnOn(FU, {47}) && t.OwnOn(GI, {46})) t.Add(kSilverTable, {46}, -20);
  }
  if (t.OwnOn(KA, {59, 48}) && t.Empty(3, 7)) {
    t.Add(kPawnTable, {26, 27, 28, 29}, -5);
    if ((t.OpponentsOn(FU, {13}) && t.OwnOn(FU, {17})) || t.OwnOn(FU, {16})) t.Add(kPawnTable, {17}, 5);
    if (t.OwnOn(FU, {97})) t.Add(kPawnTable, {97}, 5);
  }
  if (t.KingOnAny({68}) && t.OwnOn(KA, {88, 79}) && t.OwnOn(KI, {69})) {
    t.Add(kGoldTable, {69}, 5);
    t.Add(kGoldTable, {78}, -10);
  }
  // Either the opponent's rook can swing from (8, 2) to the centre along an empty rank, or it
  // already stands there in front of its king. In both cases the gold is discouraged from (7, 8),
  // away from the centre.
  const bool rookOnItsHomeFile =
      t.OpponentsOn(HI, {82}) && t.OpponentsOn(FU, {83}) && t.Empty(7, 2) && t.Empty(6, 2) && t.Empty(5, 2);
  const bool centralRook = t.OpponentsOn(HI, {52}) && t.OpponentsOn(OU, {51});
  if (rookOnItsHomeFile || centralRook) t.Add(kGoldTable, {78}, -25);
  if (t.KingOnAny({88, 78})) t.Add(kBishopTable, {79}, 5);
  if (t.OwnOn(KA, {79}) && t.OwnOn(GI, {37}) && t.KingOnAny({69})) t.Add(kPawnTable, {36, 37}, -12);
  // As long as nothing of the opponent's attacks the rook directly, it has no reason to step to
  // (1, 8) in front of its own lance.
  if (t.OwnOn(HI, {28}) && t.AttacksOn(2, 8).direct[t.opponent()] == 0 && t.OwnOn(KY, {19}))
    t.Add(kRookTable, {18}, -50);
  if (t.OwnOn(KA, {59}) && t.OwnOn(GI, {48}) && t.OwnOn(FU, {47})) {
    t.Add(kPawnTable, {47}, -20);
    t.Add(kSilverTable, {37, 46, 26}, -10);
  }
  if (t.OwnOn(FU, {37})) t.Add(kRookTable, {26}, -10);
  if (t.OwnOn(GI, {48})) t.Add(kBishopTable, {57}, -25);
  // The cut is even over ranks 5-9, so it does not change the worth of a step within them. Once
  // the castle stands, a pawn on these files gains by getting past rank 5, and giving one up costs
  // less.
  if (t.KingOnAny({88, 99}) && t.OwnOn(KI, {78})) {
    t.Add(kPawnTable, {25, 26, 27, 28, 29}, -30);
    t.Add(kPawnTable, {15, 16, 17, 18, 19}, -25);
  }
}

// The order is phase, then side, the reverse of TunePstMikettei and TunePstFuribisha. Both are
// plain ints, so a swapped call still compiles.
void TunePstShikenMino(const EnginePosition& pos, int phase, int side) {
  PstTuner t(pos, side);
  if (t.OpponentsOn(FU, {14}) && t.OwnOn(FU, {17})) t.Add(kPawnTable, {16}, 20);
  if (!t.OwnOn(GI, {38})) {
    // The gold stops waiting only when the silver is on (4, 7), one gold on (4, 9) and another on
    // (5, 8) or (6, 9). While it waits, its home cell is set to 0, which discards any earlier
    // value there, so adds to that cell belong after this line.
    const bool goldWaits = !(t.OwnOn(GI, {47}) && t.OwnOn(KI, {49})) || !t.OwnOn(KI, {58, 69});
    if (!t.OwnOn(GI, {39}) && goldWaits) t.Set(kGoldTable, 4, 9, 0);
    if (t.OwnOn(GI, {27})) {
      t.Add(kGoldTable, {38}, 12);
    } else if (t.OwnOn(GI, {39})) {
      t.Add(kGoldTable, {38, 47}, -8);
    }
  }
  if (t.OwnOn(KI, {58})) t.Add(kSilverTable, {47}, -10);
  if (t.OwnOn(FU, {37})) t.Add(kPawnTable, {26}, -10);
  if (t.OwnOn(FU, {46}) && t.OwnOn(FU, {37}) && (t.OwnOn(GI, {38}) || t.OwnOn(KI, {38}))) t.Add(kPawnTable, {36}, 5);
  if (t.OwnOn(KI, {38})) t.Add(kGoldTable, {58}, -4);
  if (t.OwnOn(KI, {58}) && t.OwnOn(KI, {49})) t.Add(kGoldTable, {58, 47, 48, 57, 59, 67, 68}, -5);
  t.AddOpponents(kPawnTable, {81, 82, 83, 84, 85}, -10);
  if (!t.OwnOn(GI, {27})) t.Add(kPawnTable, {25}, -12);
  if (t.OwnOn(KI, {47}) && t.OwnOn(KI, {49})) t.Add(kGoldTable, {58}, -9);
  if (phase == 0) RookStandoff(t);
  const bool opponentCastledRight =
      t.OpponentsOn(OU, {23, 22, 12}) || (t.OpponentsOn(OU, {32}) && t.OpponentsOn(FU, {24}) && t.Empty(2, 3));
  // The +4 on (2, 5) meets the -12 given when no silver is on (2, 7), which leaves -8 there.
  if (opponentCastledRight && t.OwnOn(FU, {57})) {
    t.Add(kKingTable, {28}, -5);
    t.Add(kKingTable, {39}, 2);
    t.Add(kPawnTable, {26, 25, 24}, 4);
    t.Add(kKnightTable, {37, 45, 25}, 6);
  }
  if (t.OwnOn(GI, {56, 47})) t.Add(kGoldTable, {47}, -5);
  if (t.KingOnAny({39})) {
    if (t.OwnOn(GI, {38})) t.Add(kSilverTable, {38}, 5);
    t.Add(kPawnTable, {27, 26}, -6);
    t.Add(kPawnTable, {25}, -1);
  }
  if (t.OwnOn(HI, {68, 69})) t.Add(kPawnTable, {67}, -10);
  // A bishop in the opponent's hand can be dropped behind the lines, so the values shift towards
  // guarding the left side. The pawn on (5, 7) is held back when none of the side's own pieces
  // attacks that square directly.
  if (t.OpponentInHand(KA) > 0) {
    if (t.AttacksOn(5, 7).direct[t.side()] == 0) t.Add(kPawnTable, {57}, 6);
    t.Add(kGoldTable, {58}, -1);
    t.Add(kGoldTable, {69, 79, 78}, 4);
    t.Add(kGoldTable, {68}, 8);
    if (t.OwnOn(HI, {76, 66})) t.Add(kGoldTable, {78}, 9);
    t.Add(kSilverTable, {88}, 12);
    t.Add(kSilverTable, {68, 58}, 3);
    t.Add(kSilverTable, {47}, 4);
    t.Add(kSilverTable, {27}, -3);
    t.Add(kPawnTable, {26}, -5);
    t.Add(kPawnTable, {25}, -7);
  }
}

// The phase is not used. StrategyRules is not called in phase 2, so these rules serve the opening
// and the middle game alike.
void TunePstFunagakoiKyusen(const EnginePosition& pos, int /*phase*/, int side) {
  PstTuner t(pos, side);
  if (t.OwnOn(GI, {79})) t.Add(kGoldTable, {68}, -20);
  if (t.OpponentsOn(FU, {94}) && t.OwnOn(FU, {97})) t.Add(kPawnTable, {96}, 20);
  if (t.OwnOn(GI, {68}) && t.OwnOn(GI, {48})) {
    t.Add(kSilverTable, {48}, 5);
    t.Add(kSilverTable, {68}, -5);
  } else if (t.OwnOn(GI, {79}) && t.OwnOn(GI, {48})) {
    t.Add(kSilverTable, {48}, 10);
    t.Add(kSilverTable, {68}, 3);
  }
  if (t.OwnOn(KI, {49}) && !t.OwnOn(GI, {39}) && !t.KingOnAny({59, 68})) t.Add(kGoldTable, {58}, 10);
  t.AddOpponents(kSilverTable, {33}, -15);
  t.AddOpponents(kKnightTable, {33}, -10);
  if (t.OwnOn(FU, {37})) t.Add(kSilverTable, {36}, -15);
  if (t.KingOnAny({59, 68})) t.Add(kPawnTable, {37}, 16);
  // One of these three signs is enough. For a king still on (5, 9) or (6, 8) the pawn on (3, 7)
  // then collects 16 + 12 + 4 = 32, while a king on (7, 9) or (8, 8) leaves it 12.
  if (t.OwnOn(FU, {75}) || t.OwnOn(GI, {77}) || t.OwnOn(KI, {78})) {
    t.Add(kPawnTable, {37}, 12);
    if (!t.KingOnAny({79, 88})) t.Add(kPawnTable, {37}, 4);
    t.Add(kKingTable, {79}, 15);
    t.Add(kKingTable, {88}, 24);
    if (t.OwnOn(GI, {77}) && t.OwnOn(KA, {88, 79})) {
      t.Add(kGoldTable, {68}, -10);
      if (t.OwnOn(KI, {78})) t.Add(kKingTable, {68}, -20);
    }
    if (t.OwnOn(KI, {78})) t.Add(kKingTable, {78}, -20);
  }
  // The chain goes by priority: the pawn on (7, 5) first, then the silver on (7, 7), then the gold
  // on (7, 8). A position with several of them gets the first branch alone.
  if (t.OwnOn(FU, {75})) {
    t.Add(kSilverTable, {77}, 15);
    t.Add(kSilverTable, {67}, 4);
    t.Add(kSilverTable, {76}, 30);
    t.Add(kSilverTable, {66}, 15);
    t.Add(kSilverTable, {48}, -8);
    t.Add(kSilverTable, {47, 46, 37, 36}, -4);
    t.Add(kGoldTable, {67}, 10);
    if (t.OwnOn(GI, {76})) {
      t.Add(kBishopTable, {77}, 5);
      t.Add(kGoldTable, {78}, 9);
      t.Add(kPawnTable, {87}, -10);
      t.Add(kPawnTable, {86, 85}, 9);
      t.Add(kPawnTable, {76}, -5);
      t.Add(kPawnTable, {75}, 14);
      t.Add(kPawnTable, {67}, -4);
      t.Add(kPawnTable, {66}, 5);
      t.Add(kPawnTable, {65}, 10);
      // These stack on the amounts just above. With the king castled, a pawn gets 9 + 7 = 16 on
      // (8, 6) and 9 + 10 = 19 on (8, 5), and one on (6, 5) gets 10 + 27 = 37 if a pawn of its own
      // stands on (6, 6).
      if (t.KingOnAny({88, 79})) {
        t.Add(kPawnTable, {86}, 7);
        t.Add(kPawnTable, {85}, 10);
        t.Add(kPawnTable, {67, 66}, -7);
        if (t.OwnOn(FU, {66})) t.Add(kPawnTable, {65}, 27);
      }
    }
  } else if (t.OwnOn(GI, {77})) {
    t.Add(kSilverTable, {77}, 5);
    t.Add(kPawnTable, {75}, 16);
    t.Add(kSilverTable, {76}, 15);
  } else if (t.OwnOn(KI, {78})) {
    t.Add(kGoldTable, {78}, 5);
    t.Add(kSilverTable, {77}, 5);
    t.Add(kSilverTable, {76}, 10);
    t.Add(kBishopTable, {77}, 5);
    // Together with the -20 given earlier for a gold on (7, 8), the king's value on that square
    // falls by 30.
    t.Add(kKingTable, {78}, -10);
  }
  // This stands outside the chain and can add to its second branch: with silvers on both (7, 7)
  // and (6, 7), a silver on (7, 6) gains 15 + 27 = 42.
  if (t.OwnOn(GI, {67}) && t.OwnOn(FU, {76}) && t.OwnOn(FU, {37})) {
    t.Add(kPawnTable, {75}, 16);
    t.Add(kSilverTable, {76}, 27);
  }
  if (t.KingOnAny({88, 79})) {
    t.Add(kGoldTable, {68}, -4);
    t.Add(kGoldTable, {78}, 15);
  }
}

// Strategy 6 belongs to neither group that CommonRules serves with a shared routine, so the rules
// for a rook still at home are kept here.
void TunePstAifuriKinmuso(const EnginePosition& pos, int phase, int side) {
  PstTuner t(pos, side);
  if (t.OwnOn(KA, {88})) t.Add(kSilverTable, {77}, -20);
  if (KingOnBoard(t) && (KingFile(t) == 5 || KingFile(t) == 4)) t.Add(kGoldTable, {38}, -20);
  // InSearchAifuriKinmuso gives back the gold, silver and king amounts and leaves the rook ones.
  // It looks for a gold value below -30 on (3, 8), so the amounts here and the test there must
  // change together.
  if (t.OwnOn(HI, {28})) {
    // Taken back when the rook leaves (2, 8) in the root search.
    t.Add(kGoldTable, {38, 48, 58}, -50);
    t.Add(kSilverTable, {28, 38, 48, 58}, -50);
    t.Add(kKingTable, {58, 48}, -50);
    t.Add(kRookTable, {48, 38}, -50);
    t.Add(kRookTable, {28}, -20);
  }
  if (t.OpponentsOn(FU, {14}) && t.OwnOn(FU, {17})) t.Add(kPawnTable, {16}, 20);
  if (t.OpponentsOn(FU, {94}) && t.OwnOn(FU, {97})) t.Add(kPawnTable, {96}, 20);
  if (t.OwnOn(HI, {76, 75, 74, 66})) {
    t.Add(kBishopTable, {97}, 9);
    t.Add(kKnightTable, {77}, 7);
    t.Add(kPawnTable, {97}, -4);
    if (t.OpponentsOn(FU, {94})) t.Add(kPawnTable, {96}, 7);
  }
  if (t.KingOnAny({28, 18, 19})) {
    t.Add(kGoldTable, {38}, 19);
    t.Add(kGoldTable, {47}, 6);
    t.Add(kGoldTable, {48}, -5);
    t.Add(kGoldTable, {58}, -6);
    t.Add(kGoldTable, {69}, -8);
    t.Add(kPawnTable, {47}, -5);
  } else if (t.OwnOn(GI, {37})) {
    t.Add(kPawnTable, {46}, 3);
    t.Add(kGoldTable, {47}, 4);
    t.Add(kGoldTable, {58}, -3);
    t.Add(kGoldTable, {69}, -6);
    t.Add(kPawnTable, {27}, 6);
  } else {
    if (t.OwnOn(KI, {49})) t.Add(kPawnTable, {46}, -10);
    if (!t.OwnOn(KI, {58, 47})) t.Add(kSilverTable, {37}, -10);
    if (t.OwnOn(KI, {69, 49})) t.Add(kGoldTable, {47}, -10);
  }
  if (t.OwnOn(HI, {76})) {
    t.Add(kPawnTable, {97}, -3);
    t.Add(kPawnTable, {96}, 2);
    t.Add(kPawnTable, {95}, 4);
    if (t.OpponentsOn(FU, {94}) && t.OwnOn(FU, {97})) t.Add(kPawnTable, {96}, 10);
    t.Add(kBishopTable, {97}, 5);
  }
  if (t.KingOnAny({59, 48}) || t.OwnOn(KI, {69})) {
    t.Add(kPawnTable, {57}, 9);
    t.Add(kPawnTable, {56}, -3);
  }
  if (t.OpponentsOn(FU, {31, 32, 33, 34}) && t.OpponentsOn(FU, {21, 22, 23})) t.Add(kSilverTable, {28}, -6);
  if (t.OwnOn(GI, {39})) t.Add(kKingTable, {28}, -15);
  // A bonus is given where the piece already stands, so it holds these four at home until the king
  // has moved and does not draw other pieces there.
  if (t.KingOnAny({59})) {
    if (t.OwnOn(FU, {76})) t.Add(kPawnTable, {76}, 10);
    if (t.OwnOn(FU, {17})) t.Add(kPawnTable, {17}, 5);
    if (t.OwnOn(KY, {99})) t.Add(kLanceTable, {99}, 3);
    if (t.OwnOn(FU, {97})) t.Add(kPawnTable, {97}, 4);
  }
  if (phase == 0) RookStandoff(t);
  // With the rook on (8, 8) or a bishop in the opponent's hand, the lance is kept in the corner:
  // leaving it for (9, 8) or (9, 7) costs 15.
  if (t.OwnOn(HI, {88}) || t.OpponentInHand(KA) > 0) {
    t.Add(kLanceTable, {99}, 5);
    t.Add(kLanceTable, {98, 97}, -10);
  }
}

void TunePstHidariMino(const EnginePosition& pos, int /*phase*/, int side) {
  PstTuner t(pos, side);
  if ((t.OwnOn(FU, {97}) && t.OwnOn(FU, {87}) && t.KingOnAny({78})) || t.OpponentsOn(FU, {94})) {
    t.Add(kPawnTable, {97}, -5);
    if (!t.OpponentsOn(FU, {95})) t.Add(kPawnTable, {86}, -5);
  }
  if (t.OwnOn(FU, {97}) && !t.OpponentsOn(FU, {95})) t.Add(kPawnTable, {67}, 2);
  if (!t.OwnOn(GI, {78})) {
    // A silver still on (7, 9) has to come up to (7, 8) first, so the golds are kept off that
    // square and the silver away from (7, 7) and (6, 7).
    if (t.OwnOn(GI, {79})) {
      t.Add(kGoldTable, {78}, -20);
      t.Add(kGoldTable, {67, 77}, -15);
      t.Add(kSilverTable, {77}, -10);
      t.Add(kSilverTable, {67}, -11);
    } else {
      t.Add(kGoldTable, {69}, -15);
      if (t.OwnOn(GI, {87})) t.Add(kGoldTable, {78}, 8);
    }
  }
  t.AddOpponents(kSilverTable, {33}, -15);
  // The cell changes in both cases. Once the king is on (8, 7), (8, 8) or (9, 8), the silver on
  // (7, 9) is worth 21 less than before.
  t.Add(kSilverTable, {79}, t.KingOnAny({87, 88, 98}) ? -15 : 6);
  if (t.KingOnAny({59, 68, 78})) t.Add(kPawnTable, {47, 37}, 10);
}

void TunePstIbiana(const EnginePosition& pos, int /*phase*/, int side) {
  PstTuner t(pos, side);
  // The knight on (7, 7) has left (8, 9) free, which splits the rules into two separate sets.
  if (t.OwnOn(KE, {77})) {
    t.Add(kKnightTable, {77}, 15);
    t.Add(kBishopTable, {66}, 3);
    t.Add(kGoldTable, {78}, 7);
    t.Add(kSilverTable, {79}, 9);
    t.Add(kSilverTable, {78}, 5);
    t.Add(kSilverTable, {68}, 9);
    t.Add(kSilverTable, {68}, -15);
    t.Add(kSilverTable, {67}, 4);
    t.Add(kLanceTable, {98}, -8);
    // The king is steered into the square the knight left: relative to these cells' earlier
    // values, (8, 9) gains 56 on (8, 8) and 78 on (9, 9).
    t.Add(kKingTable, {88}, -23);
    t.Add(kKingTable, {89}, 33);
    t.Add(kKingTable, {99}, -45);
    if (t.OwnOn(GI, {88})) {
      t.Add(kPawnTable, {87}, -5);
      t.Add(kPawnTable, {86}, 18);
    }
    if (t.OwnOn(KA, {66})) t.Add(kSilverTable, {57}, -20);
    if (!t.OwnOn(GI, {68}) && (t.Empty(7, 8) || t.Empty(7, 9) || t.OwnOn(GI, {79}))) t.Add(kSilverTable, {88}, -5);
  } else {
    if (t.OwnOn(GI, {79})) t.Add(kGoldTable, {79}, -5);
    if (!t.KingOnAny({88})) t.Add(kLanceTable, {98}, -10);
    // Golds and the silver are kept off the king's path until it has reached (8, 8) or (9, 9).
    // Without this they could fill those squares and shut the king out.
    if (!t.KingOnAny({88, 99})) {
      t.Add(kSilverTable, {88}, -30);
      t.Add(kGoldTable, {78, 88}, -30);
    }
  }
}

// CommonRules calls this for the strategies that IsFuribishaStrategy accepts, before the routine
// of the strategy itself. Sets made there replace what is added here.
void TunePstFuribisha(const EnginePosition& pos, int side, int phase) {
  PstTuner t(pos, side);
  if (t.OwnOn(HI, {28})) {
    // The castle waits for the rook to leave; the root search gives most
    // of this back when it does.
    t.Add(kGoldTable, {78, 68, 58, 48, 38}, -35);
    t.Add(kGoldTable, {27, 37, 47, 57, 67}, -20);
    t.Add(kSilverTable, {38, 48, 58}, -35);
    t.Add(kSilverTable, {27, 37, 47, 57}, -20);
    t.AddArea(kGoldTable, 1, 9, 1, 6, -40);
    t.AddArea(kSilverTable, 1, 9, 1, 6, -40);
    t.Add(kKingTable, {78, 68, 58, 48, 38}, -40);
    t.Add(kKingTable, {39}, -20);
    t.Add(kLanceTable, {98}, -8);
    t.Add(kPawnTable, {26, 36, 46}, -6);
    t.Add(kPawnTable, {25, 35, 45}, -15);
    if (t.OwnOn(KI, {69}) && t.OwnOn(KE, {89})) t.Add(kKnightTable, {89}, 30);
    t.Add(kBishopTable, {97}, -20);
  }
  // The four squares are on the long diagonal to (9, 9). With an opponent's bishop there the lance
  // may leave the corner without this penalty.
  if (t.OwnOn(KY, {99}) && !t.OpponentsOn(KA, {22, 33, 44, 55})) t.Add(kLanceTable, {98, 97}, -12);
  if (t.KingOnAny({48, 39})) {
    t.Add(kPawnTable, {57}, 12);
  } else if (t.OwnOn(HI, {28})) {
    t.AddArea(kPawnTable, 1, 9, 7, 7, 5);
  }
  if (t.OwnOn(HI, {88})) t.Add(kLanceTable, {99}, 3);
  if (!t.OwnOn(HI, {78})) t.Add(kPawnTable, {75}, -5);
  if (t.OwnOn(KA, {59})) {
    t.Add(kKnightTable, {77}, -9);
    t.Add(kKnightTable, {37}, -10);
    t.Add(kGoldTable, {48}, -10);
    t.Add(kSilverTable, {48}, -10);
  } else if (t.OwnOn(KA, {77, 68}) && !(t.Empty(3, 7) && t.KingOnAny({48}))) {
    t.Add(kBishopTable, {59}, -10);
  }
  if (t.OwnOn(KA, {88})) t.Add(kSilverTable, {77}, -20);
  if (t.OwnOn(KA, {77})) t.Add(kBishopTable, {88}, -10);
  if (t.OwnOn(HI, {76, 75, 74, 66})) {
    t.Add(kBishopTable, {88}, 4);
    t.Add(kBishopTable, {77}, -3);
    t.Add(kBishopTable, {97}, 9);
    t.Add(kKnightTable, {77}, 7);
    t.Add(kPawnTable, {97}, -4);
    if (t.OpponentsOn(FU, {94})) t.Add(kPawnTable, {96}, 12);
  }
  if (t.KingOnAny({59, 48})) {
    if (!t.OwnOn(GI, {48})) t.Add(kGoldTable, {38}, -15);
    t.Add(kPawnTable, {65}, -10);
  }
  if (t.KingOnAny({59})) {
    t.Add(kSilverTable, {48}, -20);
    t.Add(kRookTable, {48, 38, 18}, -20);
    t.Add(kPawnTable, {57, 47, 37, 27}, 8);
  }
  // A bishop on (7, 9) needs (6, 8) for its long diagonal, so a rook, gold or silver on that
  // square makes (7, 9) very poor. For a rook the later rule adds 20 more, -220 in all.
  if (t.OwnOn(HI, {68}) || t.OwnOn(KI, {68}) || t.OwnOn(GI, {68})) t.Add(kBishopTable, {79}, -200);
  if (t.OwnOn(KI, {78, 77, 68, 69, 67})) t.Add(kPawnTable, {46, 36}, -5);
  if (t.OwnOn(KA, {79})) {
    t.Add(kRookTable, {68}, -30);
    t.Add(kGoldTable, {68}, -30);
  }
  if (t.OwnOn(HI, {68})) t.Add(kBishopTable, {79}, -20);
  // Both kings are on files 1-4, so the lance, knights and pawns far from them lose value. The
  // same idea appears in MiketteiKingToOneSide for the opposite wing.
  if (phase == 0 && KingOnBoard(t) && KingFile(t) <= 4 && OpponentsKingOnFiles(t, 1, 4)) {
    t.AddArea(kLanceTable, 9, 9, 2, 9, -50);
    t.AddArea(kKnightTable, 5, 9, 4, 9, -50);
    t.AddArea(kPawnTable, 9, 9, 2, 9, -60);
    t.AddArea(kPawnTable, 7, 8, 2, 9, -40);
  }
}

// CommonRules runs this for strategies 5, 7 and 8 before their own routines, and its amounts add
// to theirs.
void TunePstIbishaCastle(const EnginePosition& pos, int side) {
  PstTuner t(pos, side);
  if (t.KingOnAny({59, 68})) {
    t.Add(kPawnTable, {57}, 8);
    t.Add(kPawnTable, {56}, -8);
  }
  if (t.OwnOn(GI, {46, 26}) && t.OwnOn(KE, {29})) t.Add(kKnightTable, {37}, -20);
  if (t.OwnOn(KE, {37})) {
    t.Add(kSilverTable, {46}, -10);
    t.Add(kBishopTable, {59, 48}, -8);
  } else if (t.OwnOn(GI, {46}) || t.OwnOn(FU, {37})) {
    t.Add(kBishopTable, {59, 48, 37, 26}, -8);
  }
  if (t.OwnOn(FU, {17}) && t.OpponentsOn(FU, {13}) && BishopAimsAtTheEdge(t)) {
    t.Add(kKnightTable, {37}, -10);
  }
  if (t.OwnOn(HI, {27, 28, 29})) {
    t.Add(kPawnTable, {26}, -10);
    t.Add(kPawnTable, {27}, -12);
    if (t.OwnOn(FU, {25}) && t.OpponentsOn(FU, {23})) {
      // Counts the pawns the side could spend: those in hand, plus files where its pawn directly
      // faces the opponent's. A pawn on (6, 6) faces one on (6, 5), while (2, 5) against (2, 3)
      // does not count.
      int c = t.InHand(FU);
      for (int x = 1; x <= 9; ++x) {
        const int own = t.PawnRank(x);
        if (own != 0 && t.OpponentsPawnRank(x) == own - 1) ++c;
      }
      // The more pawns to spend, the less the pawn is worth waiting on (2, 5), which favours
      // pushing it on. One pawn in hand and one facing pair make c = 2 and -35; c = 0 leaves the
      // cell alone.
      if (c >= 1) t.Add(kPawnTable, {25}, c == 1 ? -10 : -35);
    }
  }
}
