#include "record/bkf_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory_streams.h"
#include "platform/sj_literal.h"
#include "record/bkf_writer.h"
#include "record/in_file_stream.h"
#include "record/kif_header.h"
#include "record/kifu.h"
#include "record/kifu_session.h"
#include "record_file_support.h"
#include "tests/record/kifu_test_support.h"

namespace {

using record_file_test::Fixture;
using record_file_test::ReadMainLine;
using record_file_test::Split;

// The game that most fixtures record.
constexpr const char* kGameA =
    "7g7f 3c3d 2g2f 4c4d 2f2e 2b3c 3i4h 8b4b 5i6h 5a6b 6h7h 6b7b 5g5f 7b8b 2e2d 2c2d 2h2d P*2c 2d2h 4a5b 7f7e "
    "9c9d 7e7d 7c7d P*7c 8a7c 2h2c+ 3a2b 2c2d";
constexpr const char* kHirate = "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1";

std::vector<std::string> FirstMoves(const char* usi, size_t count) {
  std::vector<std::string> moves = Split(usi);
  moves.resize(count);
  return moves;
}

KifuReadResult ReadFixture(Kifu& kifu, const char* name) {
  InFileStream in;
  EXPECT_EQ(in.Open(Fixture(name).c_str()), 0) << name;
  return ReadBkf(kifu, in, false);
}

KifuReadResult ReadText(Kifu& kifu, const std::string& text, bool merge = false) {
  MemoryInStream in(text);
  return ReadBkf(kifu, in, merge);
}

// A record in the BKF form with the given move part.
std::string Record(const char* moveLines, const char* handicap = "平手"_sj) {
  return std::string("手合割："_sj) + handicap + "\n" + kKifColumnHeader + "\n" + moveLines;
}

// The position reached from the start along the USI moves.
const KyokumenNode* Follow(const Kifu& kifu, const char* usi) {
  const KyokumenNode* p = kifu.StartKyokumen();
  for (const std::string& move : Split(usi)) {
    const KyokumenNode* next = nullptr;
    for (int i = 0; i < p->NextCount(); ++i) {
      if (devkit::FormatUsiMove(p->Next(i)->sashite) == move) next = p->Next(i)->to;
    }
    EXPECT_NE(next, nullptr) << move;
    if (next == nullptr) return p;
    p = next;
  }
  return p;
}

std::vector<std::string> Branches(const KyokumenNode* p) {
  std::vector<std::string> moves;
  for (int i = 0; i < p->NextCount(); ++i) moves.push_back(devkit::FormatUsiMove(p->Next(i)->sashite));
  return moves;
}

TEST(BkfReader, PublicKifRecordsReadWithTheRightMoves) {
  const struct {
    const char* file;
    const char* sfen;
    std::vector<std::string> moves;
    int endKind;
  } cases[] = {
      {"plain.kif", kHirate, Split(kGameA), kSashiteToryo},
      {"times.kif", kHirate, Split(kGameA), kSashiteToryo},
      {"comments.kif", kHirate, FirstMoves(kGameA, 6), kSashiteChudan},
      {"branches.kif", kHirate, Split("7g7f 3c3d 2g2f 4c4d 2f2e 2b3c 3i4h 8b4b 5i6h 5a6b"), kSashiteChudan},
      {"handicap.kif", "lnsgkgsn1/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1",
       Split("3c3d 7g7f 4c4d 2g2f 2b3c 2f2e 3a4b 3i4h 4b4c 5i6h"), kSashiteChudan},
      {"diagram.kif", "l1sg3nl/1k2gr1s1/1pnpp1b1p/p1p2pp+R1/9/4P4/PP1P1PP1P/1BK2S3/LNSG1G1NL w P2p 1",
       Split("P*2c 2d2e 4b4a 2e2c 2b2c"), kSashiteToryo},
      {"no_column.kif", kHirate, FirstMoves(kGameA, 8), kSashiteChudan},
      {"funari.kif", kHirate, Split("7g7f 3c3d 8h2b 3a2b"), 0},
  };
  for (const auto& c : cases) {
    Kifu kifu;
    const KifuReadResult result = ReadFixture(kifu, c.file);
    EXPECT_EQ(result.status, kKifuReadComplete) << c.file << " line " << result.line;
    const record_file_test::MainLine line = ReadMainLine(kifu);
    EXPECT_EQ(line.sfen, c.sfen) << c.file;
    EXPECT_EQ(line.moves, c.moves) << c.file;
    EXPECT_EQ(line.endKind, c.endKind) << c.file;
    kifu_test::ExpectConsistent(kifu);
  }
}

TEST(BkfReader, HeaderFieldsAndTimes) {
  Kifu kifu;
  ASSERT_EQ(ReadFixture(kifu, "times.kif").status, kKifuReadComplete);
  EXPECT_STREQ(kifu.date.Text(), "2024/03/10 13:00:00");
  EXPECT_STREQ(kifu.event.Text(), "研究会"_sj);
  EXPECT_STREQ(kifu.names[0].Text(), "山田一郎"_sj);
  EXPECT_STREQ(kifu.names[1].Text(), "川口二郎"_sj);
  ASSERT_EQ(kifu.Headers().Count(), 6);
  EXPECT_STREQ(kifu.Headers().Get(0).Text(), "終了日時"_sj);
  EXPECT_STREQ(kifu.Headers().Get(5).Text(), "各1時間"_sj);
  EXPECT_EQ(kifu.SashiteAt(6)->seconds, 65);
  EXPECT_EQ(kifu.SashiteAt(13)->seconds, 125);
  EXPECT_EQ(kifu.SashiteAt(29)->seconds, 19);
  const SashiteNode* toryo = kifu.SashiteAt(29)->to->SelectedNext();
  EXPECT_EQ(toryo->sashite.kind, kSashiteToryo);
  EXPECT_EQ(toryo->sashite.koma, koma::kGote + koma::kOu);  // gote resigned
  EXPECT_EQ(toryo->seconds, 42);
}

TEST(BkfReader, CommentsBelongToTheLineBeforeThem) {
  Kifu kifu;
  ASSERT_EQ(ReadFixture(kifu, "comments.kif").status, kKifuReadComplete);
  EXPECT_STREQ(kifu.Root()->comment.Text(), "対局前のコメント\r\n開始局面の二行目"_sj);
  EXPECT_STREQ(kifu.SashiteAt(1)->comment.Text(), "角道を開ける手\r\n二行目のコメント"_sj);
  EXPECT_STREQ(kifu.SashiteAt(4)->comment.Text(), "振り飛車の含み"_sj);
  EXPECT_STREQ(kifu.SashiteAt(6)->to->SelectedNext()->comment.Text(), "ここで打ち掛け"_sj);
}

// A lead byte cut off from its second byte by a NUL (which ends the text) or
// by the line end is dropped: kept, it would join the line end that the
// writer puts after it, and the comment would not read back the same.
// Other programs' closing words end their line with the nearest kind, the
// word kept in the entry's comment; reading goes on with the variations.
TEST(BkfReader, OtherProgramsClosingWords) {
  KifuSession session;
  ASSERT_EQ(session.Load(record_file_test::Fixture("sealed.kif").c_str()).status, kKifuFileDone);
  Kifu& kifu = session.kifu;
  EXPECT_EQ(ReadMainLine(kifu).moves, Split("7g7f 3c3d"));
  EXPECT_EQ(ReadMainLine(kifu).endKind, kSashiteChudan);
  EXPECT_STREQ(kifu.SashiteAt(3)->comment.Text(), "封じ手"_sj);
  ASSERT_TRUE(kifu.SelectBranch(1, 1, false));
  EXPECT_EQ(ReadMainLine(kifu).moves, Split("7g7f 8c8d"));
  EXPECT_EQ(ReadMainLine(kifu).endKind, kSashiteKachi);

  const struct {
    const char* word;
    int kind;
  } cases[] = {
      {"封じ手"_sj, kSashiteChudan},  {"不詰"_sj, kSashiteChudan},   {"入玉勝ち"_sj, kSashiteKachi},
      {"宣言勝ち"_sj, kSashiteKachi}, {"不戦勝"_sj, kSashiteChudan}, {"不戦敗"_sj, kSashiteChudan},
  };
  for (const auto& c : cases) {
    Kifu read;
    const std::string moves = std::string("1 ７六歩(77)\n2 "_sj) + c.word + "   ( 0:00/00:00:00)\n";
    ASSERT_EQ(ReadText(read, Record("") + moves).status, kKifuReadComplete) << c.word;
    EXPECT_EQ(ReadMainLine(read).endKind, c.kind) << c.word;
    EXPECT_STREQ(read.SashiteAt(2)->comment.Text(), c.word);
  }
}

// "同" right before the piece, without the full-width space.
TEST(BkfReader, SameSquareWithoutTheSpace) {
  KifuSession session;
  ASSERT_EQ(session.Load(record_file_test::Fixture("dou.kif").c_str()).status, kKifuFileDone);
  EXPECT_EQ(ReadMainLine(session.kifu).moves, Split("7g7f 3c3d 8h2b+ 3a2b B*5e"));
}

// Half-width katakana at a line end are characters of their own, kept.
TEST(BkfReader, HalfWidthKatakanaAtTheLineEndAreKept) {
  KifuSession session;
  ASSERT_EQ(session.Load(record_file_test::Fixture("katakana.kif").c_str()).status, kKifuFileDone);
  EXPECT_STREQ(session.kifu.names[0].Text(), "ｷｬﾝｾﾙ"_sj);
  EXPECT_STREQ(session.kifu.names[1].Text(), "ﾃｽﾄ"_sj);
  EXPECT_STREQ(session.kifu.Root()->comment.Text(), "開始ｺﾒﾝﾄ"_sj);
  EXPECT_STREQ(session.kifu.SashiteAt(1)->comment.Text(), "ｺﾒﾝﾄﾞ"_sj);
  EXPECT_EQ(session.kifu.MainLineTesuu(), 2);
}

TEST(BkfReader, ACharacterCutShortAtTheLineEndIsDropped) {
  using namespace std::string_literals;
  const std::string moves = "1 ７六歩(77)\n*二行"_sj + "\x96\n*ab\x96\0cd\n*x\x96\r\n"s;
  Kifu kifu;
  ASSERT_EQ(ReadText(kifu, Record("") + moves).status, kKifuReadComplete);
  EXPECT_STREQ(kifu.SashiteAt(1)->comment.Text(), "二行\r\nab\r\nx"_sj);

  MemoryOutStream written;
  WriteBkf(written, kifu);
  Kifu again;
  ASSERT_EQ(ReadText(again, written.Bytes()).status, kKifuReadComplete);
  EXPECT_EQ(again.SashiteAt(1)->comment, kifu.SashiteAt(1)->comment);
}

TEST(BkfReader, VariationsBranchOffTheLineReadBefore) {
  Kifu kifu;
  ASSERT_EQ(ReadFixture(kifu, "branches.kif").status, kKifuReadComplete);
  EXPECT_EQ(Branches(Follow(kifu, "7g7f 3c3d")), Split("2g2f 6g6f"));
  EXPECT_EQ(Branches(Follow(kifu, "7g7f 3c3d 2g2f 4c4d 2f2e")), Split("2b3c 8c8d"));
  EXPECT_EQ(Branches(Follow(kifu, "7g7f 3c3d 2g2f 4c4d 2f2e 8c8d 2e2d")), Split("2c2d 2b3c"));
  EXPECT_EQ(Branches(Follow(kifu, "7g7f 3c3d 2g2f 4c4d 2f2e 8c8d 2e2d 2c2d")), Split("2h2d"));
  EXPECT_EQ(Branches(Follow(kifu, "7g7f 3c3d 2g2f 4c4d 2f2e 8c8d 2e2d 2b3c")), Split("2d2c+"));
  const KyokumenNode* end = Follow(kifu, "7g7f 3c3d 6g6f 8c8d 2h6h 8d8e 8h7g");
  ASSERT_EQ(end->NextCount(), 1);
  EXPECT_EQ(end->Next(0)->sashite.kind, kSashiteToryo);
  kifu_test::ExpectConsistent(kifu);
}

TEST(BkfReader, RefusesWhatIsNoBkfFile) {
  const std::string refused[] = {
      "手合割：平手\n先手：甲\n"_sj,                                 // the header runs to the end
      "手合割：平手\n▲７六歩\n"_sj,                                  // a marked move: no column header
      std::string("先手の持駒：歩\n"_sj) + kKifColumnHeader + "\n",  // a nineteenth 歩
      "",
  };
  for (const std::string& text : refused) {
    Kifu kifu;
    kifu_test::Play(kifu, 0, {"7g7f"});
    EXPECT_EQ(ReadText(kifu, text).status, kKifuReadRefused) << text;
    EXPECT_EQ(kifu.MainLineTesuu(), 1) << "the record stays as it was";
  }
}

// A handicap the program has no set for is named in the refusal when no
// diagram gives the position; with a diagram the position is read from it,
// 上手 to move.
TEST(BkfReader, AHandicapWithoutASetOfTheProgram) {
  for (const char* name : {"右香落ち"_sj, "三枚落ち"_sj, "十九枚落ち"_sj}) {
    Kifu kifu;
    kifu_test::Play(kifu, 0, {"7g7f"});
    const KifuReadResult result = ReadText(kifu, std::string("手合割："_sj) + name + "\n" + kKifColumnHeader + "\n");
    EXPECT_EQ(result.status, kKifuReadUnsupportedHandicap) << name;
    EXPECT_EQ(result.handicap, name);
    EXPECT_EQ(kifu.MainLineTesuu(), 1) << "the record stays as it was";
  }
  KifuSession session;
  ASSERT_EQ(session.Load(Fixture("handicap_diagram.kif").c_str()).status, kKifuFileDone);
  EXPECT_EQ(ReadMainLine(session.kifu).sfen, "1nsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1");
  EXPECT_EQ(ReadMainLine(session.kifu).moves, Split("6a5b"));
  const KifuFileResult unsupported = session.Load(Fixture("handicap_unsupported.kif").c_str());
  EXPECT_EQ(unsupported.status, kKifuFileUnsupportedHandicap);
  EXPECT_EQ(unsupported.handicap, "右香落ち"_sj);
}

// A file that ends early or holds a move that does not fit the board keeps
// the moves before it and says that it stopped.
TEST(BkfReader, StopsAtTheFirstBadLineAndSaysSo) {
  const struct {
    const char* moves;
    size_t kept;
    int line;
  } cases[] = {
      {"1 ７六歩(77)\n2 ３四"_sj, 1, 4},                                    // truncated in the middle of a move
      {"1 ７六飛(77)\n"_sj, 0, 3},                                          // the source holds a 歩, not a 飛
      {"1 ７六歩(77)\n2 ７五歩(76)\n"_sj, 1, 4},                            // gote moving sente's 歩
      {"1 ５五角打\n"_sj, 0, 3},                                            // no 角 in hand
      {"1 ７六歩(77)\n2 ８四歩(83)\n3 ２二角成(88)\n"_sj, 2, 5},            // the path is blocked
      {"1 ７六歩(77)\n#% goto nowhere\n"_sj, 1, 4},                         // a jump to a label never given
      {"1 ２六歩(27)\n2 ８四歩(83)\n1 ７六歩(77)\n2 成香(83)\n"_sj, 2, 6},  // no target square
  };
  for (const auto& c : cases) {
    Kifu kifu;
    const KifuReadResult result = ReadText(kifu, Record(c.moves));
    EXPECT_EQ(result.status, kKifuReadStopped) << c.moves;
    EXPECT_EQ(result.line, c.line) << c.moves;
    EXPECT_EQ(ReadMainLine(kifu).moves.size(), c.kept) << c.moves;
    kifu_test::ExpectConsistent(kifu);
  }
}

// Two lines reaching one position: the second jumps to the label of the first.
constexpr const char* kTransposition =
    "1 ７六歩(77)\n2 ３四歩(33)\n3 ２六歩(27)\n#% label kyoku1\n4 ８四歩(83)\n#--separator--\n"_sj
    "1 ２六歩(27)\n2 ３四歩(33)\n3 ７六歩(77)\n#% goto kyoku1\n#--separator--\n"_sj;

TEST(BkfReader, AJumpJoinsTwoLinesInOnePosition) {
  Kifu kifu;
  ASSERT_EQ(ReadText(kifu, Record(kTransposition)).status, kKifuReadComplete);
  const KyokumenNode* shared = Follow(kifu, "7g7f 3c3d 2g2f");
  EXPECT_EQ(Follow(kifu, "2g2f 3c3d 7g7f"), shared);
  EXPECT_EQ(shared->prevs.Count(), 2);
  EXPECT_EQ(Branches(shared), Split("8c8d"));
  EXPECT_EQ(kifu_test::CountPositions(kifu.Table()), 7);
  kifu_test::ExpectConsistent(kifu);
}

// A jump may only join the move it follows to an equal position that lies
// neither above it nor on a line that the jump would cut away.
TEST(BkfReader, RefusesJumpsThatWouldBreakTheGraph) {
  const struct {
    const char* moves;
    const char* why;
    size_t kept;
  } cases[] = {
      {"#% label start\n#% goto start\n", "the root entry jumps", 0},
      {"#% label start\n1 ５八玉(59)\n2 ５二玉(51)\n3 ５九玉(58)\n4 ５一玉(52)\n#% goto start\n"_sj,
       "back to the start: a cycle", 4},
      {"1 ７六歩(77)\n#% label a\n2 ３四歩(33)\n#--separator--\n1 ２六歩(27)\n#% goto a\n"_sj, "a different position",
       2},
      {"1 ７六歩(77)\n2 ３四歩(33)\n3 ２六歩(27)\n#% label a\n#--separator--\n"_sj
       "1 ２六歩(27)\n2 ３四歩(33)\n3 ７六歩(77)\n4 ８四歩(83)\n#% label b\n3 ７六歩(77)\n#% goto a\n"_sj,
       "cutting away a move already read and its label", 3},
  };
  for (const auto& c : cases) {
    Kifu kifu;
    EXPECT_EQ(ReadText(kifu, Record(c.moves)).status, kKifuReadStopped) << c.why;
    EXPECT_EQ(ReadMainLine(kifu).moves.size(), c.kept) << c.why;
    kifu_test::ExpectConsistent(kifu);
  }
}

TEST(BkfReader, SkipsLinesThatDoNotContinueTheLine) {
  Kifu kifu;
  const KifuReadResult result = ReadText(
      kifu,
      Record("1 ７六歩(77)\n3 ２六歩(27)\n&bookmark\n2 ３四歩(33)\n#% unknown\n4 投了\nまで3手で先手の勝ち\n"_sj));
  EXPECT_EQ(result.status, kKifuReadComplete);
  EXPECT_EQ(ReadMainLine(kifu).moves, Split("7g7f 3c3d"));
}

TEST(BkfReader, MergingAddsTheMovesBelowTheEqualPosition) {
  Kifu kifu;
  kifu_test::Play(kifu, 0, {"7g7f", "3c3d"});
  ASSERT_EQ(ReadText(kifu, Record("1 ７六歩(77)\n*merged\n2 ８四歩(83)\n"_sj), true).status, kKifuReadComplete);
  EXPECT_EQ(Branches(Follow(kifu, "7g7f")), Split("3c3d 8c8d"));
  EXPECT_STREQ(kifu.SashiteAt(1)->comment.Text(), "merged");

  // Special entries keep targets of their own, so that no position is
  // reached by two of them or by a special entry and a move.
  ASSERT_EQ(ReadText(kifu, Record("1 ７六歩(77)\n2 中断\n2 持将棋\n"_sj), true).status, kKifuReadComplete);
  const KyokumenNode* afterFirst = Follow(kifu, "7g7f");
  ASSERT_EQ(afterFirst->NextCount(), 4);
  EXPECT_NE(afterFirst->Next(2)->to, afterFirst->Next(3)->to);
  EXPECT_EQ(afterFirst->Next(3)->to->prevs.Count(), 1);
  kifu_test::ExpectConsistent(kifu);

  // A record of another start position has nothing to merge into: refused.
  EXPECT_EQ(ReadText(kifu, Record("1 ３四歩(33)\n"_sj, "角落ち"_sj), true).status, kKifuReadRefused);
  EXPECT_EQ(kifu.MainLineTesuu(), 2);
}

}  // namespace
