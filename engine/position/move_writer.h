#pragma once

#include <cstddef>
#include <span>

#include "engine/position/engine_move.h"

// Writes move records into a caller's area and never past its end: once the
// area is full further moves are dropped and Full() tells the generator to stop.
class MoveWriter {
 public:
  explicit MoveWriter(std::span<EngineMove> area) : area_(area) {}

  bool Full() const { return count_ == area_.size(); }
  int Count() const { return static_cast<int>(count_); }
  std::span<EngineMove> Written() const { return area_.first(count_); }
  // The free part of the area, for a nested generator; Advance counts what it wrote.
  std::span<EngineMove> Rest() const { return area_.subspan(count_); }
  void Advance(int written) { count_ += static_cast<size_t>(written); }

  void Add(const EngineMove& move) {
    if (!Full()) area_[count_++] = move;
  }

  void Add(int fromX, int fromY, int toX, int toY, int myNumber, int hisNumber, uint8_t myKoma, uint8_t hisKoma,
           int naru) {
    if (Full()) return;
    EngineMove& m = area_[count_++];
    m.from_x = static_cast<int8_t>(fromX);
    m.from_y = static_cast<int8_t>(fromY);
    m.to_x = static_cast<int8_t>(toX);
    m.to_y = static_cast<int8_t>(toY);
    m.my_number = static_cast<int8_t>(myNumber);
    m.his_Number = static_cast<int8_t>(hisNumber);
    m.my_koma = myKoma;
    m.his_koma = hisKoma;
    m.prev = m.next = nullptr;
    m.value = 0;
    m.naru = static_cast<int8_t>(naru);
  }

 private:
  std::span<EngineMove> area_;
  size_t count_ = 0;
};

// Links the records in array order; returns the head (null when empty).
inline EngineMove* LinkMoves(std::span<EngineMove> moves) {
  const size_t n = moves.size();
  for (size_t i = 0; i < n; ++i) {
    moves[i].prev = i > 0 ? &moves[i - 1] : nullptr;
    moves[i].next = i + 1 < n ? &moves[i + 1] : nullptr;
  }
  return n > 0 ? moves.data() : nullptr;
}
