// The consistency check of received moves: every fault it names, and every
// move the generators write passing it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/position/checks.h"
#include "engine/position/make_move.h"
#include "engine/position/move_check.h"
#include "engine/position/move_records.h"
#include "tests/engine/engine_test_util.h"
#include "tools/engine_perft.h"

namespace {

using engine_test::PositionFromSfen;

// Sente to move: a pawn on 3b, a silver on 5f facing a gote silver on 5e, a
// gold on 4h, a rook on 2h behind its pawn, two pawns and a gold in hand.
constexpr const char* kSfen = "4k4/6P2/9/9/4s4/4S4/7P1/5G1R1/4K4 b 2PG 1";

// Looks up the piece number on the from-square, so that square must hold the intended piece. The
// move itself may break the rules: the table below uses this for a rook jump and for a capture of
// an own piece.
EngineMove Board(const EnginePosition& pos, int fromX, int fromY, int toX, int toY, int naru = 0) {
  return BoardMoveRecord(pos, pos.ban[fromX][fromY], toX, toY, naru, 0);
}

// The dropping side is the side to move. A kind that is not in hand can be asked for too, as the
// knight case does.
EngineMove Drop(const EnginePosition& pos, int kind, int toX, int toY) {
  return DropRecord(pos, pos.teban, kind, toX, toY, 0);
}

// The record is built by a function because piece numbers are known only once the position is set
// up. The lambdas capture nothing, which lets them convert to this plain function pointer.
struct FaultCase {
  const char* why;
  MoveFault fault;
  EngineMove (*make)(const EnginePosition& pos);
};

// Many cases start from a consistent move, the silver capture 5f-5e or the pawn drop on 1e, and
// spoil one field. Where the result breaks more than one rule, the expected value also fixes which
// fault is reported.
const FaultCase kFaults[] = {
    {"a silver takes a silver", MoveFault::kNone, [](const EnginePosition& p) { return Board(p, 5, 6, 5, 5); }},
    {"a pawn drop", MoveFault::kNone, [](const EnginePosition& p) { return Drop(p, FU, 1, 5); }},
    {"no kind", MoveFault::kUndefinedMover,
     [](const EnginePosition& p) {
       EngineMove m = Board(p, 5, 6, 5, 5);
       // The owner bit stays valid, so only the kind is at fault.
       m.my_koma = 0x19 | kOwnerBit[0];
       return m;
     }},
    {"no owner", MoveFault::kMoverWithoutOwner,
     [](const EnginePosition& p) {
       EngineMove m = Board(p, 5, 6, 5, 5);
       m.my_koma = GI;
       return m;
     }},
    {"both owners", MoveFault::kMoverWithBothOwners,
     [](const EnginePosition& p) {
       EngineMove m = Board(p, 5, 6, 5, 5);
       m.my_koma = GI | kOwnerBit[0] | kOwnerBit[1];
       return m;
     }},
    {"the other side's piece", MoveFault::kNotSideToMove, [](const EnginePosition& p) { return Board(p, 5, 5, 5, 6); }},
    {"a king taken", MoveFault::kUndefinedCaptured,
     [](const EnginePosition& p) {
       EngineMove m = Board(p, 5, 6, 5, 5);
       // The board has a silver on 5e, so this record also disagrees with the board. The expected
       // fault shows that a king as captured piece is reported ahead of that mismatch.
       m.his_koma = OU | kOwnerBit[1];
       return m;
     }},
    {"to off the board", MoveFault::kToOffBoard,
     [](const EnginePosition& p) {
       EngineMove m = Drop(p, FU, 1, 5);
       // The hand and the kind remain correct; only the rank is one past 9.
       m.to_y = 10;
       return m;
     }},
    {"a promoted drop", MoveFault::kPromotedDrop,
     [](const EnginePosition& p) {
       EngineMove m = Drop(p, FU, 1, 5);
       m.my_koma |= kPromotedBit;
       return m;
     }},
    {"no knight in hand", MoveFault::kNotInHand, [](const EnginePosition& p) { return Drop(p, KE, 1, 5); }},
    {"a king drop", MoveFault::kNotInHand,
     [](const EnginePosition& p) {
       EngineMove m = Drop(p, FU, 1, 5);
       // There is no separate fault for a king drop; it counts as a piece that is not in hand.
       m.my_koma = OU | kOwnerBit[0];
       return m;
     }},
    {"a drop onto a piece", MoveFault::kDropOntoPiece, [](const EnginePosition& p) { return Drop(p, KI, 5, 5); }},
    {"a drop that captures", MoveFault::kDropCaptures,
     [](const EnginePosition& p) {
       EngineMove m = Drop(p, KI, 1, 5);
       // 1e is empty, so the drop is not onto a piece; only the claimed capture is inconsistent.
       m.his_koma = FU | kOwnerBit[1];
       return m;
     }},
    {"a second pawn on the file", MoveFault::kSecondPawnOnFile,
     [](const EnginePosition& p) { return Drop(p, FU, 3, 5); }},
    {"a pawn dropped on the last rank", MoveFault::kDropWithoutMove,
     [](const EnginePosition& p) { return Drop(p, FU, 1, 1); }},
    {"from off the board", MoveFault::kFromOffBoard,
     [](const EnginePosition& p) {
       EngineMove m = Board(p, 5, 6, 5, 5);
       m.from_y = 10;
       return m;
     }},
    {"no such piece on the from-square", MoveFault::kMoverNotOnFrom,
     [](const EnginePosition& p) {
       EngineMove m = Board(p, 5, 6, 5, 5);
       // The square 5f is occupied by an own piece, but by a silver, so a matching owner alone is
       // not enough.
       m.my_koma = KI | kOwnerBit[0];
       return m;
     }},
    {"onto an own piece", MoveFault::kOwnPieceOnTo, [](const EnginePosition& p) { return Board(p, 2, 8, 2, 7); }},
    {"the captured piece is not there", MoveFault::kWrongCaptured,
     [](const EnginePosition& p) {
       EngineMove m = Board(p, 5, 6, 5, 5);
       m.his_koma = KI | kOwnerBit[1];
       return m;
     }},
    {"a gold promotes", MoveFault::kCannotPromote, [](const EnginePosition& p) { return Board(p, 4, 8, 4, 7, 1); }},
    {"a silver promotes outside the zone", MoveFault::kPromotionOutsideZone,
     [](const EnginePosition& p) { return Board(p, 5, 6, 5, 5, 1); }},
    {"a pawn stays unpromoted on the last rank", MoveFault::kMoveWithoutMove,
     [](const EnginePosition& p) { return Board(p, 3, 2, 3, 1); }},
    {"a rook jumps its own pawn", MoveFault::kOutOfReach, [](const EnginePosition& p) { return Board(p, 2, 8, 2, 6); }},
    {"a drop of the wrong pawn of the hand", MoveFault::kWrongMyNumber,
     [](const EnginePosition& p) {
       EngineMove m = Drop(p, FU, 1, 5);
       // Two pawns are in hand, so the entry below the top is the other pawn. Kind and owner
       // match, yet a drop must name the top entry of its kind.
       m.my_number = p.HandStack[HandStackTop(p, FU) - 1];
       return m;
     }},
    {"the wrong captured number", MoveFault::kWrongHisNumber,
     [](const EnginePosition& p) {
       EngineMove m = Board(p, 5, 6, 5, 5);
       // The captured kind is still the silver, so only the number contradicts the board.
       m.his_Number = kEmptyPiece;
       return m;
     }},
};

TEST(CheckMove, NamesEachFault) {
  const EnginePosition pos = PositionFromSfen(kSfen);
  for (const FaultCase& c : kFaults) {
    SCOPED_TRACE(c.why);
    const EngineMove m = c.make(pos);
    EXPECT_EQ(FindMoveFault(pos, m), c.fault);
    // CheckMove reduces the named fault to 0 or 1, so both functions are held to the same verdict.
    EXPECT_EQ(CheckMove(pos, m), c.fault == MoveFault::kNone ? 0 : 1);
  }
}

TEST(CheckMove, PassIsAlwaysConsistent) {
  const EnginePosition pos = PositionFromSfen(kSfen);
  EngineMove pass{};
  // The other fields stay zero, so the mover has no owner bit. An ordinary move like that is a
  // fault, but a pass has to be accepted regardless.
  pass.from_x = pass.to_x = kPassX;
  EXPECT_EQ(CheckMove(pos, pass), 0);
}

// A promotion that starts, ends or stays in the zone is accepted.
TEST(CheckMove, PromotionsTouchingTheZone) {
  // The silver on 5c starts inside sente's zone, ranks 1 to 3, and the pawn on 3e starts outside
  // it. Moving 5c-4d ends on rank 4 but may promote because of its start; 3e-3d has neither end in
  // the zone.
  const EnginePosition pos = PositionFromSfen("4k4/9/4S4/9/6P2/9/9/9/4K4 b - 1");
  EXPECT_EQ(CheckMove(pos, Board(pos, 5, 3, 5, 2, 1)), 0);  // within
  EXPECT_EQ(CheckMove(pos, Board(pos, 5, 3, 4, 4, 1)), 0);  // out of it
  EXPECT_EQ(CheckMove(pos, Board(pos, 3, 5, 3, 4, 1)), 1);  // a pawn short of it
}

TEST(SetMoveNumbers, FillsFromTheBoardAndTheHandStack) {
  const EnginePosition pos = PositionFromSfen(kSfen);
  EngineMove capture = Board(pos, 5, 6, 5, 5);
  // Cleared first, so that the numbers expected below have to come from SetMoveNumbers and not
  // from the record builder.
  capture.my_number = capture.his_Number = 0;
  SetMoveNumbers(pos, capture);
  EXPECT_EQ(capture.my_number, pos.ban[5][6]);
  EXPECT_EQ(capture.his_Number, pos.ban[5][5]);
  EngineMove drop = Drop(pos, KI, 1, 5);
  drop.my_number = drop.his_Number = 0;
  SetMoveNumbers(pos, drop);
  EXPECT_EQ(drop.my_number, pos.HandStack[HandStackTop(pos, KI)]);
  // A drop captures nothing, so its captured number must be the empty marker and not the zero set
  // above.
  EXPECT_EQ(drop.his_Number, kEmptyPiece);
}

// Every standard move and every checking move of the nodes of small trees is
// consistent with its position.
void ExpectConsistentMoves(EnginePosition& pos, int depth, int& checked) {
  // Each call has its own buffer, because the loop below still reads this node's moves while the
  // recursion generates those of the next node.
  std::vector<EngineMove> area(kPerftAreaSize);
  std::vector<EngineMove> checks(1024);
  int count = 0;
  // Checking moves are tested at this node but not played; the recursion follows only the standard
  // moves.
  for (const EngineMove* m = GenOute(pos, count, checks); m; m = m->next) {
    ++checked;
    EXPECT_EQ(FindMoveFault(pos, *m), MoveFault::kNone);
  }
  for (const EngineMove& m : GenPerftMoves(pos, area)) {
    ++checked;
    EXPECT_EQ(FindMoveFault(pos, m), MoveFault::kNone);
    // At depth 1 the moves are checked without being made. A call with depth 2 therefore covers
    // the root and the position after each of its standard moves.
    if (depth > 1) {
      MakeMove(pos, m, false);
      ExpectConsistentMoves(pos, depth - 1, checked);
      // The rest of the list was generated for this position and is checked against it, so the
      // move must be taken back before the next one is looked at.
      UnmakeMove(pos, m, false);
    }
  }
}

TEST(CheckMove, AcceptsEveryGeneratedMove) {
  for (const char* sfen : {"lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1",
                           "l6nl/5+P1gk/2np1S3/p1p4Pp/3P2Sp1/1PPb2P1P/P5GS1/R8/LN4bKL w RGgsn5p 1",
                           "4k4/9/4+R4/9/9/9/9/1+B7/4K4 w Gg 1"}) {
    SCOPED_TRACE(sfen);
    EnginePosition pos = PositionFromSfen(sfen);
    int checked = 0;
    // The counter is passed by reference and sums over all nodes of this tree; it starts again at
    // 0 for each position.
    ExpectConsistentMoves(pos, 2, checked);
    // Without this bound, generators that return nothing would pass, since the loops would have
    // nothing to check. The initial position alone has 30 standard moves with 30 replies to each,
    // so 30 + 900 = 930 are checked there.
    EXPECT_GT(checked, 100);
  }
}

}  // namespace
