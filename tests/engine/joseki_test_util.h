/*
 * Turns fixture text and USI moves into the values the opening book works with, so that a test can
 * compare a lookup with what it should give. Positions become keys through engine_test and
 * JosekiPositionKey, and moves become 16-bit codes in the mover's frame. A book built in memory
 * keeps its entries in descending key order, with moves and masks in two parallel lists that the
 * entries index.
 */
#pragma once

// Helpers of the opening-book tests: the shared .jdb fixtures and their
// expectations, and books composed in memory.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/book/joseki_book.h"
#include "engine/book/joseki_move.h"
#include "platform/native_path.h"
#include "tests/engine/engine_test_util.h"
#include "tools/devkit/usi_move.h"

namespace joseki_test {

// The path is taken from __FILE__, so it doesn't depend on the working directory, but the source
// tree must still be where it was compiled.
inline std::filesystem::path FixtureFolder() {
  return std::filesystem::path(__FILE__).parent_path() / "fixtures" / "jdb";
}
// A fixture in the system's path form.
inline std::string Fixture(const std::string& name) { return SystemPath((FixtureFolder() / name).string()).value(); }

struct ExpectedMove {
  std::string usi;
  int level;
  uint32_t mask;
  uint16_t stored;
};

struct ExpectedEntry {
  std::string sfen;
  JosekiKey key;
  std::vector<ExpectedMove> moves;
};

// small.expected: "SFEN ; low high ; USI/level/mask/stored ..." a line.
inline std::vector<ExpectedEntry> ReadExpected(const std::string& name) {
  // A file that doesn't open yields no lines and so an empty list, with no error raised here.
  std::ifstream in(FixtureFolder() / name);
  std::vector<ExpectedEntry> entries;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string sfen, keyText, movesText;
    std::getline(fields, sfen, ';');
    std::getline(fields, keyText, ';');
    std::getline(fields, movesText);
    // The blanks before the semicolon are cut off. For a field of blanks only, find_last_not_of
    // gives npos, and npos + 1 wraps to 0, which leaves an empty string.
    ExpectedEntry entry{sfen.substr(0, sfen.find_last_not_of(' ') + 1), {}, {}};
    std::istringstream key(keyText);
    key >> std::hex >> entry.key.low >> entry.key.high;
    std::istringstream moves(movesText);
    for (std::string move; moves >> move;) {
      // With the slashes turned into blanks the stream splits the fields itself: "7g7f/3/ff/1a2b"
      // gives the move 7g7f, level 3 read as decimal, then mask 0xff and stored 0x1a2b read as
      // hexadecimal.
      std::replace(move.begin(), move.end(), '/', ' ');
      std::istringstream parts(move);
      ExpectedMove m;
      parts >> m.usi >> std::dec >> m.level >> std::hex >> m.mask >> m.stored;
      entry.moves.push_back(m);
    }
    entries.push_back(entry);
  }
  return entries;
}

// The book move of a USI move in the position, in the mover's frame.
inline uint16_t BookMove(const std::string& sfen, const std::string& usi, int level) {
  const Kyokumen k = engine_test::KyokumenFromSfen(sfen);
  Sashite s;
  EXPECT_TRUE(devkit::ParseUsiMove(k, usi, s)) << usi;
  JosekiMoveFields m{s.IsDrop() ? 0 : s.fromFile, s.fromRank, s.toFile, s.toRank, s.promote != 0, 0};
  // Gote's moves are turned to the mover's frame before encoding; the level is filled in
  // afterwards, as it has no direction.
  if (k.teban == 1) m = JosekiTurnMove(m);
  m.level = level;
  return JosekiEncodeMove(m);
}

struct BookLine {
  std::string sfen;
  std::vector<std::pair<uint16_t, uint32_t>> moves;  // book move, line mask
};

// A book of one bucket holding the given entries.
inline JosekiBook BookOf(const std::vector<BookLine>& lines) {
  JosekiBook book;
  book.nh = 1;
  std::vector<std::pair<JosekiKey, const BookLine*>> keyed;
  for (const BookLine& line : lines)
    keyed.push_back({JosekiPositionKey(engine_test::PositionFromSfen(line.sfen)), &line});
  // The arguments of JosekiKeyLess are swapped, which sorts the largest key first.
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return JosekiKeyLess(b.first, a.first); });
  for (const auto& [key, line] : keyed) {
    // The entry is added before its moves, since the present size of book.moves is its first
    // index. Two lines of 2 and 3 moves give the ranges (0, 2) and (2, 3), and the bucket (0, 2).
    book.entries.push_back({key, static_cast<int>(book.moves.size()), static_cast<int>(line->moves.size())});
    for (const auto& [move, mask] : line->moves) {
      book.moves.push_back(move);
      book.masks.push_back(mask);
    }
  }
  book.buckets.push_back({0, static_cast<int>(book.entries.size())});
  return book;
}

}  // namespace joseki_test
