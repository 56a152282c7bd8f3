/*
 * Turns game events into lists of sound slots to be spoken in order. The functions keep no state
 * and do not depend on each other: they check numeric arguments against fixed ranges, pick clip
 * numbers by table or arithmetic, and map those to slots through sound_slots. Input outside the
 * ranges, or a moment with no clip, gives an empty list. MoveReading alone parses text: it splits
 * the notation into characters and reads side, square, piece and modifiers by their position.
 */
#include "app/voice_rules.h"

#include <algorithm>
#include <iterator>

#include "app/sound_slots.h"
#include "platform/sj_literal.h"
#include "record/kyokumen.h"

namespace voice_rules {

namespace {

using sound_slots::Byoyomi;
using sound_slots::Reading;

bool ValidSet(int set) { return set == 0 || set == 1; }

// Reading clip indexes.
constexpr int kSenteWord = 0, kGoteWord = 1, kUwateWord = 2, kShitateWord = 3;
constexpr int kDouClip = 23;
// The first of 81 square clips, laid out file by file with file and rank counted from 0, so they
// run from 35 to 115.
constexpr int kSquareClips = 35;
constexpr int kFuseiClip = 26;

struct Word {
  std::string_view text;
  int clip;
};

// Both spellings of the promoted rook share clip 16. 成 is left out, so at the piece's place it
// counts only together with a piece from kPromotedPieces.
constexpr Word kPieces[] = {{"玉"_sjv, 5},  {"飛"_sjv, 6},  {"角"_sjv, 8},  {"金"_sjv, 9},  {"銀"_sjv, 10},
                            {"桂"_sjv, 11}, {"香"_sjv, 13}, {"歩"_sjv, 15}, {"竜"_sjv, 16}, {"龍"_sjv, 16},
                            {"馬"_sjv, 17}, {"全"_sjv, 18}, {"圭"_sjv, 19}, {"杏"_sjv, 20}, {"と"_sjv, 22}};
// "成" before these is one promoted piece.
constexpr Word kPromotedPieces[] = {{"銀"_sjv, 18}, {"桂"_sjv, 19}, {"香"_sjv, 20}};
// 不 is missing here because MoveReading handles it before looking in this table.
constexpr Word kModifiers[] = {{"成"_sjv, 25}, {"打"_sjv, 27}, {"右"_sjv, 28}, {"左"_sjv, 29}, {"上"_sjv, 30},
                               {"引"_sjv, 31}, {"寄"_sjv, 32}, {"直"_sjv, 33}, {"行"_sjv, 34}};
constexpr std::string_view kFiles[] = {"１"_sjv, "２"_sjv, "３"_sjv, "４"_sjv, "５"_sjv,
                                       "６"_sjv, "７"_sjv, "８"_sjv, "９"_sjv};
constexpr std::string_view kRanks[] = {"一"_sjv, "二"_sjv, "三"_sjv, "四"_sjv, "五"_sjv,
                                       "六"_sjv, "七"_sjv, "八"_sjv, "九"_sjv};

template <std::size_t N>
int Find(const Word (&words)[N], std::string_view c) {
  for (const Word& w : words) {
    if (w.text == c) return w.clip;
  }
  return -1;
}

template <std::size_t N>
int IndexOf(const std::string_view (&texts)[N], std::string_view c) {
  const auto it = std::find(std::begin(texts), std::end(texts), c);
  return it == std::end(texts) ? -1 : static_cast<int>(it - std::begin(texts));
}

// The text's characters: CP932 lead bytes take their trail byte with them.
std::vector<std::string_view> Characters(std::string_view text) {
  std::vector<std::string_view> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // A lead byte that ends the text is taken as one character, so the index never runs past the
    // end.
    const bool two = ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) && i + 1 < text.size();
    const std::size_t length = two ? 2 : 1;
    out.push_back(text.substr(i, length));
    i += length;
  }
  return out;
}

}  // namespace

Clips KomaOto(bool second) { return {sound_slots::Koma(second ? 1 : 0)}; }

Clips Phrase(int group, int phrase) {
  if (group < 0 || group >= sound_slots::kPhraseGroups || phrase < 0 || phrase >= sound_slots::kPhrasesPerGroup) {
    return {};
  }
  return {sound_slots::Phrase(group, phrase)};
}

Clips SecondCount(int set, int seconds) {
  if (!ValidSet(set)) return {};
  // The clip b(set, j) says j + 1.
  if (seconds >= 1 && seconds <= 9) return {Byoyomi(set, seconds - 1)};
  // Clip 37 for 60: the clip the period count also uses for one extension left.
  static constexpr int kTens[][2] = {{10, 12}, {20, 15}, {30, 18}, {40, 21}, {50, 24}, {60, 37}};
  // Only exact tens match; 15, for example, falls through to the empty list.
  for (const auto& [tens, clip] : kTens) {
    if (seconds == tens) return {Byoyomi(set, clip)};
  }
  return {};
}

Clips ByoyomiStart(int set, int byoyomi, int extensionsLeft) {
  if (!ValidSet(set) || extensionsLeft < 0 || extensionsLeft > 10 || byoyomi < 10 || byoyomi > 60 ||
      byoyomi % 10 != 0) {
    return {};
  }
  // With 30 seconds and 2 extensions the clips are 46, 49, 53 and 55; with no extensions the last
  // two are left out.
  Clips clips = {Byoyomi(set, 46), Byoyomi(set, 46 + byoyomi / 10)};
  if (extensionsLeft > 0) {
    clips.push_back(Byoyomi(set, 53));
    clips.push_back(Byoyomi(set, 53 + extensionsLeft));
  }
  return clips;
}

Clips Countdown(int set, int elapsed, int byoyomi, int extensionsLeft) {
  if (!ValidSet(set) || byoyomi < 10 || byoyomi > 60 || elapsed < 1 || elapsed > byoyomi - 1) return {};
  const int e = elapsed;
  const int b = byoyomi;
  int clip = -1;
  if (extensionsLeft <= 0) {
    // Without extensions the last nine seconds are counted upward: for a period of 30, second 21
    // gives clip 0 and second 29 gives clip 8. A period of 10 stays silent until second 5, because
    // of the second condition.
    if (b - e < 10 && e > 4) {
      clip = (e - 1) % 10;
    } else if (e == 10 && b <= 30) {
      clip = 12;
    } else if (e == 20 && b <= 40) {
      clip = 15;
    } else if (e == 30 || e == 40 || e == 50) {
      clip = 18 + 3 * (e / 10 - 3);
    }
  } else {
    struct Tick {
      int elapsed, byoyomi, clip;
    };
    // With extensions left, the ticks fall where 10, 5 and 2 seconds remain; a period of 10 has
    // only the last two.
    static constexpr Tick kTicks[] = {{5, 10, 10},  {8, 10, 11},  {10, 20, 12}, {15, 20, 13}, {18, 20, 14},
                                      {20, 30, 15}, {25, 30, 16}, {28, 30, 17}, {30, 40, 18}, {35, 40, 19},
                                      {38, 40, 20}, {40, 50, 21}, {45, 50, 22}, {48, 50, 23}};
    for (const Tick& t : kTicks) {
      if (t.elapsed == e && t.byoyomi == b) clip = t.clip;
    }
    // The period needs no test in these three lines: elapsed is below byoyomi, so 50 or more
    // occurs only in periods above 50 seconds.
    if (e == 50) clip = 24;
    if (e == 55) clip = 25;
    if (e == 58) clip = 26;
  }
  if (clip < 0) return {};
  return {Byoyomi(set, clip)};
}

Clips PeriodCount(int set, int extensionsLeft, int extensions, int sideWord) {
  const int b = extensionsLeft;
  const int c = extensions;
  if (!ValidSet(set) || b < 0 || b > 9 || c < 1 || c > 10 || sideWord < 0 || sideWord > 3) return {};
  if (b == 0) return {Reading(set, sideWord), Byoyomi(set, 36)};
  // With 3 of 10 extensions left, the clips after the side word are 10 - 3 + 26 = 33 and 3 + 36 =
  // 39.
  return {Reading(set, sideWord), Byoyomi(set, c - b + 26), Byoyomi(set, b + 36)};
}

Clips MoveReading(int set, std::string_view text, int handicap) {
  const std::vector<std::string_view> c = Characters(text);
  // Four characters are the least that hold side, two for the square, and piece, so c[0] to c[3]
  // can be read below without further checks.
  if (!ValidSet(set) || c.size() < 4) return {};
  const bool handicapGame = handicap != teaiwari::kHirate && handicap != teaiwari::kTsumeShogi;
  Clips clips;
  if (c[0] == "▲"_sjv) {
    clips.push_back(Reading(set, handicapGame ? kShitateWord : kSenteWord));
  } else if (c[0] == "△"_sjv) {
    clips.push_back(Reading(set, handicapGame ? kUwateWord : kGoteWord));
  } else {
    return {};
  }
  // The character after 同 is not examined but must be there, since the piece is read from the
  // fourth character in both cases.
  if (c[1] == "同"_sjv) {
    clips.push_back(Reading(set, kDouClip));
  } else {
    const int file = IndexOf(kFiles, c[1]);
    const int rank = IndexOf(kRanks, c[2]);
    if (file < 0 || rank < 0) return {};
    // For ７六 the indexes are 6 and 5, giving clip 35 + 54 + 5 = 94.
    clips.push_back(Reading(set, kSquareClips + 9 * file + rank));
  }
  std::size_t next = 4;
  int piece = Find(kPieces, c[3]);
  // 成銀 is one piece with clip 18, the same as 全. Starting the modifiers at 5 keeps its second
  // character out of the loop below.
  if (c[3] == "成"_sjv && c.size() > 4 && Find(kPromotedPieces, c[4]) >= 0) {
    piece = Find(kPromotedPieces, c[4]);
    next = 5;
  }
  if (piece < 0) return {};
  clips.push_back(Reading(set, piece));
  for (std::size_t i = next; i < c.size(); ++i) {
    if (c[i] == "不"_sjv) {
      clips.push_back(Reading(set, kFuseiClip));
      // Skips the 成 of 不成, which would otherwise add the promotion clip as well.
      if (i + 1 < c.size() && c[i + 1] == "成"_sjv) ++i;
      continue;
    }
    const int modifier = Find(kModifiers, c[i]);
    // Characters without a clip are passed over, so they do not spoil the reading. ▲２二角成 in an
    // even game ends as clips 0, 45, 8 and 25.
    if (modifier >= 0) clips.push_back(Reading(set, modifier));
  }
  return clips;
}

}  // namespace voice_rules
