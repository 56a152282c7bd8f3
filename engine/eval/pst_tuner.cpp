/*
 * Reads and changes piece-square table cells for the strategy rules of one side, with squares
 * given in that side's frame. The list and area forms split into single squares and go through the
 * single-cell calls, so each write first passes BeforeChange, which does the one-time save and
 * sets the changed flag. The bishop conditions at the end only read the position.
 */
#include "engine/eval/pst_tuner.h"

#include "engine/position/piece_square_tables.h"

int32_t& PstTuner::Cell(int tableSide, int group, int x, int y) const {
  // The frame square becomes a board square, then a zero-based index, so board file 1 is index 0.
  return PieceSquareTables[tableSide][group][BoardX(x) - 1][BoardY(y) - 1];
}

void PstTuner::BeforeChange() {
  // Must run before the write, or the saved block would already hold the change; changed_ keeps
  // later writes from saving again.
  if (save_ && !changed_) SavePstBlock(side());
  changed_ = true;
}

int32_t PstTuner::Value(int group, int x, int y) const { return Cell(side(), group, x, y); }

void PstTuner::Add(int group, int x, int y, int amount) {
  BeforeChange();
  Cell(side(), group, x, y) += amount;
}

void PstTuner::Set(int group, int x, int y, int value) {
  BeforeChange();
  Cell(side(), group, x, y) = value;
}

void PstTuner::AddOpponents(int group, int x, int y, int amount) {
  BeforeChange();
  Cell(opponent(), group, x, y) += amount;
}

void PstTuner::AddArea(int group, int x1, int x2, int y1, int y2, int amount) {
  for (int x = x1; x <= x2; ++x) {
    for (int y = y1; y <= y2; ++y) Add(group, x, y, amount);
  }
}

bool PstTuner::OwnOn(int kind, std::initializer_list<int> squares) const {
  for (int sq : squares) {
    if (Own(kind, sq / 10, sq % 10)) return true;
  }
  return false;
}

bool PstTuner::OpponentsOn(int kind, std::initializer_list<int> squares) const {
  for (int sq : squares) {
    if (Opponents(kind, sq / 10, sq % 10)) return true;
  }
  return false;
}

bool PstTuner::KingOnAny(std::initializer_list<int> squares) const {
  for (int sq : squares) {
    if (KingOn(sq / 10, sq % 10)) return true;
  }
  return false;
}

void PstTuner::Add(int group, std::initializer_list<int> squares, int amount) {
  for (int sq : squares) Add(group, sq / 10, sq % 10, amount);
}

void PstTuner::AddOpponents(int group, std::initializer_list<int> squares, int amount) {
  for (int sq : squares) AddOpponents(group, sq / 10, sq % 10, amount);
}

bool BishopAimsAtTheCastle(const PstTuner& t) {
  const bool bishop = t.AnyAttacker(t.opponent(), 6, 6, true, [](int piece) { return piece == 4 || piece == 5; });
  const int rank = t.OpponentsPawnRank(6);
  return bishop && (rank == 0 || rank == 4 || rank == 5);
}

bool BishopAimsAtTheEdge(const PstTuner& t) {
  return t.AnyAttacker(t.opponent(), 1, 5, false, [&](int piece) {
    const PieceEntry& p = t.position().koma[piece];
    const int sq = t.FrameX(p) * 10 + t.FrameY(p);
    // The four squares form one diagonal from (1, 5), file plus rank being 6. Matching the whole
    // code leaves out a promoted bishop.
    return p.code == (KA | kOwnerBit[t.opponent()]) && (sq == 24 || sq == 33 || sq == 42 || sq == 51);
  });
}
