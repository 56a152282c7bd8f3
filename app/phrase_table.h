#pragma once

#include <array>

// The commentary's phrases: 81 rows of one to three alternatives each, kept
// as one list in which a null ends each row. Picks prefer the phrases used
// least since the last Init, so that one commentary varies its wording.
//
// Rows 0-6, 7-13 and 14-20 follow the resignation, time-loss and
// perpetual-check sentences by verdict; 21-50 remark on a user's move
// (ply, move, alternative); 51-56 on the computer mated from there on (ply,
// move); 57-80 on the user mated from there on (ply, move, reply,
// alternative).
class PhraseTable {
 public:
  static constexpr int kRowCount = 81;
  static constexpr int kListLength = 210;

  PhraseTable();

  // Rebuilds the row index and zeroes every usage counter.
  void Init();
  // "" for a row outside 0-80; otherwise, among the row's phrases used
  // least, one drawn from the process generator; its use is counted.
  const char* Pick(int row);
  // Rows 0-6 / 7-13 / 14-20 by the verdict; "" for a verdict outside 0-6.
  const char* PickResign(int verdict) { return PickVerdictRow(0, verdict); }
  const char* PickTimeLoss(int verdict) { return PickVerdictRow(7, verdict); }
  const char* PickPerpetual(int verdict) { return PickVerdictRow(14, verdict); }

  int PhraseCount(int row) const { return count_[row]; }
  const char* Phrase(int row, int index) const;

 private:
  const char* PickVerdictRow(int firstRow, int verdict);

  std::array<int, kRowCount> count_{};
  std::array<int, kRowCount> position_{};
  std::array<int, kListLength + 2> used_{};
};

// The one table of the process.
PhraseTable& ProcessPhraseTable();
