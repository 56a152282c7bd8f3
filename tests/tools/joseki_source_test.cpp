// The book builder: its source format, how lines merge, and the file image.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/book/joseki_move.h"
#include "engine/eval/senkei.h"
#include "record/kyokumen.h"
#include "tools/joseki_source.h"

namespace {

TEST(JosekiSource, MalformedSourcesAreRefusedWithTheirLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"line level 0 sente 1 gote 1\n 7g7f\n", "t.txt:1: a line before the first start directive"},
      {"start 0x002\n", "t.txt:1: expected \"start SET\""},
      {"start 0x400\n", "t.txt:1: expected \"start SET\""},
      {"start 0\n7g7f\n", "t.txt:2: moves before the first line directive"},
      {"start 0\nline level 4 sente 1 gote 1\n7g7f\n", "t.txt:2: expected \"line level"},
      {"start 0\nline level 0 sente 33 gote 1\n7g7f\n", "t.txt:2: expected \"line level"},
      {"start 0\nline level 0 sente 1\n7g7f\n", "t.txt:2: expected \"line level"},
      {"start 0\n# a comment\nline level 0 sente 1 gote 1\n", "t.txt:3: a line without moves"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(jdb::ParseLines(c.text, "t.txt", error)) << c.text;
    EXPECT_TRUE(error.starts_with(c.error)) << error;
  }
}

TEST(JosekiSource, IllegalMovesAndMovesTheEngineNeverPlaysAreRefused) {
  struct Case {
    const char* moves;
    const char* error;
  };
  // Moves are numbered from 1 over both sides together, so Sente's second move is move 3. In the
  // first case the rook on 2h is blocked by its own pawn on 2g; in the third the exchange on 2b
  // has put only a bishop in hand.
  const Case cases[] = {
      {"7g7f 8c8d 2h2c", "move 3 2h2c is not a legal move"},
      {"7g7f 3c3d 8h2b", "move 3 8h2b is a move the engine never plays"},  // a bishop that may promote
      {"7g7f 3c3d 8h2b+ 3a2b P*2c", "move 5 P*2c is not a legal move"},    // no pawn in hand
      {"x", "move 1 x is not a legal move"},
  };
  for (const Case& c : cases) {
    std::string error;
    // Parsing must succeed even for the text x, because legality is checked only when AddLine
    // takes the moves.
    const auto lines = jdb::ParseLines(std::string("start 0\nline level 0 sente 1 gote 1\n") + c.moves, "t.txt", error);
    ASSERT_TRUE(lines) << error;
    jdb::Content content;
    EXPECT_FALSE(jdb::AddLine(lines->front(), 99, content, error));
    EXPECT_EQ(error, std::string("t.txt:2: ") + c.error);
  }
}

TEST(JosekiSource, LinesMergeWithTheBestLevelAndEveryStrategyInFirstPlayedOrder) {
  std::string error;
  const auto lines = jdb::ParseLines(
      "start 0x000\n"
      "line level 2 sente 3 gote 5\n 7g7f 3c3d\n"
      "line level 0 sente 1,31 gote 1\n 7g7f 8c8d\n"
      "line level 1 sente 2 gote 2\n 2g2f\n",
      "t.txt", error);
  ASSERT_TRUE(lines) << error;
  jdb::Content content;
  for (const jdb::Line& line : *lines) ASSERT_TRUE(jdb::AddLine(line, 99, content, error)) << error;
  // Three lines with five moves give only two positions, since lines that pass through the same
  // position share its entries.
  ASSERT_EQ(content.size(), 2u);  // the start and the position after 7g7f
  Kyokumen k;
  k.Init(teaiwari::kHirate);
  const auto entryOf = [&] {
    const auto hash = k.Hash();
    // The key takes the two hash words in reverse order. A position missing from the content makes
    // at() throw, which fails the test.
    return content.at({hash[1], hash[0]});
  };
  const auto start = entryOf();
  ASSERT_EQ(start.size(), 2u);
  // 7g7f was given at levels 2 and 0 and keeps 0, the lower number being the better. Its mask is
  // the union of both sente lists, 3 with 1 and 31.
  EXPECT_EQ(start[0].move, JosekiEncodeMove({7, 7, 7, 6, false, 0}));
  EXPECT_EQ(start[0].mask, SenkeiBit(1) | SenkeiBit(3) | SenkeiBit(31));
  EXPECT_EQ(start[1].move, JosekiEncodeMove({2, 7, 2, 6, false, 1}));
  EXPECT_EQ(start[1].mask, SenkeiBit(2));
  k.Move(Sashite(7, 7, 7, 6, koma::kFu, 0, 0, kSashiteMove));
  // Gote's moves in gote's frame: 3c3d is stored as 7g7f, 8c8d as 2g2f.
  const auto reply = entryOf();
  ASSERT_EQ(reply.size(), 2u);
  // Gote's frame is the board turned half round, so each coordinate becomes 10 minus itself: 3c,
  // file 3 and rank 3, becomes file 7 and rank 7. The masks here come from the gote lists, 5 and
  // 1.
  EXPECT_EQ(reply[0].move, JosekiEncodeMove({7, 7, 7, 6, false, 2}));
  EXPECT_EQ(reply[0].mask, SenkeiBit(5));
  EXPECT_EQ(reply[1].move, JosekiEncodeMove({2, 7, 2, 6, false, 0}));
  EXPECT_EQ(reply[1].mask, SenkeiBit(1));
}

TEST(JosekiSource, TheSharedFixturesRebuildIdentically) {
  const auto folder = std::filesystem::path(__FILE__).parent_path().parent_path() / "engine" / "fixtures" / "jdb";
  for (const auto& [name, version] : {std::pair{"small_v3.jdb", 3}, std::pair{"small_v2.jdb", 2}}) {
    std::ifstream in(folder / name, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    const auto image = jdb::BuildBook(folder / "small.txt", version, error);
    ASSERT_TRUE(image) << error;
    EXPECT_TRUE(*image == bytes) << name;
  }
}

TEST(JosekiSource, BucketCountsArePrimesOverAHundred) {
  EXPECT_EQ(jdb::BucketCount(0), 101u);
  // The floor of 101 is itself prime and is returned unchanged; other counts go up to the next
  // prime, 102 to 103 and 1000 to 1009.
  EXPECT_EQ(jdb::BucketCount(101), 101u);
  EXPECT_EQ(jdb::BucketCount(102), 103u);
  EXPECT_EQ(jdb::BucketCount(1000), 1009u);
}

TEST(JosekiSource, BookListsNeedNamePliesAndFiles) {
  std::string error;
  const auto books = jdb::ParseBookList("book f0_000 plies 10 a.txt b.txt\n", error);
  ASSERT_TRUE(books);
  EXPECT_EQ(books->front().name, "f0_000");
  EXPECT_EQ(books->front().plies, 10);
  EXPECT_EQ(books->front().files.size(), 2u);
  // Refused in turn: no file, a ply count of zero and a wrong first word.
  for (const char* bad : {"book f0_000 plies 10\n", "book f0_000 plies 0 a.txt\n", "shelf f0 plies 1 a.txt\n"}) {
    EXPECT_FALSE(jdb::ParseBookList(bad, error)) << bad;
    EXPECT_EQ(error, "books.txt:1: expected \"book NAME plies N FILE [FILE ...]\"");
  }
}

}  // namespace
