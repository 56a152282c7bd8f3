// Every record the program writes, in every writable format, reads back with
// the same start position, main line and closing entry, and in the formats
// that hold them the same branches, seconds and comments: over the fixture
// records and random games, each closed with every kind of entry.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "record/kif_special_word.h"
#include "record/kifu_file.h"
#include "record/kifu_session.h"
#include "record_file_support.h"
#include "temp_folder.h"
#include "tools/devkit/sfen.h"
#include "tools/devkit/usi_move.h"

namespace {

using record_file_test::ExpectSameRecord;
using record_file_test::Fixture;
using record_file_test::ReadMainLine;

// Every kind a line can end with (12 is the root entry, 15 resumes a game).
constexpr int kClosingKinds[] = {
    kSashiteTsumi,           kSashiteToryo, kSashiteKireMake, kSashiteMake,       kSashiteHansokuMake,
    kSashiteHansokuKachi,    kSashiteKachi, kSashiteJishogi,  kSashiteSennichite, kSashiteSennichiteGote,
    kSashiteSennichiteSente, kSashiteMatta, kSashiteChudan,
};

struct Format {
  const char* extension;
  bool branches;  // holds every line, its seconds and comments
  bool seconds;   // holds the seconds of the main line
};
constexpr Format kFormats[] = {
    {"kif", true, true},   {"bkf", true, true},  {"ckf", true, true},
    {"ki2", false, false}, {"csa", false, true}, {"qvf", false, true},
};

// The last position of the main line.
KyokumenNode* LastPosition(const Kifu& kifu) {
  KyokumenNode* p = kifu.StartKyokumen();
  while (p->NextCount() > 0 && p->SelectedNext()->sashite.kind == kSashiteMove) p = p->SelectedNext()->to;
  return p;
}

// Ends the main line with an entry of the kind made by the side to move, in
// place of the entry that ended it.
void Close(Kifu& kifu, int kind) {
  KyokumenNode* last = LastPosition(kifu);
  if (last->NextCount() > 0) last->DeleteBranch(last->NextSelected(), &kifu.Table());
  const int teban = last->kyokumen.teban;
  const Sashite entry(0, 0, 0, 0, KifSpecialKoma(kind, teban), 0, 0, kind);
  last->AddSashite(entry, 7, nullptr, -1, &kifu.Table(), nullptr, true);
  kifu.ResetMainLine();
}

// A random legal game from the handicap start, with a side line of a few
// moves every tenth ply.
void RandomGame(Kifu& kifu, int handicap, uint32_t seed) {
  kifu.New(handicap);
  const auto next = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
  };
  KyokumenNode* p = kifu.StartKyokumen();
  for (int ply = 0; ply < 80; ++ply) {
    Sashite moves[kSashiteListCapacity];
    const int n = devkit::LegalMoves(p->kyokumen, moves);
    if (n == 0) break;
    if (ply % 10 == 5 && n > 1) {
      KyokumenNode* side = p;
      for (int i = 0; i < 3; ++i) {
        Sashite sideMoves[kSashiteListCapacity];
        const int m = devkit::LegalMoves(side->kyokumen, sideMoves);
        if (m == 0) break;
        side = side->AddSashite(sideMoves[next(m)], next(100), nullptr, -1, &kifu.Table(), nullptr, false)->to;
      }
    }
    p = p->AddSashite(moves[next(n)], next(100), nullptr, -1, &kifu.Table(), nullptr, true)->to;
  }
  kifu.ResetMainLine();
}

// Written as the session saves it.
void ExpectReadsBack(Kifu& kifu, const Format& format, TempFolder& folder, const std::string& where) {
  const std::string path = folder.System(std::string("round.") + format.extension);
  kifu.SortPrevLists();
  ASSERT_EQ(WriteKifuFile(kifu, nullptr, path.c_str(), 0).status, kKifuFileDone) << where;
  KifuSession read;
  ASSERT_EQ(read.Load(path.c_str()).status, kKifuFileDone) << where;
  const record_file_test::MainLine written = ReadMainLine(kifu);
  const record_file_test::MainLine got = ReadMainLine(read.kifu);
  EXPECT_EQ(got.sfen, written.sfen) << where;
  EXPECT_EQ(got.moves, written.moves) << where;
  EXPECT_EQ(got.endKind, written.endKind) << where;
  EXPECT_EQ(LastPosition(read.kifu)->SelectedNext()->sashite, LastPosition(kifu)->SelectedNext()->sashite) << where;
  if (format.branches) ExpectSameRecord(kifu, read.kifu);
  if (format.seconds) {
    for (int ply = 1; ply <= static_cast<int>(written.moves.size()); ++ply) {
      ASSERT_EQ(read.kifu.SashiteAt(ply)->seconds, kifu.SashiteAt(ply)->seconds) << where << " ply " << ply;
    }
  }
}

void ExpectEveryFormatAndKind(Kifu& kifu, const std::string& name) {
  TempFolder folder("round_trip");
  for (const int kind : kClosingKinds) {
    Close(kifu, kind);
    for (const Format& format : kFormats) {
      ExpectReadsBack(kifu, format, folder, name + " kind " + std::to_string(kind) + " as " + format.extension);
      if (testing::Test::HasFatalFailure()) return;
    }
  }
}

TEST(RoundTrip, FixtureRecordsInEveryFormatWithEveryEnd) {
  for (const char* name : {"game.kif", "branches.kif", "comments.kif", "handicap.kif", "times.kif", "diagram.kif",
                           "funari.kif", "game.csa", "variations.ki2", "tsume_stated.kif", "pieces.csa"}) {
    KifuSession session;
    ASSERT_TRUE(session.Load(Fixture(name).c_str()).Ok()) << name;
    ExpectEveryFormatAndKind(session.kifu, name);
  }
}

TEST(RoundTrip, RandomGamesInEveryFormatWithEveryEnd) {
  uint32_t seed = 7;
  for (const int handicap : {teaiwari::kHirate, teaiwari::kKakuOchi, teaiwari::kRokumaiOchi}) {
    Kifu kifu;
    RandomGame(kifu, handicap, seed += 1000);
    ExpectEveryFormatAndKind(kifu, "random game from " + std::to_string(handicap));
  }
}

}  // namespace
