/*
 * Judges whether a move belongs to the exchange packed into ThreatWord. Drops are measured against
 * the word, board moves against the last move of the line.
 */
#include "engine/search/threat_helpers.h"

int ThreatWord = 0;

namespace {

bool DropFitsTheWord(const EnginePosition& pos, int kind, int x, int y) {
  // The pawn-file byte is 0 when unset, which matches no square on the board.
  if ((kind == FU && x == ThreatPawnFile(ThreatWord)) || kind == ThreatCapturedKind(ThreatWord)) return true;
  // With the word 0x4534, a drop on 4三 counts while a pawn, lance or knight stands on 5四.
  if (x != ThreatFromX(ThreatWord) || y != ThreatFromY(ThreatWord)) return false;
  const int target = CellAt(pos, ThreatToX(ThreatWord), ThreatToY(ThreatWord));
  const int targetKind = KindOf(pos.koma[target].code);
  return target < kPieceCount && (targetKind == FU || targetKind == KY || targetKind == KE);
}

// The opponent's bishop took a piece and left a square that the side's pawn
// can now promote onto.
bool PromotesOntoTheBishopsSquare(const EnginePosition& pos, const EngineMove* line, int piece, int promote, int x,
                                  int y) {
  if (!line || !promote || KindOf(pos.koma[piece].code) != FU) return false;
  // A non-null line must have a record before it.
  const EngineMove& last = line[-1];
  return !IsPass(last) && !IsDrop(last) && KindOf(last.my_koma) == KA && last.his_koma != KomaNASHI &&
         last.his_Number < 22 && last.from_x == x && last.from_y == y;
}

}  // namespace

int ThreatRelevantMove(const EnginePosition& pos, const EngineMove* line, int piece, int promote, int drop, int x, int y,
                       int /*depth*/) {
  if (drop) return DropFitsTheWord(pos, PieceKindByNumber[piece], x, y) ? 1 : 0;
  return PromotesOntoTheBishopsSquare(pos, line, piece, promote, x, y) ? 1 : 0;
}
