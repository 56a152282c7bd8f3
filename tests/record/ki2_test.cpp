#include <gtest/gtest.h>

#include <string>

#include "memory_streams.h"
#include "platform/sj_literal.h"
#include "record/bkf_reader.h"
#include "record/bkf_writer.h"
#include "record/ki2_reader.h"
#include "record/ki2_writer.h"
#include "record/kifu.h"
#include "record/kifu_session.h"
#include "record_file_support.h"
#include "tests/record/kifu_test_support.h"

namespace {

using record_file_test::ReadMainLine;
using record_file_test::Split;

KifuReadResult ReadText(Kifu& kifu, const std::string& text) {
  MemoryInStream in(text);
  return ReadKi2(kifu, in, false);
}

std::string Written(const Kifu& kifu) {
  MemoryOutStream out;
  EXPECT_EQ(WriteKi2(out, kifu), 0);
  return out.Bytes();
}

// The moves of the record after its head (everything from the empty line on).
std::string MovePart(const std::string& ki2) { return ki2.substr(ki2.find("\n\n") + 2); }

void Close(Kifu& kifu, int kind, int side) {
  const int ply = kifu.MainLineTesuu();
  kifu.AddSashite(ply, Sashite(0, 0, 0, 0, side * koma::kGote + koma::kOu, 0, 0, kind), 0, nullptr, -1, nullptr);
}

TEST(Ki2Writer, SixMovesToALineThenTheSummary) {
  Kifu kifu;
  kifu_test::Play(
      kifu, 0,
      {"7g7f", "3c3d", "2g2f", "8c8d", "2f2e", "8d8e", "6i7h", "4a3b", "2e2d", "2c2d", "2h2d", "8e8f", "8g8f"});
  Close(kifu, kSashiteToryo, 1);
  EXPECT_EQ(MovePart(Written(kifu)),
            "▲７六歩    △３四歩    ▲２六歩    △８四歩    ▲２五歩    △８五歩\n"_sj
            "▲７八金    △３二金    ▲２四歩    △同　歩    ▲同　飛    △８六歩\n"_sj
            "▲同　歩\n"_sj
            "\n"
            "まで13手で先手の勝ち\n"_sj);
}

// Each closing entry is written in the words of its result, which the
// reader reads back as the same entry.
TEST(Ki2Writer, SummariesReadBackAsTheSameEntry) {
  const struct {
    int kind;
    int side;  // the side that made the entry (the side to move after 2 moves: sente)
    const char* summary;
  } cases[] = {
      {kSashiteTsumi, 0, "まで2手で詰み"_sj},
      {kSashiteToryo, 0, "まで2手で後手の勝ち"_sj},
      {kSashiteKireMake, 0, "まで2手で先手の切れ負け"_sj},
      {kSashiteMake, 0, "まで2手で負け"_sj},
      {kSashiteHansokuMake, 0, "まで2手で先手の反則負け"_sj},
      {kSashiteHansokuKachi, 0, "まで2手で先手の反則勝ち"_sj},
      {kSashiteKachi, 0, "まで2手で先手の勝ち"_sj},
      {kSashiteJishogi, -1, "まで2手で持将棋"_sj},
      {kSashiteSennichite, -1, "まで2手で千日手"_sj},
      {kSashiteSennichiteGote, -1, "まで2手で後手の連続王手の千日手"_sj},
      {kSashiteSennichiteSente, -1, "まで2手で先手の連続王手の千日手"_sj},
      {kSashiteMatta, 0, "まで2手で待った"_sj},
      {kSashiteChudan, 0, "まで2手で中断"_sj},
  };
  for (const auto& c : cases) {
    Kifu kifu;
    kifu_test::Play(kifu, 0, {"7g7f", "3c3d"});
    const int koma = c.side < 0 ? 0 : c.side * koma::kGote + koma::kOu;
    kifu.AddSashite(2, Sashite(0, 0, 0, 0, koma, 0, 0, c.kind), 0, nullptr, -1, nullptr);
    const std::string written = Written(kifu);
    EXPECT_NE(written.find(std::string("\n") + c.summary + "\n"), std::string::npos) << c.kind << "\n" << written;
    Kifu read;
    ASSERT_EQ(ReadText(read, written).status, kKifuReadComplete) << c.kind;
    const SashiteNode* closing = read.SashiteAt(3);
    ASSERT_NE(closing, nullptr) << c.kind;
    EXPECT_EQ(closing->sashite, kifu.SashiteAt(3)->sashite) << c.kind;
  }
}

TEST(Ki2Reader, SummaryLinesCloseTheGameForTheSideToMove) {
  const std::string moves = "\n▲７六歩 △３四歩 ▲２六歩\n"_sj;
  const struct {
    const char* summary;
    int kind;
  } cases[] = {
      {"まで3手で後手の負け"_sj, kSashiteToryo},
      {"まで3手で先手の勝ち"_sj, kSashiteToryo},
      {"まで3手で後手の勝ち"_sj, kSashiteKachi},
      {"まで3手で中断"_sj, kSashiteChudan},
      {"まで3手"_sj, 0},
      // The longer word first: a foul is no plain loss or win.
      {"まで3手で後手の反則負け"_sj, kSashiteHansokuMake},
      {"まで3手で先手の反則勝ち"_sj, kSashiteHansokuKachi},
      {"まで3手で後手の切れ負け"_sj, kSashiteKireMake},
      {"まで3手詰"_sj, kSashiteTsumi},
      {"まで3手で封じ手"_sj, kSashiteChudan},
      {"まで3手で時間切れにより先手の勝ち"_sj, kSashiteToryo},
  };
  for (const auto& c : cases) {
    Kifu kifu;
    ASSERT_EQ(ReadText(kifu, moves + c.summary + "\n▲２五歩\n"_sj).status, kKifuReadComplete) << c.summary;
    const record_file_test::MainLine line = ReadMainLine(kifu);
    EXPECT_EQ(line.moves, Split("7g7f 3c3d 2g2f")) << c.summary;  // nothing is read after the summary
    EXPECT_EQ(line.endKind, c.kind) << c.summary;
    if (c.kind == kSashiteHansokuKachi) {
      EXPECT_EQ(kifu.SashiteAt(4)->sashite.koma, koma::kOu) << c.summary;  // the named side's
    } else if (c.kind != 0) {
      EXPECT_EQ(kifu.SashiteAt(4)->sashite.koma, koma::kGote + koma::kOu) << c.summary;
    }
  }
}

TEST(Ki2Reader, VariationsCommentsAndRelativeWords) {
  const std::string text =
      "先手：甲\n後手：乙\n\n"_sj
      "▲７六歩    △３四歩    ▲５八金右  △５二金左\n"_sj
      "*金を寄せる\n"_sj
      "変化：3手\n"_sj
      "▲２六歩\n"_sj;
  Kifu kifu;
  ASSERT_EQ(ReadText(kifu, text).status, kKifuReadComplete);
  EXPECT_STREQ(kifu.names[0].Text(), "甲"_sj);
  EXPECT_EQ(ReadMainLine(kifu).moves, Split("7g7f 3c3d 4i5h 4a5b"));
  EXPECT_STREQ(kifu.SashiteAt(4)->comment.Text(), "金を寄せる"_sj);
  ASSERT_TRUE(kifu.SelectBranch(2, 1, false));
  EXPECT_EQ(ReadMainLine(kifu).moves, Split("7g7f 3c3d 2g2f"));
  kifu_test::ExpectConsistent(kifu);
}

// A summary closes its line, not the file: the variations after it are
// read, their ply numbers padded with blanks.
TEST(Ki2Reader, VariationsAfterTheSummaries) {
  KifuSession session;
  ASSERT_EQ(session.Load(record_file_test::Fixture("variations.ki2").c_str()).status, kKifuFileDone);
  Kifu& kifu = session.kifu;
  EXPECT_EQ(ReadMainLine(kifu).moves, Split("7g7f 3c3d 2g2f 8c8d 2f2e"));
  EXPECT_EQ(ReadMainLine(kifu).endKind, kSashiteChudan);
  ASSERT_TRUE(kifu.SelectBranch(2, 1, false));
  ASSERT_TRUE(kifu.SelectBranch(3, 0, false));
  EXPECT_EQ(ReadMainLine(kifu).moves, Split("7g7f 3c3d 6g6f 8c8d"));
  EXPECT_EQ(ReadMainLine(kifu).endKind, kSashiteToryo);
  ASSERT_TRUE(kifu.SelectBranch(3, 1, false));
  EXPECT_EQ(ReadMainLine(kifu).moves, Split("7g7f 3c3d 6g6f 4c4d"));
  kifu_test::ExpectConsistent(kifu);
}

TEST(Ki2Reader, StopsAtAMoveItCannotReadAndSaysSo) {
  for (const char* bad : {"▲７六歩    △３四歩    ▲７六歩\n▲２六歩\n"_sj,  // no piece can go there
                          "▲７六歩    ▲２六歩\n"_sj,                      // not the side to move
                          "▲７六歩    △３四歩    ▲５八金\n"_sj}) {        // two golds could go there
    Kifu kifu;
    const KifuReadResult result = ReadText(kifu, std::string("\n") + bad);
    EXPECT_EQ(result.status, kKifuReadStopped) << bad;
    EXPECT_EQ(result.line, 2) << bad;
    EXPECT_EQ(ReadMainLine(kifu).moves,
              Split(std::string(bad).find("△"_sj) != std::string::npos ? "7g7f 3c3d" : "7g7f"))
        << bad;
  }
}

// A lead byte without its second byte at the end of a line (before the line
// end or the NUL that ended the text) is dropped: kept, it would take the
// line end written after it for its second byte on the next read.
TEST(Ki2Reader, ACharacterCutShortAtTheLineEndIsDropped) {
  using namespace std::string_literals;
  const std::string text = "\n▲７六歩\n*二行"_sj + "\x96\n*ab\x96\0cd\n*x\x96\r\n"s;
  Kifu kifu;
  ASSERT_EQ(ReadText(kifu, text).status, kKifuReadComplete);
  EXPECT_STREQ(kifu.SashiteAt(1)->comment.Text(), "二行\r\nab\r\nx"_sj);

  // KI2 keeps no comments; the record's own format keeps them as read.
  MemoryOutStream bkf;
  WriteBkf(bkf, kifu);
  Kifu again;
  MemoryInStream in(bkf.Bytes());
  ASSERT_EQ(ReadBkf(again, in, false).status, kKifuReadComplete);
  EXPECT_EQ(again.SashiteAt(1)->comment, kifu.SashiteAt(1)->comment);
}

TEST(Ki2Reader, WhatTheWriterWritesReadsBack) {
  Kifu kifu;
  kifu_test::Play(kifu, 0, {"7g7f", "3c3d", "8h2b+", "3a2b", "B*4e", "2b3c"});
  kifu.names[0] = "先手の人"_sj;
  kifu.event = "棋戦名"_sj;
  Close(kifu, kSashiteChudan, 0);
  Kifu read;
  ASSERT_EQ(ReadText(read, Written(kifu)).status, kKifuReadComplete);
  EXPECT_EQ(ReadMainLine(read).moves, ReadMainLine(kifu).moves);
  EXPECT_EQ(ReadMainLine(read).endKind, kSashiteChudan);
  EXPECT_EQ(read.names[0], kifu.names[0]);
  EXPECT_EQ(read.event, kifu.event);
}

}  // namespace
