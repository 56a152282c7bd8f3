/*
 * Follows piece-square blocks from an SDB file through a cache with two slots per side into
 * PieceSquareTables. The synthetic files hold a number in each cell that encodes its block, group,
 * row and column, so a lookup reveals exactly which cell was read and how each side's view is
 * turned. The path, the cache and the tables are process-wide, so tests set the path before
 * loading and clear the cache where old blocks could answer for the file. The last test decodes
 * the installed file on its own and compares every cell with what the loader produced.
 */
#include "engine/position/piece_square_tables.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "engine/position/piece_code.h"
#include "platform/native_path.h"

namespace {

namespace fs = std::filesystem;

// 9 groups x 81 cells x 4 bytes.
constexpr int kBlockBytes = 2916;

// Writes the low byte first whatever the host's byte order. For example, 30000 is 0x7530 and gives
// 30 75 00 00. The braces build the string from four characters, so zero bytes are kept.
std::string Int32Le(int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  return {static_cast<char>(u), static_cast<char>(u >> 8), static_cast<char>(u >> 16), static_cast<char>(u >> 24)};
}

// Every value tells where it stands: block x 10000 + group x 81 + row x 9 + column.
int32_t Marked(int block, int group, int row, int column) { return block * 10000 + group * 81 + row * 9 + column; }

// Three magic bytes come first and the blocks follow without gaps, so block n starts at byte 3 + n
// x 2916.
std::string MarkedFile(int blocks) {
  std::string image = "SDB";
  for (int b = 0; b < blocks; ++b) {
    // The index is split into group, row and column: i = 700 gives group 8, row 5, column 7.
    for (int i = 0; i < 729; ++i) image += Int32Le(Marked(b, i / 81, i % 81 / 9, i % 9));
  }
  return image;
}

// 32 strategies with 3 phases each.
constexpr int kAllBlocks = 96;
// The phases of one strategy lie side by side: strategy 5 in phase 2 is block 17.
int Block(int strategy, int phase) { return strategy * 3 + phase; }

// An install folder of its own with data\z2_0.sdb, and an empty cache.
class SdbFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    root_ = fs::path(testing::TempDir()) / ("sdb_" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "data");
    SetSdbPath(SystemPath(root_.string() + "/").value());
    // Blocks cached by an earlier test would otherwise be served without opening this test's file.
    ClearSdbCache();
  }
  void TearDown() override { fs::remove_all(root_); }

  void WriteFile(const std::string& bytes) const {
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before any load opens it.
    std::ofstream(root_ / "data" / "z2_0.sdb", std::ios::binary | std::ios::trunc) << bytes;
  }
  void RemoveFile() const { fs::remove(root_ / "data" / "z2_0.sdb"); }

  // Returns 0 when both sides are in place and 1 when a needed block could not be read.
  static int Load(int phase, int sente, int gote) {
    const int strategies[2] = {sente, gote};
    return LoadSdb(phase, strategies);
  }
  // Returns a mask of the sides still to be read from the file: bit 0 for side 0, bit 1 for side
  // 1, and 0 when both are cached.
  static int ToRead(int phase, int sente, int gote) {
    const int strategies[2] = {sente, gote};
    return SdbCacheLookup(phase, strategies);
  }

  fs::path root_;
};

TEST_F(SdbFileTest, EachSideReadsItsBlockInItsOwnFrame) {
  WriteFile(MarkedFile(kAllBlocks));
  ASSERT_EQ(Load(0, 1, 1), 0);
  // A first-player rook on (2, 8) reads rank 8, file 2 of block 3's rook
  // table; the second player's rook on (8, 2) the same cell.
  EXPECT_EQ(PieceSquareValue(0, HI, 2, 8), Marked(3, 0, 7, 7));
  // For the second player the row is 9 - 2 = 7 and the column 8 - 1 = 7, the cell that the first
  // player reaches with row 8 - 1 and column 9 - 2.
  EXPECT_EQ(PieceSquareValue(1, HI, 8, 2), Marked(3, 0, 7, 7));

  // Different strategies per side (blocks 17 and 53) make a mix-up of the two visible.
  ASSERT_EQ(Load(2, 5, 17), 0);
  const struct {
    int kind, x, y;
  } cells[] = {{OU, 5, 9}, {KA, 9, 1}, {TO, 1, 9}, {RY, 3, 4}, {UM, 7, 2}, {FU, 1, 1}, {NK, 9, 9}};
  for (const auto& c : cells) {
    const int group = PieceTableGroup[c.kind];
    // For RY on (3, 4) the first player reads row 3, column 6, and the second player row 5, column
    // 2.
    EXPECT_EQ(PieceSquareValue(0, c.kind, c.x, c.y), Marked(Block(5, 2), group, c.y - 1, 9 - c.x));
    EXPECT_EQ(PieceSquareValue(1, c.kind, c.x, c.y), Marked(Block(17, 2), group, 9 - c.y, c.x - 1))
        << "the second player reads (" << 10 - c.x << ", " << 10 - c.y << ") of the diagram";
  }
}

TEST_F(SdbFileTest, CachedBlocksNeedNoFile) {
  WriteFile(MarkedFile(kAllBlocks));
  ASSERT_EQ(Load(1, 3, 0), 0);
  RemoveFile();
  // Spoils the king's cell for (5, 9), so the check below passes only if the second load really
  // writes the table again.
  PieceSquareTables[0][7][4][8] = -1;
  EXPECT_EQ(Load(1, 3, 0), 0);
  EXPECT_EQ(PieceSquareValue(0, OU, 5, 9), Marked(Block(3, 1), 7, 8, 4)) << "the cache gives the block back";
  // Side 0 is cached, side 1 is not: only side 1 is to be read, and it fails.
  EXPECT_EQ(ToRead(1, 3, 4), 2);
  EXPECT_EQ(Load(1, 3, 4), 1);
}

TEST_F(SdbFileTest, ASecondSlotKeepsThePreviousBlock) {
  WriteFile(MarkedFile(kAllBlocks));
  ASSERT_EQ(Load(0, 1, 0), 0);
  ASSERT_EQ(Load(0, 5, 0), 0);
  EXPECT_EQ(ToRead(0, 1, 0), 0);
  EXPECT_EQ(ToRead(0, 5, 0), 0);
  ASSERT_EQ(Load(1, 7, 0), 0);  // both slots hold phase 0: slot 0 is the one refilled
  // Strategy 1 sat in slot 0 and is gone, while strategy 5 in slot 1 survives. Bit 1 stays clear
  // because side 1 has slots of its own and still holds its phase 0 block.
  EXPECT_EQ(ToRead(0, 1, 0), 1);
  EXPECT_EQ(ToRead(0, 5, 0), 0);
}

// Asking for a slot also claims it for that phase and strategy, so each step depends on those
// before it. In the last one slot 0 holds phase 2, which is not earlier than 0, so the choice
// falls to slot 1.
TEST(SdbCacheSlot, PrefersEmptySlotsThenAnEarlierPhase) {
  ClearSdbCache();
  const struct {
    int phase, strategy, slot;
  } steps[] = {
      {0, 1, 0}, {0, 2, 1},  // empty slots first
      {1, 3, 0},             // slot 0 holds an earlier phase
      {1, 4, 1},             // slot 0 is of this phase now
      {2, 5, 0}, {0, 6, 1},
  };
  for (const auto& s : steps) EXPECT_EQ(SdbCacheSlot(0, s.phase, s.strategy), s.slot) << s.strategy;
  // The slots now name blocks that were never read, and a later load must not take them for cached
  // data.
  ClearSdbCache();
}

TEST_F(SdbFileTest, RefusesFilesItCannotUse) {
  const std::string full = MarkedFile(kAllBlocks);
  const struct {
    const char* what;
    std::string bytes;
    int phase, strategy, result;
  } cases[] = {
      {"shorter than the magic", "SD", 0, 0, 1},
      {"other magic", "SDA" + full.substr(3), 0, 0, 1},
      {"ends inside the block asked for", full.substr(0, 3 + Block(1, 0) * kBlockBytes + 2915), 0, 1, 1},
      {"reaches just the block asked for", full.substr(0, 3 + (Block(1, 0) + 1) * kBlockBytes), 0, 1, 0},
      {"no block at all", "SDB", 0, 0, 1},
  };
  for (const auto& c : cases) {
    // A block read for an earlier row could otherwise hide that this row's file is unusable.
    ClearSdbCache();
    WriteFile(c.bytes);
    EXPECT_EQ(Load(c.phase, c.strategy, 0), c.result) << c.what;
  }
  ClearSdbCache();
  RemoveFile();
  EXPECT_EQ(Load(0, 0, 0), 1) << "missing file";
}

TEST_F(SdbFileTest, AFailedReadIsReadAgainNextTime) {
  const std::string full = MarkedFile(kAllBlocks);
  // Block 7 is the one asked for, and the file ends 100 bytes into it.
  WriteFile(full.substr(0, 3 + Block(2, 1) * kBlockBytes + 100));
  ASSERT_EQ(Load(1, 2, 0), 1);
  EXPECT_EQ(ToRead(1, 2, 0), 3) << "the failed block must not stay cached (and side 1 was never reached)";
  WriteFile(full);
  ASSERT_EQ(Load(1, 2, 0), 0);
  EXPECT_EQ(PieceSquareValue(0, GI, 4, 8), Marked(Block(2, 1), 3, 7, 5));

  // The second side failing leaves the first one's block cached.
  ClearSdbCache();
  // Ten blocks cover side 0's block 3 but not side 1's block 60.
  WriteFile(full.substr(0, 3 + 10 * kBlockBytes));
  ASSERT_EQ(Load(0, 1, 20), 1);
  EXPECT_EQ(ToRead(0, 1, 20), 2);
}

TEST(SdbStream, ReadsOnlyTheSidesAskedFor) {
  ClearSdbCache();
  std::istringstream file(MarkedFile(12));
  const int strategies[2] = {2, 3};
  // No marked value is negative, so -7 surviving shows that side 0's table was not written.
  PieceSquareTables[0][0][0][0] = -7;
  // The last argument is the mask with only side 1's bit set. Its block, 3 x 3 + 2 = 11, is the
  // last of the twelve in the stream.
  ASSERT_EQ(ReadSdbBlocks(file, 2, strategies, 2), 0);
  EXPECT_EQ(PieceSquareTables[0][0][0][0], -7);
  EXPECT_EQ(PieceSquareValue(1, HI, 1, 1), Marked(Block(3, 2), 0, 8, 0));
  ClearSdbCache();
}

// Both sides change after the save. Side 1 must return to 11, while side 0 must keep 33, its newer
// value.
TEST(PstSaveBuffer, RestoresTheSavedSide) {
  PieceSquareTables[1][4][2][6] = 11;
  PieceSquareTables[0][4][2][6] = 22;
  SavePstBlock(1);
  PieceSquareTables[1][4][2][6] = 99;
  PieceSquareTables[0][4][2][6] = 33;
  RestorePstBlock(1);
  EXPECT_EQ(PieceSquareTables[1][4][2][6], 11);
  EXPECT_EQ(PieceSquareTables[0][4][2][6], 33);
}

// The shipped file: every (strategy, phase) block loads, in both frames.
TEST(InstalledSdbFile, LoadsEveryBlock) {
  const auto folder = InstallFolder();
  ASSERT_TRUE(folder);
  std::ifstream in(NativePath(*folder + "data\\z2_0.sdb"), std::ios::binary);
  ASSERT_TRUE(in) << "the build installs data/z2_0.sdb next to the executables";
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // 3 magic bytes + 96 blocks x 2916 bytes.
  ASSERT_EQ(bytes.size(), 279939u);
  // Decodes a cell straight from the bytes, independently of the loader. The unsigned bytes avoid
  // sign extension, and the top one is widened to uint32_t so that its shift cannot run into the
  // sign bit of an int.
  auto diagram = [&](int block, int group, int row, int column) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data()) + 3 + block * kBlockBytes +
                    (group * 81 + row * 9 + column) * 4;
    return static_cast<int32_t>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24);
  };

  SetSdbPath(*folder);
  ClearSdbCache();
  for (int phase = 0; phase < 3; ++phase) {
    for (int s = 0; s < 32; ++s) {
      // s and 31 - s are never equal, so the sides always load different blocks, and over the loop
      // each strategy is read in both frames.
      const int strategies[2] = {s, 31 - s};
      ASSERT_EQ(LoadSdb(phase, strategies), 0) << "strategy " << s << " phase " << phase;
      for (int g = 0; g < kPieceTableGroups; ++g) {
        for (int x = 1; x <= 9; ++x) {
          for (int y = 1; y <= 9; ++y) {
            ASSERT_EQ(PieceSquareTables[0][g][x - 1][y - 1], diagram(Block(s, phase), g, y - 1, 9 - x));
            ASSERT_EQ(PieceSquareTables[1][g][x - 1][y - 1], diagram(Block(31 - s, phase), g, 9 - y, x - 1));
          }
        }
      }
    }
  }
  ClearSdbCache();
}

}  // namespace
