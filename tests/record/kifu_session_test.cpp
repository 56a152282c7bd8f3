#include "record/kifu_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/sj_literal.h"
#include "record/kifu_format.h"
#include "record_file_support.h"
#include "temp_folder.h"
#include "tests/record/kifu_test_support.h"
#include "tools/devkit/sfen.h"

namespace {

using record_file_test::Fixture;
using record_file_test::ReadMainLine;
using record_file_test::Split;

TEST(KifuFormat, TheExtensionNamesTheFormat) {
  const struct {
    const char* path;
    int format;
  } cases[] = {
      {"a.kif", kKifuFormatBkf},
      {"A.KIF", kKifuFormatBkf},
      {"b.Bkf", kKifuFormatBkf},
      {"c.ki2", kKifuFormatKi2},
      {"d.csa", kKifuFormatCsa},
      {"e.qvf", kKifuFormatQvf},
      {"f.vls", kKifuFormatVls},
      {"g.ckf", kKifuFormatCkf},
      {"h.pkf", kKifuFormatPkf},
      {"i.kifu", 0},
      {"kif", 0},
      {"j.ki", 0},
      {"dir.kif\\file", 0},
      {"k.txt", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(KifuFormatOfPath(c.path), c.format) << c.path;
}

// A loaded record stands at its start, unmodified and bound to its path; a
// file that does not load leaves the record and the path as they were.
TEST(KifuSession, LoadBindsThePathOnlyWhenTheFileIsRead) {
  TempFolder folder("kifu_session_load");
  folder.Write("garbage.kif", "not a record\n");
  KifuSession session;
  session.modified = true;
  const KifuFileResult loaded = session.Load(Fixture("game.ki2").c_str());
  ASSERT_EQ(loaded.status, kKifuFileDone);
  EXPECT_EQ(loaded.format, kKifuFormatKi2);
  EXPECT_FALSE(session.modified);
  EXPECT_EQ(session.current, session.kifu.Root());
  EXPECT_TRUE(session.kyokumen.Equals(session.kifu.StartKyokumen()->kyokumen));
  EXPECT_EQ(session.path, SjString(Fixture("game.ki2").c_str()));

  const struct {
    std::string path;
    KifuFileStatus status;
  } failures[] = {
      {folder.System("missing.csa"), kKifuFileCannotOpen},
      {folder.System("garbage.kif"), kKifuFileRefused},
      {Fixture("game.kif") + "u", kKifuFileUnknownFormat},
  };
  for (const auto& f : failures) {
    session.modified = true;
    EXPECT_EQ(session.Load(f.path.c_str()).status, f.status) << f.path;
    EXPECT_EQ(session.kifu.MainLineTesuu(), 39) << f.path;
    EXPECT_EQ(session.path, SjString(Fixture("game.ki2").c_str())) << f.path;
    EXPECT_TRUE(session.modified) << f.path;
  }

  // A merge without the file's start position fails and keeps the path.
  KifuSession handicap;
  handicap.NewGame(teaiwari::kKakuOchi);
  handicap.path = "old.kif";
  EXPECT_EQ(handicap.Load(Fixture("game.csa").c_str(), true).status, kKifuFileRefused);
  EXPECT_STREQ(handicap.path.Text(), "old.kif");

  // A read that stopped early loads what came before and says so.
  const KifuFileResult stopped = session.Load(Fixture("illegal_move.kif").c_str());
  EXPECT_EQ(stopped.status, kKifuFileStopped);
  EXPECT_GT(stopped.line, 0);
  EXPECT_EQ(session.path, SjString(Fixture("illegal_move.kif").c_str()));
}

// Every writable format is written and read by its extension; the formats
// read only, and names of no format, are refused before any file is made,
// so a file of that name stays as it was.
// The names in the folder, so that a temporary file left over shows.
std::set<std::string> Entries(const TempFolder& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Native(""))) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

TEST(KifuSession, SavesByTheExtensionAndRefusesTheReadOnlyFormats) {
  TempFolder folder("kifu_session_save");
  KifuSession session;
  ASSERT_TRUE(session.Load(Fixture("game.kif").c_str()).Ok());
  const record_file_test::MainLine original = ReadMainLine(session.kifu);
  for (const char* name : {"copy.kif", "copy.BKF", "copy.ckf", "copy.ki2", "copy.csa"}) {
    session.modified = true;
    const KifuFileResult saved = session.Save(folder.System(name).c_str());
    ASSERT_EQ(saved.status, kKifuFileDone) << name;
    EXPECT_EQ(saved.format, KifuFormatOfPath(name)) << name;
    EXPECT_FALSE(session.modified) << name;
    EXPECT_EQ(session.path, SjString(folder.System(name).c_str())) << name;
    KifuSession read;
    ASSERT_EQ(read.Load(folder.System(name).c_str()).status, kKifuFileDone) << name;
    EXPECT_EQ(ReadMainLine(read.kifu).moves, original.moves) << name;
    EXPECT_EQ(ReadMainLine(read.kifu).endKind, kSashiteToryo) << name;
  }

  const std::string bound = session.path.Text();
  const struct {
    const char* name;
    KifuFileStatus status;
  } refusals[] = {
      {"old.vls", kKifuFileReadOnly},
      {"old.pkf", kKifuFileReadOnly},
      {"old.txt", kKifuFileUnknownFormat},
      {"old.kifu", kKifuFileUnknownFormat},
  };
  for (const auto& r : refusals) {
    folder.Write(r.name, "old");
    session.modified = true;
    EXPECT_EQ(session.Save(folder.System(r.name).c_str()).status, r.status) << r.name;
    EXPECT_EQ(folder.Read(r.name), "old") << r.name;
    EXPECT_TRUE(session.modified) << r.name;
    EXPECT_STREQ(session.path.Text(), bound.c_str()) << r.name;
  }

  // A write that fails leaves the file that was there and makes no other.
  std::filesystem::create_directory(folder.Native("folder.kif"));
  EXPECT_EQ(session.Save(folder.System("folder.kif").c_str()).status, kKifuFileWriteFailed);
  EXPECT_EQ(session.Save(folder.System("none/new.csa").c_str()).status, kKifuFileWriteFailed);
  EXPECT_EQ(Entries(folder), (std::set<std::string>{"copy.BKF", "copy.ckf", "copy.csa", "copy.ki2", "copy.kif",
                                                    "folder.kif", "old.kifu", "old.pkf", "old.txt", "old.vls"}));
  EXPECT_STREQ(session.path.Text(), bound.c_str());
}

// Saving writes a fresh file of its own beside the one it replaces: a file
// that happens to bear the name of a temporary is left alone, a symbolic
// link stays a link and its target gets the record, and the replaced file
// keeps its permissions.
TEST(KifuSession, SaveReplacesOnlyTheFileItNames) {
  TempFolder folder("kifu_session_replace");
  KifuSession session;
  ASSERT_TRUE(session.Load(Fixture("game.kif").c_str()).Ok());
  folder.Write("game.kif.part", "mine");
  folder.Write("game.kif", "old");
  std::filesystem::permissions(folder.Native("game.kif"), std::filesystem::perms(0640));
  ASSERT_EQ(session.Save(folder.System("game.kif").c_str()).status, kKifuFileDone);
  EXPECT_EQ(folder.Read("game.kif.part"), "mine");
  EXPECT_EQ(std::filesystem::status(folder.Native("game.kif")).permissions(), std::filesystem::perms(0640));
  KifuSession saved;
  ASSERT_EQ(saved.Load(folder.System("game.kif").c_str()).status, kKifuFileDone);
  EXPECT_EQ(ReadMainLine(saved.kifu).moves, ReadMainLine(session.kifu).moves);

  std::filesystem::create_directory(folder.Native("records"));
  folder.Write("records/real.csa", "old");
  std::filesystem::create_symlink("records/real.csa", folder.Native("link.csa"));
  ASSERT_EQ(session.Save(folder.System("link.csa").c_str()).status, kKifuFileDone);
  EXPECT_TRUE(std::filesystem::is_symlink(folder.Native("link.csa")));
  KifuSession linked;
  ASSERT_EQ(linked.Load(folder.System("records/real.csa").c_str()).status, kKifuFileDone);
  EXPECT_EQ(ReadMainLine(linked.kifu).moves, ReadMainLine(session.kifu).moves);
  EXPECT_EQ(Entries(folder), (std::set<std::string>{"game.kif", "game.kif.part", "link.csa", "records"}));
}

TEST(KifuSession, SaveKyokumenWritesTheCurrentBoardOnly) {
  TempFolder folder("kifu_session_position");
  KifuSession session;
  ASSERT_TRUE(session.Load(Fixture("game.kif").c_str()).Ok());
  session.current = session.kifu.GoTo(session.kifu.Root(), 4);
  session.kyokumen = session.current->to->kyokumen;
  session.modified = true;
  const SjString bound = session.path;
  for (const char* name : {"p.kif", "p.ckf", "p.ki2", "p.csa", "p.qvf"}) {
    ASSERT_EQ(session.SaveKyokumen(folder.System(name).c_str()).status, kKifuFileDone) << name;
    EXPECT_TRUE(session.modified) << name;
    EXPECT_EQ(session.path, bound) << name;
    KifuSession read;
    ASSERT_TRUE(read.Load(folder.System(name).c_str()).Ok()) << name;
    EXPECT_TRUE(read.kifu.StartKyokumen()->kyokumen.Equals(session.kyokumen)) << name;
    EXPECT_EQ(read.kifu.MainLineTesuu(), 0) << name;
  }
  folder.Write("p.vls", "old");
  EXPECT_EQ(session.SaveKyokumen(folder.System("p.vls").c_str()).status, kKifuFileReadOnly);
  EXPECT_EQ(folder.Read("p.vls"), "old");
}

TEST(KifuSession, NewGameAndClearComments) {
  KifuSession session;
  ASSERT_TRUE(session.Load(Fixture("game.kif").c_str()).Ok());
  session.ClearComments();
  for (SashiteNode* m = session.kifu.NextInOrder(nullptr); m != nullptr; m = session.kifu.NextInOrder(m)) {
    EXPECT_TRUE(m->comment.IsEmpty());
  }
  session.modified = true;
  session.NewGame(teaiwari::kHishaOchi);
  EXPECT_FALSE(session.modified);
  EXPECT_TRUE(session.path.IsEmpty());
  EXPECT_EQ(session.current, session.kifu.Root());
  EXPECT_EQ(session.kifu.MainLineTesuu(), 0);
  EXPECT_EQ(session.kyokumen.teaiwari, teaiwari::kHishaOchi);
  EXPECT_EQ(session.kyokumen.teban, 1);
}

// The session at the end of the moves, played from the SFEN.
void PlayInto(KifuSession& session, const char* sfen, const std::string& moves) {
  Kyokumen start;
  ASSERT_TRUE(devkit::ParseSfen(sfen, start));
  start.RecountKomabako();
  session.kifu.SetStartKyokumen(start);
  SashiteNode* last = session.kifu.Root();
  for (const std::string& usi : Split(moves)) {
    last = session.kifu.AddSashite(last->to->tesuu, kifu_test::Usi(last->to->kyokumen, usi.c_str()), 0, nullptr, -1,
                                   nullptr);
    ASSERT_NE(last, nullptr) << usi;
  }
  session.current = last;
  session.kyokumen = last->to->kyokumen;
}

TEST(KifuSession, RepetitionWithPerpetualCheckToldApart) {
  constexpr const char* kHirate = "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1";
  const std::string shuffle = "2h3h 8b7b 3h2h 7b8b ";
  const struct {
    const char* sfen;
    std::string moves;
    int expected;
  } cases[] = {
      {kHirate, shuffle + shuffle + shuffle, kSashiteSennichite},  // the start a fourth time
      {kHirate, shuffle + shuffle, 0},                             // three times only
      // Sente's rook checks at every move; gote's king steps aside.
      {"9/9/9/9/4k4/9/9/9/K2R5 b - 1", "6i5i 5e4e 5i4i 4e5e 4i5i 5e4e 5i4i 4e5e 4i5i 5e4e 5i4i 4e5e 4i5i",
       kSashiteSennichiteSente},
      // The same with the colours turned: gote checks.
      {"5r2k/9/9/9/9/4K4/9/9/9 w - 1", "4a5a 5f6f 5a6a 6f5f 6a5a 5f6f 5a6a 6f5f 6a5a 5f6f 5a6a 6f5f 6a5a",
       kSashiteSennichiteGote},
      // A quiet rook move among the checks: a plain repetition.
      {"9/9/9/9/4k4/9/9/9/K2R5 b - 1", "6i7i 5e4e 7i6i 4e5e 6i7i 5e4e 7i6i 4e5e 6i7i 5e4e 7i6i 4e5e 6i7i",
       kSashiteSennichite},
      // The even start and its mirror with gote to move share the key but are
      // not the same position: losing a tempo with a three-move round of
      // each rook alternates them, and neither occurs four times.
      {kHirate, "2h3h 8b7b 3h4h 7b8b 4h2h 8b7b 2h3h 7b6b 3h2h 6b8b 2h3h 8b7b 3h4h 7b8b 4h2h", 0},
  };
  for (const auto& c : cases) {
    KifuSession session;
    PlayInto(session, c.sfen, c.moves);
    EXPECT_EQ(session.CheckSennichite(), c.expected) << c.moves;
  }
}

TEST(ClockSetting, InitAndSpend) {
  const struct {
    int main, byou, extensions;
    int mochi, mode, remain;
  } inits[] = {
      {0, 30, 0, 0, ClockSetting::kByoyomi, 0},
      {600, 30, 2, 600, ClockSetting::kMainTime, 600},
      {0, 0, 0, -1, ClockSetting::kCountUp, 0},
  };
  for (const auto& c : inits) {
    ClockSetting clock;
    clock.Init(c.main, c.byou, c.extensions);
    EXPECT_EQ(clock.mochi, c.mochi);
    EXPECT_EQ(clock.mode, c.mode);
    EXPECT_EQ(clock.remain, c.remain);
    EXPECT_EQ(clock.kouryoLeft, c.extensions);
  }
  ClockSetting clock;
  clock.Init(600, 30, 2);
  clock.Spend(700);  // 100 beyond the main time: the byoyomi and both extensions
  EXPECT_EQ(clock.mode, ClockSetting::kByoyomi);
  EXPECT_EQ(clock.remain, 10);
  EXPECT_EQ(clock.kouryoLeft, 0);
  EXPECT_EQ(clock.last, 100);
}

TEST(KifuSession, ReplayClocksFromTheRecordsTimes) {
  KifuSession session;
  ASSERT_TRUE(session.Load(Fixture("game.csa").c_str()).Ok());
  ClockSetting sente;
  ClockSetting gote;
  sente.Init(300, 30, 2);
  gote.Init(0, 0, 0);
  sente.remain = 1;  // a running clock: the replay starts it afresh
  const struct {
    int ply;
    ClockSetting sente;  // mochi, byou, kouryo, last, mode, remain, kouryoLeft
    ClockSetting gote;
  } cases[] = {
      {0, {300, 30, 2, 0, ClockSetting::kMainTime, 300, 2}, {-1, 0, 0, 0, ClockSetting::kCountUp, 0, 0}},
      // Move 25 took 130 seconds with 123 left: 7 into the byoyomi.
      {26, {300, 30, 2, 7, ClockSetting::kByoyomi, 7, 2}, {-1, 0, 0, 5, ClockSetting::kCountUp, 151, 0}},
      // Move 29 (90 s) used an extension, move 33 (72 s) the other, move 37
      // (61 s) ran past the last one.
      {38, {300, 30, 2, 61, ClockSetting::kByoyomi, 31, 0}, {-1, 0, 0, 33, ClockSetting::kCountUp, 291, 0}},
  };
  for (const auto& c : cases) {
    session.current = session.kifu.SashiteAt(c.ply);
    session.ReplayClocks(sente, gote);
    for (const auto& [got, want] : {std::pair{sente, c.sente}, std::pair{gote, c.gote}}) {
      EXPECT_EQ(got.last, want.last) << c.ply;
      EXPECT_EQ(got.mode, want.mode) << c.ply;
      EXPECT_EQ(got.remain, want.remain) << c.ply;
      EXPECT_EQ(got.kouryoLeft, want.kouryoLeft) << c.ply;
    }
  }
}

TEST(KifuSession, GraftCopiesALineWhileThePositionsAgree) {
  KifuSession other;
  PlayInto(other, "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1", "7g7f 3c3d 2g2f 8c8d");
  other.kifu.SashiteAt(3)->seconds = 9;

  KifuSession session;
  PlayInto(session, "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1", "7g7f 3c3d 6g6f");
  session.current = session.kifu.SashiteAt(2);
  session.kyokumen = session.current->to->kyokumen;
  ASSERT_TRUE(session.Graft(*other.kifu.SashiteAt(2), false));
  EXPECT_EQ(ReadMainLine(session.kifu).moves, Split("7g7f 3c3d 6g6f"));  // not selected
  ASSERT_TRUE(session.Graft(*other.kifu.SashiteAt(2), true));
  EXPECT_EQ(ReadMainLine(session.kifu).moves, Split("7g7f 3c3d 2g2f 8c8d"));
  EXPECT_EQ(session.kifu.SashiteAt(3)->seconds, 9);
  kifu_test::ExpectConsistent(session.kifu);

  // A line from another position adds nothing.
  const int before = session.current->to->NextCount();
  EXPECT_FALSE(session.Graft(*other.kifu.SashiteAt(1), true));
  EXPECT_EQ(session.current->to->NextCount(), before);
}

}  // namespace
