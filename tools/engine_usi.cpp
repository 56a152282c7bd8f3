/*
 * Translates between the engine's move records and USI text. Reading takes the squares from the
 * characters, lets DropRecord or BoardMoveRecord build the record from the position, and asks
 * IsValidMove before out is written. A refused text therefore leaves out as it was.
 */
#include "tools/engine_usi.h"

#include "engine/position/move_legality.h"
#include "engine/position/move_records.h"
#include "tools/devkit/usi_move.h"

namespace {

constexpr char kDropLetters[] = " RBGSNLP";  // by base kind HI 1 ... FU 7

}  // namespace

std::string UsiOf(const EngineMove& m) {
  if (IsPass(m)) return "pass";
  const char dropLetter = IsDrop(m) ? kDropLetters[BaseKind(m.my_koma) & 7] : 0;
  return devkit::UsiMoveText(dropLetter, m.from_x, m.from_y, m.to_x, m.to_y, m.naru != 0);
}

bool SquareFromUsi(std::string_view text, int& x, int& y) {
  if (text.size() != 2 || text[0] < '1' || text[0] > '9' || text[1] < 'a' || text[1] > 'i') return false;
  x = text[0] - '0';
  y = text[1] - 'a' + 1;
  return true;
}

bool EngineMoveFromUsi(const EnginePosition& pos, std::string_view text, EngineMove& out) {
  int tx = 0, ty = 0;
  if (text.size() < 4 || !SquareFromUsi(text.substr(2, 2), tx, ty)) return false;
  EngineMove m{};
  if (text.size() == 4 && text[1] == '*') {
    int kind = 0;
    // kind stays 0 for a letter that is no droppable piece; the blank at index 0 is never
    // compared.
    for (int k = HI; k <= FU; ++k) {
      if (text[0] == kDropLetters[k]) kind = k;
    }
    if (kind == 0 || pos.mochigoma[pos.teban][kind] == 0) return false;
    m = DropRecord(pos, pos.teban, kind, tx, ty, 0);
  } else {
    int fx = 0, fy = 0;
    const bool promote = text.size() == 5 && text[4] == '+';
    if ((text.size() != 4 && !promote) || !SquareFromUsi(text.substr(0, 2), fx, fy)) return false;
    const int piece = pos.ban[fx][fy];
    // A value not below kPieceCount is no piece to move, so it is refused before BoardMoveRecord
    // uses it.
    if (piece >= kPieceCount) return false;
    m = BoardMoveRecord(pos, piece, tx, ty, promote ? 1 : 0, 0);
  }
  if (!IsValidMove(pos, m)) return false;
  out = m;
  return true;
}
