#include "record/vls_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "memory_streams.h"
#include "platform/sj_literal.h"
#include "record/kifu.h"
#include "record_file_support.h"
#include "tests/record/kifu_test_support.h"
#include "tools/devkit/sfen.h"
#include "tools/devkit/usi_move.h"

namespace {

using record_file_test::ReadMainLine;
using record_file_test::Split;

constexpr int kImageOffset = 46;
constexpr int kRecordsOffset = 238;

struct VlsMove {
  Sashite sashite;
  int code = 0;
  int seconds = 0;
};

void PutLe(std::string& bytes, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A .vls file laid out byte by byte: sente played by the program, gote by a
// human, the stored position after `played` of the records.
std::string VlsFile(const Kyokumen& stored, int played, const std::vector<VlsMove>& records, int total) {
  std::string bytes(32, '\0');
  PutLe(bytes, 1, 2);  // sente: the program
  PutLe(bytes, 0, 2);  // gote: a human
  bytes += std::string(6, '\0');
  PutLe(bytes, static_cast<uint32_t>(stored.teban), 2);
  PutLe(bytes, static_cast<uint32_t>(stored.teaiwari), 2);
  uint8_t image[kEngineBanSize];
  stored.ToEngineBan(image);
  bytes.append(reinterpret_cast<const char*>(image), kEngineBanSize);
  PutLe(bytes, static_cast<uint32_t>(played), 4);
  bytes += std::string(8, '\0');
  PutLe(bytes, static_cast<uint32_t>(total), 4);
  for (const VlsMove& m : records) {
    bytes.append(reinterpret_cast<const char*>(&m.sashite), 7);
    bytes += static_cast<char>(m.code);
    PutLe(bytes, 0xABCD0000u | static_cast<uint32_t>(m.seconds), 4);  // only the low half counts
    bytes += std::string(4, '\0');
  }
  return bytes;
}

// The first moves of a real game, each with its seconds (the ply number).
const char* const kGame =
    "7g7f 3c3d 2g2f 4c4d 3i4h 8b4b 4i5h 5a6b 5i6h 6b7b 6h7h 7b8b 2f2e 2b3c 5g5f 7a7b 4h5g 4a5b 3g3f 9c9d "
    "9g9f 4d4e 7i6h 3a3b 4g4f 4e4f 5g4f P*4e 4f4e 4b4e";

struct Game {
  std::vector<VlsMove> records;
  std::vector<Kyokumen> boards;  // boards[i]: after i moves
};

Game PlayGame() {
  Game game;
  game.boards.push_back(kifu_test::Hirate());
  for (const std::string& usi : Split(kGame)) {
    Kyokumen next = game.boards.back();
    VlsMove move{kifu_test::Usi(next, usi.c_str()), 0, static_cast<int>(game.boards.size())};
    EXPECT_TRUE(next.Move(move.sashite)) << usi;
    game.records.push_back(move);
    game.boards.push_back(next);
  }
  return game;
}

KifuReadResult ReadBytes(Kifu& kifu, const std::string& bytes) {
  MemoryInStream in(bytes);
  return ReadVls(kifu, in, false);
}

TEST(VlsReader, FindsTheStartByTakingThePlayedMovesBack) {
  const Game game = PlayGame();
  Kifu kifu;
  ASSERT_EQ(ReadBytes(kifu, VlsFile(game.boards[10], 10, game.records, 30)).status, kKifuReadComplete);
  const record_file_test::MainLine line = ReadMainLine(kifu);
  EXPECT_EQ(line.sfen, devkit::ToSfen(kifu_test::Hirate()));
  EXPECT_EQ(line.moves, Split(kGame));
  EXPECT_TRUE(kifu.SashiteAt(10)->to->kyokumen.Equals(game.boards[10]));
  EXPECT_EQ(kifu.SashiteAt(10)->seconds, 10);
  EXPECT_EQ(kifu.SashiteAt(30)->seconds, 30);
  EXPECT_STREQ(kifu.names[0].Text(), "翠嶺将棋"_sj);
  EXPECT_STREQ(kifu.names[1].Text(), "人間"_sj);
  kifu_test::ExpectConsistent(kifu);
}

TEST(VlsReader, CodesGiveTheSpecialEntries) {
  const Game game = PlayGame();
  const struct {
    int code;
    int koma;
    int kind;
  } cases[] = {
      {1, 0, kSashiteToryo},
      {2, 0, kSashiteChudan},
      {8, 0, kSashiteSennichite},
      {9, koma::kGote | koma::kHi, kSashiteSennichiteGote},
      {9, koma::kHi, kSashiteSennichiteSente},
  };
  for (const auto& c : cases) {
    std::vector<VlsMove> records(game.records.begin(), game.records.begin() + 4);
    records.push_back({Sashite(0, 0, 0, 0, c.koma, 0, 0, 0), c.code, 0});
    for (int played : {4, 5}) {  // the entry after the stored position, or as its last played record
      Kifu kifu;
      ASSERT_EQ(ReadBytes(kifu, VlsFile(game.boards[4], played, records, 5)).status, kKifuReadComplete) << c.code;
      const record_file_test::MainLine line = ReadMainLine(kifu);
      EXPECT_EQ(line.moves.size(), 4u) << c.code;
      EXPECT_EQ(line.endKind, c.kind) << c.code;
    }
  }
}

TEST(VlsReader, ReadsEveryPieceByteOfTheImage) {
  Kyokumen board;
  ASSERT_TRUE(devkit::ParseSfen("4k4/9/4+l4/9/9/9/9/9/4K4 b - 1", board));
  board.RecountKomabako();
  ASSERT_EQ(board.At(5, 3), 26);  // gote's 杏: a byte a text stream would not pass through unchanged
  Kifu kifu;
  ASSERT_EQ(ReadBytes(kifu, VlsFile(board, 0, {}, 0)).status, kKifuReadComplete);
  EXPECT_TRUE(kifu.StartKyokumen()->kyokumen.Equals(board));
}

// Every bad value refuses the whole file, and the record stays as it was.
TEST(VlsReader, RefusesDamagedFilesWhole) {
  const Game game = PlayGame();
  const std::string good = VlsFile(game.boards[10], 10, game.records, 30);
  std::vector<std::string> damaged;
  for (size_t size : {size_t{0}, size_t{45}, size_t{221}, size_t{237}, good.size() - 1})
    damaged.push_back(good.substr(0, size));
  damaged.push_back(VlsFile(game.boards[10], 10, game.records, 31));  // more records counted than there are
  damaged.push_back(VlsFile(game.boards[10], 10, game.records, 9));   // N below P
  damaged.push_back(VlsFile(game.boards[10], -1, game.records, 30));  // P negative
  const auto withByte = [&good](size_t offset, int value) {
    std::string bytes = good;
    bytes[offset] = static_cast<char>(value);
    return bytes;
  };
  const size_t square55 = kImageOffset + 5 * 16 + 5;
  for (int cell : {13, 0x20, 0x7F, 0xFF}) damaged.push_back(withByte(square55, cell));  // no piece byte
  damaged.push_back(withByte(kImageOffset + 1 * 16 + 11, 19));                          // 19 歩 in sente's hand
  damaged.push_back(withByte(kImageOffset + 8 * 16 + 11, 1));                           // a king in hand
  damaged.push_back(withByte(kImageOffset + 3 * 16 + 13, 1));  // a 桂 in the box that is on the board
  const auto record = [](int index, int field) {
    return kRecordsOffset + 16 * static_cast<size_t>(index) + static_cast<size_t>(field);
  };
  damaged.push_back(withByte(record(9, 2), 10));          // a played move to file 10
  damaged.push_back(withByte(record(3, 0), 0x40));        // a played move from outside the board
  damaged.push_back(withByte(record(9, 4), koma::kKin));  // a played move of the wrong piece
  damaged.push_back(withByte(record(9, 5), 0xFF));        // a played move that captured a border cell
  damaged.push_back(withByte(record(20, 2), 0x7F));       // a later move outside the board
  damaged.push_back(withByte(record(20, 6), 1));          // a later move that cannot promote
  damaged.push_back(withByte(record(5, 7), 1));           // a played special record that is not the last
  damaged.push_back(withByte(record(25, 7), 2));          // a later special record that is not the last
  for (size_t i = 0; i < damaged.size(); ++i) {
    Kifu kifu;
    kifu_test::Play(kifu, 0, {"2g2f"});
    EXPECT_EQ(ReadBytes(kifu, damaged[i]).status, kKifuReadRefused) << i;
    EXPECT_EQ(ReadMainLine(kifu).moves, Split("2g2f")) << i;
  }
}

}  // namespace
