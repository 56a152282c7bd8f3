/*
 * Chooses the strategy number for the side to move, 0 meaning undecided. ChooseSenkei settles
 * handicap games first, then keeps or revises the current strategy; an undecided side goes on to
 * ChooseByPlacements, which follows a narrowed book line or compares where both sides' rooks
 * stand. The choosers below it look for known piece shapes in the mover's frame and some fall back
 * on a random draw, so the same position can give different answers.
 */
#include "engine/eval/senkei.h"

#include <bit>

#include "engine/position/position_key.h"
#include "engine/position/side_frame.h"
#include "platform/sj_literal.h"

// Indexed by strategy number, so the order must match the numbers used in the code below: entry 3
// names strategy 3.
const char* const SenkeiNames[kSenkeiCount] = {
    "未決定"_sj,     "居矢倉"_sj,     "角換わり"_sj,   "四間美濃"_sj,
    "攻向飛車"_sj,   "舟囲い急戦"_sj, "相振金無双"_sj, "ひだり美濃"_sj,
    "いびあな"_sj,   "振飛車穴熊"_sj, "中住まい"_sj,   "筋違い角(振飛車美濃風の囲い)"_sj,
    "２枚落上手"_sj, "２枚落下手"_sj, "飛車落上手"_sj, "飛車落下手"_sj,
    "角落上手"_sj,   "力戦中飛車"_sj, "右玉"_sj,       "振り穴３八金(暫定)"_sj,
    "----",          "中原玉"_sj,     "----",          "----",
    "----",          "----",          "----",          "----",
    "----",          "----",          "----",          "真矢倉"_sj,
};

uint32_t AllowedSenkeiMask[2];
uint32_t BookLineMask[2] = {kAllSenkeiMask, kAllSenkeiMask};

uint32_t AllowedSenkeiMaskForType(int gameType) {
  switch (gameType) {
    case 1: return 0x8FAD3;     // 居飛車
    case 2: return 0x5F92C;     // 振飛車
    case 3: return 0x4000F801;  // 矢倉
    case 4: return SenkeiBit(3);
    case 5: return SenkeiBit(17);
    case 6: return SenkeiBit(3);
    case 7: return SenkeiBit(9);
    case 8: return SenkeiBit(8);
    case 9: return SenkeiBit(7) | SenkeiBit(10);
    case 10: return SenkeiBit(1) | SenkeiBit(2) | SenkeiBit(5);
    default: return kAllSenkeiMask;
  }
}

namespace {

bool OnBoardOf(const PieceEntry& p, int side) { return p.x >= 1 && IsOwnedBy(p.code, side); }
bool NotInGame(const EnginePosition& pos, int piece) { return pos.koma[piece].x == -1; }
// A file of 0 means in hand and -1 out of the game; which side holds the bishops is not asked.
bool BothBishopsInHands(const EnginePosition& pos) { return pos.koma[4].x == 0 && pos.koma[5].x == 0; }
bool HasRookOnBoard(const EnginePosition& pos, int side) {
  return OnBoardOf(pos.koma[2], side) || OnBoardOf(pos.koma[3], side);
}

// The file of the side's rook on the board (the later of the two when it
// has both), 0 for none.
int RookFile(const EnginePosition& pos, int side) {
  int file = 0;
  for (int piece : {2, 3}) {
    if (OnBoardOf(pos.koma[piece], side)) file = pos.koma[piece].x;
  }
  return file;
}

// The r-th member, in ascending strategy order.
int NthStrategy(uint32_t mask, unsigned r) {
  for (int strategy = 1; strategy <= 32; ++strategy) {
    // The count r drops only on members of the mask. With members 5, 7 and 8 and r = 1, strategy 5
    // uses up the count and 7 is returned.
    if (MaskHas(mask, strategy) && r-- == 0) return strategy;
  }
  return 0;
}

bool HasAdjacentPawns(const SideFrame& f, int x) {
  const int own = f.PawnRank(x);
  const int theirs = f.OpponentsPawnRank(x);
  // Rank 0 means no pawn, so both must be nonzero before the ranks are compared; own 6 against
  // theirs 5 passes.
  return own != 0 && theirs != 0 && (own - theirs == 1 || theirs - own == 1);
}

// Strategy 9 stays unless the opponent attacks the 穴熊 before it is built.
bool AnagumaUnderEarlyAttack(const SideFrame& f) {
  const bool opponentsSilverAdvanced =
      f.Opponents(GI, 8, 4) || f.Opponents(GI, 7, 4) || f.Opponents(GI, 6, 4) || f.Opponents(GI, 5, 4);
  if (!(f.Own(KY, 1, 9) && f.Own(GI, 3, 9) && opponentsSilverAdvanced)) return false;
  for (int x : {5, 6, 7, 8}) {
    if (HasAdjacentPawns(f, x)) return true;
  }
  // Even with no pawns face to face, a rook on (6, 2) behind its pawn on (6, 4) counts as an
  // attack.
  return f.Opponents(HI, 6, 2) && f.Opponents(FU, 6, 4);
}

int ChooseByPlacements(const EnginePosition& pos, uint32_t bookLineMask, uint32_t allowedMask) {
  const int s = pos.teban;
  // A book line decides only when it narrows the choice. An empty or full mask, or one that still
  // holds both 1 and 3, leaves the decision to the placements.
  if (bookLineMask != 0 && bookLineMask != kAllSenkeiMask && !(MaskHas(bookLineMask, 1) && MaskHas(bookLineMask, 3))) {
    return ChooseSenkeiRandom(bookLineMask, allowedMask);
  }
  if (!HasRookOnBoard(pos, 0) || !HasRookOnBoard(pos, 1)) return ChooseSenkeiNoRook(pos, s);
  const bool opponentStatic = RookPlacement(pos, 1 - s) == 0;
  if (RookPlacement(pos, s) != 0) {
    return opponentStatic ? ChooseSenkeiFuribisha(pos, allowedMask) : ChooseSenkeiAifuri(pos, allowedMask);
  }
  return opponentStatic ? ChooseSenkeiIbisha(pos, allowedMask) : ChooseSenkeiVsFuribisha(pos, allowedMask);
}

int ChooseForHandicap(const EnginePosition& pos, uint32_t bookLineMask, uint32_t allowedMask) {
  const bool first = pos.teban == 0;
  if (bookLineMask != kAllSenkeiMask) return ChooseSenkeiRandom(bookLineMask, allowedMask);
  // Reached with a rook out of the game, so a missing bishop as well makes it a two-piece
  // handicap. Side 0 gets the odd-numbered strategy of each pair.
  if (NotInGame(pos, 4) || NotInGame(pos, 5)) return first ? 13 : 12;
  const bool allLances = !NotInGame(pos, 18) && !NotInGame(pos, 19) && !NotInGame(pos, 20) && !NotInGame(pos, 21);
  if (allLances) return first ? 15 : 14;
  return first ? 1 : 14;
}

}  // namespace

int RookPlacement(const EnginePosition& pos, int side) {
  const SideFrame f(pos, side);
  const int rookFile = RookFile(pos, side);
  // Without a king or rook on the board the answer is 0, the same as for a static rook, so callers
  // cannot tell the two apart.
  if (f.King().x < 1 || rookFile == 0) return 0;
  // In the side's frame, files above 5 are its left and files 1-4 its right.
  const int kx = f.FrameX(f.King());
  const int rx = f.BoardX(rookFile);
  if (kx == 5) {
    if (rx > 5) return 1;
    if (rx == 5 && f.FrameY(f.King()) == 9) return 2;
    return 0;
  }
  if (kx < 5) {
    // Tested before the next line, which a rook on file 5 would also pass. With the king on file
    // 3, a rook on 5 gives 2, on 6 gives 1 and on 2 gives 0.
    if (rx == 5) return 2;
    if (rx > kx) return 1;
  }
  return 0;
}

int ChooseSenkei(const EnginePosition& pos, uint32_t bookLineMask, int current, uint32_t allowedMask) {
  if (current == 12 || current == 13) return current;
  // The lowest handicap number in the mask wins. The test for 3 matters for broad masks: one
  // holding every strategy would otherwise always return 12.
  if (!MaskHas(bookLineMask, 3)) {
    for (int handicap = 12; handicap <= 16; ++handicap) {
      if (MaskHas(bookLineMask, handicap)) return handicap;
    }
  }
  if (NotInGame(pos, 2) || NotInGame(pos, 3)) return ChooseForHandicap(pos, bookLineMask, allowedMask);

  const SideFrame f(pos, pos.teban);
  switch (current) {
    case 1:
      if (BothBishopsInHands(pos)) return 2;
      if (RookPlacement(pos, f.opponent()) != 0) {
        // With the gold still on (6, 9) and no silver on (7, 7) or (8, 8), the plan is free to be
        // chosen anew; otherwise it switches straight to 5.
        const bool yaguraNotStarted = f.Own(KI, 6, 9) && !f.Own(GI, 7, 7) && !f.Own(GI, 8, 8);
        return yaguraNotStarted ? ChooseSenkeiVsFuribisha(pos, allowedMask) : 5;
      }
      return 1;
    case 3: {
      // Only placement 1 counts here; a central rook, placement 2, keeps strategy 3.
      const bool opponentRanged = RookPlacement(pos, f.opponent()) == 1;
      return opponentRanged && (f.Own(GI, 3, 9) || f.Own(GI, 2, 8)) && f.Own(KI, 4, 9) ? 6 : 3;
    }
    case 6:
      // The way back from 6 to 3, so these two strategies can replace each other as the opponent's
      // pieces move.
      return f.Opponents(HI, 8, 2) && (f.Opponents(GI, 6, 2) || f.Opponents(OU, 4, 3) || f.Opponents(FU, 8, 4)) ? 3 : 6;
    case 9:
      if (AnagumaUnderEarlyAttack(f)) return 3;
      return ChooseByPlacements(pos, bookLineMask, allowedMask);
    case 0: return ChooseByPlacements(pos, bookLineMask, allowedMask);
    default: return current;
  }
}

int ChooseSenkeiRandom(uint32_t mask, uint32_t allowedMask) {
  uint32_t from = mask & allowedMask;
  // The allowed mask is a preference: when it shares nothing with the mask, the draw is made from
  // the whole mask. The second test then keeps the remainder below from dividing by zero.
  if (from == 0) from = mask;
  if (from == 0) return 0;
  const auto count = static_cast<unsigned>(std::popcount(from));
  return NthStrategy(from, (NextRandom() & 0xFFFF) % count);
}

int ChooseSenkeiNoRook(const EnginePosition& pos, int side) {
  const SideFrame f(pos, side);
  return f.KingOn(9, 9) && f.Own(KY, 9, 8) ? 8 : 10;
}

int ChooseSenkeiIbisha(const EnginePosition& pos, uint32_t allowedMask) {
  if (BothBishopsInHands(pos)) return 2;
  const SideFrame f(pos, pos.teban);
  const bool rookStillHome =
      f.Own(HI, 2, 8) && f.Own(FU, 2, 7) && f.KingOn(5, 9) && f.Empty(5, 8) && f.Empty(4, 8) && f.Empty(3, 8);
  // Strategy 1 is also the last resort, returned even when the allowed mask has neither 1 nor 3.
  if (rookStillHome && !MaskHas(allowedMask, 1)) return MaskHas(allowedMask, 3) ? 3 : 1;
  return 1;
}

int ChooseSenkeiVsFuribisha(const EnginePosition& pos, uint32_t allowedMask) {
  const SideFrame f(pos, pos.teban);
  // The shapes are tested in order and the first match wins, so a silver on (7, 8) gives 7 even if
  // other silvers are placed for attack.
  if (f.Own(GI, 7, 8) || f.Own(GI, 8, 7) || (f.Own(GI, 7, 9) && f.Own(FU, 8, 6))) return 7;
  constexpr int kAttackingSilverSquares[][2] = {{2, 6}, {3, 8}, {3, 7}, {3, 6}, {3, 5}, {4, 8}, {4, 7},
                                                {4, 6}, {4, 5}, {5, 7}, {5, 6}, {6, 8}, {6, 7}};
  int silvers = 0;
  for (const auto& sq : kAttackingSilverSquares) silvers += f.Own(GI, sq[0], sq[1]);
  // Exactly two: one silver, or three after a capture and drop, falls through to the later tests.
  if (silvers == 2) return 5;
  if (f.Own(KY, 9, 8) && f.Own(KE, 8, 9) && (f.KingOn(8, 8) || f.KingOn(9, 9))) return 8;
  if (f.KingOn(8, 8) && f.Own(GI, 7, 9)) return 7;
  if (f.Own(GI, 7, 6) || f.Own(GI, 6, 7) || (f.Own(GI, 7, 7) && (f.Own(KA, 8, 8) || f.Own(KA, 7, 9)))) return 5;
  return ChooseSenkeiRandom(SenkeiBit(5) | SenkeiBit(7) | SenkeiBit(8), allowedMask);
}

int ChooseSenkeiFuribisha(const EnginePosition& pos, uint32_t /*allowedMask*/) {
  const SideFrame f(pos, pos.teban);
  if (f.KingOn(1, 9)) return 9;
  if (f.Own(GI, 3, 8) || (f.Own(KY, 1, 9) && f.Own(GI, 2, 7))) return 3;
  // Remainders 0, 1 and 2 all give 3, so it comes up about three times in five, and 9 and 4 once
  // each.
  switch (NextRandom() % 5) {
    case 3: return 9;
    case 4: return 4;
    default: return 3;
  }
}

int ChooseSenkeiAifuri(const EnginePosition& /*pos*/, uint32_t /*allowedMask*/) {
  // The drawn number is not used, but the call still takes one from the sequence that later random
  // choices draw on.
  NextRandom();
  return 6;
}
