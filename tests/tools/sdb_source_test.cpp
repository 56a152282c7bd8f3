/*
 * Checks how the two text sources, a base of full tables and a list of strategies, become value
 * blocks and then a file image. FlatBase supplies a uniform base, so that a cell differing from it
 * can only come from the strategy text. ParseSources turns both texts into the blocks that At
 * reads by file and rank, or returns nothing and fills in the error. Further tests take the parsed
 * result on to the path check and to the byte layout, and one tests the piece moves that paths may
 * use.
 */
#include "tools/sdb_source.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A base with every cell of every table set to `value`.
std::string FlatBase(int value) {
  // Each value is followed by a space, the last one included. The test of broken sources searches
  // for exactly this form of a row.
  const std::string row = [&] {
    std::string r;
    for (int i = 0; i < 9; ++i) r += std::to_string(value) + " ";
    return r + "\n";
  }();
  std::string text;
  for (int phase = 0; phase < sdb::kPhases; ++phase) {
    text += "phase " + std::to_string(phase) + "\n";
    for (const char* group : sdb::kGroupNames) {
      text += std::string(group) + "\n";
      for (int r = 0; r < 9; ++r) text += row;
    }
  }
  return text;
}

int32_t At(const sdb::Sources& s, int strategy, int phase, int group, int file, int rank) {
  return s.blocks[strategy][phase][group][sdb::DiagramIndex(file, rank)];
}

constexpr int kRook = 0, kGold = 2, kPawn = 6, kKing = 7;

TEST(SdbSources, StrategiesAreOverlaysOnCopies) {
  std::string error;
  // Every cell starts at 3, so each expected value below is 3 plus what the overlays add. The
  // castle, rook and pawn lines apply to both phases named before them, 0 and 1.
  const auto s = sdb::ParseSources(FlatBase(3),
                                   "strategy 3\n"
                                   "phase 0 1\n"
                                   "  castle king 28 peak 60 decay 20\n"
                                   "  rook 6 peak 40 decay 10\n"
                                   "  add pawn 76 66 by 5\n"
                                   "strategy 4\n"
                                   "copy 3\n"
                                   "phase 1\n"
                                   "  add gold 49 by -7\n",
                                   error);
  ASSERT_TRUE(s) << error;
  // The castle falls off by king steps from its square and never below the copy.
  EXPECT_EQ(At(*s, 3, 0, kKing, 2, 8), 63);
  // One king step from 28 leaves 60 - 20, so 3 + 40 = 43. Two steps give 23 and three give 3; from
  // there on the bonus stays at zero and does not turn negative.
  EXPECT_EQ(At(*s, 3, 0, kKing, 3, 9), 43);
  EXPECT_EQ(At(*s, 3, 1, kKing, 4, 6), 23);
  EXPECT_EQ(At(*s, 3, 0, kKing, 5, 9), 3);
  EXPECT_EQ(At(*s, 3, 0, kKing, 9, 1), 3);
  EXPECT_EQ(At(*s, 3, 2, kKing, 2, 8), 3) << "phase 2 was not named";
  // The rook's target file counts on rank 8 only.
  EXPECT_EQ(At(*s, 3, 0, kRook, 6, 8), 43);
  // The distance is counted in files: file 4 is two from file 6, which gives 3 + 40 - 2 * 10 = 23.
  // File 1 is five away, and its bonus stops at zero.
  EXPECT_EQ(At(*s, 3, 0, kRook, 4, 8), 23);
  EXPECT_EQ(At(*s, 3, 0, kRook, 1, 8), 3);
  EXPECT_EQ(At(*s, 3, 0, kRook, 6, 7), 3);
  EXPECT_EQ(At(*s, 3, 0, kPawn, 7, 6), 8);
  EXPECT_EQ(At(*s, 3, 0, kPawn, 5, 6), 3);
  // A copy carries the overlays of what it copies; the undescribed are strategy 0.
  EXPECT_EQ(At(*s, 4, 0, kKing, 2, 8), 63);
  // 3 - 7 = -4: an add may take a cell below the base, and it touches only the phase named, as the
  // next line shows for phase 0.
  EXPECT_EQ(At(*s, 4, 1, kGold, 4, 9), -4);
  EXPECT_EQ(At(*s, 4, 0, kGold, 4, 9), 3);
  EXPECT_EQ(s->blocks[5], s->blocks[0]);
  EXPECT_EQ(s->blocks[31], s->blocks[0]);
}

TEST(SdbSources, RefusesBrokenSources) {
  const std::string base = FlatBase(0);
  std::string shortRow = base;
  shortRow.replace(shortRow.find("0 0 0 0 0 0 0 0 0 \n"), 19, "0 0 0 0 0 0 0 0\n");
  // The last dragon_horse table is that of phase 2, so cutting there leaves the earlier phases
  // complete.
  const std::string missingTable = base.substr(0, base.rfind("dragon_horse"));
  std::string unknownGroup = base;
  unknownGroup.replace(unknownGroup.find("bishop"), 6, "queen");

  const struct {
    std::string base;
    std::string strategies;
    std::string error;
  } cases[] = {
      {shortRow, "", "base.txt:3: a row needs 9 values"},
      {missingTable, "", "phase 2 has no dragon_horse table"},
      {unknownGroup, "", "base.txt:12: expected a group name or a phase line"},
      {base, "phase 0\n", "strategies.txt:1: \"phase\" before the first strategy line"},
      {base, "strategy 2\nstrategy 1\n", "strategies.txt:2: strategies must come in ascending order"},
      {base, "strategy 0\nphase 0\ncastle king 88 peak 1 decay 1\n", "strategies.txt:3: strategy 0 takes paths only"},
      {base, "strategy 1\nphase 0\ncopy 0\n", "strategies.txt:3: copy must be the first line"},
      {base, "strategy 2\ncopy 1\n", "strategies.txt:2: copy needs strategy 0 or one described above"},
      {base, "strategy 1\ncastle king 88 peak 60 decay 20\n", "\"castle\" before the first phase line"},
      {base, "strategy 1\nphase 0\ncastle king 88 peak 60\n", "strategies.txt:3: expected \"peak P decay D\""},
      {base, "strategy 1\nphase 0\nadd pawn 80 by 5\n", "expected squares such as 88"},
      {base, "strategy 1\nphase 0\npath silver 79 69\n", "strategies.txt:3: 79 to 69 is no move of the silver"},
      {base, "strategy 1\nphase 0\npath king 59\n", "a path is a group and two or more squares"},
      {base, "strategy 1\nphase 3\n", "phases are 0, 1 and 2"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(sdb::ParseSources(c.base, c.strategies, error)) << c.strategies;
    // Some expected texts leave out the file and line, so the message is searched and not compared
    // whole.
    EXPECT_NE(error.find(c.error), std::string::npos) << error << "\nexpected: " << c.error;
  }
}

TEST(SdbSources, PathStepsAreMovesOfTheirPiece) {
  using sdb::IsMoveOf;
  constexpr int kSilver = 3, kKnight = 4, kLance = 5;
  // Squares are file and rank, and forward means a lower rank. The gold goes from 49 to 58
  // diagonally forward; the same step reversed is refused.
  EXPECT_TRUE(IsMoveOf(kGold, {4, 9}, {5, 8}));
  EXPECT_FALSE(IsMoveOf(kGold, {5, 8}, {4, 9})) << "no diagonal step back";
  EXPECT_TRUE(IsMoveOf(kSilver, {7, 8}, {8, 9}));
  EXPECT_FALSE(IsMoveOf(kSilver, {7, 9}, {6, 9})) << "no step sideways";
  // The knight moves two ranks forward and one file sideways, and never back.
  EXPECT_TRUE(IsMoveOf(kKnight, {2, 9}, {3, 7}));
  EXPECT_FALSE(IsMoveOf(kKnight, {3, 7}, {2, 9}));
  EXPECT_TRUE(IsMoveOf(kLance, {9, 9}, {9, 8}));
  EXPECT_TRUE(IsMoveOf(kRook, {2, 8}, {6, 8}));
  EXPECT_FALSE(IsMoveOf(kRook, {2, 8}, {3, 7}));
  EXPECT_TRUE(IsMoveOf(kKing, {9, 9}, {8, 8}));
}

TEST(SdbSources, NamesThePathThatDoesNotRise) {
  std::string error;
  // In phase 0 the path rises through 3, 23, 43 and 63, as 59 is three king steps from 88. Phase 1
  // has no castle and stays flat at 3.
  const auto s = sdb::ParseSources(FlatBase(3),
                                   "strategy 1\n"
                                   "phase 0\n"
                                   "  castle king 88 peak 60 decay 20\n"
                                   "  path king 59 68 78 88\n"
                                   "phase 1\n"
                                   "  path king 59 68\n",
                                   error);
  ASSERT_TRUE(s) << error;
  // Equal neighbours already count as not rising, so 3 to 3 is reported. The line named is that of
  // the path, the sixth.
  EXPECT_EQ(sdb::FirstFallingPath(*s),
            "strategies.txt:6: strategy 1 phase 1: the king path does not rise from 59 (3) to 68 (3)");
}

TEST(SdbFileImage, HoldsTheBlocksByStrategyAndPhase) {
  std::string error;
  const auto s = sdb::ParseSources(FlatBase(0), "strategy 7\nphase 2\nadd lance 13 by -123456\n", error);
  ASSERT_TRUE(s) << error;
  const std::string image = sdb::FileImage(*s);
  ASSERT_EQ(image.size(), 279939u);
  EXPECT_EQ(image.substr(0, 3), "SDB");
  constexpr int kLance = 5;
  // After the 3 header bytes comes one block of 2916 bytes for each strategy and phase, made of 9
  // groups of 324 bytes, which are 81 cells of 4 bytes. For strategy 7, phase 2, lance, square 13
  // this gives 3 + 67068 + 1620 + 104 = 68795.
  const std::size_t offset = 3 + (7 * 3 + 2) * 2916 + kLance * 324 + sdb::DiagramIndex(1, 3) * 4;
  // The cells run as in a printed diagram, rank by rank from the top and from file 9 to file 1:
  // two full ranks and eight more cells.
  EXPECT_EQ(sdb::DiagramIndex(1, 3), 2 * 9 + 8);
  // The value is stored as a 32-bit two's complement number with the low byte first: -123456 is
  // 0xFFFE1DC0.
  EXPECT_EQ(image.substr(offset, 4), std::string("\xC0\x1D\xFE\xFF", 4));  // -123456
  // The base is all zeros, so the first nonzero byte after the header must be that of the changed
  // cell.
  EXPECT_EQ(image.find_first_not_of('\0', 3), offset);
}

}  // namespace
