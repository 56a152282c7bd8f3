// One real game in the public forms of KIF, KI2 and CSA: every reader gives
// the same game, and every writable format carries it to every other.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "memory_streams.h"
#include "platform/sj_literal.h"
#include "record/ki2_reader.h"
#include "record/kifu_session.h"
#include "record/qvf_reader.h"
#include "record_file_support.h"
#include "temp_folder.h"
#include "tests/record/kifu_test_support.h"

namespace {

using record_file_test::Fixture;
using record_file_test::ReadMainLine;
using record_file_test::Split;

const char* const kGame =
    "7g7f 3c3d 2g2f 4c4d 3i4h 8b4b 4i5h 5a6b 5i6h 6b7b 6h7h 7b8b 2f2e 2b3c 5g5f 7a7b 4h5g 4a5b 3g3f 9c9d 9g9f 4d4e "
    "7i6h 3a3b 4g4f 4e4f 5g4f P*4e 4f4e 4b4e 8h3c+ 2a3c 2e2d 2c2d 2h2d P*2c 2d2h 4e4i+";

TEST(RecordFormats, OneGameReadsTheSameInEveryForm) {
  for (const char* name : {"game.kif", "game.ki2", "game.csa", "game_pi.csa"}) {
    KifuSession session;
    ASSERT_EQ(session.Load(Fixture(name).c_str()).status, kKifuFileDone) << name;
    const record_file_test::MainLine line = ReadMainLine(session.kifu);
    EXPECT_EQ(line.sfen, "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1") << name;
    EXPECT_EQ(line.moves, Split(kGame)) << name;
    EXPECT_EQ(line.endKind, kSashiteToryo) << name;
    EXPECT_EQ(koma::Side(session.kifu.SashiteAt(39)->sashite.koma), 0) << name;  // sente resigned
    EXPECT_STREQ(session.kifu.names[0].Text(), "山田一郎"_sj) << name;
    EXPECT_STREQ(session.kifu.event.Text(), "研究会"_sj) << name;
  }
}

TEST(RecordFormats, ConversionsBetweenEveryPairKeepTheGame) {
  TempFolder folder("record_formats");
  const char* const formats[] = {"kif", "bkf", "ckf", "ki2", "csa", "qvf"};
  for (const char* from : formats) {
    KifuSession source;
    ASSERT_TRUE(source.Load(Fixture("game.kif").c_str()).Ok());
    const std::string first = std::string("first.") + from;
    ASSERT_EQ(source.Save(folder.System(first).c_str()).status, kKifuFileDone) << first;
    for (const char* to : formats) {
      KifuSession middle;
      ASSERT_EQ(middle.Load(folder.System(first).c_str()).status, kKifuFileDone) << first;
      const std::string second = std::string("second.") + to;
      ASSERT_EQ(middle.Save(folder.System(second).c_str()).status, kKifuFileDone) << first << " " << second;
      KifuSession read;
      ASSERT_EQ(read.Load(folder.System(second).c_str()).status, kKifuFileDone) << first << " " << second;
      EXPECT_EQ(ReadMainLine(read.kifu).moves, Split(kGame)) << first << " " << second;
      EXPECT_EQ(ReadMainLine(read.kifu).endKind, kSashiteToryo) << first << " " << second;
    }
  }
}

// Text that is not Shift-JIS is refused as such, and the record stays: a
// UTF-8 file with or without a byte-order mark, a CSA file that declares
// UTF-8. A CSA file that declares Shift-JIS reads.
TEST(RecordFormats, TextThatIsNotShiftJisIsRefused) {
  for (const char* name : {"utf8.kif", "utf8.ki2", "utf8_bom.ki2", "utf8.csa"}) {
    KifuSession session;
    ASSERT_TRUE(session.Load(Fixture("game.kif").c_str()).Ok());
    EXPECT_EQ(session.Load(Fixture(name).c_str()).status, kKifuFileNotShiftJis) << name;
    EXPECT_EQ(ReadMainLine(session.kifu).moves, Split(kGame)) << name;
  }
  KifuSession declared;
  ASSERT_EQ(declared.Load(Fixture("declared_sjis.csa").c_str()).status, kKifuFileDone);
  EXPECT_STREQ(declared.kifu.names[0].Text(), "甲"_sj);
}

// Random bytes hold nothing of a record: a reader that recognises no header
// key, move or position refuses them and leaves the record as it was.
TEST(RecordFormats, RandomBytesAreNoRecord) {
  uint32_t seed = 2024;
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<char>(seed >> 16);
  };
  const struct {
    KifuReadResult (*read)(Kifu&, InStream&, bool);
    size_t size;
  } cases[] = {{ReadKi2, 64 * 1024}, {ReadKi2, 300}, {ReadQvf, 200}, {ReadQvf, 4096}};
  for (const auto& c : cases) {
    for (int file = 0; file < 20; ++file) {
      std::string bytes(c.size, '\0');
      for (char& b : bytes) b = next();
      Kifu kifu;
      kifu_test::Play(kifu, 0, {"7g7f"});
      MemoryInStream in(bytes);
      EXPECT_EQ(c.read(kifu, in, false).status, kKifuReadRefused) << c.size << " " << file;
      EXPECT_EQ(kifu.MainLineTesuu(), 1);
    }
  }
}

// A mate problem keeps the hand its file states for gote in every reader;
// only a hand left unsaid (or 残り全部) gets every piece left over.
TEST(RecordFormats, AMateProblemKeepsTheStatedHands) {
  const char* const kStated = "8k/9/7+R1/9/9/9/9/9/9 b G4s4n 1";
  const struct {
    const char* name;
    const char* sfen;
  } cases[] = {
      {"tsume_stated.kif", kStated},
      {"tsume_stated.csa", kStated},
      {"tsume_rest.kif", "8k/9/7+R1/9/9/9/9/9/9 b Gr2b3g4s4n4l18p 1"},
  };
  TempFolder folder("tsume_hands");
  for (const auto& c : cases) {
    KifuSession session;
    ASSERT_EQ(session.Load(Fixture(c.name).c_str()).status, kKifuFileDone) << c.name;
    EXPECT_EQ(ReadMainLine(session.kifu).sfen, c.sfen) << c.name;
    for (const char* format : {"kif", "ckf", "ki2", "csa", "qvf"}) {
      const std::string path = folder.System(std::string("tsume.") + format);
      ASSERT_EQ(session.Save(path.c_str()).status, kKifuFileDone) << c.name << " " << format;
      KifuSession read;
      ASSERT_EQ(read.Load(path.c_str()).status, kKifuFileDone) << c.name << " " << format;
      EXPECT_EQ(ReadMainLine(read.kifu).sfen, c.sfen) << c.name << " " << format;
    }
  }
}

}  // namespace
