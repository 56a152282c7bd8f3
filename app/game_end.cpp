/*
 * Turns engine scores, levels and end codes into the words, think times, messages and voice
 * phrases of a game. EndMessage builds on ResultOf, which settles the winner from the end code and
 * the side to move. Nothing is stored between calls; chance enters only through the draw function
 * passed to Greetings.
 */
#include "app/game_end.h"

#include <algorithm>

#include "platform/sj_literal.h"

namespace game_end {

const char* EvaluationWord(int score) {
  // Tested first, because the marker value would otherwise read as a won game for the first
  // player.
  if (score == kNoScore) return "";
  if (score < -1000) return "後手勝勢"_sj;
  if (score < -500) return "後手優勢"_sj;
  if (score < -250) return "後手有利"_sj;
  // The borders are not symmetric: -250 is still even, 250 already favours the first player.
  if (score < 250) return "互角"_sj;
  if (score < 500) return "先手有利"_sj;
  if (score < 1000) return "先手優勢"_sj;
  return "先手勝勢"_sj;
}

const char* EvaluationWordFor(int gameKind, int level, int score) {
  return gameKind == 0 && level > 0 ? EvaluationWord(score) : "";
}

int ThinkTime(int level) {
  static constexpr int kTimes[] = {100, 100, 500, 1000, 2000, 4000};
  return kTimes[level >= 0 && level <= 5 ? level : 5];
}

Result ResultOf(int kind, int t) {
  // In kinds 1-5 the side to move t loses, in 6 and 7 it wins; 10 and 11 name the winner
  // themselves and ignore t.
  switch (kind) {
    case 1: return {"詰みです。"_sj, 1 - t};
    case 2: return {"投了です。"_sj, 1 - t};
    case 3: return {"時間切れです。"_sj, 1 - t};
    case 4: return {"", 1 - t};
    case 5: return {"反則です。"_sj, 1 - t};
    case 6: return {"反則です。"_sj, t};
    case 7: return {"", t};
    case 8: return {"持将棋です。"_sj, -1};
    case 9: return {"千日手です。"_sj, -1};
    case 10: return {"連続王手の千日手です。"_sj, 0};
    case 11: return {"連続王手の千日手です。"_sj, 1};
    default: return {"", -1};
  }
}

std::string EndMessage(int kind, int sideToMove, int humanSide, bool handicap) {
  const Result r = ResultOf(kind, sideToMove);
  std::string text = r.text;
  if (r.winner < 0) return text + "引き分けです。"_sj;
  const char* name;
  // Kind 1 with side 0 to move, no single human and no handicap gives "詰みです。後手の勝ちです。"
  if (humanSide >= 0) {
    name = r.winner == humanSide ? "あなた"_sj : "コンピュータ"_sj;
  } else if (handicap) {
    name = r.winner == 0 ? "下手"_sj : "上手"_sj;
  } else {
    name = r.winner == 0 ? "先手"_sj : "後手"_sj;
  }
  return text + name + "の勝ちです。"_sj;
}

std::vector<Phrase> Greetings(int kind, int winner, int humanSide, int ply, int v, int (*draw)()) {
  // Draws of 0-32767 become 0-32, of which only remainders are used.
  auto r = [draw] { return draw() / 1019; };
  std::vector<Phrase> out;
  if (winner < 0) return {{v, 3}, {v, 7}};
  if (winner != humanSide) {
    if (kind == 7) out.push_back({v, 13});
    out.push_back({v, 2});
    // Drawn before the length is tested, so short and long games both use up one number here.
    const int first = r();
    if (ply < 120) {
      if (first % 2 == 1) out.push_back({v, 7});
    } else {
      out.push_back(first % 4 == 0 ? Phrase{v, 7} : Phrase{0, 9});
    }
    return out;
  }
  if (r() % 2 == 0) {
    out.push_back({v, r() % 2 == 1 ? 6 : 5});
    out.push_back({v, 4});
  } else {
    out.push_back({v, 4});
    // Below 120 plies the || stops early and no number is drawn.
    out.push_back({v, ply < 120 || r() % 2 != 0 ? 7 : 8});
  }
  return out;
}

}  // namespace game_end
