/*
 * Checks the reader for marked KIF records, which have a header, nine board rows, two hand lines
 * and then the moves, with empty lines around the position block. The tests put these blocks
 * together as text, read them through a memory stream and compare the start position as SFEN and
 * the moves in USI notation. The moves compared are those of the currently selected line, so a
 * variation has to be selected before it can be checked. Several tests read into the same record
 * again and expect the new text to replace the old record.
 */
#include "record/kif_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "memory_streams.h"
#include "platform/sj_literal.h"
#include "record/bkf_reader.h"
#include "record/bkf_writer.h"
#include "record/in_file_stream.h"
#include "record/kifu.h"
#include "record_file_support.h"
#include "tests/record/kifu_test_support.h"

namespace {

using record_file_test::Fixture;
using record_file_test::ReadMainLine;
using record_file_test::Split;

constexpr const char* kHirate = "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1";

// The nine rows of the 平手 start in the "|" form.
constexpr const char* kHirateRows =
    "|v香v桂v銀v金v玉v金v銀v桂v香|一\n"_sj
    "| ・v飛 ・ ・ ・ ・ ・v角 ・|二\n"_sj
    "|v歩v歩v歩v歩v歩v歩v歩v歩v歩|三\n"_sj
    "| ・ ・ ・ ・ ・ ・ ・ ・ ・|四\n"_sj
    "| ・ ・ ・ ・ ・ ・ ・ ・ ・|五\n"_sj
    "| ・ ・ ・ ・ ・ ・ ・ ・ ・|六\n"_sj
    "| 歩 歩 歩 歩 歩 歩 歩 歩 歩|七\n"_sj
    "| ・ 角 ・ ・ ・ ・ ・ 飛 ・|八\n"_sj
    "| 香 桂 銀 金 玉 金 銀 桂 香|九\n"_sj;
constexpr const char* kEmptyHands = "先手持駒：なし\n後手持駒：なし\n"_sj;

// Header text must end with its own line end or be empty, so that the line end added here makes
// the empty line in front of the rows. The hands need the same for the empty line before the
// moves.
std::string Record(const std::string& header, const std::string& rows, const std::string& hands,
                   const std::string& moves) {
  return header + "\n" + rows + hands + "\n" + moves;
}

KifuReadResult ReadText(Kifu& kifu, const std::string& text) {
  MemoryInStream in(text);
  return ReadKif(kifu, in, false);
}

TEST(KifReader, ReadsAMarkedRecordWithItsVariation) {
  Kifu kifu;
  InFileStream in;
  ASSERT_EQ(in.Open(Fixture("marked.pkf").c_str()), 0);
  ASSERT_EQ(ReadKif(kifu, in, false).status, kKifuReadComplete);
  const record_file_test::MainLine line = ReadMainLine(kifu);
  EXPECT_EQ(line.sfen, kHirate);
  EXPECT_EQ(line.moves, Split("7g7f 3c3d 2g2f 4c4d 2f2e 2b3c 3i4h 8b4b"));
  EXPECT_EQ(line.endKind, kSashiteChudan);
  EXPECT_EQ(kifu.SashiteAt(1)->seconds, 5);
  EXPECT_EQ(kifu.SashiteAt(2)->seconds, 10);
  EXPECT_STREQ(kifu.SashiteAt(2)->comment.Text(), "横歩も見える"_sj);
  EXPECT_STREQ(kifu.date.Text(), "2024/06/01");
  EXPECT_STREQ(kifu.names[1].Text(), "乙"_sj);

  // Selects the second continuation after ply 2, so the line now leaves the main line at ply 3,
  // with 6g6f in place of 2g2f.
  ASSERT_TRUE(kifu.SelectBranch(2, 1, false));
  const record_file_test::MainLine variation = ReadMainLine(kifu);
  EXPECT_EQ(variation.moves, Split("7g7f 3c3d 6g6f 8c8d 2h6h 8d8e 8h7g"));
  EXPECT_EQ(variation.endKind, kSashiteToryo);
  kifu_test::ExpectConsistent(kifu);
}

TEST(KifReader, ColonRowsHoldOneCharacterASquare) {
  // Row 1: gote's 香 ("*", 32 + 4 * 2 + 2) on file 9 and gote's 玉 ("B") on
  // file 5; row 4: a colon, three spaces and a dollar sign, a sente 歩 on
  // file 6; row 9: sente's 玉 ("@").
  const std::string rows = std::string(":*   B\n:\n:\n:   $\n:\n:\n:\n:\n:    @\n");
  // A row may end early, and the squares it does not reach are empty; a lone colon is an empty
  // rank.
  Kifu kifu;
  const KifuReadResult result = ReadText(kifu, Record("手合割：その他\n"_sj, rows, kEmptyHands, ""));
  ASSERT_EQ(result.status, kKifuReadComplete) << result.line;
  EXPECT_EQ(ReadMainLine(kifu).sfen, "l3k4/9/9/3P5/9/9/9/9/4K4 w - 1");  // その他: gote moves first

  // The code is 32 plus four times the piece type, plus 2 for gote and 1 for promoted. "5" is 53 =
  // 32 + 4 * 5 + 1, and 金 has no promoted form. The highest code is 32 + 4 * 8 + 3 = 67, and "D"
  // is 68.
  const char* refused[] = {":5\n", ":D\n", ":x\n"};  // a promoted 金, characters above 67
  for (const char* row : refused) {
    Kifu bad;
    // Only the first row is exchanged, so the refusal comes from that row and not from a missing
    // one.
    EXPECT_EQ(
        ReadText(bad, Record("手合割：その他\n"_sj, row + rows.substr(rows.find('\n') + 1), kEmptyHands, "")).status,
        kKifuReadRefused)
        << row;
  }
}

// A position without sente's king is a mate problem: where gote's hand says
// 残り全部, gote holds what the board and sente's hand leave, and the BKF
// file written of it reads back the same position. A stated hand holds.
TEST(KifReader, APositionWithoutSentesKingGivesGoteTheRest) {
  const std::string rows = ":*   B\n:\n:\n:   $\n:\n:\n:\n:\n:\n";
  Kifu stated;
  ASSERT_EQ(
      ReadText(stated, Record("手合割：その他\n先手番\n"_sj, rows, "先手持駒：金\n後手持駒：なし\n"_sj, "")).status,
      kKifuReadComplete);
  EXPECT_EQ(ReadMainLine(stated).sfen, "l3k4/9/9/3P5/9/9/9/9/9 b G 1");

  Kifu kifu;
  ASSERT_EQ(
      ReadText(kifu, Record("手合割：その他\n先手番\n"_sj, rows, "先手持駒：金\n後手持駒：残り全部\n"_sj, "")).status,
      kKifuReadComplete);
  // Gote gets the full set less the pieces in use: 4 - 1 = 3 金 because sente holds one, 4 - 1 = 3
  // 香 and 18 - 1 = 17 歩 because one of each is on the board. Sente's missing king is not handed
  // over.
  EXPECT_EQ(ReadMainLine(kifu).sfen, "l3k4/9/9/3P5/9/9/9/9/9 b G2r2b3g4s4n3l17p 1");
  EXPECT_EQ(kifu.StartKyokumen()->kyokumen.teaiwari, teaiwari::kTsumeShogi);

  MemoryOutStream written;
  WriteBkf(written, kifu);
  Kifu again;
  MemoryInStream in(written.Bytes());
  ASSERT_EQ(ReadBkf(again, in, false).status, kKifuReadComplete);
  record_file_test::ExpectSameRecord(kifu, again);
}

TEST(KifReader, PiecesMustFormTheDeclaredSet) {
  Kifu kifu;
  EXPECT_EQ(ReadText(kifu, Record("手合割：平手\n"_sj, kHirateRows, kEmptyHands, "")).status, kKifuReadComplete);

  std::string noGold = kHirateRows;
  // In Shift_JIS both strings are three bytes, one plain character and one two-byte character, so
  // the row keeps its width and only the piece disappears.
  noGold.replace(noGold.find("v金"_sj), 3, " ・"_sj);
  // Without a 手合割 line the full set is still required, so the missing 金 refuses the record. その他
  // below lifts that rule.
  EXPECT_EQ(ReadText(kifu, Record("先手：甲\n"_sj, noGold, kEmptyHands, "")).status, kKifuReadRefused);
  EXPECT_EQ(ReadText(kifu, Record("手合割：その他\n"_sj, noGold, kEmptyHands, "")).status, kKifuReadComplete);
  // All eighteen 歩 are on the board, so the one in hand would be a nineteenth.
  EXPECT_EQ(ReadText(kifu, Record("", kHirateRows, "先手持駒：歩\n後手持駒：なし\n"_sj, "")).status, kKifuReadRefused);
}

TEST(KifReader, RefusesAnInvalidHeaderOrPositionBlock) {
  const std::string rows = kHirateRows;
  // A row is 32 bytes: two bars, nine squares of three bytes, a two-byte rank and the line end.
  // Cutting 40 bytes therefore removes the first row and 8 bytes of the second. The last three
  // headers do have the colon a header line needs, so it is their beginning that refuses them.
  const struct {
    const char* header;
    std::string rows;
    const char* hands;
    const char* why;
  } cases[] = {
      {"何かの行\n"_sj, rows, kEmptyHands, "a header line without a colon"},
      {"", rows.substr(40), kEmptyHands, "rows missing"},
      {"", rows, "先手持駒：なし\n"_sj, "one hand line"},
      {"", rows, "先手持駒：なし\n駒箱：なし\n"_sj, "no hand key"},
      {"▲７六歩：x\n"_sj, rows, kEmptyHands, "a move in the header"},
      {"1 ７六歩(77)：x\n"_sj, rows, kEmptyHands, "a numbered move in the header"},
      {"| 香：x\n"_sj, rows, kEmptyHands, "a diagram row in the header"},
  };
  for (const auto& c : cases) {
    Kifu kifu;
    EXPECT_EQ(ReadText(kifu, Record(c.header, c.rows, c.hands, "")).status, kKifuReadRefused) << c.why;
  }
  Kifu kifu;
  EXPECT_EQ(ReadText(kifu, rows).status, kKifuReadRefused) << "no header";
  EXPECT_EQ(ReadText(kifu, "\n" + rows + kEmptyHands + "▲７六歩\n"_sj).status, kKifuReadRefused)
      << "no empty line after the hands";
}

TEST(KifReader, AcceptsEveryHandKeyAndBothDateKeys) {
  Kifu kifu;
  // The hand keys are accepted with or without の, and with 下手 and 上手 in place of 先手 and 後手.
  ASSERT_EQ(
      ReadText(kifu, Record("開始日時：2024/01/01\n"_sj, kHirateRows, "下手の持駒：なし\n上手持駒：なし\n"_sj, ""))
          .status,
      kKifuReadComplete);
  EXPECT_STREQ(kifu.date.Text(), "2024/01/01");
}

// Header lines read as in every KIF-family header, so that the BKF file
// written of the record reads back the same: indented "#" lines are
// comments of the file, "*" lines comments of the start position.
TEST(KifReader, HeaderCommentsAsInEveryKifHeader) {
  Kifu kifu;
  ASSERT_EQ(
      ReadText(kifu, Record("  #memo：x\n*前置き\n 先手：甲\n"_sj, kHirateRows, kEmptyHands, "*初手の前\n"_sj)).status,
      kKifuReadComplete);
  // The star line in the header and the one before the first move belong to the same position, so
  // they are joined in file order.
  EXPECT_STREQ(kifu.Root()->comment.Text(), "前置き\r\n初手の前"_sj);
  EXPECT_STREQ(kifu.names[0].Text(), "甲"_sj);
  // The "#memo" line has a key and a value but must not be kept as a header entry.
  EXPECT_EQ(kifu.Headers().Count(), 0);
}

TEST(KifReader, MovesOfTheOtherSideAreSkippedAndBadMovesStop) {
  Kifu kifu;
  // The first △３四歩 comes while sente is to move and is passed over without stopping the read,
  // where the KI2 reader would stop. The second has a bar in front and is still read, with its
  // time.
  KifuReadResult result = ReadText(
      kifu, Record("", kHirateRows, kEmptyHands, "△３四歩\n▲７六歩\n|△３四歩 ( 0:03)\n▲２二角成\n△同　銀\n"_sj));
  EXPECT_EQ(result.status, kKifuReadComplete);
  EXPECT_EQ(ReadMainLine(kifu).moves, Split("7g7f 3c3d 8h2b+ 3a2b"));
  EXPECT_EQ(kifu.SashiteAt(2)->seconds, 3);

  result = ReadText(kifu, Record("", kHirateRows, kEmptyHands, "▲７六歩\n△７五歩\n▲２六歩\n"_sj));
  EXPECT_EQ(result.status, kKifuReadStopped);
  EXPECT_EQ(result.line, 15);
  EXPECT_EQ(ReadMainLine(kifu).moves, Split("7g7f"));
}

TEST(KifReader, VariationsAtOnePlyBranchOffOnePosition) {
  Kifu kifu;
  ASSERT_EQ(ReadText(kifu, Record("", kHirateRows, kEmptyHands,
                                  "▲７六歩\n△３四歩\n変化：2手\n△８四歩\n変化：2手\n△４四歩\n変化：1手\n▲２六歩\n"_sj))
                .status,
            kKifuReadComplete);
  // 変化：2手 names the ply of the move that follows it, so reading resumes from the position after
  // ply 1. The continuations keep the order of the file: 3c3d at index 0, then 8c8d and 4c4d.
  const KyokumenNode* afterFirst = kifu.SashiteAt(1)->to;
  ASSERT_EQ(afterFirst->NextCount(), 3);
  EXPECT_EQ(devkit::FormatUsiMove(afterFirst->Next(1)->sashite), "8c8d");
  EXPECT_EQ(devkit::FormatUsiMove(afterFirst->Next(2)->sashite), "4c4d");
  // 変化：1手 goes back to the start position itself, which gains 2g2f as its second move.
  EXPECT_EQ(kifu.StartKyokumen()->NextCount(), 2);
  // Reading variations leaves the first line selected.
  EXPECT_EQ(ReadMainLine(kifu).moves, Split("7g7f 3c3d"));
}

}  // namespace
