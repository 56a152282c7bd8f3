/*
 * Adjusts the shared piece-square tables to the strategies of both sides, and again for a single
 * root move. TunePstForSenkei takes the side to move first and then the other; before the endgame
 * it runs the common rules and then those of the strategy, some of which live in the rule lists.
 * In the endgame it does no more than guard the king of the side to move. TunePstInSearch turns a
 * root move into the mover's frame and corrects cells the first pass had set up, in places reading
 * a table value to see whether a penalty is still there. Amounts in the two passes are therefore
 * paired.
 */
#include "engine/eval/senkei_tuning.h"

#include <cstdlib>

#include "engine/eval/pst_tuner.h"
#include "engine/eval/senkei.h"
#include "engine/position/piece_square_tables.h"

namespace {

// Rows from 2 to 8 ranks in front of the king, by file distance 0-2.
constexpr double KingFrontWeight[7][3] = {
    {1.0, 0.95, 0.8},   {0.95, 0.9, 0.8},   {0.87, 0.84, 0.74}, {0.79, 0.77, 0.69},
    {0.71, 0.69, 0.64}, {0.64, 0.62, 0.59}, {0.6, 0.58, 0.56},
};

// Golds, silvers, kings and promoted pieces weigh three times as much as the rest. Any other kind
// weighs nothing.
double KingFrontPieceWeight(int kind) {
  switch (kind) {
    case KI:
    case GI:
    case OU:
    case RY:
    case UM:
    case NG:
    case NK:
    case NY:
    case TO: return 3.0;
    case HI:
    case KA:
    case KE:
    case KY:
    case FU: return 1.0;
    default: return 0.0;
  }
}

// Endgame: with more of the opponent's than of its own pieces in front of
// it, the king is kept from walking forward into them.
void GuardKingFront(PstTuner& t) {
  const int kx = t.FrameX(t.King());
  const int ky = t.FrameY(t.King());
  // A king already past rank 6 in its own frame is left alone, since the ceilings below concern
  // ranks 7 to 5.
  if (ky < 6) return;
  double v = 0;
  // The rank directly in front of the king is not counted, and the scan stops at the far edge:
  // from rank 6 it reaches 5 ranks ahead.
  for (int ahead = 2; ahead <= 8 && ky - ahead >= 1; ++ahead) {
    for (int dx = -2; dx <= 2; ++dx) {
      if (kx + dx < 1 || kx + dx > 9) continue;
      const uint8_t code = t.CodeAt(kx + dx, ky - ahead);
      if (code == KomaNASHI) continue;
      const double w = KingFrontWeight[ahead - 2][std::abs(dx)] * KingFrontPieceWeight(KindOf(code));
      // An opponent's gold two ranks ahead on the king's file gives -3.0, and an own pawn three
      // ranks ahead and one file aside gives +0.9, so v is -2.1 and the guard applies.
      v += IsOwnedBy(code, t.side()) ? w : -w;
    }
  }
  if (v >= 0) return;
  // The reference is a rank 8 cell on the king's half, file 5 counting with file 8. A reference of
  // 100 gives ceilings of -50, -200 and -350. Rank 8 is not written here, so a second run would
  // change nothing more.
  const int32_t ref = t.Value(kKingTable, kx >= 5 ? 8 : 2, 8);
  const int32_t ceiling[] = {ref - 150, ref - 300, ref - 450};  // ranks 7, 6, 5
  for (int i = 0; i < 3; ++i) {
    for (int x = 1; x <= 9; ++x) {
      // Cells are only ever lowered; one already under its ceiling keeps its value.
      if (t.Value(kKingTable, x, 7 - i) > ceiling[i]) t.Set(kKingTable, x, 7 - i, ceiling[i]);
    }
  }
}

// True while the opponent's edge pawn has come to rank 4 and the own one is still on rank 7.
// Callers then reward answering on rank 6.
bool EdgePawnFacing(const PstTuner& t, int file) {
  return t.OpponentsOn(FU, {file * 10 + 4}) && t.OwnOn(FU, {file * 10 + 7});
}

// The rules of every strategy in the opening and the middle game.
void CommonRules(PstTuner& t, int phase, int strategy) {
  if (t.OwnOn(KA, {88})) t.Add(kPawnTable, {77}, -8);
  const int kingFile = t.King().x;  // board file: the edge on the king's side, not turned
  if (kingFile >= 1 && kingFile != 5) {
    // The king's file is a board file but Add expects a frame file, so the edge is turned once.
    // For a side whose frame is turned, a king on board file 3 stands on frame file 7, and file 1
    // becomes 9, the edge next to it.
    const int edge = t.BoardX(kingFile <= 4 ? 1 : 9);
    t.Add(kPawnTable, edge, 8, -140);
    t.AddOpponents(kPawnTable, edge, 6, 40);
  }
  if (IsFuribishaStrategy(strategy)) {
    TunePstFuribisha(t.position(), t.side(), phase);
  } else if (IsIbishaCastleStrategy(strategy)) {
    TunePstIbishaCastle(t.position(), t.side());
  } else if (strategy == 1 || strategy == 2) {
    // The predicate gets a piece number and accepts the own gold on (7, 8). If that gold already
    // attacks (6, 7), there is less need for a gold on that square.
    const auto goldOn78 = [&](int piece) { return t.PieceOn(piece, 7, 8) && t.Own(KI, 7, 8); };
    if (t.AnyAttacker(t.side(), 6, 7, false, goldOn78)) t.Add(kGoldTable, {67}, -8);
    if (t.OwnOn(GI, {77}) && t.OwnOn(GI, {68})) t.Add(kSilverTable, {67}, 10);
    if (t.OwnOn(KI, {78})) t.Add(kGoldTable, {69}, -10);
  }
}

void TuneKakugawari(PstTuner& t) {
  if (t.OwnOn(GI, {39})) {
    t.AddArea(kRookTable, 3, 9, 4, 9, -20);
    t.Add(kSilverTable, {48}, 3);
  }
  // The edge-pawn rules of this strategy ask for own pawns on two squares
  // of one file, which no position has; they never apply and are left out.
  if (t.OpponentInHand(KA) == 0) {
    t.Add(kGoldTable, {67}, 4);
    t.Add(kGoldTable, {68}, 1);
    t.Add(kGoldTable, {78}, 2);
    // Both diagonals cross at (5, 4), the square a pawn on (5, 5) attacks, which is why the pawn
    // gains by coming forward.
    if (t.OpponentsOn(KA, {76, 65, 54, 43, 32, 63, 72})) {
      t.Add(kPawnTable, {56}, 3);
      t.Add(kPawnTable, {55}, 5);
    }
  }
}

void TuneSemeMukai(PstTuner& t) {
  if (t.OwnOn(KI, {58, 59})) t.Add(kGoldTable, {78}, -8);
  if (EdgePawnFacing(t, 1)) t.Add(kPawnTable, {16}, 20);
  // Comes on top of the -12 under the same condition in TunePstFuribisha, which strategy 4 also
  // runs, so both lance squares lose 18.
  if (t.OwnOn(KY, {99}) && !t.OpponentsOn(KA, {22, 33, 44, 55})) t.Add(kLanceTable, {98, 97}, -6);
  if (!t.OwnOn(GI, {38})) t.Set(kGoldTable, 4, 9, 0);
  const auto bishopSilverOrPawn = [&](int piece) {
    const int kind = BaseKind(t.position().koma[piece].code);
    return kind == KA || kind == GI || kind == FU;
  };
  if ((t.OwnOn(FU, {87}) || t.OpponentsOn(FU, {84})) && t.AnyAttacker(t.side(), 8, 5, false, bishopSilverOrPawn)) {
    // The cell is set, so this value replaces whatever the common rules left there.
    t.Set(kKnightTable, 8, 5, -320);
  }
  t.AddOpponents(kKnightTable, {93}, 15);
  if (t.OwnOn(GI, {39})) t.Add(kGoldTable, {38}, -8);
  if (t.OwnOn(GI, {27, 47})) {
    t.Add(kPawnTable, {37}, -2);
    t.Add(kPawnTable, {36}, 2);
  }
  // Despite the name, these are the attacks on the single square (8, 6), where the opponent's pawn
  // on (8, 5) would advance.
  const AttackRecord& eighthFile = t.AttacksOn(8, 6);
  const bool heldOnTheEighth =
      t.OwnOn(FU, {87}) && t.OpponentsOn(FU, {85}) && eighthFile.total[t.side()] <= eighthFile.total[t.opponent()];
  // Equal attack counts are enough for the second case: 1 against 1 qualifies, 2 own against 1
  // does not. Either way the golds are drawn from the eighth and seventh files towards the centre.
  if (!t.OpponentsOn(HI, {81, 82, 83, 84}) || heldOnTheEighth) {
    t.Add(kGoldTable, {87}, -10);
    t.Add(kGoldTable, {77}, -5);
    t.Add(kGoldTable, {58}, 5);
    t.Add(kGoldTable, {69}, 2);
  }
}

void TuneFuribishaAnaguma(PstTuner& t) {
  if (t.OwnOn(GI, {39})) t.Add(kGoldTable, {39}, -5);
  // The lance is discouraged from clearing the corner before the king stands next to it on (2, 8),
  // and the silver from taking (2, 8) before the king is there or in the corner.
  if (!t.KingOnAny({28})) t.Add(kLanceTable, {18}, -10);
  if (!t.KingOnAny({28, 19})) t.Add(kSilverTable, {28}, -20);
  // Until the king is in the corner with the silver on (2, 8), the pawns on (4, 7) and (3, 7) are
  // held back.
  if (!(t.KingOnAny({19}) && t.OwnOn(GI, {28}))) {
    t.Add(kPawnTable, {47}, 10);
    t.Add(kPawnTable, {37}, 15);
  }
}

void TuneNakazumai(PstTuner& t) {
  if (EdgePawnFacing(t, 1)) t.Add(kPawnTable, {16}, 10);
  if (EdgePawnFacing(t, 9)) t.Add(kPawnTable, {96}, 10);
  if (t.KingOnAny({59})) {
    if (t.OwnOn(KI, {49})) t.Add(kGoldTable, {49}, 3);
    if (t.OwnOn(GI, {39})) t.Add(kSilverTable, {39}, 3);
  }
}

// The 美濃 of strategies 11 and 17 before its silver has come up to 3八.
void MinoWithoutSilver(PstTuner& t, bool goldWaits) {
  // TunePstShikenMino carries the same steps for strategy 3 in its own code, so a change here does
  // not reach it.
  if (t.OwnOn(GI, {38})) return;
  if (goldWaits) t.Set(kGoldTable, 4, 9, 0);
  if (t.OwnOn(GI, {27})) {
    t.Add(kGoldTable, {38}, 12);
  } else if (t.OwnOn(GI, {39})) {
    t.Add(kGoldTable, {38, 47}, -8);
  }
}

void TuneSujichigaiKaku(PstTuner& t) {
  if (EdgePawnFacing(t, 1)) t.Add(kPawnTable, {16}, 20);
  MinoWithoutSilver(t, true);
  if (t.OwnOn(KI, {58})) t.Add(kSilverTable, {47}, -10);
  if (t.OwnOn(FU, {37})) t.Add(kPawnTable, {26}, -10);
  if (t.OwnOn(FU, {46}) && t.OwnOn(FU, {37})) t.Add(kPawnTable, {36}, 5);
  if (t.OwnOn(KI, {38})) t.Add(kGoldTable, {58}, -4);
  t.AddOpponents(kPawnTable, {81, 82, 83, 84, 85}, -10);
  if (!t.OwnOn(GI, {27})) t.Add(kPawnTable, {25}, -8);
  if (t.OwnOn(KI, {47}) && t.OwnOn(KI, {49})) t.Add(kGoldTable, {58}, -9);
}

void TuneNimaiOchiShitate(PstTuner& t) {
  if (EdgePawnFacing(t, 1)) t.Add(kPawnTable, {16}, 10);
  if (EdgePawnFacing(t, 9)) t.Add(kPawnTable, {96}, 10);
}

void TuneHishaOchiShitate(PstTuner& t) {
  if (EdgePawnFacing(t, 9)) t.Add(kPawnTable, {96}, 20);
  // Once the silver or king shows the castle is under way, the king gains 27 by going from (7, 8)
  // to (8, 8), and the gold gains 22 by going from (5, 8) to (7, 8).
  if (t.OwnOn(GI, {87}) || t.KingOnAny({88, 98})) {
    t.Add(kKingTable, {78}, -7);
    t.Add(kKingTable, {88}, 20);
    t.Add(kGoldTable, {58}, -5);
    t.Add(kGoldTable, {68}, 1);
    t.Add(kGoldTable, {78}, 17);
    t.Add(kGoldTable, {67}, 9);
  }
}

void TuneRikisenNakabisha(PstTuner& t) {
  if (EdgePawnFacing(t, 1)) t.Add(kPawnTable, {16}, 20);
  // A silver still on (3, 9) keeps the gold's cell from being set to 0, whereas TuneSujichigaiKaku
  // passes true in that case as well.
  const bool goldWaits = !t.OwnOn(GI, {39}) && (!(t.OwnOn(GI, {47}) && t.OwnOn(KI, {49})) || !t.OwnOn(KI, {58, 69}));
  MinoWithoutSilver(t, goldWaits);
  if (t.OwnOn(KI, {58})) t.Add(kSilverTable, {47}, -10);
  if (t.OwnOn(FU, {37})) t.Add(kPawnTable, {26}, -10);
  // Pawn (3, 6) +5 with own pawns on (4, 6) and (3, 7) is written for a
  // silver or gold on (3, 8) tested without owner bits, which never matches:
  // the rule never applies and is left out.
  if (t.OwnOn(KI, {38})) t.Add(kGoldTable, {58}, -4);
  if (t.OwnOn(KI, {58}) && t.OwnOn(KI, {49})) t.Add(kGoldTable, {58, 47}, -5);
  if (!t.OwnOn(GI, {27})) t.Add(kPawnTable, {25}, -8);
  if (t.OwnOn(KI, {47}) && t.OwnOn(KI, {49})) t.Add(kGoldTable, {58}, -9);
  if (!t.OwnOn(KI, {78})) t.Add(kBishopTable, {77}, 5);
}

// Strategies without a case get the common rules alone. The routines differ in whether side or
// phase comes first, so check the order when adding one. Strategy 19 shares the routine of 9 but
// not TunePstFuribisha, since IsFuribishaStrategy does not accept it.
void StrategyRules(const EnginePosition& pos, int side, int phase, const int strategies[2]) {
  PstTuner t(pos, side);
  switch (strategies[side]) {
    case 0: TunePstMikettei(pos, side, phase, strategies); break;
    case 1: TunePstIYagura(pos, side); break;
    case 2: TuneKakugawari(t); break;
    case 3: TunePstShikenMino(pos, phase, side); break;
    case 4: TuneSemeMukai(t); break;
    case 5: TunePstFunagakoiKyusen(pos, phase, side); break;
    case 6: TunePstAifuriKinmuso(pos, phase, side); break;
    case 7: TunePstHidariMino(pos, phase, side); break;
    case 8: TunePstIbiana(pos, phase, side); break;
    case 9:
    case 19: TuneFuribishaAnaguma(t); break;
    case 10: TuneNakazumai(t); break;
    case 11: TuneSujichigaiKaku(t); break;
    case 13: TuneNimaiOchiShitate(t); break;
    case 15: TuneHishaOchiShitate(t); break;
    case 17: TuneRikisenNakabisha(t); break;
    default: break;
  }
}

// A root move in the mover's frame: squares written file then rank, 0 for
// the from-square of a drop.
struct FrameMove {
  int kind;
  int from;
  int to;
  // A drop has from 0, so it cannot match a rule that names a from-square.
  bool Is(int k, int f, int t) const { return kind == k && from == f && to == t; }
  int ToFile() const { return to / 10; }
  int ToRank() const { return to % 10; }
};

FrameMove InFrame(const PstTuner& t, const EngineMove& m) {
  // BoardX and BoardY serve here to go from board to frame, which works because turning the board
  // twice gives the same square.
  const int from = IsDrop(m) ? 0 : t.BoardX(m.from_x) * 10 + t.BoardY(m.from_y);
  return {KindOf(m.my_koma), from, t.BoardX(m.to_x) * 10 + t.BoardY(m.to_y)};
}

void AddToDestination(PstTuner& t, const FrameMove& mv, int amount) {
  t.Add(PieceTableGroup[mv.kind], mv.ToFile(), mv.ToRank(), amount);
}

// A rook leaving (2, 8) for another file stays on rank 8, so the file alone tells that it has
// swung to the centre or the left.
bool RookSwungFromHome(const FrameMove& mv) { return mv.kind == HI && mv.from == 28 && mv.ToFile() >= 5; }

void InSearchFuribisha(PstTuner& t, const FrameMove& mv) {
  // The table value shows whether the penalty for a rook at home is in place: TunePstFuribisha
  // took 35 from this cell. Without the test, amounts that were not taken could be handed out as a
  // bonus.
  if (RookSwungFromHome(mv) && t.Value(kGoldTable, 3, 8) < -10) {
    t.Add(kGoldTable, {78, 68, 58, 48, 38}, 35);
    t.Add(kGoldTable, {27, 37, 47, 57, 67}, 20);
    t.Add(kSilverTable, {38, 48, 58}, 35);
    t.Add(kSilverTable, {27, 37, 47, 57}, 20);
    t.AddArea(kGoldTable, 1, 9, 1, 6, 40);
    t.AddArea(kSilverTable, 1, 9, 1, 6, 40);
    t.Add(kKingTable, {78, 68, 58, 48, 38}, 40);
    t.Add(kKingTable, {39}, 20);
    t.Add(kLanceTable, {98}, 8);
  } else if (mv.from == 58 && mv.to == 48 && t.KingOnAny({59})) {
    t.Add(kGoldTable, {48}, -25);
  }
}

void InSearchIbishaCastle(PstTuner& t, const FrameMove& mv) {
  if (mv.Is(FU, 17, 16) && BishopAimsAtTheEdge(t)) {
    // Equals the amount TunePstIbishaCastle takes from this cell while the pawn is on (1, 7).
    t.Add(kKnightTable, {37}, 10);
  }
  if (t.KingOnAny({59})) {
    if (mv.Is(KI, 58, 68)) t.Add(kGoldTable, {68}, -25);
    if (mv.Is(KI, 69, 58)) t.Add(kGoldTable, {58}, -20);
  }
  if (mv.Is(FU, 26, 25) && t.OwnOn(HI, {28})) t.Add(kPawnTable, {25}, 5);
  if (mv.Is(KI, 78, 67)) t.Add(kGoldTable, {67}, -20);
}

void InSearchIYagura(PstTuner& t, const FrameMove& mv) {
  if (mv.kind == KA && mv.to == 26 && (mv.from == 59 || mv.from == 48 || mv.from == 37)) {
    t.Add(kKnightTable, {37, 45, 25}, 30);
    if (mv.from == 59) {
      for (int y = 5; y <= 8; ++y) t.Set(kRookTable, 4, y, 0);
    }
  } else if (mv.kind == KA && mv.from == 79 && t.OwnOn(GI, {37}) && t.KingOnAny({69})) {
    t.Add(kBishopTable, {35, 46, 57}, -17);
    // TunePstIYagura took 12 from this cell for the same bishop, silver and king, so -7 remains.
    if (t.OwnOn(FU, {36})) t.Add(kPawnTable, {36}, 5);
  } else if (mv.kind == FU && mv.from / 10 == 2 && t.OwnOn(HI, {28})) {
    const bool bishopFacesTheSilver = t.OpponentsOn(KA, {22}) && t.Empty(3, 3) && t.OwnOn(GI, {44});
    if (BishopAimsAtTheCastle(t) || bishopFacesTheSilver) {
      t.Add(kPawnTable, {25}, -5);
      t.Add(kPawnTable, {26}, -20);
      t.Add(kPawnTable, {27}, -27);
    }
  }
}

void InSearchKakugawari(PstTuner& t, const FrameMove& mv) {
  if (mv.Is(KI, 78, 67) || mv.Is(KI, 78, 68) || mv.Is(KI, 69, 58)) AddToDestination(t, mv, -15);
  if (mv.kind == KI && mv.to == 78) t.Add(kGoldTable, {69}, -10);
  // Cancels the -8 that CommonRules puts on this cell when the gold on (7, 8) attacks it.
  if (mv.Is(KI, 49, 58) && t.AttacksOn(6, 7).direct[t.side()] == 1) t.Add(kGoldTable, {67}, 8);
  if (mv.Is(OU, 69, 68)) t.Add(kKingTable, {68}, -20);
}

void InSearchShikenMino(PstTuner& t, const FrameMove& mv) {
  if (mv.Is(GI, 38, 47) || mv.Is(GI, 38, 37)) AddToDestination(t, mv, -20);
  if (mv.Is(KI, 49, 58) || mv.Is(KI, 49, 48) || mv.Is(KI, 38, 47)) AddToDestination(t, mv, -20);
  if (mv.Is(KI, 38, 48)) t.Add(kGoldTable, {58}, -15);
}

void InSearchAifuriKinmuso(PstTuner& t, const FrameMove& mv) {
  // The limit is -30 because a king on file 4 or 5 alone lowers this cell by 20, while a rook at
  // home lowers it by 50.
  if (RookSwungFromHome(mv) && t.Value(kGoldTable, 3, 8) < -30) {
    t.Add(kGoldTable, {38, 48, 58}, 50);
    t.Add(kSilverTable, {28, 38, 48, 58}, 50);
    t.Add(kKingTable, {58, 48}, 50);
  }
  if (mv.Is(KI, 49, 58)) t.Add(kGoldTable, {58}, -20);
  // The file of the rook: piece 2 when it is the mover's unpromoted rook, else piece 3.
  const EnginePosition& pos = t.position();
  const PieceEntry& rook = pos.koma[2].code == (HI | kOwnerBit[t.side()]) ? pos.koma[2] : pos.koma[3];
  const int f = rook.x >= 1 ? t.FrameX(rook) : 0;
  // A rook off the board gives f = 0 and fails the range test. With the rook on file 7, the pawn
  // move from (7, 5) to (7, 4) against a pawn on (7, 3) lowers both pawn cells by 10.
  if (f >= 6 && f <= 8 && mv.Is(FU, f * 10 + 5, f * 10 + 4) && t.OpponentsOn(FU, {f * 10 + 3})) {
    t.Add(kPawnTable, {f * 10 + 4, f * 10 + 5}, -10);
  }
}

void InSearchHidariMino(PstTuner& t, const FrameMove& mv) {
  if (mv.Is(GI, 78, 67) || mv.Is(GI, 78, 77)) AddToDestination(t, mv, -20);
  if (mv.Is(GI, 79, 68)) t.Add(kSilverTable, {68}, -20);
}

}  // namespace

void TunePstForSenkei(const EnginePosition& pos, int phase, const int strategies[2]) {
  // A rule that sets a cell overwrites what the other side's rules added
  // there, so the order of the sides counts. It goes by the side to move, not
  // by colour, so that a position and its colour-reversed twin are tuned alike.
  for (const int side : {static_cast<int>(pos.teban), 1 - pos.teban}) {
    PstTuner t(pos, side);
    // In the endgame the opening rules are skipped for both sides, and the other side's king gets
    // no guard.
    if (phase == 2) {
      if (side == pos.teban && t.King().x >= 1) GuardKingFront(t);
      continue;
    }
    // The common rules must come first: strategy routines set some cells outright, and a common
    // add made afterwards would shift those fixed values.
    CommonRules(t, phase, strategies[side]);
    StrategyRules(pos, side, phase, strategies);
  }
}

// The side comes from the moving piece, so a pass returns before that piece is read. The group
// rules run before those of the strategy itself, and the result is 1 when the tuner reports a
// change and 0 otherwise.
int TunePstInSearch(const EnginePosition& pos, const EngineMove& move, int /*phase*/, int strategy) {
  if (IsPass(move)) return 0;
  PstTuner t(pos, SideOf(move.my_koma), true);
  const FrameMove mv = InFrame(t, move);
  if (IsFuribishaStrategy(strategy)) InSearchFuribisha(t, mv);
  if (IsIbishaCastleStrategy(strategy)) InSearchIbishaCastle(t, mv);
  switch (strategy) {
    case 1: InSearchIYagura(t, mv); break;
    case 2: InSearchKakugawari(t, mv); break;
    case 3: InSearchShikenMino(t, mv); break;
    case 5:
      if (mv.Is(FU, 37, 36)) t.Add(kPawnTable, {37}, -8);
      break;
    case 6: InSearchAifuriKinmuso(t, mv); break;
    case 7: InSearchHidariMino(t, mv); break;
    case 8:
      // Until the king has reached (9, 9), the gold is discouraged from dropping back from (7, 8)
      // to the last rank.
      if (!t.KingOnAny({99}) && mv.kind == KI && mv.from == 78 && mv.ToRank() == 9) AddToDestination(t, mv, -35);
      break;
    default: break;
  }
  return t.changed() ? 1 : 0;
}
