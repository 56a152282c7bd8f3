#include <gtest/gtest.h>

#include <string>

#include "memory_streams.h"
#include "platform/sj_literal.h"
#include "record/csa_reader.h"
#include "record/csa_writer.h"
#include "record/kifu.h"
#include "record/kifu_session.h"
#include "record_file_support.h"
#include "tests/record/kifu_test_support.h"
#include "tools/devkit/sfen.h"

namespace {

using record_file_test::ReadMainLine;
using record_file_test::Split;

constexpr const char* kHirate = "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1";

KifuReadResult ReadText(Kifu& kifu, const std::string& text, bool strict = false) {
  MemoryInStream in(text);
  return ReadCsa(kifu, in, false, strict);
}

std::string Written(const Kifu& kifu) {
  MemoryOutStream out;
  EXPECT_EQ(WriteCsa(out, kifu), 0);
  return out.Bytes();
}

TEST(CsaReader, StatementsTimesAndHeaderValues) {
  Kifu kifu;
  const std::string text =
      "V2.2\nN+先手の人\nN-後手の人\n$EVENT:研究会, 第1局\n$START_TIME:2024/01/02\n$SITE:東京\n"_sj
      "PI\n+\n+7776FU,T12\n'コメント, 続き\n-3334FU,T5,+2726FU\nT3\n"_sj;
  ASSERT_EQ(ReadText(kifu, text).status, kKifuReadComplete);
  const record_file_test::MainLine line = ReadMainLine(kifu);
  EXPECT_EQ(line.sfen, kHirate);
  EXPECT_EQ(line.moves, Split("7g7f 3c3d 2g2f"));
  EXPECT_EQ(kifu.SashiteAt(1)->seconds, 12);
  EXPECT_EQ(kifu.SashiteAt(2)->seconds, 5);
  EXPECT_EQ(kifu.SashiteAt(3)->seconds, 3);
  EXPECT_STREQ(kifu.names[0].Text(), "先手の人"_sj);
  EXPECT_STREQ(kifu.names[1].Text(), "後手の人"_sj);
  EXPECT_STREQ(kifu.event.Text(), "研究会, 第1局"_sj);
  EXPECT_STREQ(kifu.date.Text(), "2024/01/02");
  ASSERT_EQ(kifu.Headers().Count(), 2);
  EXPECT_STREQ(kifu.Headers().Get(0).Text(), "場所"_sj);
  EXPECT_STREQ(kifu.Headers().Get(1).Text(), "東京"_sj);
}

TEST(CsaReader, StartPositions) {
  const struct {
    const char* text;
    const char* sfen;
  } cases[] = {
      // Rows, with rank 1 gote's back rank.
      {"P1-KY-KE-GI-KI-OU-KI-GI-KE-KY\nP2 *  *  *  *  *  *  *  *  * \nP3 *  *  *  *  *  *  *  *  * \n"
       "P4 *  *  *  *  *  *  *  *  * \nP5 *  *  *  *  *  *  *  *  * \nP6 *  *  *  *  *  *  *  *  * \n"
       "P7 *  *  *  *  *  *  *  *  * \nP8 *  *  *  *  *  *  *  *  * \nP9 *  *  *  * +OU *  *  *  * \n"
       "P+00FU00FU\n-\n",
       "lnsgkgsnl/9/9/9/9/9/9/9/4K4 w 2P 1"},
      // 香落ち: the even start less gote's 1一 香, gote to move.
      {"PI11KY\n-\n", "lnsgkgsn1/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1"},
      // A mate problem: single pieces on an empty board, every other piece gote's.
      {"P1 *  *  *  *  *  *  *  *  * \nP2 *  *  *  *  *  *  *  *  * \nP3 *  *  *  *  *  *  *  *  * \n"
       "P4 *  *  *  *  *  *  *  *  * \nP5 *  *  *  *  *  *  *  *  * \nP6 *  *  *  *  *  *  *  *  * \n"
       "P7 *  *  *  *  *  *  *  *  * \nP8 *  *  *  *  *  *  *  *  * \nP9 *  *  *  *  *  *  *  *  * \n"
       "P-51OU\nP+53KI\nP+00KI\nP-00AL\n+\n",
       "4k4/9/4G4/9/9/9/9/9/9 b G2r2b2g4s4n4l18p 1"},
      // Without "00AL" the pieces left over stay out of the game: CSA has no
      // other way to write an empty hand.
      {"P-11OU\nP+33KI\n+\n", "8k/9/6G2/9/9/9/9/9/9 b - 1"},
  };
  for (const auto& c : cases) {
    Kifu kifu;
    ASSERT_EQ(ReadText(kifu, c.text).status, kKifuReadComplete) << c.text;
    EXPECT_EQ(ReadMainLine(kifu).sfen, c.sfen) << c.text;
  }
}

// A position given piece by piece, without PI or board rows, starts from an
// empty board.
TEST(CsaReader, APositionGivenPieceByPiece) {
  KifuSession session;
  ASSERT_EQ(session.Load(record_file_test::Fixture("pieces.csa").c_str()).status, kKifuFileDone);
  const record_file_test::MainLine line = ReadMainLine(session.kifu);
  EXPECT_EQ(line.sfen, "8k/9/6G2/9/9/9/9/9/9 b G2r2b2g4s4n4l18p 1");
  EXPECT_EQ(line.moves, Split("G*1b"));
}

TEST(CsaReader, ClosingWordsBecomeTheRecordsEntries) {
  const struct {
    const char* word;
    int kind;
    int side;  // of the entry's king
  } cases[] = {
      {"%TORYO", kSashiteToryo, 1},
      {"%CHUDAN", kSashiteChudan, 1},
      {"%SENNICHITE", kSashiteSennichite, -1},
      {"%TIME_UP", kSashiteKireMake, 1},
      {"%ILLEGAL_MOVE", kSashiteHansokuMake, 1},
      {"%-ILLEGAL_ACTION", kSashiteHansokuMake, 1},
      // A foul of the side not to move: the side to move wins by it.
      {"%+ILLEGAL_ACTION", kSashiteHansokuKachi, 1},
      {"%JISHOGI", kSashiteJishogi, -1},
      {"%KACHI", kSashiteKachi, 1},
      {"%HIKIWAKE", kSashiteJishogi, -1},
      {"%MATTA", kSashiteMatta, 1},
      {"%TSUMI", kSashiteTsumi, 1},
      {"%FUZUMI", 0, 0},
      {"%ERROR", 0, 0},
      // The remarks the program writes where CSA has no word, and those of
      // its earlier files.
      {"%TORYO,'lose", kSashiteMake, 1},
      {"%-ILLEGAL_ACTION,'sennichite", kSashiteSennichiteGote, -1},
      {"%+ILLEGAL_ACTION,'sennichite", kSashiteSennichiteSente, -1},
      {"%CHUDAN,'tsumi", kSashiteTsumi, 1},
      {"%CHUDAN,'win(foul)", kSashiteHansokuKachi, 1},
      {"%SENNICHITE,'sente win", kSashiteSennichiteGote, -1},
      {"%TORYO,'other", kSashiteToryo, 1},
  };
  for (const auto& c : cases) {
    Kifu kifu;
    ASSERT_EQ(ReadText(kifu, std::string("PI\n+\n+7776FU\n") + c.word + "\n-3334FU\n").status, kKifuReadComplete)
        << c.word;
    const record_file_test::MainLine line = ReadMainLine(kifu);
    EXPECT_EQ(line.moves, Split("7g7f")) << c.word;  // the word ends the reading
    EXPECT_EQ(line.endKind, c.kind) << c.word;
    if (c.kind == 0) continue;
    const int koma = kifu.SashiteAt(2)->sashite.koma;
    EXPECT_EQ(koma, c.side < 0 ? 0 : c.side * koma::kGote + koma::kOu) << c.word;
  }
}

// An illegal or unreadable move ends the reading at the last good move and
// the caller hears of it; nothing after it is read into another game.
TEST(CsaReader, StopsAtAMoveItCannotReadAndSaysSo) {
  for (const char* bad : {"+7775FU", "-7776FU", "+7776KA", "+0055KA", "+77", "+1917KY", "+0055TO"}) {
    Kifu kifu;
    const std::string text = std::string("PI\n+\n+2726FU\n-3334FU\n") + bad + "\n+7776FU\n-4344FU\n";
    const KifuReadResult result = ReadText(kifu, text);
    EXPECT_EQ(result.status, kKifuReadStopped) << bad;
    EXPECT_EQ(result.line, 5) << bad;
    EXPECT_EQ(ReadMainLine(kifu).moves, Split("2g2f 3c3d")) << bad;
  }
}

// The piece code must be the moving piece or its promoted form, even where
// the piece may promote: a pawn on 2四 moved as a gold, as another piece's
// promoted form or as a king is refused and the reading stops there.
TEST(CsaReader, ThePieceCodeMustBeThePieceOrItsPromotedForm) {
  std::string rows;
  for (int rank = 1; rank <= 9; ++rank) {
    std::string cells[9];
    for (std::string& cell : cells) cell = " * ";
    if (rank == 1) cells[4] = "-OU";
    if (rank == 4) cells[7] = "+FU";
    if (rank == 9) cells[4] = "+OU";
    rows += "P" + std::to_string(rank);
    for (const std::string& cell : cells) rows += cell;
    rows += "\n";
  }
  const struct {
    const char* move;
    bool read;
  } cases[] = {
      {"+2423FU", true},  {"+2423TO", true},  {"+2423KI", false},  {"+2423UM", false},
      {"+2423OU", false}, {"+2423NY", false}, {"+2423FU*", false},
  };
  for (const auto& c : cases) {
    Kifu kifu;
    const KifuReadResult result = ReadText(kifu, rows + "+\n" + c.move + "\n-5152OU\n");
    EXPECT_EQ(result.status, c.read ? kKifuReadComplete : kKifuReadStopped) << c.move;
    EXPECT_EQ(kifu.MainLineTesuu(), c.read ? 2 : 0) << c.move;
  }
}

// Each file is read with a reader of its own: what a closing word left on
// its line does not become the first statement of the next file.
TEST(CsaReader, NothingOfOneFileReachesTheNext) {
  Kifu first;
  ASSERT_EQ(ReadText(first, "PI\n+\n+7776FU,%TORYO,-3334FU\n").status, kKifuReadComplete);
  Kifu second;
  ASSERT_EQ(ReadText(second, "PI\n+\n+2726FU\n").status, kKifuReadComplete);
  EXPECT_EQ(ReadMainLine(second).moves, Split("2g2f"));
}

TEST(CsaReader, RefusesWhatHoldsNoGame) {
  const struct {
    const char* text;
    bool strict;
  } cases[] = {
      {"", false},
      {"'only a comment\nV2.2\n", false},
      {"+7776FU\n", false},        // a move but no position
      {"PI\nP+00FU\n+\n", false},  // a 19th 歩
      {"PI\nP+55OU\n+\n", false},  // a third king
      {"PI91KA\n+\n", false},      // no 角 on 9一
      {"PI\nX\n+\n", true},        // unknown to the strict reader
  };
  for (const auto& c : cases) {
    Kifu kifu;
    kifu_test::Play(kifu, 0, {"7g7f"});
    EXPECT_EQ(ReadText(kifu, c.text, c.strict).status, kKifuReadRefused) << c.text;
    EXPECT_EQ(ReadMainLine(kifu).moves, Split("7g7f")) << c.text;  // the record is untouched
  }
  Kifu loose;
  EXPECT_EQ(ReadText(loose, "PI\nX\n+\n", false).status, kKifuReadComplete);
}

// A board row that is not nine cells of three characters is refused at its
// line: two-character empty cells would shift the rook off the board.
TEST(CsaReader, RefusesBoardRowsOfOtherCells) {
  const std::string head =
      "P1-KY-KE-GI-KI-OU-KI-GI-KE-KY\nP2 * -HI *  *  *  *  * -KA * \nP3-FU-FU-FU-FU-FU-FU-FU-FU-FU\n"
      "P4 *  *  *  *  *  *  *  *  * \nP5 *  *  *  *  *  *  *  *  * \nP6 *  *  *  *  *  *  *  *  * \n"
      "P7+FU+FU+FU+FU+FU+FU+FU+FU+FU\n";
  const std::string tail = "P9+KY+KE+GI+KI+OU+KI+GI+KE+KY\n+\n";
  const char* rows[] = {
      "P8 * +KA * * * * * +HI *\n",          // two-character empty cells
      "P8 * +KA *  *  *  *  * +HI  * \n",    // a cell too wide
      "P8 * +KA *  *  *  *  * +HI\n",        // eight cells
      "P8 * +KA *  *  *  *  * +HX * \n",     // no piece code
      "P8 * +KA *  *  *  *  * +HI *  * \n",  // ten cells
  };
  for (const char* row : rows) {
    Kifu kifu;
    const KifuReadResult result = ReadText(kifu, head + row + tail);
    EXPECT_EQ(result.status, kKifuReadRefused) << row;
    EXPECT_EQ(result.line, 8) << row;
  }
  Kifu kifu;
  ASSERT_EQ(ReadText(kifu, head + "P8 * +KA *  *  *  *  * +HI * \n" + tail).status, kKifuReadComplete);
  EXPECT_EQ(ReadMainLine(kifu).sfen, kHirate);
}

// A lead byte without its second byte at the end of a line (before the line
// end or the NUL that ended the text) is dropped: kept, it would take the
// line end written after it for its second byte on the next read.
TEST(CsaReader, ACharacterCutShortAtTheLineEndIsDropped) {
  using namespace std::string_literals;
  const std::string text =
      "N+甲"_sj + "\x96\r\n"s + "N-乙"_sj + "\x96\0x\n"s + "$EVENT:会"_sj + "\x96\nPI\n+\n+7776FU\n"s;
  Kifu kifu;
  ASSERT_EQ(ReadText(kifu, text).status, kKifuReadComplete);
  EXPECT_STREQ(kifu.names[0].Text(), "甲"_sj);
  EXPECT_STREQ(kifu.names[1].Text(), "乙"_sj);
  EXPECT_STREQ(kifu.event.Text(), "会"_sj);

  Kifu again;
  ASSERT_EQ(ReadText(again, Written(kifu)).status, kKifuReadComplete);
  EXPECT_EQ(again.names[0], kifu.names[0]);
  EXPECT_EQ(again.names[1], kifu.names[1]);
}

// Each closing entry is written in the CSA word that says its result, so
// that other programs read the same end.
TEST(CsaWriter, ClosesWithTheWordOfTheResult) {
  const struct {
    int kind;
    int side;  // of the entry's maker
    const char* line;
  } cases[] = {
      {kSashiteTsumi, 1, "%TSUMI"},
      {kSashiteToryo, 1, "%TORYO"},
      {kSashiteKireMake, 1, "%TIME_UP"},
      {kSashiteMake, 1, "%TORYO,'lose"},
      {kSashiteHansokuMake, 1, "%ILLEGAL_MOVE"},
      {kSashiteHansokuKachi, 1, "%+ILLEGAL_ACTION"},
      {kSashiteHansokuKachi, 0, "%-ILLEGAL_ACTION"},
      {kSashiteKachi, 1, "%KACHI"},
      {kSashiteJishogi, -1, "%JISHOGI"},
      {kSashiteSennichite, -1, "%SENNICHITE"},
      {kSashiteSennichiteGote, -1, "%-ILLEGAL_ACTION,'sennichite"},
      {kSashiteSennichiteSente, -1, "%+ILLEGAL_ACTION,'sennichite"},
      {kSashiteMatta, 1, "%MATTA"},
      {kSashiteChudan, 1, "%CHUDAN"},
  };
  for (const auto& c : cases) {
    Kifu kifu;
    SashiteNode* last = kifu_test::Play(kifu, 0, {"7g7f"});
    const int koma = c.side < 0 ? 0 : c.side * koma::kGote + koma::kOu;
    last->to->AddSashite(Sashite(0, 0, 0, 0, koma, 0, 0, c.kind), 0, nullptr, -1, &kifu.Table(), nullptr, true);
    const std::string written = Written(kifu);
    EXPECT_EQ(written.substr(written.rfind("+7776FU,T0,'\n") + 13), std::string(c.line) + "\n") << c.kind;
  }
}

TEST(CsaWriter, WritesTheHeadThePositionAndTheSelectedLine) {
  Kifu kifu;
  Kyokumen board;
  ASSERT_TRUE(devkit::ParseSfen("8k/9/9/9/9/9/9/9/K8 b RB2Pg 1", board));
  kifu.SetStartKyokumen(board);
  kifu.names[0] = "甲"_sj;
  kifu.date = "2024/01/02";
  kifu_test::Play(kifu, 0, {"R*1b", "1a1b"});
  kifu.SashiteAt(1)->seconds = 7;
  // A second line at ply 1, which the user has chosen: it is the one written.
  kifu_test::Play(kifu, 0, {"B*2b", "1a2b"});
  kifu.AddSashite(2, Sashite(0, 0, 0, 0, koma::kOu, 0, 0, kSashiteToryo), 0, nullptr, -1, nullptr);
  EXPECT_EQ(Written(kifu),
            "'=== CSA-Format Kifu File\n"
            "'===   saved by 翠嶺将棋４\n"_sj
            "'=== Game Date:2024/01/02\n"
            "N+甲\n"_sj
            "N-\n"
            "P1 *  *  *  *  *  *  *  * -OU\n"
            "P2 *  *  *  *  *  *  *  *  * \n"
            "P3 *  *  *  *  *  *  *  *  * \n"
            "P4 *  *  *  *  *  *  *  *  * \n"
            "P5 *  *  *  *  *  *  *  *  * \n"
            "P6 *  *  *  *  *  *  *  *  * \n"
            "P7 *  *  *  *  *  *  *  *  * \n"
            "P8 *  *  *  *  *  *  *  *  * \n"
            "P9+OU *  *  *  *  *  *  *  * \n"
            "P+00FU00FU\n"
            "P+00KA\n"
            "P+00HI\n"
            "P-00KI\n"
            "+\n"
            "+0022KA,T0,'\n"
            "-1122OU,T0,'\n"
            "%TORYO\n"_sj);

  Kifu read;
  ASSERT_EQ(ReadText(read, Written(kifu)).status, kKifuReadComplete);
  EXPECT_EQ(ReadMainLine(read).sfen, ReadMainLine(kifu).sfen);
  EXPECT_EQ(ReadMainLine(read).moves, Split("B*2b 1a2b"));
  EXPECT_EQ(ReadMainLine(read).endKind, kSashiteToryo);
}

}  // namespace
