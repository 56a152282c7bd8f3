// The shipped opening books: what the build installs under joseki/, walked
// along every line of their sources.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "engine/book/joseki_book.h"
#include "engine/book/joseki_move.h"
#include "engine/book/joseki_select.h"
#include "platform/native_path.h"
#include "tests/engine/engine_test_util.h"
#include "tools/devkit/sfen.h"
#include "tools/devkit/usi_move.h"
#include "tools/joseki_source.h"

namespace {

using engine_test::PositionOf;

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty text rather
// than an error, because the iterator is at its end at once.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A function that returns a value cannot use ASSERT, so a parse error is recorded here and an
// empty list handed back; the caller's check of the number of books then ends the test.
std::vector<jdb::BookPlan> ShippedBooks() {
  std::string error;
  auto books = jdb::ParseBookList(ReadText(JOSEKI_SOURCE_DIR "/books.txt"), error);
  EXPECT_TRUE(books) << error;
  return books.value_or(std::vector<jdb::BookPlan>{});
}

// A source that does not parse records its failure and yields no lines, so the walk goes on with
// the other files.
std::vector<jdb::Line> LinesOf(const std::string& file) {
  std::string error;
  auto lines = jdb::ParseLines(ReadText(JOSEKI_SOURCE_DIR "/" + file), file, error);
  EXPECT_TRUE(lines) << error;
  return lines.value_or(std::vector<jdb::Line>{});
}

// The USI text of a stored move on the board of the side to move.
std::string UsiOf(uint16_t stored, int teban) {
  // When fromFile is 0 the move is a drop and fromRank holds the piece number instead of a rank: 3
  // picks N from the letters below. The mask keeps the index within their eight characters, and a
  // letter of 0 stands for a move on the board.
  JosekiMoveFields m = JosekiDecodeMove(stored);
  // Moves are stored from the mover's point of view, so those of side 1 are turned before their
  // squares become text.
  if (teban == 1) m = JosekiTurnMove(m);
  const char dropLetter = m.fromFile == 0 ? " PLNSGBR"[m.fromRank & 7] : 0;
  return devkit::UsiMoveText(dropLetter, m.fromFile, m.fromRank, m.toFile, m.toRank, m.promote);
}

// Every stored move of the position's entry is legal by the rules, and the
// engine plays that very move.
void ExpectEveryStoredMoveLegal(const JosekiBook& book, const Kyokumen& k) {
  // The same position in the engine's form: the book is searched and matched with it, while the
  // rules are checked on k.
  EnginePosition pos = PositionOf(k);
  for (uint16_t stored : JosekiLookup(book, pos).moves) {
    const std::string usi = UsiOf(stored, k.teban);
    Sashite s;
    // A failed ASSERT leaves only this function; the caller's walk along the line continues.
    ASSERT_TRUE(devkit::ParseUsiMove(k, usi, s)) << usi << " in " << devkit::ToSfen(k);
    EXPECT_TRUE(devkit::IsLegal(k, s)) << usi << " in " << devkit::ToSfen(k);
    EngineMove played;
    ASSERT_TRUE(JosekiMatchMove(pos, stored, played)) << usi << " in " << devkit::ToSfen(k);
    EXPECT_EQ(played.to_x, s.toFile);
    EXPECT_EQ(played.to_y, s.toRank);
  }
}

// Compares book and sources in both directions: each move of a line must be in the entry of its
// position, and the book may hold no entry that the lines do not reach.
TEST(ShippedJoseki, EveryBookLoadsAndHoldsExactlyItsLinesWithLegalMoves) {
  const auto folder = InstallFolder();
  ASSERT_TRUE(folder);
  const auto books = ShippedBooks();
  // Stops here on a wrong or empty list, which would otherwise let the loop below pass without
  // checking a book.
  ASSERT_EQ(books.size(), 12u);
  for (const jdb::BookPlan& plan : books) {
    SCOPED_TRACE(plan.name);
    std::unique_ptr<JosekiBook> book;
    ASSERT_EQ(JosekiInit(*folder + "joseki\\" + plan.name + ".jdb", book), kJosekiLoaded)
        << "the build puts the books into joseki/ next to the executables";
    EXPECT_GT(book->nh, 100) << "the updater refuses 100 buckets or fewer";
    // A set, because lines share their opening positions and each position has to count once, by
    // its hash pair.
    std::set<std::pair<uint32_t, uint32_t>> reached;
    for (const std::string& file : plan.files) {
      for (const jdb::Line& line : LinesOf(file)) {
        Kyokumen k;
        k.Init(line.start);
        // The plan can cut a line short: with a limit of 30, a line of 40 moves counts the
        // positions after 0 to 29 moves. The position after the last move played is not recorded.
        const size_t plies = std::min<size_t>(plan.plies, line.moves.size());
        for (size_t i = 0; i < plies; ++i) {
          SCOPED_TRACE(line.where + " move " + std::to_string(i + 1));
          const auto hash = k.Hash();
          reached.insert({hash[0], hash[1]});
          ExpectEveryStoredMoveLegal(*book, k);
          Sashite s;
          ASSERT_TRUE(devkit::ParseUsiMove(k, line.moves[i], s));
          EnginePosition pos = PositionOf(k);
          // Looked up again for the line's own move, since the check above also passes when an
          // entry has no moves at all.
          const JosekiLine stored = JosekiLookup(*book, pos);
          EXPECT_TRUE(std::any_of(stored.moves.begin(), stored.moves.end(), [&](uint16_t m) {
            return UsiOf(m, k.teban) == line.moves[i];
          })) << "the line's move is in the book";
          // Comes last in the step, because everything above concerns the position before the
          // move.
          ASSERT_TRUE(k.Move(s));
        }
      }
    }
    // Every position reached was shown to have an entry, so equal numbers leave no room for an
    // entry off the lines.
    EXPECT_EQ(reached.size(), book->entries.size()) << "every entry lies on a line";
  }
}

TEST(ShippedJoseki, TheEvenGameBookStartsWithAChoiceAndEveryHandicapHasALine) {
  const auto folder = InstallFolder();
  ASSERT_TRUE(folder);
  std::unique_ptr<JosekiBook> even, handicap;
  ASSERT_EQ(JosekiInit(*folder + "joseki\\f3_000.jdb", even), kJosekiLoaded);
  ASSERT_EQ(JosekiInit(*folder + "joseki\\f3_001.jdb", handicap), kJosekiLoaded);
  Kyokumen k;
  k.Init(teaiwari::kHirate);
  EXPECT_GE(JosekiLookup(*even, PositionOf(k)).moves.size(), 2u);
  // All handicaps share one book, so it could load well and still lack one of them; each starting
  // position is looked up by itself.
  for (int set :
       {teaiwari::kKyoOchi, teaiwari::kKakuOchi, teaiwari::kHishaOchi, teaiwari::kHiKyoOchi, teaiwari::kNimaiOchi,
        teaiwari::kYonmaiOchi, teaiwari::kRokumaiOchi, teaiwari::kHachimaiOchi, teaiwari::kJumaiOchi}) {
    k.Init(set);
    EXPECT_FALSE(JosekiLookup(*handicap, PositionOf(k)).moves.empty()) << std::hex << set;
  }
}

}  // namespace
