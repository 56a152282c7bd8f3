#pragma once

// The move list beside the board, which the record keeps in step with its
// main line. Row i is ply i; row 0 is the record's root entry.
class KifuObserver {
 public:
  // Bits of a row's marks.
  static constexpr int kMarkComment = 0x1;  // the move has a comment
  static constexpr int kMarkBranch = 0x2;   // the position before it has several moves
  static constexpr int kMarkJoin = 0x4;     // the position after it is reached by several moves

  virtual ~KifuObserver() = default;

  virtual void Clear() = 0;
  // Appends a row; seconds -1 for none.
  virtual void Add(const char* text, int marks, int seconds) = 0;
  virtual void RemoveLast() = 0;
  virtual void RemoveFrom(int index) = 0;
  virtual void BeginUpdate() = 0;
  virtual void EndUpdate() = 0;
  virtual void Select(int index) = 0;
  virtual void SetMarks(int index, int marks) = 0;
  virtual void SetSeconds(int index, int seconds) = 0;
  // The selected row, -1 when none.
  virtual int GetSelection() = 0;
};
