#pragma once

class Kifu;

// A finished game as the training courses keep it: the moves played along
// the main line up to its first terminal entry, and the seconds the user
// spent on them.
struct PlayedGame {
  int plies = 0;
  int userSeconds = 0;
};

// Each move counts for the side that made it (the side to move before it),
// so handicap games, where gote moves first, count the user's own moves.
PlayedGame SummarizeUserMoves(const Kifu& kifu, int userSide);

// The course row's best values: fewest moves and shortest thinking time,
// each replaced when unset (below 1) or beaten.
void KeepBest(int& fewestMoves, int& shortestSeconds, const PlayedGame& game);
