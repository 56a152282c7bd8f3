/*
 * Turns the side to move's hand and board pieces into move records, stored through a MoveWriter
 * that ignores records once the caller's area is full. For a full list, drops come first, then
 * each piece on the board is dispatched by kind to a slide or step routine that ends in Emit. The
 * routines rely on the border cells: these carry both owner bits, so a wall is refused just like
 * an own piece and the slide loops need no range test. Pins are not examined, so a generated move
 * can still leave the king attacked.
 */
#include "engine/position/move_generation.h"

#include "engine/position/move_tables.h"
#include "engine/position/move_writer.h"
#include "engine/position/ray_steps.h"

namespace {

// (file, forward) in the mover's frame.
constexpr RayStep kSilverSteps[5] = {{0, 1}, {1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
constexpr RayStep kGoldSteps[6] = {{0, 1}, {1, 1}, {1, 0}, {0, -1}, {-1, 0}, {-1, 1}};
constexpr RayStep kKnightJumps[2] = {{-1, 2}, {1, 2}};

// Keeps references to the position and the writer, so both must outlive it. The side to move is
// read once, at construction, so the position must not change while the generator is in use.
class Generator {
 public:
  Generator(const EnginePosition& pos, MoveWriter& out) : pos_(pos), out_(out), side_(pos.teban) {}

  void Drops() {
    for (int kind = HI; kind <= FU; ++kind) {
      if (pos_.mochigoma[side_][kind] == 0) continue;
      // Pieces of one kind in hand are interchangeable, so only the top of the stack is used and a
      // square gets one record per kind, however many are held.
      const int piece = pos_.HandStack[HandStackTop(pos_, kind)];
      const uint8_t code = static_cast<uint8_t>(kind | kOwnerBit[side_]);
      const int deadRanks = kind == KE ? 2 : (kind == KY || kind == FU) ? 1 : 0;
      for (int x = 1; x <= 9; ++x) {
        if (kind == FU && pos_.PawnFile[side_][x] != 0) continue;
        for (int y = 1; y <= 9; ++y) {
          // The piece must be able to move on from where it lands. With deadRanks 2, a
          // first-player knight on rank 2 fails (2 > 2) and on rank 3 passes; for the second
          // player rank 8 counts as 10 - 8 = 2 and fails.
          if (pos_.ban[x][y] == kEmptyPiece && RanksFromFarEdge(side_, y) > deadRanks) {
            out_.Add(0, 0, x, y, piece, kEmptyPiece, code, KomaNASHI, 0);
          }
        }
      }
    }
  }

  // The promotion bit stays in the switch value, so HI (1) and RY (17) take different branches.
  // The piece must be on the board and belong to the side to move, since the routines take
  // direction and ownership from side_.
  void PieceMoves(int piece, bool kingAvoidsAttacks) {
    const PieceEntry& p = pos_.koma[piece];
    switch (KindOf(p.code)) {
      case HI: Slides(piece, kOrthogonalRays, true); break;
      case RY:
        Slides(piece, kOrthogonalRays, false);
        BoardSteps(piece, kDiagonalRays);
        break;
      case KA: Slides(piece, kDiagonalRays, true); break;
      case UM:
        Slides(piece, kDiagonalRays, false);
        BoardSteps(piece, kOrthogonalRays);
        break;
      case GI: SilverSteps(piece); break;
      case KE: KnightJumps(piece); break;
      case KY: LanceSlide(piece); break;
      case FU: PawnStep(piece); break;
      case OU: KingSteps(piece, kingAvoidsAttacks); break;
      case KI:
      case NG:
      case NK:
      case NY:
      case TO: GoldSteps(piece); break;
      default: break;
    }
  }

 private:
  bool Enterable(int target) const { return !IsOwnedBy(pos_.koma[target].code, side_); }
  bool CanPromote(int fromY, int toY) const { return InPromotionZone(side_, fromY) || InPromotionZone(side_, toY); }

  void Emit(int piece, int x, int y, int target, int naru) {
    const PieceEntry& p = pos_.koma[piece];
    out_.Add(p.x, p.y, x, y, piece, target, p.code, pos_.koma[target].code, naru);
  }

  // An unpromoted rook or bishop always promotes when it can.
  template <size_t N>
  void Slides(int piece, const RayStep (&dirs)[N], bool promotes) {
    const PieceEntry& p = pos_.koma[piece];
    for (const RayStep& d : dirs) {
      for (int x = p.x + d.dx, y = p.y + d.dy;; x += d.dx, y += d.dy) {
        const int target = pos_.ban[x][y];
        if (!Enterable(target)) break;
        // Starting or ending in the zone is enough: a first-player rook gets naru 1 going from
        // rank 6 to rank 2 and also from rank 2 to rank 6.
        Emit(piece, x, y, target, promotes && CanPromote(p.y, y));
        // An enemy piece is captured first and then ends the ray; an own piece or a wall has
        // already ended it above.
        if (target != kEmptyPiece) break;
      }
    }
  }

  template <size_t N>
  void BoardSteps(int piece, const RayStep (&steps)[N]) {
    const PieceEntry& p = pos_.koma[piece];
    for (const RayStep& s : steps) {
      const int target = pos_.ban[p.x + s.dx][p.y + s.dy];
      if (Enterable(target)) Emit(piece, p.x + s.dx, p.y + s.dy, target, 0);
    }
  }

  void GoldSteps(int piece) {
    const PieceEntry& p = pos_.koma[piece];
    for (const RayStep& s : kGoldSteps) {
      const int x = p.x + s.dx;
      const int y = p.y + ForwardToBoard(side_, s.dy);
      const int target = pos_.ban[x][y];
      if (Enterable(target)) Emit(piece, x, y, target, 0);
    }
  }

  void SilverSteps(int piece) {
    const PieceEntry& p = pos_.koma[piece];
    for (const RayStep& s : kSilverSteps) {
      const int x = p.x + s.dx;
      const int y = p.y + ForwardToBoard(side_, s.dy);
      const int target = pos_.ban[x][y];
      if (!Enterable(target)) continue;
      // Both records are kept because promotion is a real choice: the gold steps it brings lack
      // the silver's two backward diagonals.
      if (CanPromote(p.y, y)) Emit(piece, x, y, target, 1);
      Emit(piece, x, y, target, 0);
    }
  }

  void KnightJumps(int piece) {
    const PieceEntry& p = pos_.koma[piece];
    for (const RayStep& s : kKnightJumps) {
      const int x = p.x + s.dx;
      const int y = p.y + ForwardToBoard(side_, s.dy);
      const int target = CellAt(pos_, x, y);  // two ranks: may reach past the border
      if (!Enterable(target)) continue;
      if (CanPromote(p.y, y)) Emit(piece, x, y, target, 1);
      // A first-player knight jumping from rank 4 to rank 2 gets only the promoting record, while
      // one from rank 5 to rank 3 gets both.
      if (RanksFromFarEdge(side_, y) > 2) Emit(piece, x, y, target, 0);
    }
  }

  void LanceSlide(int piece) {
    const PieceEntry& p = pos_.koma[piece];
    const int dy = ForwardToBoard(side_, 1);
    for (int y = p.y + dy;; y += dy) {
      const int target = pos_.ban[p.x][y];
      if (!Enterable(target)) break;
      // Testing the destination alone suffices: a lance only moves forward, so one that starts in
      // the zone also ends in it.
      if (InPromotionZone(side_, y)) Emit(piece, p.x, y, target, 1);
      if (RanksFromFarEdge(side_, y) > 1) Emit(piece, p.x, y, target, 0);
      if (target != kEmptyPiece) break;
    }
  }

  void PawnStep(int piece) {
    const PieceEntry& p = pos_.koma[piece];
    const int y = p.y + ForwardToBoard(side_, 1);
    const int target = pos_.ban[p.x][y];
    if (Enterable(target)) Emit(piece, p.x, y, target, InPromotionZone(side_, y));
  }

  // X-ray attackers need no test: a cell an x-ray line reaches is also
  // attacked directly by the piece that carries the line.
  void KingSteps(int piece, bool avoidAttacks) {
    const PieceEntry& p = pos_.koma[piece];
    for (const RayStep& s : kKingSteps) {
      const int x = p.x + s.dx;
      const int y = p.y + s.dy;
      const int target = pos_.ban[x][y];
      if (!Enterable(target)) continue;
      if (avoidAttacks && AttacksAt(pos_, x, y).direct[side_ ^ 1] > 0) continue;
      Emit(piece, x, y, target, 0);
    }
  }

  const EnginePosition& pos_;
  MoveWriter& out_;
  int side_;
};

}  // namespace

EngineMove* GenAllMoves(const EnginePosition& pos, int& count, std::span<EngineMove> area) {
  MoveWriter out(area);
  Generator gen(pos, out);
  gen.Drops();
  // Full() only saves work here, since the writer itself refuses records past the end. The file
  // test leaves out pieces that are not on the board.
  for (int piece = 0; piece < kPieceCount && !out.Full(); ++piece) {
    const PieceEntry& p = pos.koma[piece];
    if (p.x >= 1 && IsOwnedBy(p.code, pos.teban)) gen.PieceMoves(piece, true);
  }
  count = out.Count();
  return LinkMoves(out.Written());
}

int GenSquareMoves(const EnginePosition& pos, int x, int y, std::span<EngineMove> area) {
  const int piece = CellAt(pos, x, y);
  // The number test must accompany the owner test: a wall's code carries both owner bits and would
  // pass as an own piece.
  if (piece >= kEmptyPiece || !IsOwnedBy(pos.koma[piece].code, pos.teban)) return 0;
  MoveWriter out(area);
  Generator(pos, out).PieceMoves(piece, false);
  return out.Count();
}
