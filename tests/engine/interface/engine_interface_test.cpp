// The engine through its command interface, as the application calls it:
// mates found by a think, the answers of special roots, the ponder and stop
// paths, and the game state kept between moves.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "engine/eval/senkei.h"
#include "engine/interface/board_conversion.h"
#include "engine/interface/engine_game.h"
#include "engine/interface/engine_state.h"
#include "engine/mate/ktsume_table.h"
#include "engine/position/piece_square_tables.h"
#include "engine/position/position_key.h"
#include "engine/position/sennichite_table.h"
#include "engine/search/search_driver.h"
#include "engine/search/search_node.h"
#include "platform/native_path.h"
#include "tests/engine/engine_test_util.h"
#include "tools/devkit/sfen.h"
#include "tools/devkit/usi_move.h"
#include "tools/engine_cli/cli_position.h"
#include "tools/engine_cli/engine_client.h"

namespace {

using engine_test::PositionFromSfen;

std::string Folder() {
  const auto folder = InstallFolder();
  return folder ? *folder : std::string();
}

// A game set up as the application sets one up, at a position of it.
class EngineInterface : public ::testing::Test {
 protected:
  void SetUp() override {
    EngineClient::OpenEngine(7);
    EngineStateWord.store(kEngineIdle);
  }
  void TearDown() override { computer_game_exit(); }

  void Start(const std::string& sfen, const std::vector<std::string>& usi = {}, int bookLevel = -1) {
    std::string error;
    ASSERT_TRUE(cli::ParsePosition(sfen, usi, position_, error)) << error;
    ASSERT_TRUE(client_.NewGame(position_.start, bookLevel));
    client_.SetPosition(position_.start, position_.moves);
  }
  // A board the tools refuse, for the engine entries' own answer to it.
  void StartUnchecked(const std::string& sfen) {
    position_ = {};
    ASSERT_TRUE(devkit::ParseSfen(sfen, position_.start));
    ASSERT_TRUE(client_.NewGame(position_.start, -1));
  }
  EngineAnswer Think(int level, int byoyomiMs = 100000) {
    ThinkOptions o;
    o.level = level;
    o.byoyomiMs = byoyomiMs;
    return client_.Think(o);
  }

  EngineClient client_{Folder()};
  cli::GamePosition position_;
};

int LegalCount(const Kyokumen& k) {
  Sashite moves[kSashiteListCapacity];
  return devkit::LegalMoves(k, moves);
}

std::vector<Sashite> Legal(const Kyokumen& k) {
  Sashite moves[kSashiteListCapacity];
  const int n = devkit::LegalMoves(k, moves);
  return {moves, moves + n};
}

bool Mated(const Kyokumen& k) { return LegalCount(k) == 0; }

bool MatesInOne(const Kyokumen& k) {
  for (const Sashite& s : Legal(k)) {
    Kyokumen after = k;
    after.Move(s);
    if (Mated(after)) return true;
  }
  return false;
}

// After `move` every defence allows a mate in one.
bool StartsMateInThree(const Kyokumen& k, const Sashite& move) {
  Kyokumen after = k;
  after.Move(move);
  if (!after.IsOute(after.teban)) return false;
  for (const Sashite& reply : Legal(after)) {
    Kyokumen next = after;
    next.Move(reply);
    if (!MatesInOne(next)) return false;
  }
  return true;
}

struct MateCase {
  const char* sfen;
  int plies;
  int lowestLevel = 1;
};

const MateCase kMates[] = {
    {"4k4/9/4P4/9/9/9/9/9/4K4 b G 1", 1},  // head gold
    // The lance mates where the pawn may not; the root list leaves the lance
    // drop out (a pawn would do), so the mate-first test finds it.
    {"7nk/7l1/9/7N1/9/9/9/9/K8 b PL 1", 1, 2},
    {"7nk/7l1/9/7N1/9/9/9/9/K8 b R 1", 1},  // rook next to the king
    {"8k/8p/7+Bl/9/9/9/9/9/K8 b G 1", 1},   // gold beside the king, backed by the horse
    {"9/4k4/9/4G4/9/9/9/9/K8 b 3G 1", 3},   // golds sent up the file
    {"3p5/3k2G2/+R8/9/4R4/9/9/9/K8 b GNL 1", 3},
};

TEST_F(EngineInterface, ThinkFindsTheMate) {
  for (const MateCase& c : kMates) {
    for (int level : {1, 3}) {
      if (level < c.lowestLevel) continue;
      SCOPED_TRACE(std::string(c.sfen) + " level " + std::to_string(level));
      Start(c.sfen);
      const EngineAnswer a = Think(level);
      ASSERT_EQ(a.code, kChubanMove);
      ASSERT_TRUE(devkit::IsLegal(client_.Board(), a.move));
      Kyokumen after = client_.Board();
      after.Move(a.move);
      if (c.plies == 1) {
        EXPECT_TRUE(Mated(after)) << cli::Usi(a.move);
      } else if (level > 1) {
        EXPECT_TRUE(StartsMateInThree(client_.Board(), a.move)) << cli::Usi(a.move);
      }
      computer_game_exit();
    }
  }
}

TEST_F(EngineInterface, AMateFoundFirstScoresAboveAWin) {
  Start("9/4k4/9/4G4/9/9/9/9/K8 b 3G 1");
  const EngineAnswer a = Think(3);
  ASSERT_EQ(a.code, kChubanMove);
  EXPECT_EQ(a.info.phase, 4);
  EXPECT_EQ(a.info.value, 1000001);
  EXPECT_EQ(a.info.yosoku, 0);
}

TEST_F(EngineInterface, APawnDropMateIsNeverPlayed) {
  // Only P*1c would mate, and the rules forbid it.
  for (int level = 0; level <= 3; ++level) {
    SCOPED_TRACE(level);
    Start("7nk/7l1/9/7N1/9/9/9/9/K8 b P 1");
    const EngineAnswer a = Think(level);
    ASSERT_EQ(a.code, kChubanMove);
    EXPECT_TRUE(devkit::IsLegal(client_.Board(), a.move)) << cli::Usi(a.move);
    computer_game_exit();
  }
}

TEST_F(EngineInterface, SpecialRootsAnswerWithoutASearch) {
  // One legal move: played at once, without a score or a predicted reply.
  Start("k8/9/9/9/9/9/9/1g7/K8 b - 1");
  ASSERT_EQ(LegalCount(client_.Board()), 1);
  EngineAnswer a = Think(3);
  ASSERT_EQ(a.code, kChubanMove);
  EXPECT_EQ(cli::Usi(a.move), "9i8h");
  EXPECT_EQ(a.info.value, kNoEngineValue);
  EXPECT_EQ(a.info.yosoku, 0);
  computer_game_exit();
  // Mated: no move.
  Start("k8/9/9/9/9/9/1p7/1g7/K8 b - 1");
  ASSERT_TRUE(Mated(client_.Board()));
  EXPECT_EQ(Think(3).code, kChubanNoMove);
  computer_game_exit();
  // The opponent's king can be taken: the win is claimed, scored from sente's side.
  StartUnchecked("4k4/4R4/9/9/9/9/9/9/4K4 b - 1");
  a = Think(3);
  EXPECT_EQ(a.code, kChubanWinClaim);
  EXPECT_EQ(a.info.value, 1000000);
  EXPECT_EQ(a.info.phase, 3);
  computer_game_exit();
  StartUnchecked("4k4/9/9/9/9/9/9/4r4/4K4 w - 1");
  a = Think(3);
  EXPECT_EQ(a.code, kChubanWinClaim);
  EXPECT_EQ(a.info.value, -1000000);
}

TEST_F(EngineInterface, TheBookAnswersFirstAndLevelZeroOnlyEarly) {
  Start("startpos", {}, 1);
  EngineAnswer a = Think(1);
  ASSERT_EQ(a.code, kChubanMove);
  EXPECT_EQ(a.info.phase, 0);
  EXPECT_EQ(ChosenSenkei, 0);
  computer_game_exit();
  Start("startpos", {}, -1);
  a = Think(1);
  ASSERT_EQ(a.code, kChubanMove);
  EXPECT_NE(a.info.phase, 0);
}

TEST_F(EngineInterface, SpecialEntriesOfTheRecordAreNotTakenBack) {
  Start("startpos", {"7g7f", "3c3d", "2g2f"});
  ComputerRequest r;
  client_.FillRequest(r, ThinkOptions{}, false);
  // An interruption entry in front of the record's moves changes no board.
  std::vector<RecordMove> moves(r.moves, r.moves + r.count);
  RecordMove special{};
  moves.insert(moves.begin(), special);
  r.moves = moves.data();
  r.count = static_cast<int>(moves.size());
  r.level = 1;
  EngineStateWord.store(kThinkRequested);
  ASSERT_EQ(computer_chuban(r), kChubanMove);
  // Every position of the line is in the history once, the start among them.
  PositionKey start;
  CalcPositionKey(PositionFromSfen(std::string(devkit::kStartSfen)), start);
  const SennichiteEntry* e = FindSennichiteEntry(start, 0);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->count, 1);
}

TEST_F(EngineInterface, APonderConfirmedWhileSearchingGivesOneAnswer) {
  Start("ln1gk2nl/1r1s2gb1/p1ppppspp/1p4p2/7P1/2P6/PPBPPPP1P/2S4R1/LN1GKGSNL b - 1");
  ComputerRequest r;
  ThinkOptions o;
  o.level = 5;
  client_.FillRequest(r, o, true);
  EngineStateWord.store(kPonderRequested);
  std::atomic<int> code{1};
  std::thread engine([&] { code = computer_chuban(r); });
  while (EngineStateWord.load() != kPonderSearching) std::this_thread::yield();
  {
    std::lock_guard<std::mutex> lock(EngineLock);
    computer_sakiyomi_continue(r, 0, 100, 0, r.tesuu);
    EngineStateWord.store(kThinkSearching);
  }
  engine.join();
  EXPECT_EQ(code.load(), kChubanMove);
  EXPECT_TRUE(devkit::IsLegal(client_.Board(), client_.Answer(r, code).move));
}

TEST_F(EngineInterface, APonderStoppedBeforeItsSearchDeliversNothing) {
  Start("startpos");
  ComputerRequest r;
  client_.FillRequest(r, ThinkOptions{}, true);
  EngineStateWord.store(kEngineIdle);  // the stop came before the engine began
  EXPECT_EQ(computer_chuban(r), kChubanStopped);
}

TEST_F(EngineInterface, ThePositionIsUnchangedAfterASearchStoppedOrNot) {
  Start("startpos");  // keys, tables and the game state as for a game
  SetSdbFile(client_.TableFile());
  for (const char* sfen : {"ln1g4l/1r2k1g2/p1ppsp1p1/1s4p1p/4P4/P1P3PPP/1P1P1P3/1BK1GS1R1/LN1G3NL b BPnp 1",
                           "ln1gk2nl/1r1s2gb1/p1ppppspp/1p4p2/7P1/2P6/PPBPPPP1P/2S4R1/LN1GKGSNL w - 1"}) {
    for (bool stop : {false, true}) {
      SCOPED_TRACE(std::string(sfen) + (stop ? " stopped" : ""));
      EnginePosition pos = PositionFromSfen(sfen);
      const EnginePosition before = pos;
      EngineStateWord.store(kThinkRequested);  // a request of its own: no earlier stop stays
      TimeBudget budget{100000, 0, 6000};
      SetTimeLimit(budget.limit);
      std::thread stopper;
      if (stop) {
        stopper = std::thread([] {
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
          computer_stop();
        });
      }
      PvRecord pv;
      int strategy = 0, aborted = 0;
      uint32_t line = kAllSenkeiMask;
      SearchIterative(pos, 9, nullptr, pv, strategy, line, kAllSenkeiMask, budget, aborted);
      if (stopper.joinable()) stopper.join();
      EXPECT_EQ(aborted, 0);
      EXPECT_GE(pv.length, 1);
      EXPECT_TRUE(engine_test::SamePosition(pos, before));
      EngineStateWord.store(kEngineIdle);
    }
  }
}

TEST_F(EngineInterface, DrawIndexOutsideTheTableIsAnEvenDraw) {
  for (int index : {-1, 8, 12}) {
    DrawIndex = index;
    EXPECT_EQ(DrawValue(), 0) << index;
  }
  DrawIndex = 2;
  EXPECT_EQ(DrawValue(), -70);
  DrawIndex = 5;
  EXPECT_EQ(DrawValue(), 0);
}

TEST_F(EngineInterface, YosokuConvert) {
  YosokuMove y{};
  EXPECT_EQ(computer_yosoku_convert(kNoMove, y), -1);
  EngineMove drop{};
  drop.to_x = 5;
  drop.to_y = 5;
  drop.my_koma = GI | kOwnerBit[1];
  ASSERT_EQ(computer_yosoku_convert(PackMove(drop), y), 0);
  EXPECT_EQ(y.fromFile, 12);
  EXPECT_EQ(y.fromRank, 4);
  EXPECT_EQ(y.toFile, 5);
  EXPECT_EQ(y.toRank, 5);
}

TEST_F(EngineInterface, MateAnswersAreFetchedByIndex) {
  Start("4k4/9/4P4/9/9/9/9/9/4K4 b G 1");
  ComputerRequest r;
  r.mochi = 500;
  r.tesuu = 16;
  r.teban = 0;
  r.answer = -2;
  client_.Board().ToEngineBan(r.board);
  ASSERT_EQ(computer_ktsume(r), 1);
  r.answer = 0;
  EXPECT_EQ(computer_ktsume(r), 0);
  EXPECT_EQ(r.result.fromFile, 11);
  EXPECT_EQ(r.result.fromRank, 5);  // a gold from sente's hand
  r.answer = 1;
  EXPECT_EQ(computer_ktsume(r), -1);
  r.answer = -1;
  EXPECT_EQ(computer_ktsume(r), 0);
  r.answer = 0;
  EXPECT_EQ(computer_ktsume(r), -1);
}

void* NoMemory(size_t) { return nullptr; }

// The entries check a board as the tools do: one against the rules gets no
// move and no mate, whatever the engine could make of it.
TEST_F(EngineInterface, BoardsAgainstTheRulesAreRefused) {
  for (const char* sfen :
       {"4k4/9/9/9/4P4/9/4P4/9/4K4 b G 1", "P3k4/9/9/9/9/9/9/9/4K4 b G 1", "4k4/N8/9/9/9/9/9/9/4K4 b G 1"}) {
    SCOPED_TRACE(sfen);
    StartUnchecked(sfen);
    ComputerRequest r;
    client_.FillRequest(r, ThinkOptions{}, false);
    EngineStateWord.store(kThinkRequested);
    EXPECT_EQ(computer_chuban(r), kChubanNoMove);
    EngineStateWord.store(kEngineIdle);
    EXPECT_EQ(computer_tsume_reply(r), kChubanNoMove);
    r.answer = -2;
    r.tesuu = 1;
    r.mochi = 100;
    EXPECT_EQ(computer_ktsume(r), kKTsumeAnswerFailed);
    computer_game_exit();
  }
}

TEST_F(EngineInterface, GameExitTwiceAndAFailedMateTableAreHarmless) {
  SetKTsumeAllocator(NoMemory);
  Start("9/4k4/9/4G4/9/9/9/9/K8 b 3G 1");
  SetKTsumeAllocator(nullptr);
  EXPECT_FALSE(KTsumeTableReady);
  const EngineAnswer a = Think(3);
  ASSERT_EQ(a.code, kChubanMove);
  EXPECT_NE(a.info.phase, 4);  // no mate-first test without its table
  EXPECT_EQ(computer_game_exit(), 1);
  EXPECT_EQ(computer_game_exit(), 1);
}

}  // namespace
