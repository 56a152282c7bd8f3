/*
 * Holds the best move, value and entry in process-wide variables with separate setters, so a
 * caller must store all three to keep them in step.
 */
#include "engine/search/root_result.h"

namespace {

constexpr int8_t kNoBestMove = static_cast<int8_t>(255);

EngineMove NoBestMove() {
  EngineMove m{};
  // 255 becomes -1 in int8_t; GetBestMove tests this field alone.
  m.from_x = kNoBestMove;
  return m;
}

ScoredMove NoBestEntry() {
  ScoredMove e{};
  e.score = kUnscored;
  return e;
}

EngineMove BestMove = NoBestMove();
int BestValue = 0;
ScoredMove BestEntry = NoBestEntry();

}  // namespace

void ResetBest() {
  BestMove = NoBestMove();
  BestValue = 0;
  BestEntry = NoBestEntry();
}

void SetBestMove(const EngineMove& move) {
  BestMove = move;
  // The copy must not keep links into a list that is relinked later.
  BestMove.prev = BestMove.next = nullptr;
}

void SetBestValue(int value) { BestValue = value; }

void SetBestEntry(const ScoredMove& entry) { BestEntry = entry; }

int GetBestMove(EngineMove& out) {
  if (BestMove.from_x == kNoBestMove) return 0;
  out = BestMove;
  return 1;
}

int GetBestValue() { return BestValue; }

int GetBestScore() { return BestEntry.score; }
