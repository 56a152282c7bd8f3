/*
 * Builds records in memory, writes them as BKF text and judges the result in two ways: against
 * literal text, and by reading the bytes back with ReadBkf and comparing the two records. Written
 * gives the bytes of a whole file, MovePart cuts off the head so that a test can look at move
 * lines alone, and ReadBack fills a record from such bytes. Several tests also write the record
 * that was read and expect identical bytes, so the output must be stable over a round trip.
 */
#include "record/bkf_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "memory_streams.h"
#include "platform/sj_literal.h"
#include "record/bkf_reader.h"
#include "record/in_file_stream.h"
#include "record/in_six_bit_stream.h"
#include "record/kif_header.h"
#include "record/kif_special_word.h"
#include "record/kifu.h"
#include "record/out_file_stream.h"
#include "record/out_six_bit_stream.h"
#include "record_file_support.h"
#include "temp_folder.h"
#include "tests/record/kifu_test_support.h"

namespace {

using kifu_test::Play;
using record_file_test::ExpectSameRecord;
using record_file_test::Fixture;

std::string Written(const Kifu& kifu) {
  MemoryOutStream out;
  EXPECT_EQ(WriteBkf(out, kifu), 0);
  return out.Bytes();
}

// The move part of a written record: everything after the column header.
std::string MovePart(const Kifu& kifu) {
  const std::string bytes = Written(kifu);
  const std::string column = std::string(kKifColumnHeader) + "\n";
  // The searched text includes the line feed, so the result starts exactly at the line after the
  // header. The header must be present, as the find result is not tested.
  return bytes.substr(bytes.find(column) + column.size());
}

void ReadBack(const std::string& bytes, Kifu& kifu) {
  MemoryInStream in(bytes);
  const KifuReadResult result = ReadBkf(kifu, in, false);
  EXPECT_EQ(result.status, kKifuReadComplete) << "line " << result.line;
}

TEST(BkfWriter, WritesTheHeadThenEveryMoveLine) {
  Kifu kifu;
  kifu.date = "2024/01/02";
  kifu.event = "練習"_sj;
  kifu.names[0] = "甲"_sj;
  // The header list is flat, a name followed by its value, so these two appends make the one line
  // 場所：東京.
  kifu.Headers().Append("場所"_sj);
  kifu.Headers().Append("東京"_sj);
  kifu.Root()->comment = "開始"_sj;
  Play(kifu, 0, {"7g7f", "3c3d", "8h2b+", "3a2b", "B*4e"});
  // Plies 1, 3 and 5 belong to one side and share a running total: 65 s is 1:05, 6003 s is 100:03,
  // and together 6068 s is 01:41:08, which ply 5 repeats because it took no time.
  kifu.SetSeconds(kifu.SashiteAt(1), 65);
  kifu.SetSeconds(kifu.SashiteAt(3), 6003);  // a minutes field of three digits
  // One comment with a line break becomes two lines, each with its own asterisk, between moves 2
  // and 3.
  kifu.SetComment(2, "一行目\r\n二行目"_sj);
  EXPECT_EQ(Written(kifu),
            "# ---- 分岐棋譜(BKF)形式棋譜ファイル\n"_sj
            "# ----   saved by 翠嶺将棋４\n"_sj
            "対局日：2024/01/02\n"_sj
            "棋戦：練習\n"_sj
            "場所：東京\n"_sj
            "手合割：平手　　\n"_sj
            "先手：甲\n"_sj
            "後手：\n"_sj
            "手数----指手---------消費時間--\n"_sj
            "*開始\n"_sj
            "   1 ７六歩(77)   ( 1:05/00:01:05) \n"_sj
            "   2 ３四歩(33)   ( 0:00/00:00:00) \n"_sj
            "*一行目\n"_sj
            "*二行目\n"_sj
            "   3 ２二角成(88) (100:03/01:41:08) \n"_sj
            "   4 同　銀(31)   ( 0:00/00:00:00) \n"_sj
            "   5 ４五角打     ( 0:00/01:41:08) \n"_sj
            "#--separator--\n"_sj);
  Kifu read;
  ReadBack(Written(kifu), read);
  ExpectSameRecord(kifu, read);
}

TEST(BkfWriter, BranchesFollowTheLineTheyLeaveWithTheirOwnTotals) {
  Kifu kifu;
  Play(kifu, 0, {"7g7f", "3c3d", "2g2f", "8c8d"});
  Play(kifu, 2, {"6g6f", "8c8d"});
  // Goes back to the first branch after ply 2, so that SashiteAt(3) is 2g2f and not 6g6f. Its line
  // then totals 10 + 100 = 110 seconds, 00:01:50, while the other keeps only the 10 of the shared
  // ply 1.
  kifu.SelectBranch(2, 0, false);
  kifu.SetSeconds(kifu.SashiteAt(3), 100);
  kifu.SetSeconds(kifu.SashiteAt(1), 10);
  EXPECT_EQ(MovePart(kifu),
            "   1 ７六歩(77)   ( 0:10/00:00:10) \n"_sj
            "   2 ３四歩(33)   ( 0:00/00:00:00) \n"_sj
            "   3 ２六歩(27)   ( 1:40/00:01:50) \n"_sj
            "   4 ８四歩(83)   ( 0:00/00:00:00) \n"_sj
            "#--separator--\n"
            "   3 ６六歩(67)   ( 0:00/00:00:10) \n"_sj  // the 100 seconds of ２六歩 are not on this line
            "   4 ８四歩(83)   ( 0:00/00:00:00) \n"_sj
            "#--separator--\n"_sj);
}

TEST(BkfWriter, PositionsOfSeveralLinesAreWrittenOnceUnderALabel) {
  Kifu kifu;
  KifuGraph graph;
  kifu_test::Read(graph, graph.Start(), {"7g7f", "3c3d", "2g2f", "8c8d"});
  // Reaches the position after the first three moves above in another order, so that position is
  // labelled there and this line ends with a goto.
  kifu_test::Read(graph, graph.Start(), {"2g2f", "3c3d", "7g7f"});
  kifu_test::Read(graph, graph.Start(), {"5g5f", "5c5d", "5f5e", "5d5e", "5i5h", "5a5b"});
  // Meets the line above only after all six plies. The first label takes number 1 and the goto to
  // it number 2, hence kyoku3 here.
  kifu_test::Read(graph, graph.Start(), {"5i5h", "5a5b", "5g5f", "5c5d", "5f5e", "5d5e"});
  ASSERT_EQ(kifu.Install(std::move(graph), nullptr, kifu.names, kifu.date, kifu.title, kifu.event, false), 0);
  kifu.SortPrevLists();
  const std::string moves = MovePart(kifu);
  EXPECT_NE(moves.find("   3 ２六歩(27)   ( 0:00/00:00:00) \n#% label kyoku1\n   4 ８四歩(83)"_sj), std::string::npos);
  EXPECT_NE(moves.find("   3 ７六歩(77)   ( 0:00/00:00:00) \n#% goto kyoku1\n#--separator--\n"_sj), std::string::npos);
  EXPECT_NE(moves.find("#% label kyoku3\n"), std::string::npos) << "the counter also counts the jump";
  EXPECT_NE(moves.find("#% goto kyoku3\n#--separator--\n"), std::string::npos);
  EXPECT_NE(moves.find("   4 同　歩(54)"_sj), std::string::npos) << "the recapture is told by the line written";

  Kifu read;
  ReadBack(Written(kifu), read);
  ExpectSameRecord(kifu, read);
  EXPECT_EQ(Written(read), Written(kifu));
}

TEST(BkfWriter, SpecialEntriesWriteTheirWords) {
  const struct {
    int kind;
    const char* word;
    int readKind;
  } cases[] = {
      {kSashiteToryo, "投了"_sj, kSashiteToryo},
      {kSashiteSennichite, "千日手"_sj, kSashiteSennichite},
      {kSashiteSennichiteGote, "千日手-後手連続王手"_sj, kSashiteSennichiteGote},
      {kSashiteSennichiteSente, "千日手-先手連続王手"_sj, kSashiteSennichiteSente},
      {kSashiteJishogi, "持将棋"_sj, kSashiteJishogi},
      {kSashiteChudan, "中断"_sj, kSashiteChudan},
      {kSashiteMatta, "待った"_sj, kSashiteMatta},
      {kSashiteSaikai, "再開"_sj, kSashiteSaikai},
  };
  for (const auto& c : cases) {
    Kifu kifu;
    Play(kifu, 0, {"7g7f"});
    kifu.AddSashite(1, Sashite(0, 0, 0, 0, KifSpecialKoma(c.kind, 1), 0, 0, c.kind), 4, nullptr, -1, nullptr);
    kifu.SetComment(2, "終局"_sj);
    const std::string moves = MovePart(kifu);
    std::string line = std::string("   2 ") + c.word;
    // Words are padded to the 13 bytes of the move column, counted in bytes and not characters: 投了
    // takes 4 and gets 9 spaces. The max keeps the unsigned subtraction from wrapping for longer
    // words, such as 千日手-後手連続王手 with 19 bytes, which get none.
    line.append(std::max<size_t>(std::strlen(c.word), 13) - std::strlen(c.word), ' ');
    EXPECT_NE(moves.find(line + "( 0:04/00:00:04) \n*終局\n#--separator--\n"_sj), std::string::npos) << c.word;
    Kifu read;
    ReadBack(Written(kifu), read);
    const SashiteNode* special = read.SashiteAt(1)->to->SelectedNext();
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(special->sashite.kind, c.readKind) << c.word;
    EXPECT_EQ(special->seconds, 4) << c.word;
    EXPECT_STREQ(special->comment.Text(), "終局"_sj) << c.word;
  }
}

// A record with everything the format carries: a handicap start, header
// fields, comments, engine info, seconds, branches, a transposition and
// special entries.
void BuildFullRecord(Kifu& kifu) {
  kifu.New(teaiwari::kKakuOchi);
  kifu.names[0] = "下手の人"_sj;
  kifu.names[1] = "上手の人"_sj;
  kifu.title = "指導対局"_sj;
  kifu.Headers().Append("場所"_sj);
  kifu.Headers().Append("将棋会館"_sj);
  kifu.Root()->comment = "角落ちの定跡"_sj;
  // With a handicap the side giving it moves first, hence the opening 3c3d.
  Play(kifu, 0, {"3c3d", "7g7f", "8b4b", "2g2f", "5a6b", "2f2e"});
  Play(kifu, 2, {"4c4d", "2g2f"});
  Play(kifu, 4, {"6a5b"});
  kifu.AddSashite(6, Sashite(0, 0, 0, 0, KifSpecialKoma(kSashiteChudan, 1), 0, 0, kSashiteChudan), 0, nullptr, -1,
                  nullptr);
  // With the first branch chosen again at ply 2, SashiteAt(3) is 8b4b, the move that gets the
  // engine info, seconds and comment below.
  kifu.SelectBranch(2, 0, false);
  kifu.SelectBranch(4, 0, false);
  const EngineInfo info{-120, 7, 0x12345, 2};
  SashiteNode* move = kifu.SashiteAt(3);
  move->info = info;
  kifu.SetSeconds(move, 30);
  kifu.SetComment(3, "飛車を振る\r\n四間飛車"_sj);
}

TEST(BkfWriter, WhatItWritesReadsBackTheSameAndWritesTheSameBytes) {
  Kifu kifu;
  BuildFullRecord(kifu);
  Kifu read;
  ReadBack(Written(kifu), read);
  ExpectSameRecord(kifu, read);
  EXPECT_EQ(Written(read), Written(kifu));
  EXPECT_EQ(read.SashiteAt(3)->info, (EngineInfo{-120, 7, 0x12345, 2}));
}

TEST(BkfWriter, FixturesSurviveAWriteAndASecondWriteIsIdentical) {
  for (const char* name : {"plain.kif", "times.kif", "comments.kif", "branches.kif", "handicap.kif", "diagram.kif",
                           "no_column.kif", "funari.kif"}) {
    Kifu kifu;
    InFileStream in;
    ASSERT_EQ(in.Open(Fixture(name).c_str()), 0);
    ASSERT_EQ(ReadBkf(kifu, in, false).status, kKifuReadComplete) << name;
    Kifu read;
    // The fixture's own bytes are not the yardstick: the comparison starts from the record read
    // out of it, and the writer's output must stay the same from the first write to the second.
    ReadBack(Written(kifu), read);
    ExpectSameRecord(kifu, read);
    EXPECT_EQ(Written(read), Written(kifu)) << name;
  }
}

TEST(BkfWriter, FilesGetCrLfAndCkfFilesTheSixBitWrapping) {
  TempFolder folder("bkf_writer_test");
  Kifu kifu;
  BuildFullRecord(kifu);
  OutFileStream kif;
  ASSERT_EQ(kif.Open(folder.System("game.kif").c_str()), 0);
  WriteBkf(kif, kifu);
  ASSERT_EQ(kif.Close(), 0);
  OutSixBitStream ckf;
  ASSERT_EQ(ckf.Open(folder.System("game.ckf").c_str()), 0);
  WriteBkf(ckf, kifu);
  ASSERT_EQ(ckf.Close(), 0);

  std::string expected;
  // The memory stream holds bare line feeds; the file stream is expected to put a carriage return
  // before each.
  for (char c : Written(kifu)) expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(folder.Read("game.kif"), expected);
  // The set is the 64 consecutive characters from 0 to o, one for each six-bit value, so not even
  // line ends may appear in the wrapped file.
  EXPECT_EQ(
      folder.Read("game.ckf").find_first_not_of("0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmno"),
      std::string::npos);

  for (const char* file : {"game.kif", "game.ckf"}) {
    InFileStream plain;
    InSixBitStream wrapped;
    // The cast gives both arms of the conditional the type InStream&. Both streams are made anew
    // for each file, and only the chosen one is opened.
    InStream& in = std::strcmp(file, "game.kif") == 0 ? static_cast<InStream&>(plain) : wrapped;
    ASSERT_EQ(std::strcmp(file, "game.kif") == 0 ? plain.Open(folder.System(file).c_str())
                                                 : wrapped.Open(folder.System(file).c_str()),
              0);
    Kifu read;
    ASSERT_EQ(ReadBkf(read, in, false).status, kKifuReadComplete) << file;
    ExpectSameRecord(kifu, read);
  }
}

TEST(BkfWriter, APositionFileHoldsTheHeadOnly) {
  Kifu kifu;
  kifu.names[0] = "甲"_sj;
  kifu.event = "研究"_sj;
  Play(kifu, 0, {"7g7f", "3c3d"});
  const Kyokumen board = kifu.SashiteAt(2)->to->kyokumen;
  MemoryOutStream out;
  EXPECT_EQ(WriteBkfKyokumen(out, kifu, board), 0);
  const std::string bytes = out.Bytes();
  // The 1 counts the line feed: the column header has to be the very last line, with neither of
  // the two moves after it.
  EXPECT_EQ(bytes.substr(bytes.size() - std::strlen(kKifColumnHeader) - 1), std::string(kKifColumnHeader) + "\n");
  Kifu read;
  ReadBack(bytes, read);
  EXPECT_TRUE(read.StartKyokumen()->kyokumen.Equals(board));
  EXPECT_EQ(read.MainLineTesuu(), 0);
  EXPECT_STREQ(read.names[0].Text(), "甲"_sj);
  EXPECT_STREQ(read.event.Text(), "研究"_sj);
}

}  // namespace
