/*
 * Decides whether a move bears on an exchange threat, which is held as a packed word plus a linked
 * list of squares. RulesOf builds the word from a move and the answer that lands on the same
 * square, and ThreatSignature adds squares on the side's sliding lines to the previous ply's
 * change list. The ThreatRelevant functions test a candidate against both. They read the global
 * ThreatWord and the list of ply PlyCounter - 1, so the two must belong to the node being
 * searched.
 */
#include "engine/stages/threat_helpers.h"

#include <cstdlib>

#include "engine/position/move_tables.h"

// Zero means that no threat is set. The functions here read it or return a new value, but do not
// assign it.
int ThreatWord = 0;

namespace {

constexpr int Sign(int v) { return (v > 0) - (v < 0); }

bool IsUnpromoted(uint8_t code, int kind) { return KindOf(code) == kind; }

int Forward(int side) { return side == 0 ? -1 : 1; }

uint8_t CodeAt(const EnginePosition& pos, int x, int y) { return pos.koma[CellAt(pos, x, y)].code; }

// Without the number test a wall would pass as the opponent's piece, since it carries both owner
// bits.
bool HoldsOpponents(const EnginePosition& pos, int side, int x, int y) {
  const int n = CellAt(pos, x, y);
  return n < kPieceCount && IsOwnedBy(pos.koma[n].code, 1 - side);
}

bool HoldsOpponentsPawn(const EnginePosition& pos, int side, int x, int y) {
  return HoldsOpponents(pos, side, x, y) && IsUnpromoted(CodeAt(pos, x, y), FU);
}

AttackChangeRecord* LastMoveRecords() { return ChangesOfPly(PlyCounter - 1); }

// A square already on the list is left alone, because linking its record again would overwrite its
// links and break the chain. Only the links are set here; the list walks rely on the x and y
// stored in the record.
void AddThreatLineSquare(int x, int y) {
  AttackChangeRecord* records = LastMoveRecords();
  if (!records || IsThreatLineSquare(x, y)) return;
  AttackChangeRecord* r = &records[SquareIndex(x, y)];
  AttackChangeRecord*& head = ChangeListHead[PlyCounter - 1];
  r->prev = nullptr;
  r->next = head;
  if (head) head->prev = r;
  head = r;
}

// The slider attacks (x, y) along its line: rook and bishop kinds by their
// lines only, and the unpromoted lance.
bool SlidesOnto(uint8_t code, int fromX, int fromY, int x, int y) {
  const int kind = KindOf(code);
  const bool straight = fromX == x || fromY == y;
  if (kind == HI || kind == KA || kind == KY) return true;
  // The promoted rook's diagonal steps and the promoted bishop's straight ones reach a single
  // square and are not lines.
  if (kind == RY) return straight;
  if (kind == UM) return !straight;
  return false;
}

// What the side's move `own` and the answer `last` make of the word, and
// whether the lines through own's from-square belong to the threat.
struct WordRules {
  int word = 0;
  bool signature = false;
};

WordRules RulesOf(const EngineMove& own, const EngineMove& last) {
  WordRules r;
  // Each coordinate takes four bits: an answer from (2, 2) to (3, 3) packs to 0x3322. A captured
  // kind is added from bit 16 and the file of a pawn move from bit 24.
  const int squares = last.from_x | last.from_y << 4 | last.to_x << 8 | last.to_y << 12;
  // A drop vacated no square, so there are no lines through one to add.
  if (IsDrop(own)) return {squares, false};
  if (own.his_koma == KomaNASHI) {
    r = {squares, true};
    if (IsUnpromoted(own.my_koma, FU)) r.word |= own.to_x << 24;
    return r;
  }
  const bool ownIsPawn = IsUnpromoted(own.my_koma, FU);
  if (!ownIsPawn && IsUnpromoted(own.his_koma, FU)) return {squares, true};
  // A piece that took one of no more worth than itself starts no threat.
  const int captured = BaseKind(own.his_koma);
  if (BaseKind(own.my_koma) >= captured) return {};
  return {captured == FU ? squares : squares | captured << 16, true};
}

bool Answers(const EngineMove& own, const EngineMove& last) {
  return !IsPass(own) && !IsPass(last) && last.to_x == own.to_x && last.to_y == own.to_y;
}

// Visits every square a piece of `kind` of `side` standing on (x, y) would
// attack: steps, and each line up to and including its first occupied square.
// Visit(x, y, step) returns true to stop the whole walk.
template <class Visit>
bool AnyAttackFrom(const EnginePosition& pos, int side, int kind, int x, int y, Visit&& visit) {
  const KindBoardSteps& steps = kBoardSteps[side][kind];
  for (int i = 0; i < steps.count; ++i) {
    const BoardStep& s = steps.steps[i];
    for (int ax = x + s.dx, ay = y + s.dy; OnBoard(ax, ay); ax += s.dx, ay += s.dy) {
      if (visit(ax, ay, s)) return true;
      if (!s.slides || pos.ban[ax][ay] != kEmptyPiece) break;
    }
  }
  return false;
}

bool IsRookOrBishopLine(int kind, const BoardStep& s) { return s.slides && kind != KY; }

int KindAfter(uint8_t code, int promote) {
  return promote && CanPromoteKind(code) ? KindOf(code) | kPromotedBit : KindOf(code);
}

bool IsOnFile(const EnginePosition& pos, int piece, int x) { return pos.koma[piece].x == x; }
// Pieces 2 and 3 are the rooks, whoever owns them; RookBehind then makes sure that the side's own
// unpromoted rook stands on the file.
bool IsRookFile(const EnginePosition& pos, int x) { return IsOnFile(pos, 2, x) || IsOnFile(pos, 3, x); }

// Going from (x, y) toward the side's own camp, the first piece met is the
// side's unpromoted rook; the walk looks at (x, y) first.
bool RookBehind(const EnginePosition& pos, int side, int x, int y) {
  const int back = -Forward(side);
  for (; OnBoard(x, y); y += back) {
    const int n = pos.ban[x][y];
    if (n == kEmptyPiece) continue;
    return pos.koma[n].code == (HI | kOwnerBit[side]);
  }
  return false;
}

// The squares of rank y strictly between files a and b are empty.
bool RankPathClear(const EnginePosition& pos, int a, int b, int y) {
  // For a == b the step is 0 and the loop does not run, so the path counts as clear; for 3 and 6,
  // files 4 and 5 are tested.
  const int step = Sign(b - a);
  for (int x = a + step; x != b; x += step) {
    if (pos.ban[x][y] != kEmptyPiece) return false;
  }
  return true;
}

int TotalAttackers(const EnginePosition& pos, int side, int x, int y) { return AttacksAt(pos, x, y).total[side]; }

bool IsDirectAttacker(const EnginePosition& pos, int side, int piece, int x, int y) {
  const AttackRecord& r = AttacksAt(pos, x, y);
  for (int i = 0; i < r.direct[side]; ++i) {
    if (r.slots[side][i] == piece) return true;
  }
  return false;
}

// Numbers below 6 are the kings, rooks and bishops. While one of the side's stands on the line,
// ThreatRelevantMove keeps every move.
bool ThreatLineHoldsMajorPiece(const EnginePosition& pos, int side) {
  for (AttackChangeRecord* r = ThreatLineHead(); r; r = r->next) {
    const int n = pos.ban[r->x][r->y];
    if (n < 6 && IsOwnedBy(pos.koma[n].code, side)) return true;
  }
  return false;
}

// Step 4 of the move test: the squares the piece would attack from D.
bool AttacksThreatSquare(const EnginePosition& pos, int side, int piece, int kind, bool drop, int toX, int toY,
                         int remaining) {
  const bool deep = remaining > 3;
  const int f = Forward(side);
  if (kind == FU) {
    const int ax = toX, ay = toY + f;
    return OnBoard(ax, ay) && IsThreatLineSquare(ax, ay) && (HoldsOpponents(pos, side, ax, ay) || deep);
  }
  const bool major = kind == HI || kind == KA || kind == RY || kind == UM;
  const int w = ThreatWord;
  return AnyAttackFrom(pos, side, kind, toX, toY, [&](int ax, int ay, const BoardStep& s) {
    // A rook or bishop that already attacks the square gains nothing there by moving, so the walk
    // goes on.
    if (major && !drop && IsDirectAttacker(pos, side, piece, ax, ay)) return false;
    if (IsRookOrBishopLine(kind, s) && ax == ThreatFromX(w) && ay == ThreatFromY(w) && ax != 1 && ax != 9 && ay != 1 &&
        ay != 9) {
      return true;
    }
    if (!IsThreatLineSquare(ax, ay)) return false;
    const int n = pos.ban[ax][ay];
    if (n != kEmptyPiece) return IsOwnedBy(pos.koma[n].code, 1 - side);
    // An enemy pawn on that square could capture a piece that arrives on (ax, ay).
    const bool pawnAhead = HoldsOpponentsPawn(pos, side, ax, ay + f);
    const bool orthogonal = s.dx == 0 || s.dy == 0;
    const bool lenient = orthogonal && (kind == HI || kind == RY || (kind == UM && !s.slides));
    // On an empty line square a lenient attack needs either depth or the absence of that pawn, and
    // other attacks need both. With `remaining` at 0 a gold therefore never counts here.
    return lenient ? deep || !pawnAhead : deep && !pawnAhead;
  });
}

// Step 5 of the move test: a pawn that opens the rank or file for the rook.
bool SupportsRookFile(const EnginePosition& pos, int side, int piece, bool drop, int toX, int toY) {
  const int w = ThreatWord;
  const int tx = ThreatToX(w), ty = ThreatToY(w);
  const int f = Forward(side);
  const bool pawn = IsUnpromoted(pos.koma[piece].code, FU);
  const bool pawnAhead = KindOf(CodeAt(pos, toX, toY + f)) == FU;  // of either side
  const int own = TotalAttackers(pos, side, toX, toY);
  const int theirs = TotalAttackers(pos, 1 - side, toX, toY);
  // A moving pawn is itself one attacker of the square it steps to, so the side needs one more
  // than the enemy; a drop uses none up, and an equal count is enough.
  const bool outnumbers = drop ? own >= theirs : own > theirs;
  // A pushed pawn still stands on toY - f in this position, so the search for the rook begins one
  // square further back. For the first player and rank 5, a drop starts at rank 6 and a push at
  // rank 7.
  const int behindStart = drop ? toY - f : toY - 2 * f;
  const bool clear = RankPathClear(pos, tx, toX, toY);
  if (toY == ty) {
    if (pawn && pawnAhead && IsRookFile(pos, toX) && outnumbers && clear && RookBehind(pos, side, toX, behindStart)) {
      return true;
    }
    if (!IsUnpromoted(CodeAt(pos, tx, ty), FU)) return false;
    if (TotalAttackers(pos, side, tx, ty) <= TotalAttackers(pos, 1 - side, tx, ty) || !IsRookFile(pos, tx)) {
      return false;
    }
    return clear && RookBehind(pos, side, tx, ty - f);
  }
  // In this form the pawn lands one rank short of the word's destination, where a lance stands on
  // a file without a pawn of the side.
  if (toY + f != ty || !IsUnpromoted(CodeAt(pos, tx, ty), KY) || !pawn || !pawnAhead || pos.PawnFile[side][tx] != 0 ||
      !IsRookFile(pos, toX)) {
    return false;
  }
  const int pawnsInHand = pos.mochigoma[side][FU];
  // A drop spends one pawn, so two must be in hand to leave one; a push needs only one.
  if (drop ? pawnsInHand < 2 || own < theirs : pawnsInHand < 1 || own <= theirs) return false;
  return clear && RookBehind(pos, side, toX, behindStart);
}

}  // namespace

AttackChangeRecord* ThreatLineHead() { return ChangeListOfPly(PlyCounter - 1); }

bool IsThreatLineSquare(int x, int y) {
  for (AttackChangeRecord* r = ThreatLineHead(); r; r = r->next) {
    if (r->x == x && r->y == y) return true;
  }
  return false;
}

// Walks from (x, y) away from each sliding attacker of the side. An own piece ends the walk
// unlisted, an enemy piece is listed and ends it: for (2, 4) empty, a rook on (2, 8) and an enemy
// pawn on (2, 3), ranks 4 and 3 are added.
void ThreatSignature(const EnginePosition& pos, int x, int y) {
  const int side = pos.teban;
  const AttackRecord& attackers = AttacksAt(pos, x, y);
  for (int i = 0; i < attackers.direct[side]; ++i) {
    const PieceEntry& a = pos.koma[attackers.slots[side][i]];
    if (!SlidesOnto(a.code, a.x, a.y, x, y)) continue;
    const int dx = Sign(x - a.x), dy = Sign(y - a.y);
    for (int sx = x, sy = y; OnBoard(sx, sy); sx += dx, sy += dy) {
      const int n = pos.ban[sx][sy];
      if (n != kEmptyPiece && IsOwnedBy(pos.koma[n].code, side)) break;
      AddThreatLineSquare(sx, sy);
      if (n != kEmptyPiece) break;
    }
  }
}

// ThreatLineSquares computes the same word without touching the list.
int ThreatSignaturePly(const EnginePosition& pos, const EngineMove& own, const EngineMove& last) {
  if (!Answers(own, last)) return 0;
  const WordRules r = RulesOf(own, last);
  if (r.signature) ThreatSignature(pos, own.from_x, own.from_y);
  return r.word;
}

int ThreatLineSquares(const EngineMove& record, const EngineMove& move) {
  return Answers(record, move) ? RulesOf(record, move).word : 0;
}

// x and `last` must land on the same square, and y must have brought a piece, without capturing,
// to the square that `last` leaves. Other sequences give 0, as does a dropped y after a pawn move
// x.
int SetThreatWord(const EngineMove& x, const EngineMove& y, const EngineMove& last) {
  if (IsPass(x) || IsPass(y) || IsPass(last)) return 0;
  if (!IsDrop(y) && y.his_koma != KomaNASHI) return 0;
  if (IsDrop(y) && !IsDrop(x) && IsUnpromoted(x.my_koma, FU)) return 0;
  if (last.from_x != y.to_x || last.from_y != y.to_y) return 0;
  return Answers(x, last) ? RulesOf(x, last).word : 0;
}

int ThreatRelevantPiece(const EnginePosition& pos, uint8_t code, int promote, int drop, int toX, int toY) {
  const int side = pos.teban;
  const int w = ThreatWord;
  const int base = BaseKind(code);
  if (drop && ((base == FU && toX == ThreatPawnFile(w)) || base == ThreatCapturedKind(w))) return 1;
  if (IsThreatLineSquare(toX, toY)) return 1;
  const int kind = drop ? base : KindAfter(code, promote);
  // The king counts only by landing on a line square, which has been tested above.
  if (kind == OU) return 0;
  const bool found = AnyAttackFrom(pos, side, kind, toX, toY, [&](int ax, int ay, const BoardStep& s) {
    if (IsRookOrBishopLine(kind, s) && ax == ThreatFromX(w) && ay == ThreatFromY(w)) return true;
    return IsThreatLineSquare(ax, ay) && HoldsOpponents(pos, side, ax, ay);
  });
  return found ? 1 : 0;
}

int ThreatRelevantMove(const EnginePosition& pos, const LineRecord* line, int piece, int promote, int drop, int toX,
                       int toY, int remaining) {
  const int side = pos.teban;
  const int w = ThreatWord;
  const uint8_t code = pos.koma[piece].code;
  if (drop) {
    const int base = BaseKind(code);
    if ((base == FU && toX == ThreatPawnFile(w)) || base == ThreatCapturedKind(w)) return 1;
    // When a pawn, lance or knight of either side stands on the word's destination, a drop on the
    // word's from-square is kept.
    const int recapturer = KindOf(CodeAt(pos, ThreatToX(w), ThreatToY(w)));
    if (toX == ThreatFromX(w) && toY == ThreatFromY(w) && (recapturer == FU || recapturer == KY || recapturer == KE)) {
      return 1;
    }
  }
  if (IsThreatLineSquare(toX, toY) || ThreatLineHoldsMajorPiece(pos, side)) return 1;
  // A non-null `line` needs an entry before it, since line[-1] is read. The pawn must promote on
  // the square a bishop has just left, and that bishop's capture must have a number below 22,
  // which excludes the pawns.
  if (line && promote && IsUnpromoted(code, FU)) {
    const EngineMove& last = line[-1].move;
    if (!IsPass(last) && !IsDrop(last) && toX == last.from_x && toY == last.from_y && IsUnpromoted(last.my_koma, KA) &&
        last.his_Number < 22) {
      return 1;
    }
  }
  const int kind = drop ? BaseKind(code) : KindAfter(code, promote);
  if (kind != OU && AttacksThreatSquare(pos, side, piece, kind, drop, toX, toY, remaining)) return 1;
  return SupportsRookFile(pos, side, piece, drop, toX, toY) ? 1 : 0;
}
