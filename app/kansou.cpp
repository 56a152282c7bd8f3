/*
 * Reviews a game's main line from the evaluations stored with the computer's moves. KansouBuild
 * finds the last real move and the result and writes the header, then takes one Evaluations list
 * through ReadEvaluations, FillGaps, SmoothSwings and WriteRemarks. That order matters: gaps are
 * filled before differences are taken, and swings are merged before they are judged. Inside the
 * list a positive value is good for the user, whichever side the user plays. The text gathers in
 * out, while the header and the remarks also go into the session's record as comments.
 */
#include "app/kansou.h"

#include <algorithm>
#include <vector>

#include "app/phrase_format.h"
#include "app/phrase_table.h"
#include "engine/interface/engine_interface.h"
#include "platform/sj_literal.h"
#include "record/kifu_session.h"
#include "record/kyokumen_node.h"
#include "record/sashite_node.h"

namespace {

constexpr int32_t kMated = 1000000;  // a mate value; one more for a mate found before the search

// Rows of the remark phrases; a prediction code 0-2 is added to the first group.
constexpr int kRowUserLost = 21;
// From here to kRowBigGain the groups lie three rows apart, so a row plus a code 0-2 stays in its
// group: 24 + 2 = 26, just below 27.
constexpr int kRowBadMove = 24;
constexpr int kRowTurnedAgainstUser = 27;
constexpr int kRowLeadShrunk = 30;
constexpr int kRowUnsoundMove = 33;
constexpr int kRowComputerLost = 36;
constexpr int kRowGoodMove = 39;
constexpr int kRowTurnedForUser = 42;
constexpr int kRowCatchingUp = 45;
constexpr int kRowBigGain = 48;
constexpr int kRowComputerMated = 51;
// Rows 57-80: 0-2 for the value before the move, 3 for a long rest of the game, 6 for an unplayed
// prediction and 12 for a value below -kMated.
constexpr int kRowUserMated = 57;

// Null for classes 3 and 4 and outside 0-9, which KansouBuild takes as no commentary. The
// sentences with %s belong to classes 1, 2 and 5, the same ones for which ResultRemark picks a
// phrase.
const char* ResultSentence(int resultClass) {
  static constexpr const char* kSentences[] = {
      "あなたが詰まれました。\n"_sj,
      "あなたが投了しました。\n%s"_sj,
      "あなたが時間切れにより負けました。\n%s"_sj,
      nullptr,
      nullptr,
      "あなたが連続王手の千日手により負けました。\n%s"_sj,
      "翠嶺将棋が詰まれました。\n"_sj,
      "翠嶺将棋が投了しました。\n"_sj,
      "翠嶺将棋が時間切れで負けました。\n"_sj,
      "千日手の引き分けでした。\n"_sj,
  };
  return resultClass >= 0 && resultClass < kKansouNoResult ? kSentences[resultClass] : nullptr;
}

const char* ResultRemark(int resultClass, int verdict, PhraseTable& phrases) {
  switch (resultClass) {
    case 1: return phrases.PickResign(verdict);
    case 2: return phrases.PickTimeLoss(verdict);
    case 5: return phrases.PickPerpetual(verdict);
    default: return "";
  }
}

// 0 book and opening, 1 middle game, 2 endgame and mates.
int PhaseBand(int phase) { return phase <= 1 ? 0 : phase == 2 ? 1 : 2; }

int SideOfPly(int ply) { return ply % 2 == 1 ? 0 : 1; }

// Sets the move and the board together, as the session holds the board as a copy of its own.
void MoveToPly(KifuSession& s, int ply) {
  s.current = s.kifu.SashiteAt(ply);
  s.kyokumen = s.current->to->kyokumen;
}

// The evaluations after each computer move from the user's side, and one
// final entry for the result: kNoEngineValue where unknown.
struct Evaluations {
  // Holds n + 1 entries, the last for the result, so e[i + 1] exists for every computer move i.
  std::vector<int32_t> e;
  std::vector<int> phase;  // of each computer move
  int n = 0;               // computer moves
};

Evaluations ReadEvaluations(const KifuSession& s, int userSide, int lastPly, int resultClass) {
  Evaluations ev;
  // The computer's first ply is 2 when the user is side 0 and 1 when the user is side 1; its moves
  // then follow at every second ply.
  for (int ply = 2 - userSide; ply <= lastPly; ply += 2) {
    const EngineInfo& info = s.kifu.SashiteAt(ply)->info;
    const bool none = info.value == kNoEngineValue;
    // Stored values are seen from side 0, so they change sign for a user on side 1; the unknown
    // mark must not be negated or later tests would miss it.
    ev.e.push_back(none ? kNoEngineValue : userSide == 0 ? info.value : -info.value);
    ev.phase.push_back(info.phase);
  }
  ev.n = static_cast<int>(ev.e.size());
  const bool userMated = resultClass == 0;
  const bool computerLost = resultClass == 6 || resultClass == 7;
  ev.e.push_back(userMated ? -kMated : computerLost ? kMated : kNoEngineValue);
  return ev;
}

// Going backwards, an unknown value takes the next known one; the second pass gives those left at
// the end the last known one. With ? for unknown, {?, 50, ?, ?} becomes {50, 50, ?, ?} and then 50
// throughout. If nothing is known, the first entry becomes 0 and spreads to the rest.
void FillGaps(std::vector<int32_t>& e, int n) {
  for (int i = n - 1; i >= 0; --i) {
    if (e[i] == kNoEngineValue) e[i] = e[i + 1];
  }
  for (int i = 0; i <= n; ++i) {
    if (e[i] == kNoEngineValue) e[i] = i == 0 ? 0 : e[i - 1];
  }
}

// A jump followed by a run that keeps its direction (within 50) counts as
// one swing: the values from the jump to the run's turn take the run's last.
void SmoothSwings(Evaluations& ev) {
  std::vector<int32_t>& e = ev.e;
  const int n = ev.n;
  for (int i = 1; i <= n - 2; ++i) {
    static constexpr int kJump[] = {200, 300, 400};
    const int t = kJump[PhaseBand(ev.phase[i - 1])];
    // Example at the jump limit 200: in {0, 250, 400, 380, 100} the jump at 250 runs on to 380, as
    // the dip of 20 is within 50 and the fall to 100 is not. The result is {0, 380, 380, 380,
    // 100}, so the whole gain falls to one move.
    const int d = e[i] - e[i - 1];
    if (d < t && d > -t) continue;
    const int sign = d >= t ? 1 : -1;
    auto turns = [&](int at) { return sign * (e[at] - e[at + 1]) > 50; };
    int j = i + 1;
    if (!turns(i)) {
      while (j < n && !turns(j)) ++j;
      if (j < n) ++j;
    }
    // If the run turns right after the jump, j is i + 1 and nothing changes.
    for (int x = i; x <= j - 2; ++x) e[x] = e[j - 1];
  }
}

// The swings that a user's move must make to be remarked, by its phase.
struct Thresholds {
  int small;
  int medium;
  int large;
};

Thresholds ThresholdsOf(int phase) {
  static constexpr Thresholds kBands[] = {{200, 500, 1000}, {300, 600, 1200}, {400, 800, 1600}};
  return kBands[PhaseBand(phase)];
}

// 0 no prediction before the user's move, 1 it was played, 2 it was not;
// for 2 the predicted move's text into alternative.
int PredictionCode(const SashiteNode& computerMove, const SashiteNode& userMove, SjString& alternative) {
  const int32_t packed = computerMove.info.yosoku;
  YosokuMove y{};
  // A prediction that is absent or cannot be unpacked counts as none.
  if (packed == 0 || packed == kNoMove || computer_yosoku_convert(packed, y) != 0) return 0;
  const Sashite& m = userMove.sashite;
  if (m.fromFile == y.fromFile && m.fromRank == y.fromRank && m.toFile == y.toFile && m.toRank == y.toRank &&
      (m.promote != 0) == (y.promote != 0)) {
    return 1;
  }
  Sashite predicted(y.fromFile, y.fromRank, y.toFile, y.toRank, 0, 0, y.promote, kSashiteMove);
  // The predicted move belongs to the board before the user's move. If it cannot be completed
  // there the code is 0, so code 2 comes only with a formatted alternative.
  const Kyokumen& board = userMove.from->kyokumen;
  if (!board.CompleteSashite(predicted)) return 0;
  board.FormatSashite(predicted, computerMove.sashite.toFile, computerMove.sashite.toRank, alternative);
  return 2;
}

// w and v are the values before and after the user's move, lo and hi the extremes from v to the
// last computer move. The first match wins, -1 means no remark. With limits 200, 500 and 1000, a
// fall from 300 to -400 is -700 and changes the sign, which gives kRowTurnedAgainstUser.
int BadMoveRow(int32_t w, int32_t v, int32_t lo, int32_t hi, const Thresholds& t) {
  const int32_t d = v - w;
  if (w <= -1000) return -1;
  // hi makes sure that the game never came back above -1000; a passing low is not called lost.
  if (v <= -1000 && hi <= -1000) return kRowUserLost;
  if (w < 0 && d < -t.small) return kRowBadMove;
  if (w > 0 && v < 0 && d < -t.medium) return kRowTurnedAgainstUser;
  if (v < -t.medium) return -1;
  if (w < 1000 && d < -t.medium && lo < 200) return kRowLeadShrunk;
  if (d < -t.large && lo < 200) return kRowUnsoundMove;
  return -1;
}

// The counterpart for gains. With limits 200, 500 and 1000, a rise from -700 to -100 is 600 and
// stays negative, which gives kRowCatchingUp; from -1500 to -300 the starting value is too low for
// that, and 1200 gives kRowBigGain.
int GoodMoveRow(int32_t w, int32_t v, int32_t lo, const Thresholds& t) {
  const int32_t d = v - w;
  if (w >= 1000) return -1;
  if (v >= 1000 && lo >= 1000) return kRowComputerLost;
  if (w > 0 && d > t.small) return kRowGoodMove;
  if (w < 0 && v > 0 && d > t.medium) return kRowTurnedForUser;
  if (v > t.medium) return -1;
  if (w > -1000 && d > t.medium) return kRowCatchingUp;
  if (d > t.large) return kRowBigGain;
  return -1;
}

class RemarkWriter {
 public:
  RemarkWriter(KifuSession& session, SjString& out) : session_(session), out_(out) {}

  // Appends the phrase of the row to the commentary and sets the remarks so
  // far on this move as its comment.
  void Add(int ply, int row, std::initializer_list<PhraseArg> args) {
    // Remarks gather only while the ply stays the same; the start value -1 matches no ply.
    if (ply != ply_) comment_.Empty();
    ply_ = ply;
    SjString remark;
    AppendPhrase(remark, ProcessPhraseTable().Pick(row), args);
    comment_.Append(remark.Text());
    out_.Append(remark.Text());
    if (session_.kifu.SetComment(ply, comment_.Text())) session_.modified = true;
  }

 private:
  KifuSession& session_;
  SjString& out_;
  SjString comment_;
  int ply_ = -1;
};

void WriteRemarks(KifuSession& s, int userSide, const Evaluations& ev, SjString& out) {
  const std::vector<int32_t>& e = ev.e;
  const int n = ev.n;
  // After the loop lo[i] and hi[i] cover the values from i to the last computer move; the result
  // entry e[n] is left out.
  std::vector<int32_t> lo(e.begin(), e.begin() + n);
  std::vector<int32_t> hi = lo;
  for (int i = n - 2; i >= 0; --i) {
    lo[i] = std::min(lo[i], lo[i + 1]);
    hi[i] = std::max(hi[i], hi[i + 1]);
  }
  RemarkWriter writer(s, out);
  for (int i = 1; i < n; ++i) {
    // User move h lies between computer moves i - 1 and i, so w and v are the values around it.
    // For a user on side 0, i = 1 gives ply 3 between plies 2 and 4. A user move without a
    // computer move on both sides gets no remark.
    const int h = 1 - userSide + 2 * i;
    const SashiteNode& before = *s.kifu.SashiteAt(h - 1);
    SashiteNode& move = *s.kifu.SashiteAt(h);
    SashiteNode& reply = *s.kifu.SashiteAt(h + 1);
    const int32_t w = e[i - 1];
    const int32_t v = e[i];
    const bool manyMore = n - i >= 5;
    SjString alternative;
    const int c = PredictionCode(before, move, alternative);
    const char* moveText = move.Text().Text();
    // A mate ends the review, since later moves cannot turn the game. It must hold to the last
    // computer move, which lo[i] shows.
    if (v == kMated && lo[i] == v) {
      const int row = kRowComputerMated + (w < -200 ? 0 : w < 200 ? 1 : 2) + (manyMore ? 3 : 0);
      writer.Add(h, row, {h, moveText});
      return;
    }
    if (v <= -kMated && lo[i] <= -kMated) {
      // Example: w = 50, an unplayed prediction, a long rest and lo[i] equal to -kMated give 57 +
      // 1 + 6 + 3 = 67.
      const int row = kRowUserMated +
                      (w > 200    ? 0
                       : w > -200 ? 1
                                  : 2) +
                      (c == 2 ? 6 : 0) + (manyMore ? 3 : 0) + (lo[i] < -kMated ? 12 : 0);
      writer.Add(h, row, {h, moveText, reply.Text().Text(), alternative.Text()});
      return;
    }
    // The game was decided before this move and stayed so, whatever the size of the swing.
    if ((w <= -1000 && hi[i] <= -1000) || (w >= 1000 && lo[i] >= 1000)) continue;
    const Thresholds t = ThresholdsOf(move.info.phase);
    // At most one of the two gives a row: the bad ones need v below w, the good ones v above w.
    for (const int row : {BadMoveRow(w, v, lo[i], hi[i], t), GoodMoveRow(w, v, lo[i], t)}) {
      if (row >= 0) writer.Add(h, row + c, {h, moveText, alternative.Text()});
    }
  }
}

}  // namespace

const char* KansouLevelName(int level) {
  static constexpr const char* kNames[] = {"よちよち"_sj, "ビギナー"_sj, "初級"_sj, "中級"_sj, "上級"_sj};
  return level >= 0 && level < 5 ? kNames[level] : "マスター"_sj;
}

int KansouVerdict(int32_t value, int computerSide, const char** word) {
  static constexpr const char* kWords[] = {"敗勢"_sj,       "不利"_sj, "指しにくい"_sj, "互角"_sj,
                                           "指しやすい"_sj, "優勢"_sj, "勝勢"_sj};
  int verdict = -1;
  if (value != kNoEngineValue) {
    const int32_t v = computerSide == 0 ? value : -value;
    // Strict lower bounds for verdicts 6 down to 1. A value of 600 with the computer on side 1
    // becomes -600, which first passes -1101 and gives 1; -100 to 100 gives 3.
    static constexpr int32_t kFloors[] = {1100, 500, 100, -101, -501, -1101};
    verdict = 0;
    for (int i = 0; i < 6; ++i) {
      if (v > kFloors[i]) {
        verdict = 6 - i;
        break;
      }
    }
  }
  if (word != nullptr) *word = verdict < 0 ? "不明"_sj : kWords[verdict];
  return verdict;
}

int KansouResultClass(KifuSession& session, int userSide) {
  MoveToPly(session, session.kifu.MainLineTesuu());
  const SashiteNode& last = *session.current;
  // The start entry has no position before it, so there is no result to classify.
  if (last.from == nullptr) return kKansouNoResult;
  // The side to move before the last entry is the one that made it.
  const bool byUser = last.from->kyokumen.teban == userSide;
  switch (last.sashite.kind) {
    case kSashiteTsumi: return byUser ? 0 : 6;
    case kSashiteToryo: return byUser ? 1 : 7;
    case kSashiteKireMake: return byUser ? 2 : 8;
    case kSashiteSennichite: return 9;
    case kSashiteSennichiteGote: return userSide == 1 ? 5 : kKansouNoResult;
    case kSashiteSennichiteSente: return userSide == 0 ? 5 : kKansouNoResult;
    case kSashiteHansokuKachi: return byUser ? kKansouNoResult : 4;
    case kSashiteKachi: return byUser ? kKansouNoResult : 3;
    default: return kKansouNoResult;
  }
}

void KansouBuild(KifuSession& session, int userSide, int level, SjString& out) {
  PhraseTable& phrases = ProcessPhraseTable();
  phrases.Init();
  out.Empty();
  // Entries at the end that are not moves, such as a resignation, are stepped over, so k is the
  // last real move and the length given in the header.
  int k = session.kifu.MainLineTesuu();
  MoveToPly(session, k);
  while (k > 0 && session.current->sashite.kind != kSashiteMove) MoveToPly(session, --k);
  if (k == 0) return;

  const int computerSide = 1 - userSide;
  // Read before KansouResultClass, which moves the session to the end of the line.
  const int32_t last = SideOfPly(k) == computerSide ? session.current->info.value : kNoEngineValue;
  const int resultClass = KansouResultClass(session, userSide);
  const int verdict = KansouVerdict(last, computerSide, nullptr);

  out.Assign("感想のレベル："_sj);
  out.Append(KansouLevelName(level));
  // The start entry keeps this header even when the result gets no commentary and out is emptied
  // below.
  if (session.kifu.SetComment(0, out.Text())) session.modified = true;
  const char* sentence = ResultSentence(resultClass);
  if (sentence == nullptr) {
    out.Empty();
    return;
  }
  out.Append("\n\n");
  AppendPhrase(out, "%d手までで"_sj, {k});
  AppendPhrase(out, sentence, {ResultRemark(resultClass, verdict, phrases)});
  // Level 0 gets the header and the result without remarks on moves.
  if (level == 0) return;

  Evaluations ev = ReadEvaluations(session, userSide, k, resultClass);
  FillGaps(ev.e, ev.n);
  SmoothSwings(ev);
  WriteRemarks(session, userSide, ev, out);
}

void MakeKansou(KifuSession& session, int userSide, int level, SjString& out) {
  SashiteNode* const current = session.current;
  // A copy, since KansouBuild overwrites the session's board at each step.
  const Kyokumen board = session.kyokumen;
  KansouBuild(session, userSide, level, out);
  session.current = current;
  session.kyokumen = board;
}
