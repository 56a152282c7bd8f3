/*
 * Turns a graded dojo's record into dialog texts and moves that record on after a game.
 * ComposeAkgDojoTexts reads the rank, the recent results and one table entry and changes nothing.
 * ApplyAkgDojoResult updates the rank and the recent results that the next composition will show.
 * Both read the same packed results, four bits a game with the newest lowest, so the warning
 * before a decisive game and the promotion or demotion after it must test matching patterns.
 */
#include "app/akg_dojo.h"

#include "app/phrase_format.h"
#include "platform/sj_literal.h"
#include "record/sj_string.h"

namespace {

constexpr int kWin = 1;
constexpr int kLoss = 2;
constexpr int kPhrasePromotionAtStake = 15;
constexpr int kPhraseDanAtStake = 16;
constexpr int kPhraseDemotionAtStake = 17;
constexpr int kPhraseThreeWins = 20;
constexpr int kPhraseWonWonLost = 21;

std::string Format(const char* format, std::initializer_list<PhraseArg> args) {
  SjString out;
  AppendPhrase(out, format, args);
  return out.Text();
}

const char* HandicapName(int bits) {
  struct Name {
    int bits;
    const char* name;
  };
  // The bits add up by piece: 0x200 (rook) with 0x001 (one lance) gives 0x201, 飛香落ち. A combination
  // that is not listed yields an empty name.
  static constexpr Name kNames[] = {
      {0x000, "平手"_sj},     {0x001, "香落ち"_sj},   {0x100, "角落ち"_sj},   {0x200, "飛車落ち"_sj},
      {0x201, "飛香落ち"_sj}, {0x300, "二枚落ち"_sj}, {0x303, "四枚落ち"_sj}, {0x30F, "六枚落ち"_sj},
      {0x33F, "八枚落ち"_sj}, {0x3FF, "十枚落ち"_sj},
  };
  for (const Name& n : kNames) {
    if (n.bits == bits) return n.name;
  }
  return "";
}

std::string RecentText(int recent) {
  std::string text;
  // Runs from the oldest result to the newest and skips empty slots: 0x012 gives "○●".
  for (int shift = 8; shift >= 0; shift -= 4) {
    const int code = (recent >> shift) & 0xF;
    if (code == kWin) text += "○"_sj;
    if (code == kLoss) text += "●"_sj;
  }
  return text;
}

void SetComment(AkgDojoTexts& texts, int rank, int recent) {
  // Two wins in the low byte mean that a third would promote. At the top rank there is nothing to
  // announce, so comment and phrase stay unset.
  if ((recent & 0xFF) == 0x11) {
    if (rank < kAkgFirstDan) {
      texts.comment = "昇級のかかった対局です。がんばれ！"_sj;
      texts.phrase = kPhrasePromotionAtStake;
    } else if (rank < kAkgTopRank) {
      texts.comment = "昇段のかかった対局です。気合を入れましょう！"_sj;
      texts.phrase = kPhraseDanAtStake;
    }
  } else if ((recent & 0xFF) == 0x22 && rank > 0) {
    // The first dan falls back to a kyu, so it gets the 降級 wording; only ranks above it can lose a
    // dan.
    texts.comment =
        rank > kAkgFirstDan ? "降段のかかった対局です。気を引き締めて！"_sj : "降級のかかった対局です。リラックス！"_sj;
    texts.phrase = kPhraseDemotionAtStake;
  }
}

}  // namespace

const char* AkgRankName(int rank) {
  static constexpr const char* kNames[] = {"７級"_sj, "６級"_sj, "５級"_sj, "４級"_sj, "３級"_sj,
                                           "２級"_sj, "１級"_sj, "初段"_sj, "二段"_sj, "三段"_sj,
                                           "四段"_sj, "五段"_sj, "六段"_sj, "七段"_sj, "八段"_sj};
  return rank >= 0 && rank <= kAkgTopRank + 1 ? kNames[rank] : "";
}

std::string AkgDojoName(int dojo) {
  static constexpr const char* kNames[] = {"甘口"_sj, "辛口"_sj, "激辛"_sj};
  // The index is not checked: dojo must be 0 to 2.
  return std::string(kNames[dojo]) + "道場"_sj;
}

int AkgTableBlock(const AkgTable& table, int machineSpeed) { return machineSpeed >= table.threshold[0] ? 0 : 1; }

void ResetAkgDojo(AkgDojoRecord& record, int dojo) {
  // Rank -1 marks a course not yet entered. ApplyAkgDojoResult uses the rank as an array index, so
  // it has to be 0 or more before a game is counted.
  record.rank[dojo] = -1;
  record.games[dojo] = 0;
  record.recent[dojo] = 0;
  for (auto& row : record.rows[dojo]) {
    for (int& v : row) v = 0;
  }
}

std::string AkgClockText(int mainSeconds, int byoyomi, int extensions) {
  std::string text;
  if (mainSeconds < 1) {
    // With neither main time nor byoyomi the extensions are left out too.
    if (byoyomi < 1) return "無制限"_sj;
    text = Format("一手%d秒"_sj, {byoyomi});
  } else {
    // 630 seconds with 30 of byoyomi reads "持時間10分30秒、秒読み30秒".
    text = Format("持時間%d分"_sj, {mainSeconds / 60});
    if (mainSeconds % 60 != 0) text += Format("%d秒"_sj, {mainSeconds % 60});
    if (byoyomi > 0) text += Format("、秒読み%d秒"_sj, {byoyomi});
  }
  if (extensions > 0) text += Format("、考慮時間%d回"_sj, {extensions});
  return text;
}

AkgDojoTexts ComposeAkgDojoTexts(int rank, int recent, const int (&entry)[kAkgEntryValues]) {
  AkgDojoTexts texts;
  texts.rank = Format("現在の棋力：%s"_sj, {AkgRankName(rank)});
  texts.recent = RecentText(recent);
  texts.conditions = std::string("手合割："_sj) + HandicapName(entry[1]);
  // Entry 0 is the user's side: 2 names none, 1 picks 後手 or 上手, anything else 先手 or 下手. Entries
  // 2-4 are the user's clock and 5-7 the opponent's.
  if (entry[0] != 2) {
    const bool handicap = entry[1] != 0;
    static constexpr const char* kSides[2][2] = {{"先手"_sj, "後手"_sj}, {"下手"_sj, "上手"_sj}};
    texts.conditions += std::string("、あなたが"_sj) + kSides[handicap ? 1 : 0][entry[0] == 1 ? 1 : 0];
  }
  texts.conditions += std::string("\nあなた："_sj) + AkgClockText(entry[2], entry[3], entry[4]);
  texts.conditions += std::string("\n相手："_sj) + AkgClockText(entry[5], entry[6], entry[7]);
  SetComment(texts, rank, recent);
  return texts;
}

CourseNews ApplyAkgDojoResult(AkgDojoRecord& record, int dojo, int outcome, int plies, int userSeconds,
                              const int (&certificateDates)[kCertificateCount]) {
  int rank = record.rank[dojo];
  // The game counts for the rank it was played at, before any promotion or demotion below.
  int* row = record.rows[dojo][rank];
  ++record.games[dojo];
  ++row[outcome == kWin ? 0 : outcome == kLoss ? 1 : 2];
  // 0 stands for no value yet, so the first game fills it. Losses and other ends lower these
  // minimums as well as wins.
  if (row[3] == 0 || row[3] > plies) row[3] = plies;
  if (row[4] == 0 || row[4] > userSeconds) row[4] = userSeconds;
  CourseNews news;
  // A game without a winner leaves the recent results alone, so it does not break a streak.
  if (outcome != kWin && outcome != kLoss) return news;

  // Drops the oldest result and appends the new one: 0x011 and a win give 0x111.
  int recent = outcome | (record.recent[dojo] & 0xFF) << 4;
  if (recent == 0x111) {
    news.phrase = kPhraseThreeWins;
    if (rank < kAkgFirstDan) {
      news.message = std::string(AkgRankName(rank + 1)) + "に昇級しました！"_sj;
    } else if (const int c = AkgCertificate(dojo, rank); certificateDates[c] == 0) {
      news.certificate = c;
    } else if (rank < kAkgTopRank) {
      news.message = std::string(AkgRankName(rank + 1)) + "に昇段しました！"_sj;
    }
    // Clearing the results makes the next promotion need three new wins. At the top rank they stay
    // 0x111, so a further win comes through here again.
    if (rank < kAkgTopRank) {
      ++rank;
      recent = 0;
    }
  } else if (recent == 0x112) {
    news.phrase = kPhraseWonWonLost;
  } else if (recent == 0x222 && rank > 0) {
    --rank;
    news.message =
        std::string(AkgRankName(rank)) + "に"_sj + (rank < kAkgFirstDan ? "降級"_sj : "降段"_sj) + "しました。"_sj;
    recent = 0;
  }
  record.recent[dojo] = recent;
  record.rank[dojo] = rank;
  return news;
}
