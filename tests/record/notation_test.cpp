#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "platform/sj_literal.h"
#include "platform/text_encoding.h"
#include "record/kyokumen.h"
#include "record/notation.h"
#include "record/parse_sashite.h"
#include "record/sj_string.h"
#include "tests/record/board_test_support.h"
#include "tools/devkit/sfen.h"
#include "tools/devkit/usi_move.h"

namespace {

using namespace koma;

using board_test::FromSfen;
using board_test::Usi;

std::string Format(const Kyokumen& k, const Sashite& s, int prevFile = 0, int prevRank = 0) {
  SjString text;
  k.FormatSashite(s, prevFile, prevRank, text);
  return text.Text();
}

// Parses the whole text; the parsed move, or a move of kind -1 on failure.
Sashite Parse(const Kyokumen& k, const std::string& text, int prevFile = 0, int prevRank = 0) {
  Sashite s;
  int position = 0;
  int seconds = 0;
  if (!ParseSashiteText(s, k, prevFile, prevRank, text.c_str(), position, seconds)) s.kind = -1;
  return s;
}

std::string Utf8(const std::string& cp932) { return Cp932ToUtf8(cp932); }

TEST(KomaName, FourStylesByTypeNibble) {
  struct Case {
    int piece;
    const char* names[4];
  } cases[] = {
      {0, {"・"_sj, "　"_sj, "--", "."}},
      {kFu, {"歩"_sj, "歩"_sj, "FU", "p"}},
      {kGote | kKyo, {"香"_sj, "香"_sj, "KY", "l"}},
      {kOu, {"玉"_sj, "玉"_sj, "OU", "k"}},
      {kNariKyo, {"杏"_sj, "成香"_sj, "NY", "L"}},
      {kGote | kNariGin, {"全"_sj, "成銀"_sj, "NG", "S"}},
      {13, {"・"_sj, "　"_sj, "--", "."}},
      {kUma, {"馬"_sj, "馬"_sj, "UM", "B"}},
      {kGote | kRyu, {"龍"_sj, "龍"_sj, "RY", "R"}},
  };
  for (const Case& c : cases) {
    for (int style = 0; style < 4; ++style) EXPECT_STREQ(Koma(c.piece).Name(style), c.names[style]) << c.piece;
    EXPECT_EQ(Koma(c.piece).Name(4), nullptr);
    EXPECT_EQ(Koma(c.piece).Name(-1), nullptr);
  }
}

TEST(KomaParse, NamesKeepTheSideMarksSetIt) {
  struct Case {
    int before;
    const char* text;
    int used;
    int after;
  } cases[] = {
      {kGote, "fu", 2, kGote | kFu},
      {0, "Ry", 2, kRyu},
      {0, "--", 0, 0},
      {0, "F", 0, 0},
      {kGote, "歩"_sj, 2, kGote | kFu},
      {0, "王"_sj, 2, kOu},
      {0, "竜"_sj, 2, kRyu},
      {kGote, "成桂"_sj, 4, kGote | kNariKei},
      {0, "杏"_sj, 2, kNariKyo},
      {kGote | kKin, "▲"_sj, 2, 0},
      {kFu, "△"_sj, 2, kGote},
      {kFu, "▽"_sj, 2, kGote},
      {kGote | kFu, "・"_sj, 2, 0},
      {kGote | kFu, "　"_sj, 2, 0},
      {kKin, "成"_sj, 0, kKin},
      {kKin, "", 0, kKin},
  };
  for (const Case& c : cases) {
    Koma k(c.before);
    EXPECT_EQ(k.Parse(c.text), c.used) << Utf8(c.text);
    EXPECT_EQ(static_cast<int>(k), c.after) << Utf8(c.text);
  }
}

TEST(FormatText, SpecialEntriesMarksAndUnknownKinds) {
  struct Case {
    Sashite s;
    int result;
    const char* text;
  } cases[] = {
      {{0, 0, 0, 0, kGote | kOu, 0, 0, kSashiteToryo}, 0, "△投了"_sj},
      {{0, 0, 0, 0, kOu, 0, 0, kSashiteTsumi}, 0, "▲詰み"_sj},
      {{0, 0, 0, 0, kOu, 0, 0, kSashiteMatta}, 0, "▲待った"_sj},
      {{0, 0, 0, 0, 0, 0, 0, kSashiteRoot}, 0, "== 対局開始 =="_sj},
      {{0, 0, 0, 0, kOu, 0, 0, kSashiteSennichiteSente}, 0, "千日手-先手連続王手"_sj},
      {{0, 0, 0, 0, kOu, 0, 0, kSashiteChudan}, 0, "中断"_sj},
      {{0, 0, 0, 0, kOu, 0, 0, 16}, -1, "▲"_sj},
      {{0, 0, 0, 0, kOu, 0, 0, -3}, -1, "▲"_sj},
      {{7, 7, 7, 6, kFu, 0, 0, 0}, 0, "▲７六歩"_sj},
      {{3, 3, 2, 2, kGote | kNariKyo, kKin, 0, 0}, 0, "△２二成香"_sj},
      {{kFromSenteHand, kKaku, 5, 5, kKaku, 0, 0, 0}, 0, "▲５五角"_sj},  // drops never read 不成
  };
  for (const Case& c : cases) {
    SjString out("stale");
    EXPECT_EQ(c.s.FormatText(0, 0, out, 0), c.result);
    EXPECT_STREQ(out.Text(), c.text) << Utf8(out.Text());
  }
  SjString out;
  const Sashite s(2, 8, 2, 2, kKaku, kGote | kKaku, 0, 0);
  s.FormatText(2, 2, out, kWordMigi | kWordAgaru | kWordUtsu);
  EXPECT_STREQ(out.Text(), "▲同　角右上打不成"_sj) << Utf8(out.Text());
}

// The public notation cases: each position and move with its text, which
// must also parse back to the same move.
TEST(FormatSashite, PublicNotationCases) {
  struct Case {
    const char* sfen;
    const char* usi;
    const char* text;
    int prevFile = 0;
    int prevRank = 0;
  } cases[] = {
      // Three 金 to 5八: 右 and 左 for the outer ones, 直 for the one behind.
      {"4k4/9/9/9/9/9/9/9/3GGG2K b - 1", "4i5h", "▲５八金右"_sj},
      {"4k4/9/9/9/9/9/9/9/3GGG2K b - 1", "6i5h", "▲５八金左"_sj},
      {"4k4/9/9/9/9/9/9/9/3GGG2K b - 1", "5i5h", "▲５八金直"_sj},
      {"4k4/9/9/9/9/9/9/9/3G1G2K b - 1", "4i5h", "▲５八金右"_sj},
      // 銀 side by side, and one above the other.
      {"4k4/9/9/9/9/9/9/9/4S1S1K b - 1", "3i4h", "▲４八銀右"_sj},
      {"4k4/9/9/9/9/9/9/9/4S1S1K b - 1", "5i4h", "▲４八銀左"_sj},
      {"4k4/9/9/9/9/9/6S2/9/6S1K b - 1", "3i4h", "▲４八銀上"_sj},
      {"4k4/9/9/9/9/9/6S2/9/6S1K b - 1", "3g4h", "▲４八銀引"_sj},
      // Four 金 around 5五: 右上 needs both words.
      {"4k4/9/9/9/5G3/3GGG3/9/9/4K4 b - 1", "4f5e", "▲５五金右上"_sj},
      {"4k4/9/9/9/5G3/3GGG3/9/9/4K4 b - 1", "4e5e", "▲５五金寄"_sj},
      {"4k4/9/9/9/5G3/3GGG3/9/9/4K4 b - 1", "6f5e", "▲５五金左"_sj},
      {"4k4/9/9/9/5G3/3GGG3/9/9/4K4 b - 1", "5f5e", "▲５五金直"_sj},
      // 金 straight up beside one that comes back down the file.
      {"4k4/9/9/9/9/9/4G4/9/4GG2K b - 1", "5i5h", "▲５八金直"_sj},
      {"4k4/9/9/9/9/9/4G4/9/4GG2K b - 1", "5g5h", "▲５八金引"_sj},
      {"4k4/9/9/9/9/9/4G4/9/4GG2K b - 1", "4i5h", "▲５八金右"_sj},
      // Gote sees everything from its own side.
      {"k2ggg3/9/9/9/9/9/9/9/4K4 w - 1", "4a5b", "△５二金左"_sj},
      {"k2ggg3/9/9/9/9/9/9/9/4K4 w - 1", "6a5b", "△５二金右"_sj},
      {"k2ggg3/9/9/9/9/9/9/9/4K4 w - 1", "5a5b", "△５二金直"_sj},
      {"k1s6/9/2s6/9/9/9/9/9/4K4 w - 1", "7a6b", "△６二銀上"_sj},
      {"k1s6/9/2s6/9/9/9/9/9/4K4 w - 1", "7c6b", "△６二銀引"_sj},
      // 打 only where a board move of the same piece reaches the square.
      {"4k4/9/9/9/9/9/9/1B7/4K4 b B 1", "B*5e", "▲５五角打"_sj},
      {"4k4/9/9/9/9/9/9/1B7/4K4 b B 1", "8h5e", "▲５五角"_sj},
      {"4k4/9/9/9/9/9/9/9/4K4 b B 1", "B*5e", "▲５五角"_sj},
      // Promotion: 成 and 不成; 同 for the previous target.
      {"4k4/9/9/9/9/9/9/1B7/4K4 b - 1", "8h2b+", "▲２二角成"_sj},
      {"4k4/9/9/9/9/9/9/1B7/4K4 b - 1", "8h2b", "▲２二角不成"_sj},
      {"4k4/9/9/4S4/9/9/9/9/4K4 b - 1", "5d4c", "▲４三銀不成"_sj},
      {"4k4/9/9/4S4/9/9/9/9/4K4 b - 1", "5d4c+", "▲４三銀成"_sj},
      {"4k4/9/5p3/4S4/9/9/9/9/4K4 b - 1", "5d4c", "▲同　銀不成"_sj, 4, 3},
      {"4k4/9/9/9/9/9/9/9/4K4 b G 1", "G*5e", "▲５五金"_sj},
      // Two 龍 and two 馬: 右 and 左 by where each stands of the other, never 直.
      {"4+R4/9/9/5+R3/9/9/9/9/K8 b - 1", "5a5e", "▲５五龍左"_sj},
      {"4+R4/9/9/5+R3/9/9/9/9/K8 b - 1", "4d5e", "▲５五龍右"_sj},
      {"9/9/9/9/9/+R7+R/9/9/4K4 b - 1", "9f5f", "▲５六龍左"_sj},
      {"9/9/9/9/9/+R7+R/9/9/4K4 b - 1", "1f5f", "▲５六龍右"_sj},
      {"4k4/9/9/9/9/4+B4/9/9/K7+B b - 1", "5f5e", "▲５五馬左"_sj},
      // Gote's 龍 from 5九 is on gote's right of the one on 4六.
      {"k8/9/9/9/9/5+r3/9/9/4+r3K w - 1", "5i5e", "△５五龍右"_sj},
      {"k8/9/9/9/9/5+r3/9/9/4+r3K w - 1", "4f5e", "△５五龍左"_sj},
      {"4k4/9/9/9/9/4+B4/9/9/K7+B b - 1", "1i5e", "▲５五馬右"_sj},
  };
  for (const Case& c : cases) {
    const Kyokumen k = FromSfen(c.sfen);
    const Sashite s = Usi(k, c.usi);
    const std::string text = Format(k, s, c.prevFile, c.prevRank);
    EXPECT_EQ(text, c.text) << c.sfen << " " << c.usi << ": " << Utf8(text);
    EXPECT_EQ(Parse(k, text, c.prevFile, c.prevRank), s) << c.sfen << " " << Utf8(text);
  }
}

TEST(ParseSashiteText, TargetsTimesAndRejections) {
  const Kyokumen start = FromSfen(devkit::kStartSfen.data());
  const Sashite p76 = Usi(start, "7g7f");
  EXPECT_EQ(Parse(start, "▲７六歩"_sj), p76);
  EXPECT_EQ(Parse(start, "▲76歩"_sj), p76);
  EXPECT_EQ(Parse(start, "▲7六FU"_sj), p76);
  EXPECT_EQ(Parse(start, "▲同歩"_sj, 7, 6), p76);
  EXPECT_EQ(Parse(start, "▲同　歩"_sj, 7, 6), p76);
  for (const char* bad : {"△３四歩"_sj, "７六歩"_sj, "▲０六歩"_sj, "▲７〇歩"_sj, "▲同歩"_sj, "▲７六"_sj, "▲７六▲"_sj,
                          "▲７"_sj, "▲"_sj, "", "▲７六歩成"_sj, "▲７六金"_sj}) {
    EXPECT_EQ(Parse(start, bad).kind, -1) << Utf8(bad);
  }

  // The position moves past the text and the blanks; the time is read behind it.
  const std::string line = std::string("x ") + "▲７六歩"_sj + "   ( 0:10/00:00:10)";
  Sashite s;
  int position = 2;
  int seconds = -1;
  ASSERT_TRUE(ParseSashiteText(s, start, 0, 0, line.c_str(), position, seconds));
  EXPECT_EQ(s, p76);
  EXPECT_EQ(seconds, 10);
  EXPECT_EQ(line[static_cast<size_t>(position)], '(');
  const std::string minutes = "▲７六歩"_sj + std::string("(12:34/");
  position = 0;
  ASSERT_TRUE(ParseSashiteText(s, start, 0, 0, minutes.c_str(), position, seconds));
  EXPECT_EQ(seconds, 12 * 60 + 34);
  // From 100 minutes on the minutes field is wider.
  const std::string hours = "▲７六歩"_sj + std::string("(123:45/02:03:45)");
  position = 0;
  ASSERT_TRUE(ParseSashiteText(s, start, 0, 0, hours.c_str(), position, seconds));
  EXPECT_EQ(seconds, 123 * 60 + 45);
  // A time cut short is read as far as it goes, never beyond the end.
  const std::string cut = "▲７六歩"_sj + std::string("(1");
  position = 0;
  ASSERT_TRUE(ParseSashiteText(s, start, 0, 0, cut.c_str(), position, seconds));
  EXPECT_EQ(seconds, 600);
  // A failure leaves the position alone.
  position = 0;
  EXPECT_FALSE(ParseSashiteText(s, start, 0, 0, "▲７七歩"_sj, position, seconds));
  EXPECT_EQ(position, 0);
}

TEST(ParseSashiteText, DropsAgainstBoardMoves) {
  const Kyokumen both = FromSfen("4k4/9/9/9/9/9/9/1B7/4K4 b B 1");
  EXPECT_EQ(Parse(both, "▲５五角"_sj), Usi(both, "8h5e"));
  EXPECT_EQ(Parse(both, "▲５五角打"_sj), Usi(both, "B*5e"));
  const Kyokumen dropOnly = FromSfen("4k4/9/9/9/9/9/9/9/4K4 b B 1");
  EXPECT_EQ(Parse(dropOnly, "▲５五角"_sj), Usi(dropOnly, "B*5e"));
  // A word that places the source on the board never selects the drop: for
  // gote 右 is toward file 9, so with the bishop on its left 右 fits nothing.
  const Kyokumen gote = FromSfen("4k4/7b1/9/9/9/9/9/9/4K4 w b 1");
  EXPECT_EQ(Parse(gote, "△５五角右"_sj).kind, -1);
  EXPECT_EQ(Parse(gote, "△５五角左"_sj), Usi(gote, "2b5e"));
  EXPECT_EQ(Parse(gote, "△５五角打"_sj), Usi(gote, "B*5e"));
  // 打 after a promoted piece ends the words.
  const Kyokumen uma = FromSfen("4k4/9/9/9/9/9/9/1+B7/4K4 b B 1");
  EXPECT_EQ(Parse(uma, "▲５五馬打"_sj), Usi(uma, "8h5e"));
}

// 右 and 左 of two 龍 or 馬 go by where the two pieces stand, seen from the
// mover, also where both lie on one side of the target or one is on its file.
TEST(ParseSashiteText, TwoRyuOrUmaByPosition) {
  struct Case {
    const char* sfen;
    const char* text;
    const char* usi;
  } cases[] = {
      {"4+R4/9/9/5+R3/9/9/9/9/K8 b - 1", "▲５五龍左"_sj, "5a5e"},
      {"4+R4/9/9/5+R3/9/9/9/9/K8 b - 1", "▲５五竜右"_sj, "4d5e"},
      {"4k4/9/9/9/9/4+B4/9/9/K7+B b - 1", "▲５五馬左"_sj, "5f5e"},
      {"4k4/9/9/9/9/4+B4/9/9/K7+B b - 1", "▲５五馬右"_sj, "1i5e"},
      // Gote's right is toward file 9.
      {"k8/9/9/9/9/3+r5/9/9/4+r4 w - 1", "△５五龍右"_sj, "6f5e"},
      {"k8/9/9/9/9/3+r5/9/9/4+r4 w - 1", "△５五龍左"_sj, "5i5e"},
      {"+b7k/9/9/4+b4/9/9/9/9/4K4 w - 1", "△５五馬右"_sj, "9a5e"},
      {"+b7k/9/9/4+b4/9/9/9/9/4K4 w - 1", "△５五馬左"_sj, "5d5e"},
  };
  for (const Case& c : cases) {
    const Kyokumen k = FromSfen(c.sfen);
    EXPECT_EQ(Parse(k, c.text), Usi(k, c.usi)) << c.sfen << " " << Utf8(c.text);
  }
  const Kyokumen sameFile = FromSfen("4+R4/9/9/9/9/9/9/9/K3+R4 b - 1");
  EXPECT_EQ(Parse(sameFile, "▲５五龍右"_sj).kind, -1);
  EXPECT_EQ(Parse(sameFile, "▲５五龍引"_sj), Usi(sameFile, "5a5e"));
}

// Every pair of 龍 or of 馬 of either side on an empty board: both moves to
// every square both reach are written with words the reader reads back as
// the same move, and never with 直.
TEST(FormatSashite, TwoRyuOrUmaAnywhereReadBack) {
  for (const int side : {0, 1}) {
    for (const int type : {koma::kRyu, koma::kUma}) {
      const int piece = type + side * koma::kGote;
      for (int a = 0; a < 81; ++a) {
        for (int b = a + 1; b < 81; ++b) {
          Kyokumen k;
          k.Clear();
          k.teban = side;
          k.At(a % 9 + 1, a / 9 + 1) = static_cast<int8_t>(piece);
          k.At(b % 9 + 1, b / 9 + 1) = static_cast<int8_t>(piece);
          Sashite moves[kSashiteListCapacity];
          const int n =
              k.GenerateSashite(moves, kAnyFilter, kAnyFilter, kAnyFilter, kAnyFilter, type, kAnyFilter, 0, side);
          for (int i = 0; i < n; ++i) {
            const std::string text = Format(k, moves[i], 0, 0);
            ASSERT_EQ(Parse(k, text, 0, 0), moves[i]) << devkit::ToSfen(k) << " " << Utf8(text);
            ASSERT_EQ(text.find("直"_sj), std::string::npos) << devkit::ToSfen(k) << " " << Utf8(text);
          }
        }
      }
    }
  }
}

// Every legal move of the position reads back from its own text, with and
// without 同, and no two legal moves share a text.
void ExpectRoundTrip(const Kyokumen& k, const std::string& where) {
  Sashite moves[kSashiteListCapacity];
  const int n = devkit::LegalMoves(k, moves);
  std::set<std::string> texts;
  for (int i = 0; i < n; ++i) {
    const Sashite& m = moves[i];
    for (const bool dou : {false, true}) {
      const int prevFile = dou ? m.toFile : 0;
      const int prevRank = dou ? m.toRank : 0;
      const std::string text = Format(k, m, prevFile, prevRank);
      EXPECT_EQ(Parse(k, text, prevFile, prevRank), m)
          << where << " " << devkit::FormatUsiMove(m) << ": " << Utf8(text);
      if (!dou) texts.insert(text);
    }
  }
  EXPECT_EQ(texts.size(), static_cast<size_t>(n)) << where;
}

TEST(FormatSashite, EveryLegalMoveOfVariedPositionsRoundTrips) {
  const char* sfens[] = {
      "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1",
      // Many pieces of one kind able to reach one square, for both sides.
      "4k4/9/9/9/5G3/3GGG3/9/9/4K4 b - 1",
      "4k4/9/9/3ggg3/3g5/9/9/9/4K4 w - 1",
      "k8/9/9/3+P+P+P3/3+P1+P3/3+P+P+P3/9/9/4K4 b - 1",
      "k8/9/2S1S4/9/2S1S4/9/9/9/4K4 b - 1",
      "4k4/9/9/5+R3/9/9/9/1+R7/4K4 b - 1",
      "+b7k/9/9/4+b4/9/9/9/9/4K4 w - 1",
      "4k4/9/9/9/4+B4/9/9/9/+B3K4 b - 1",
      "4k4/9/9/9/9/9/2N1N4/9/4K4 b N 1",
      "4k4/9/4L4/9/9/9/9/4L4/4K4 b L 1",
      // Pieces in hand with the board nearly full or nearly empty.
      "ln1g1g1nl/1r1sk2b1/p1pppp1pp/1p4p2/9/2P4P1/PP1PPPP1P/1BG2S1R1/LNS1KG1NL b S 1",
      "l6nl/5+P1gk/2np1S3/p1p4Pp/3P2Sp1/1PPb2P1P/P5GS1/R8/LN4bKL w RGgsn5p 1",
      "8k/9/9/9/9/9/9/9/K8 b RBGSNLP 1",
      "8k/9/9/9/9/9/9/9/K8 w rbgsnlp 1",
      "4k4/9/4P4/9/9/9/9/9/4K4 b 2G2S 1",
  };
  for (const char* sfen : sfens) ExpectRoundTrip(FromSfen(sfen), sfen);
  for (const int handicap :
       {teaiwari::kKyoOchi, teaiwari::kKakuOchi, teaiwari::kNimaiOchi, teaiwari::kRokumaiOchi, teaiwari::kJumaiOchi}) {
    Kyokumen k;
    k.Init(handicap);
    ExpectRoundTrip(k, "handicap " + std::to_string(handicap));
  }
}

// Random games from the start and from handicap starts reach positions
// nobody would think to write down; every position on the way round-trips.
TEST(FormatSashite, EveryLegalMoveAlongRandomGamesRoundTrips) {
  uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
  };
  for (const int handicap : {teaiwari::kHirate, teaiwari::kHiKyoOchi, teaiwari::kYonmaiOchi}) {
    for (int game = 0; game < 4; ++game) {
      Kyokumen k;
      k.Init(handicap);
      for (int ply = 0; ply < 150; ++ply) {
        ExpectRoundTrip(k, devkit::ToSfen(k));
        if (testing::Test::HasFailure()) return;
        Sashite moves[kSashiteListCapacity];
        const int n = devkit::LegalMoves(k, moves);
        if (n == 0) break;
        k.Move(moves[next() % static_cast<uint32_t>(n)]);
      }
    }
  }
}

}  // namespace
