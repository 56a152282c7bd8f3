/*
 * Checks that a KIF header is read into a start position, game fields and a comment, and that a
 * position is written as such a header. Shift_JIS text goes through a memory stream into the
 * header reader, and everything it returns is gathered in one struct for the tests to compare.
 * Expected positions come from SFEN strings or from the built-in handicap starts. The writer's
 * bytes are compared as text and also fed back to the reader, so a change to one side must be
 * matched on the other. The hands text and the star comment lines are also tested on their own.
 */
#include "record/kif_header.h"

#include <gtest/gtest.h>

#include <string>

#include "memory_streams.h"
#include "platform/sj_literal.h"
#include "record/kif_comment.h"
#include "record/kif_diagram.h"
#include "record/kyokumen.h"
#include "record/mochigoma_text.h"
#include "tools/devkit/sfen.h"

namespace {

using namespace koma;

struct HeaderRead {
  int result = 0;
  Kyokumen board;
  SjString comment;
  KifHeaderFields fields;
  // The line on which the header ended, which may already be the first move. It is empty when the
  // text ran out first.
  std::string endLine;
};

// Returns whatever the reader left even when the result is -1, so a test must check result before
// it relies on the other members.
HeaderRead ReadHeader(const std::string& text) {
  MemoryInStream in(text);
  HeaderRead read;
  SjString line;
  read.result = ReadKifHeader(in, line, read.comment, read.board, read.fields);
  read.endLine = line.Text();
  return read;
}

// A bad SFEN is reported with EXPECT because ASSERT cannot be used in a function that returns a
// value. The test goes on with the board as the parser left it.
Kyokumen Board(const char* sfen) {
  Kyokumen k;
  std::string error;
  EXPECT_TRUE(devkit::ParseSfen(sfen, k, &error)) << sfen << ": " << error;
  return k;
}

Kyokumen Start(int handicap) {
  Kyokumen k;
  k.Init(handicap);
  return k;
}

std::string Written(const Kyokumen& board) {
  MemoryOutStream out;
  WriteKif(out, board);
  return out.Bytes();
}

TEST(KifHeader, HandicapLineSetsTheStartPosition) {
  // The full-width blanks after the name are padding and do not count as part of it. The column
  // line ends the header and comes back without its line end.
  HeaderRead hirate = ReadHeader("手合割：平手　　\r\n手数----指手---------消費時間--\r\n"_sj);
  EXPECT_EQ(hirate.result, 0);
  EXPECT_TRUE(hirate.board.Equals(Start(teaiwari::kHirate)));
  EXPECT_EQ(hirate.endLine, kKifColumnHeader);

  HeaderRead kakuOchi = ReadHeader("手合割：角落ち\n"_sj);
  EXPECT_EQ(kakuOchi.result, 0);
  EXPECT_TRUE(kakuOchi.board.Equals(Start(teaiwari::kKakuOchi)));
  EXPECT_EQ(kakuOchi.board.teban, 1);
  EXPECT_EQ(kakuOchi.board.teaiwari, teaiwari::kKakuOchi);
  EXPECT_EQ(kakuOchi.endLine, "");

  // A handicap name the reader does not accept refuses the header instead of falling back to the
  // even start.
  EXPECT_EQ(ReadHeader("手合割：六枚落\n"_sj).result, -1);
}

TEST(KifHeader, FieldsCommentsAndOtherKeys) {
  // The second line contains a colon but is still a comment, because its first character after the
  // blanks is "#". The empty line after the star lines does not end the header; the move line
  // does.
  HeaderRead read = ReadHeader(
      "# ---- comment line\r\n  #---- 分時：indented\r\n開始日時：2024/05/01 10:00\r\n場所：東京\r\n表題：研究会\r\n棋戦：練習\r\n"_sj
      "先手：山田\r\n後手：川口\r\n終了日時：2024/05/01 12:00\r\n*最初の\r\n*コメント\r\n\r\n"_sj
      "▲７六歩\r\n"_sj);
  EXPECT_EQ(read.result, 0);
  EXPECT_STREQ(read.fields.date.Text(), "2024/05/01 10:00");
  EXPECT_STREQ(read.fields.title.Text(), "研究会"_sj);
  EXPECT_STREQ(read.fields.event.Text(), "練習"_sj);
  EXPECT_STREQ(read.fields.names[0].Text(), "山田"_sj);
  EXPECT_STREQ(read.fields.names[1].Text(), "川口"_sj);
  // Keys without a field of their own are kept in one flat list, key then value, in file order.
  // Two such lines, 場所 and 終了日時, give four entries, with the second key at index 2.
  ASSERT_EQ(read.fields.headers->Count(), 4);
  EXPECT_STREQ(read.fields.headers->Get(0).Text(), "場所"_sj);
  EXPECT_STREQ(read.fields.headers->Get(1).Text(), "東京"_sj);
  EXPECT_STREQ(read.fields.headers->Get(2).Text(), "終了日時"_sj);
  EXPECT_STREQ(read.comment.Text(), "最初の\r\nコメント"_sj);
  EXPECT_EQ(read.endLine, "▲７六歩"_sj);

  EXPECT_STREQ(ReadHeader("開始日付：2020/01/02\n"_sj).fields.date.Text(), "2020/01/02");
  EXPECT_STREQ(ReadHeader("下手：甲\n上手：乙\n"_sj).fields.names[1].Text(), "乙"_sj);
}

TEST(KifHeader, AFirstMoveLineEndsAHeaderWithoutColumnLine) {
  HeaderRead read = ReadHeader("手合割：平手\n先手：甲\n   1 ７六歩(77)   ( 0:01/00:00:01)\n"_sj);
  EXPECT_EQ(read.result, 0);
  // The leading blanks are gone, but the move number and the time are kept for whoever reads the
  // moves.
  EXPECT_EQ(read.endLine, "1 ７六歩(77)   ( 0:01/00:00:01)"_sj);
}

// The position after ▲７六歩 △３四歩 ▲２二角成 △同　銀 as a diagram header.
constexpr const char* kDiagramHeader =
    "後手の持駒：角　\r\n"_sj
    "  ９ ８ ７ ６ ５ ４ ３ ２ １\r\n"_sj
    "+---------------------------+\r\n"
    "|v香v桂v銀v金v玉v金 ・v桂v香|一\r\n"_sj
    "| ・v飛 ・ ・ ・ ・ ・v銀 ・|二\r\n"_sj
    "|v歩v歩v歩v歩v歩v歩 ・v歩v歩|三\r\n"_sj
    "| ・ ・ ・ ・ ・ ・v歩 ・ ・|四\r\n"_sj
    "| ・ ・ ・ ・ ・ ・ ・ ・ ・|五\r\n"_sj
    "| ・ ・ 歩 ・ ・ ・ ・ ・ ・|六\r\n"_sj
    "| 歩 歩 ・ 歩 歩 歩 歩 歩 歩|七\r\n"_sj
    "| ・ ・ ・ ・ ・ ・ ・ 飛 ・|八\r\n"_sj
    "| 香 桂 銀 金 玉 金 銀 桂 香|九\r\n"_sj
    "+---------------------------+\r\n"
    "先手の持駒：角　\r\n"_sj
    "先手番\r\n"_sj;

TEST(KifHeader, ReadsADiagramWithHands) {
  // The handicap line sets up the full start position first, so the diagram has to replace the
  // board. The two hands stand on either side of the diagram, and both must survive it.
  HeaderRead read = ReadHeader(std::string("手合割：平手　　\r\n"_sj) + kDiagramHeader + kKifColumnHeader + "\r\n");
  ASSERT_EQ(read.result, 0);
  EXPECT_TRUE(read.board.Equals(Board("lnsgkg1nl/1r5s1/pppppp1pp/6p2/9/2P6/PP1PPPPPP/7R1/LNSGKGSNL b Bb")));
  EXPECT_EQ(read.board.teaiwari, teaiwari::kHirate);  // every piece is there
}

TEST(KifHeader, MateProblemGivesGoteEveryPieceNotOnTheBoard) {
  HeaderRead read = ReadHeader(
      "手合割：詰将棋\n"_sj
      "|v香 ・ ・ ・ ・ ・ ・ ・ ・|一\n"_sj
      "| ・ ・ ・ ・ ・ ・ ・ ・ ・|二\n"_sj
      "| ・ ・ ・ ・ ・ ・ ・ ・ ・|三\n"_sj
      "| ・ ・ ・ ・ ・ ・ ・ ・ ・|四\n"_sj
      "| ・ ・ ・ ・v玉 ・ ・ ・ ・|五\n"_sj
      "| ・ ・ ・ ・ ・ ・ ・ ・ ・|六\n"_sj
      "| ・ ・ ・ ・ ・ ・ ・ ・ ・|七\n"_sj
      "| ・ ・ ・ ・ ・ ・ ・ ・ ・|八\n"_sj
      "| ・ ・ ・ ・ ・ ・ ・ ・ ・|九\n"_sj
      "先手の持駒：金二\n"_sj);
  ASSERT_EQ(read.result, 0);
  EXPECT_EQ(read.board.teaiwari, teaiwari::kTsumeShogi);
  EXPECT_EQ(read.board.Mochigoma(0, kKin), 2);
  // Indexed by piece type, with entry 0 unused. Of four 香 one is on the board, which leaves 3, and
  // of four 金 sente holds two, which leaves 2.
  const int gote[] = {0, 18, 3, 4, 4, 2, 2, 2};
  for (int type = kFu; type <= kHi; ++type) EXPECT_EQ(read.board.Mochigoma(1, type), gote[type]) << type;
  // Sente's king is the one piece gote does not get; it stays in the box.
  EXPECT_EQ(read.board.Mochigoma(2, kOu), 1);
}

TEST(KifHeader, RefusesPositionsNoGameCanHold) {
  const char* refused[] = {
      "手合割：平手\n先手の持駒：歩\n"_sj,     // a nineteenth 歩
      "手合割：平手\n後手の持駒：角\n"_sj,     // a third 角
      "持駒：歩十十\n"_sj,                     // more than any type has
      "持駒：玉\n"_sj,                         // a king in a hand
      "持駒：と\n"_sj,                         // a promoted piece in a hand
      "先手の持駒：飛x\n"_sj,                  // no piece name
      "|v香 ・ ・|一\n"_sj,                    // a short rank line
      "| ・ ・ ・ ・ ・ ・ ・ ・ ・|一\n"_sj,  // the diagram ends early
  };
  // With 平手 every piece is already on the board, so a single piece in a hand is one too many. A
  // diagram that is short in width or in rows is refused, not filled up with empty squares.
  for (const char* text : refused) EXPECT_EQ(ReadHeader(text).result, -1) << text;
}

TEST(MochigomaText, ReadsCountsAndEmptyHands) {
  Kyokumen board;
  // A piece without a numeral counts as one, and full-width and plain blanks both separate the
  // pieces.
  ASSERT_EQ(ParseMochigomaText("飛　角二　歩十八"_sj, board, 1), 0);
  EXPECT_EQ(board.Mochigoma(1, kHi), 1);
  EXPECT_EQ(board.Mochigoma(1, kKaku), 2);
  EXPECT_EQ(board.Mochigoma(1, kFu), 18);
  ASSERT_EQ(ParseMochigomaText("歩三 銀"_sj, board, 1), 0);  // sets, never adds
  EXPECT_EQ(board.Mochigoma(1, kFu), 3);
  EXPECT_EQ(board.Mochigoma(1, kGin), 1);
  // なし must clear the 歩 and 銀 set just before.
  ASSERT_EQ(ParseMochigomaText("なし"_sj, board, 1), 0);
  for (int type = kFu; type <= kOu; ++type) EXPECT_EQ(board.Mochigoma(1, type), 0);
}

TEST(MochigomaText, WritesTypesFromRookToPawn) {
  Kyokumen board = Board("9/9/9/9/9/9/9/9/9 b 2RGN2P 1");
  MemoryOutStream out;
  WriteMochigomaText(out, board, 0);
  WriteMochigomaText(out, board, 1);
  // Each piece is followed by a full-width blank, the last one too, which is why one stands before
  // なし. A count of one is not written.
  EXPECT_EQ(out.Bytes(), "飛二　金　桂　歩二　なし"_sj);
}

TEST(KifDiagram, StartPositionsWriteOnlyTheirHandicapLine) {
  // The name is padded to four full-width characters: 平手 takes two blanks, 角落ち one and 飛車落ち none.
  EXPECT_EQ(Written(Start(teaiwari::kHirate)), "手合割：平手　　\n"_sj);
  EXPECT_EQ(Written(Start(teaiwari::kKakuOchi)), "手合割：角落ち　\n"_sj);
  EXPECT_EQ(Written(Start(teaiwari::kHishaOchi)), "手合割：飛車落ち\n"_sj);
}

TEST(KifDiagram, OtherPositionsWriteHandsDiagramAndSide) {
  Kyokumen board = Start(teaiwari::kHirate);
  // Changing only the side to move is enough to make this no start position, so the whole diagram
  // is written.
  board.teban = 1;
  const std::string written = Written(board);
  // rfind with position 0 matches only at the very beginning of the text.
  EXPECT_EQ(written.rfind("手合割：平手　　\n後手の持駒：なし\n  ９ ８ ７ ６ ５ ４ ３ ２ １\n"_sj, 0), 0u);
  EXPECT_NE(written.find("|v香v桂v銀v金v玉v金v銀v桂v香|一\n"_sj), std::string::npos);
  EXPECT_NE(written.find("先手の持駒：なし\n後手番\n"_sj), std::string::npos);

  // In a handicap game the sides are named 上手 and 下手, in the hand lines as well as in the line for
  // the side to move.
  Kyokumen handicap = Start(teaiwari::kNimaiOchi);
  handicap.teban = 0;
  const std::string words = Written(handicap);
  EXPECT_NE(words.find("上手の持駒：なし\n"_sj), std::string::npos);
  EXPECT_NE(words.find("下手の持駒：なし\n下手番\n"_sj), std::string::npos);
}

TEST(KifDiagram, WrittenPositionsReadBackEqual) {
  const char* sfens[] = {
      "lnsgkg1nl/1r5s1/pppppp1pp/6p2/9/2P6/PP1PPPPPP/7R1/LNSGKGSNL b Bb",
      "lnsgk2nl/1r4gs1/p1pppp1pp/1p4p2/7P1/2P6/PP1PPPP1P/1+b5R1/LNSGKGSNL w B 14",
      "4k4/9/9/9/9/9/9/9/9 b 2r2b4g4s4n4l18p",
  };
  for (const char* sfen : sfens) {
    Kyokumen board = Board(sfen);
    // Brings the box in line with the pieces before the comparison. In the third position sente's
    // king is neither on the board nor in a hand, and the reader puts such a king in the box. That
    // position also needs counts above ten, such as eighteen 歩.
    board.RecountKomabako();
    HeaderRead read = ReadHeader(Written(board));
    ASSERT_EQ(read.result, 0) << sfen;
    EXPECT_TRUE(read.board.Equals(board)) << sfen;
    EXPECT_EQ(read.board.teaiwari, board.teaiwari) << sfen;
  }
}

TEST(KifComment, WritesOneStarLinePerLine) {
  MemoryOutStream out;
  // Blanks at the end of a line are dropped, and an empty comment writes nothing, not even a lone
  // star.
  WriteKifComment(out, SjString("a\r\nb  "));
  WriteKifComment(out, SjString());
  EXPECT_EQ(out.Bytes(), "*a\n*b\n");
  SjString comment;
  AppendKifCommentLine(comment, "a");
  AppendKifCommentLine(comment, "b");
  // The line break goes between lines only, so the comment does not end with one.
  EXPECT_STREQ(comment.Text(), "a\r\nb");
}

}  // namespace
