#pragma once

#include <string>
#include <vector>

// The plain rules of a game's turn and end: the evaluation word of the
// computer's score, its think time, the result of each end kind, the end
// message and the closing greetings.
namespace game_end {

inline constexpr int kNoScore = 9999999;

// The status pane's word for the score seen from the first player; empty
// for no score.
const char* EvaluationWord(int score);
// The word shown after a computer move: only in a normal game (kind 0) and
// above level 0.
const char* EvaluationWordFor(int gameKind, int level, int score);
// Think time of a computer without a time limit, in 10 ms units.
int ThinkTime(int level);

struct Result {
  const char* text;  // CP932; empty for none
  int winner;        // 0 first player, 1 second, -1 nobody
};
Result ResultOf(int kind, int sideToMove);

// The end message: result text and the winner's name, or a draw. humanSide:
// 0 or 1 when exactly one side is human, -1 otherwise.
std::string EndMessage(int kind, int sideToMove, int humanSide, bool handicap);

struct Phrase {
  int group;  // 0 the general group, else the voice set
  int phrase;
};
// The greetings of a game between a human and the computer; `draw` is the
// process-wide generator (0-32767).
std::vector<Phrase> Greetings(int kind, int winner, int humanSide, int ply, int voiceSet, int (*draw)());

}  // namespace game_end
