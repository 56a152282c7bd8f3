/*
 * Defines the state kept for a game and maps a level to its search depth.
 */
#include "engine/interface/engine_game.h"

int MaxDepth = 8;
int ChosenSenkei = 0;
int RequestLevel = 0;
std::unique_ptr<JosekiBook> GameBook;
bool KTsumeTableReady = false;

int MaxDepthForLevel(int level) {
  constexpr int kDepthByLevel[] = {1, 2, 4, 6, 7};
  // Levels outside 0 to 4 get depth 9, a hint's 5 included.
  return level >= 0 && level <= 4 ? kDepthByLevel[level] : 9;
}
