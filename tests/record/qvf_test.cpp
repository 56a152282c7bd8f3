/*
 * Runs QVF text through memory streams, with no file on disk, to pin down what the writer puts out
 * and what the reader accepts. Records are built from an SFEN position and USI moves, written, and
 * either compared byte for byte or read back and reduced to a main line for comparison. Hand-made
 * text covers the rest: a bad move keeps the moves before it, while a bad position leaves the
 * record untouched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory_streams.h"
#include "platform/sj_literal.h"
#include "record/kifu.h"
#include "record/qvf_reader.h"
#include "record/qvf_writer.h"
#include "record_file_support.h"
#include "tests/record/kifu_test_support.h"
#include "tools/devkit/sfen.h"

namespace {

using record_file_test::ReadMainLine;

KifuReadResult ReadText(Kifu& kifu, const std::string& text) {
  MemoryInStream in(text);
  return ReadQvf(kifu, in, false);
}

// A position block with the given cells of rank 1 (files 9 to 1) and hands;
// the other ranks are empty but for sente's king on 5九.
std::string Position(const std::string& rank1, const std::string& senteHand, const std::string& goteHand) {
  // rank1 must bring its own leading blank, as the fixed ranks do. With 9 cells in it the board
  // comes to 9 + 8 * 9 = 81 squares.
  std::string ban = "<ban>\n" + rank1 + "\n";
  for (int rank = 2; rank <= 8; ++rank) ban += " -- -- -- -- -- -- -- -- --\n";
  ban += " -- -- -- -- OU -- -- -- --\n</ban>\n";
  // Gote is to move in every such block, and gote's hand comes before the board while sente's
  // follows it.
  return "<teban>gote</teban>\n<mochi-gote>" + goteHand + " </mochi-gote>\n" + ban + "<mochi-sente>" + senteHand +
         " </mochi-sente>\n";
}

TEST(QvfWriter, WritesThePositionAndTheSelectedLineBetweenMarks) {
  Kifu kifu;
  Kyokumen board;
  ASSERT_TRUE(devkit::ParseSfen("4k4/9/9/9/9/9/9/9/4K4 b R2Pb 1", board));
  kifu.SetStartKyokumen(board);
  kifu.names[1] = "乙"_sj;
  kifu.title = "題"_sj;
  kifu_test::Play(kifu, 0, {"R*5b", "5a5b"});
  // This starts again from the first position, so the record now has two lines. The newer one is
  // the selected one, which is why the expected text holds the pawn drop and neither rook move.
  kifu_test::Play(kifu, 0, {"P*5b"});
  MemoryOutStream out;
  ASSERT_EQ(WriteQvf(out, kifu), 0);
  EXPECT_EQ(out.Bytes(),
            "#=== QVF Format\n"
            "#===   saved by 翠嶺将棋４\n"_sj
            "#=== Title：題\n"_sj
            "[<name teban=sente></name>]\n"
            "[<name teban=gote>乙</name>]\n"_sj
            "<teban>sente</teban>\n"
            "<mochi-gote> KA 1 </mochi-gote>\n"
            "<ban>\n"
            " -- -- -- -- ou -- -- -- --\n"
            " -- -- -- -- -- -- -- -- --\n"
            " -- -- -- -- -- -- -- -- --\n"
            " -- -- -- -- -- -- -- -- --\n"
            " -- -- -- -- -- -- -- -- --\n"
            " -- -- -- -- -- -- -- -- --\n"
            " -- -- -- -- -- -- -- -- --\n"
            " -- -- -- -- -- -- -- -- --\n"
            " -- -- -- -- OU -- -- -- --\n"
            "</ban>\n"
            "<mochi-sente> HI 1 FU 2 </mochi-sente>\n"
            "$\n"
            "<kifu start=sente>\n"
            "+0052FU,T0,'\n"
            "</kifu>\n"
            "$\n"_sj);
}

// Every record written reads back with its position, moves, seconds and
// closing entry; only the names and the title are not read.
TEST(QvfReader, ReadsBackWhatTheWriterWrites) {
  Kifu kifu;
  Kyokumen board;
  ASSERT_TRUE(devkit::ParseSfen("ln2k2nl/9/p1+P6/9/9/9/9/1+b7/4K4 w RG2Prbg 1", board));
  kifu.SetStartKyokumen(board);
  // The name also holds a piece code. If the reader lost track of where the name ends, FU would
  // stand outside any tag, and such text is refused.
  kifu.names[0] = "ゾ FU"_sj;  // "ゾ" ends with the byte of "]"
  kifu_test::Play(kifu, 0, {"5a4b", "R*5b", "4b3a"});
  kifu.SashiteAt(2)->seconds = 75;
  const Sashite toryo(0, 0, 0, 0, koma::kOu, 0, 0, kSashiteToryo);
  // The resignation hangs on the position after the third move. It is an entry of its own kind
  // with no squares, so it must come back as endKind and not among the moves.
  kifu.SashiteAt(3)->to->AddSashite(toryo, 0, nullptr, -1, &kifu.Table(), nullptr, true);
  MemoryOutStream out;
  WriteQvf(out, kifu);
  Kifu read;
  ASSERT_EQ(ReadText(read, out.Bytes()).status, kKifuReadComplete);
  const record_file_test::MainLine line = ReadMainLine(read);
  EXPECT_EQ(line.sfen, ReadMainLine(kifu).sfen);
  EXPECT_EQ(line.moves, (std::vector<std::string>{"5a4b", "R*5b", "4b3a"}));
  EXPECT_EQ(line.endKind, kSashiteToryo);
  EXPECT_EQ(read.SashiteAt(2)->seconds, 75);
  // The reader fills in fixed texts here, so the written name must not show up.
  EXPECT_STREQ(read.names[0].Text(), "sente");
  EXPECT_STREQ(read.names[1].Text(), "gote");
  EXPECT_STREQ(read.title.Text(), "CSA Format");
}

TEST(QvfReader, AnIllegalMoveStopsTheReadingWithTheMovesBefore) {
  const std::string text = "$\n<kifu start=sente>\n+7776FU,T3,'\n-3334FU,T0,'\n+7776FU,T0,'\n-4132KI\n</kifu>\n$\n";
  Kifu kifu;
  const KifuReadResult result = ReadText(kifu, text);
  EXPECT_EQ(result.status, kKifuReadStopped);
  EXPECT_EQ(result.line, 5);
  EXPECT_EQ(ReadMainLine(kifu).moves, (std::vector<std::string>{"7g7f", "3c3d"}));
}

TEST(QvfReader, PieceCodesAndHands) {
  Kifu kifu;
  const std::string rank1 = " ou -- hi -- KA* -- -- -- HI*";
  ASSERT_EQ(ReadText(kifu, Position(rank1, " FU 3 ki 1", " KY 2")).status, kKifuReadComplete);
  // On the board, lower case marks gote and * a promoted piece, so KA* becomes +B. In a hand the
  // tag decides the owner, not the case: "ki 1" in sente's hand is sente's G.
  EXPECT_EQ(ReadMainLine(kifu).sfen, "k1r1+B3+R/9/9/9/9/9/9/9/4K4 w G3P2l 1");
}

TEST(QvfReader, RefusesMalformedPositions) {
  // Gote's king stands here and sente's comes from Position(), so a case built on this rank fails
  // for its hand alone.
  const std::string rank1 = " ou -- -- -- -- -- -- -- --";
  const std::string cases[] = {
      Position(rank1, " TO 1", ""),                     // a promoted piece in hand
      Position(rank1, " FU", ""),                       // no count after the piece
      Position(rank1, " FU 19", ""),                    // more than a set holds
      Position(rank1, " OU 1", ""),                     // a king in hand
      Position(" ou -- -- --", "", ""),                 // fewer than 81 squares
      Position(" ou -- -- -- OU -- -- -- --", "", ""),  // a third king
      "<teban>black</teban>\n",
      "<teban>sente\n",
      "FU\n",  // a piece where no tag is open
  };
  for (const std::string& text : cases) {
    Kifu kifu;
    // One move played beforehand shows whether a refusal disturbs the record: the count must still
    // be 1 afterwards.
    kifu_test::Play(kifu, 0, {"7g7f"});
    EXPECT_EQ(ReadText(kifu, text).status, kKifuReadRefused) << text;
    EXPECT_EQ(kifu.MainLineTesuu(), 1) << text;
  }
}

}  // namespace
