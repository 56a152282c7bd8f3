/*
 * Runs ComputerCall and its worker against a scripted FakeEngine and checks what comes out: the
 * posted messages, the answer, the engine's state and the requests the engine was given. A test
 * calls Start, scripts the engine, asks for a think, ponder or mate search, and blocks on the
 * window queue until the result is posted; only then does it read the answer. EngineStateWord is
 * shared by the test and the worker, so tests wait on it to act in a certain stage. Notices for
 * the user go through a second queue.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/computer_call.h"
#include "engine/search/engine_state.h"
#include "platform/sj_literal.h"
#include "record/koma.h"
#include "record/kyokumen_node.h"
#include "record/sashite_node.h"
#include "tests/app/fake_engine.h"
#include "tools/devkit/usi_move.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Shortened waits, so that the tests do not spend about a second on each think as with the default
// timing.
constexpr BridgeTiming kQuick{120, 80};

// Four bits for each number, enough for 1 to 9: 2, 7, 2, 6 packs to 0x6272.
PackedMove Packed(int fromFile, int fromRank, int toFile, int toRank) {
  return fromFile | fromRank << 4 | toFile << 8 | toRank << 12;
}

// The text is parsed on the board before the move, so the board is advanced last. A failed ASSERT
// leaves only this helper; the calling test runs on.
void Play(KifuSession& session, const char* usi, EngineInfo info = {}) {
  Sashite move;
  ASSERT_TRUE(devkit::ParseUsiMove(session.kyokumen, usi, move)) << usi;
  session.current = session.kifu.AddSashite(session.current->to->tesuu, move, 0, &info, -1, nullptr);
  session.kyokumen.Move(move);
}

long long MsSince(Clock::time_point start) {
  return std::chrono::duration_cast<milliseconds>(Clock::now() - start).count();
}

// Looks once a millisecond and gives up after five seconds. A state that passes between two looks
// can be missed, so the scripts make the awaited stage last.
bool WaitForState(int state) {
  const auto start = Clock::now();
  while (EngineStateWord.load() != state) {
    if (MsSince(start) > 5000) return false;
    std::this_thread::sleep_for(milliseconds(1));
  }
  return true;
}

class ComputerCallTest : public ::testing::Test {
 protected:
  void Start(BridgeTiming timing = kQuick) { call = std::make_unique<ComputerCall>(notices, engine, timing); }
  // Destroys the caller first, while the queues, the engine and the session it was given still
  // exist.
  void TearDown() override { call.reset(); }

  // The engine (gote) answered 7g7f with 3c3d and predicts 2g2f.
  void PlayToPonder() {
    Play(session, "7g7f");
    Play(session, "3c3d", EngineInfo{-40, 5, Packed(2, 7, 2, 6), 1});
  }
  // The fixed values reappear in the request: 6000 as mochi, 3000 as byou, 1 as teban and the last
  // 3 as level.
  int Think() { return call->Chuban(&window, &session, 6000, 3000, 1, session.current->to->tesuu, 3); }
  std::optional<PostedMessage> Next(int ms = 5000) { return window.Take(milliseconds(ms)); }
  // Passes only after the full wait, and takes the message out of the queue when one does come.
  bool Quiet(int ms) { return !window.Take(milliseconds(ms)).has_value(); }
  // Does not wait, so call it once the notice must have been posted. It takes one notice per call
  // and gives an empty string when there is none or it is not a message box.
  std::string Notice() {
    const auto notice = notices.TryTake();
    if (!notice || notice->id != WM_WORKER_MESSAGE_BOX) return {};
    return reinterpret_cast<const char*>(notice->lParam);
  }

  MessageQueue window;
  MessageQueue notices;
  FakeEngine engine;
  KifuSession session;
  std::unique_ptr<ComputerCall> call;
};

TEST_F(ComputerCallTest, ThinkSendsTheRecordLatestFirstAndAnswersAfterTheMinimum) {
  Start();
  PlayToPonder();
  // Carries no engine data, so the senkei of 5 expected below can only come from the move before
  // it.
  Play(session, "2g2f", EngineInfo{0, 0, 0, 0});
  const auto start = Clock::now();
  EXPECT_EQ(Think(), 1);
  const auto message = Next();
  ASSERT_TRUE(message);
  // The 5 ms are slack for clocks and timers that do not agree exactly.
  EXPECT_GE(MsSince(start), kQuick.thinkMinimumMs - 5);
  EXPECT_EQ(message->id, WM_COMPUTER_MOVE);
  EXPECT_EQ(message->wParam, 0u);
  // Read right after the message arrived, so the worker has to go idle before it posts.
  EXPECT_EQ(EngineStateWord.load(), kEngineIdle);
  EXPECT_EQ(call->Answer().result, (Sashite{7, 7, 7, 6, 0, 0, 0, kSashiteMove}));
  EXPECT_EQ(call->Answer().info, (EngineInfo{120, 3, 0, 2}));

  const auto thinks = engine.Thinks();
  ASSERT_EQ(thinks.size(), 1u);
  const ComputerRequest& request = thinks[0].request;
  EXPECT_EQ(request.count, 3);
  // One more than the count, for the entry that closes the list.
  ASSERT_EQ(thinks[0].moves.size(), 4u);
  EXPECT_EQ(thinks[0].moves[0].toFile, 2);  // 2g2f, the latest
  EXPECT_EQ(thinks[0].moves[2].toFile, 7);  // 7g7f
  EXPECT_EQ(thinks[0].moves[2].ordinary, 1);
  EXPECT_EQ(thinks[0].moves[3].ordinary, 0);  // the end entry
  EXPECT_EQ(request.teban, 1);
  EXPECT_EQ(request.info.senkei, 5);  // the engine's own previous answer
  EXPECT_EQ(request.info.yosoku, 0);
  EXPECT_EQ(request.mochi, 6000);
  EXPECT_EQ(request.byou, 3000);
  EXPECT_EQ(request.tesuu, 3);
  EXPECT_EQ(request.level, 3);
}

TEST_F(ComputerCallTest, ThinkAnswerNeverComesBeforeTheProgramsMinimum) {
  // The default timing instead of kQuick, to check the wait a player really sees.
  Start(BridgeTiming{});
  const auto start = Clock::now();
  Think();
  ASSERT_TRUE(Next());
  EXPECT_GE(MsSince(start), 950);
}

TEST_F(ComputerCallTest, EngineResultsBecomeMoveKinds) {
  struct Case {
    int result;
    int kind;
    bool message;
  };
  // Only a found move keeps its squares. Missing tables resign like a position without moves, but
  // also raise a notice.
  const Case cases[] = {{kChubanMove, kSashiteMove, false},
                        {kChubanWinClaim, kSashiteKachi, false},
                        {kChubanNoMove, kSashiteToryo, false},
                        {kChubanNoTables, kSashiteToryo, true}};
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    FakeEngine::Answer answer;
    answer.result = c.result;
    engine.Script(answer);
    Think();
    ASSERT_TRUE(Next());
    const Sashite& result = call->Answer().result;
    EXPECT_EQ(result.kind, c.kind);
    EXPECT_EQ(result.fromFile == 0 && result.toFile == 0, c.kind != kSashiteMove);
    EXPECT_EQ(Notice().empty(), !c.message);
  }
  // The last case raised one notice and the loop took it, so a second one would show here.
  EXPECT_EQ(Notice(), "");
}

TEST_F(ComputerCallTest, StoppedBeforeTheSearchPostsNothing) {
  Start();
  FakeEngine::Answer answer;
  answer.result = kChubanStopped;
  engine.Script(answer);
  Think();
  // Waits past the minimum, because an answer that was merely held back would be posted then.
  EXPECT_TRUE(Quiet(kQuick.thinkMinimumMs + 200));
}

// With nothing to stop both calls return 0, and the engine must not be told to stop either.
TEST_F(ComputerCallTest, StopWhileIdleSendsNothing) {
  Start();
  EXPECT_EQ(call->Stop(), 0);
  EXPECT_EQ(call->SakiyomiStop(), 0);
  EXPECT_EQ(engine.stops.load(), 0);
}

TEST_F(ComputerCallTest, StopDuringTheSearchDropsItsAnswer) {
  Start();
  FakeEngine::Answer answer;
  // Far longer than the test, so the answer cannot be ready by itself when Stop comes.
  answer.searchMs = 10000;
  engine.Script(answer);
  Think();
  ASSERT_TRUE(WaitForState(kThinkSearching));
  EXPECT_EQ(call->Stop(), 1);
  // Checked without waiting: Stop returns only when the engine is idle again.
  EXPECT_EQ(EngineStateWord.load(), kEngineIdle);
  EXPECT_EQ(engine.stops.load(), 1);
  EXPECT_TRUE(Quiet(kQuick.thinkMinimumMs + 200));
}

TEST_F(ComputerCallTest, StopDuringTheMateFirstStageWaitsForItsEnd) {
  Start();
  FakeEngine::Answer answer;
  answer.mateFirstMs = 10000;
  answer.searchMs = 10000;
  engine.Script(answer);
  Think();
  ASSERT_TRUE(WaitForState(kEngineThink | kEngineMateFirst));
  const auto start = Clock::now();
  EXPECT_EQ(call->Stop(), 1);
  // Both stages are scripted for ten seconds, so returning within five shows that they were cut
  // short.
  EXPECT_LT(MsSince(start), 5000);
  // Once for the mate-first stage, once more for the search it went on to.
  EXPECT_EQ(engine.stops.load(), 2);
  EXPECT_TRUE(Quiet(kQuick.thinkMinimumMs + 200));
}

TEST_F(ComputerCallTest, PonderHitWhileSearchingGoesOnAsTheThinkWithOneAnswer) {
  Start();
  PlayToPonder();
  FakeEngine::Answer ponder;
  // The ponder must still be searching when the think arrives, so it gets no finite search time.
  ponder.searchMs = -1;
  ponder.continueMs = 300;  // long enough to see the think go on
  ponder.move = Sashite{8, 3, 8, 4, 0, 0, 0, 0};
  engine.Script(ponder);
  ASSERT_EQ(call->Sakiyomi(&window, &session), 1);
  // The human moves at once; the ponder works on its own copies.
  Play(session, "2g2f");
  EXPECT_EQ(Think(), 1);
  EXPECT_EQ(EngineStateWord.load(), kThinkSearching);
  ASSERT_TRUE(Next());
  EXPECT_EQ(call->Answer().result.toFile, 8);
  EXPECT_EQ(engine.continues.load(), 1);
  EXPECT_TRUE(Quiet(300));
  EXPECT_EQ(EngineStateWord.load(), kEngineIdle);

  const auto thinks = engine.Thinks();
  // Still one request, the one sent for the ponder; the think added none of its own.
  ASSERT_EQ(thinks.size(), 1u);
  const ComputerRequest& request = thinks[0].request;
  EXPECT_EQ(request.info.yosoku, 1);
  EXPECT_EQ(request.info.senkei, 5);
  // The ponder is sent without time limits, although the think that takes it over brings 6000 and
  // 3000.
  EXPECT_EQ(request.mochi + request.byou + request.kouryo, 0);
  EXPECT_EQ(request.teban, 1);
  EXPECT_EQ(request.count, 3);  // the predicted reply in front of the record
  ASSERT_EQ(thinks[0].moves.size(), 4u);
  const RecordMove& reply = thinks[0].moves[0];
  EXPECT_EQ(reply.fromFile, 2);
  EXPECT_EQ(reply.fromRank, 7);
  EXPECT_EQ(reply.toRank, 6);
  EXPECT_EQ(reply.koma, koma::kFu);
  EXPECT_EQ(reply.ordinary, 1);
  EXPECT_EQ(thinks[0].moves[1].toFile, 3);  // 3c3d
  // The ponder's board already holds the predicted reply, so after the hit it equals the
  // session's.
  EXPECT_TRUE(call->PonderBoard().Equals(session.kyokumen));
}

TEST_F(ComputerCallTest, PonderHitAfterThePonderEndedDeliversItsAnswerWithoutSearch) {
  Start();
  PlayToPonder();
  FakeEngine::Answer ponder;
  ponder.searchMs = 20;
  ponder.info = EngineInfo{77, 9, Packed(2, 6, 2, 5), 2};
  engine.Script(ponder);
  ASSERT_EQ(call->Sakiyomi(&window, &session), 1);
  // Lets the ponder finish first. Its answer is kept in this state, without a message, until a
  // think claims it.
  ASSERT_TRUE(WaitForState(kEnginePonderDone));
  Play(session, "2g2f");
  const auto start = Clock::now();
  Think();
  ASSERT_TRUE(Next());
  // A ready answer is held for the shorter prepared delay, not for the minimum of a think.
  EXPECT_GE(MsSince(start), kQuick.preparedDelayMs - 5);
  EXPECT_EQ(call->Answer().info, ponder.info);
  EXPECT_EQ(engine.Thinks().size(), 1u);
  EXPECT_EQ(EngineStateWord.load(), kEngineIdle);
}

TEST_F(ComputerCallTest, AnotherMoveStopsThePonderAndThinksAfresh) {
  Start();
  PlayToPonder();
  FakeEngine::Answer ponder;
  ponder.searchMs = -1;
  engine.Script(ponder);
  ASSERT_EQ(call->Sakiyomi(&window, &session), 1);
  ASSERT_TRUE(WaitForState(kPonderSearching));
  // Not the predicted 2g2f, so the ponder's work is of no use for this position.
  Play(session, "1g1f");
  Think();
  ASSERT_TRUE(Next());
  EXPECT_TRUE(Quiet(300));
  // At least one, since a stop may have to be repeated when the search moves on to another stage.
  EXPECT_GE(engine.stops.load(), 1);
  EXPECT_EQ(engine.continues.load(), 0);
  const auto thinks = engine.Thinks();
  ASSERT_EQ(thinks.size(), 2u);
  // The fresh request is no longer marked as a prediction, and its latest move is the one really
  // played.
  EXPECT_EQ(thinks[1].request.info.yosoku, 0);
  EXPECT_EQ(thinks[1].moves[0].toFile, 1);
}

TEST_F(ComputerCallTest, PonderThatFindsOnlyAResignationLeavesTheEngineIdle) {
  Start();
  PlayToPonder();
  FakeEngine::Answer ponder;
  // A resignation is not kept as a ponder answer. The state goes to idle instead of done, and the
  // think searches again although the prediction came true.
  ponder.result = kChubanNoMove;
  ponder.searchMs = 10;
  engine.Script(ponder);
  ASSERT_EQ(call->Sakiyomi(&window, &session), 1);
  ASSERT_TRUE(WaitForState(kEngineIdle));
  EXPECT_TRUE(Quiet(50));
  Play(session, "2g2f");
  Think();
  ASSERT_TRUE(Next());
  EXPECT_EQ(call->Answer().result.kind, kSashiteMove);
  EXPECT_EQ(engine.Thinks().size(), 2u);
}

TEST_F(ComputerCallTest, SakiyomiIsRefusedWithoutAUsablePrediction) {
  struct Case {
    const char* name;
    int plies;
    PackedMove yosoku;
  };
  // The first row has a usable prediction but too short a record. In the last, 3d holds the pawn
  // the engine has just moved there, so the human cannot move it.
  const Case cases[] = {{"one move played", 1, Packed(2, 7, 2, 6)},
                        {"no prediction", 2, 0},
                        {"no move", 2, kNoMove},
                        {"from an empty square", 2, Packed(5, 5, 5, 4)},
                        {"the engine's own piece", 2, Packed(3, 4, 3, 5)}};
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KifuSession fresh;
    // The prediction is read from the latest move, so it goes on whichever move ends the record.
    Play(fresh, "7g7f", EngineInfo{0, 0, c.plies == 1 ? c.yosoku : 0, 0});
    if (c.plies == 2) Play(fresh, "3c3d", EngineInfo{0, 0, c.yosoku, 0});
    EXPECT_EQ(call->Sakiyomi(&window, &fresh), 0);
    EXPECT_EQ(EngineStateWord.load(), kEngineIdle);
  }
  FakeEngine::Answer busy;
  busy.searchMs = 10000;
  engine.Script(busy);
  // Now the prediction is good, and the refusal can only come from the search that is running.
  PlayToPonder();
  Think();
  EXPECT_EQ(call->Sakiyomi(&window, &session), 0);
  EXPECT_EQ(call->Stop(), 1);
  EXPECT_EQ(engine.Thinks().size(), 1u);
}

TEST_F(ComputerCallTest, GameInitMapsTheTypeAndNamesTheFiles) {
  struct Case {
    int handicap, gameType, engineFlag;
    int engineType, tsumeFlag;
    const char* book;
  };
  // Types 3 and 10 reach the engine as 4 and 11, 2 stays 2 and -3 becomes 0; a nonzero flag
  // becomes 1. Handicaps 0x000 and 0x400 get books of their own here, the other three share
  // f2_001.
  const Case cases[] = {{0x000, 0, 0, 0, 0, "f2_000"},
                        {0x400, 3, 5, 4, 1, "f2_400"},
                        {0x201, 2, 0, 2, 0, "f2_001"},
                        {0x800, -3, 0, 0, 0, "f2_001"},
                        {0x3FF, 10, 1, 11, 1, "f2_001"}};
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.book);
    // Pretends that a ponder answer is waiting, so the idle state afterwards shows that GameInit
    // dropped it.
    EngineStateWord.store(kEnginePonderDone);
    EXPECT_EQ(call->GameInit("\\opt\\shogi\\", "f2_", c.handicap, c.gameType, c.engineFlag, 0), 1);
    EXPECT_EQ(EngineStateWord.load(), kEngineIdle);
    const EngineGameSetup setup = engine.GameInits().back();
    EXPECT_EQ(setup.gameType, c.engineType);
    EXPECT_EQ(setup.tsumeFlag, c.tsumeFlag);
    EXPECT_EQ(setup.drawIndex, -1);
    EXPECT_EQ(engine.GameInitPaths().back(),
              std::string("\\opt\\shogi\\data\\z2_0.sdb \\opt\\shogi\\joseki\\") + c.book + ".jdb");
  }
  EXPECT_TRUE(call->GameOpen());
  // With 1 as the last argument an open game is left alone and the call returns 0; with 0, as in
  // the loop, it is set up anew.
  EXPECT_EQ(call->GameInit("\\opt\\shogi\\", "f2_", 0, 0, 0, 1), 0);
  EXPECT_EQ(engine.GameInits().size(), std::size(cases));
  EXPECT_EQ(Notice(), "");

  engine.gameInitResult = 1;  // the book did not fit in memory
  // The game opens even without its book: the call still returns 1 and the user gets a notice.
  EXPECT_EQ(call->GameInit("\\opt\\shogi\\", "f2_", 0, 0, 0, 0), 1);
  EXPECT_EQ(Notice(), "メモリ不足で定跡ファイルが読み込めません"_sj);
}

TEST_F(ComputerCallTest, GameExitClearsAWaitingPonderAnswer) {
  Start();
  // Without an open game there is nothing to close, and the result is 0.
  EXPECT_EQ(call->GameExit(), 0);
  call->GameInit("\\g\\", "f2_", 0, 0, 0, 1);
  PlayToPonder();
  FakeEngine::Answer ponder;
  ponder.searchMs = 1;
  engine.Script(ponder);
  ASSERT_EQ(call->Sakiyomi(&window, &session), 1);
  ASSERT_TRUE(WaitForState(kEnginePonderDone));
  EXPECT_EQ(call->GameExit(), 1);
  // A finished ponder belongs to the closed game, so its state must not survive into the next one.
  EXPECT_EQ(EngineStateWord.load(), kEngineIdle);
  EXPECT_FALSE(call->GameOpen());
  EXPECT_EQ(engine.gameExits.load(), 1);
}

TEST_F(ComputerCallTest, ExitReleasesTheOpenGameAndTheLog) {
  Start();
  EXPECT_EQ(engine.openLogs.load(), 1);
  call->GameInit("\\g\\", "f2_", 0, 0, 0, 1);
  // Called before TearDown destroys the object, so the counts below show what Exit itself
  // releases. The mate search is told to stop although none is running.
  call->Exit();
  EXPECT_EQ(engine.gameExits.load(), 1);
  EXPECT_EQ(engine.closeLogs.load(), 1);
  EXPECT_EQ(engine.tsumeStops.load(), 1);
}

TEST_F(ComputerCallTest, ResignNextDeliversAPreparedResignation) {
  Start();
  // Works once: the next think delivers the resignation without asking the engine and clears the
  // flag.
  call->resignNext = true;
  const auto start = Clock::now();
  EXPECT_EQ(Think(), 1);
  ASSERT_TRUE(Next());
  EXPECT_GE(MsSince(start), kQuick.preparedDelayMs - 5);
  EXPECT_EQ(call->Answer().result, (Sashite{0, 0, 0, 0, 0, 0, 0, kSashiteToryo}));
  EXPECT_FALSE(call->resignNext);
  EXPECT_TRUE(engine.Thinks().empty());
}

TEST_F(ComputerCallTest, TsumeReplyAlwaysAnswersAfterTheMinimum) {
  Start();
  FakeEngine::Answer none;
  // Finding no move still counts as an answer: it is posted as a resignation, so the waiting
  // window gets its message.
  none.result = kChubanNoMove;
  engine.Script(none);
  const auto start = Clock::now();
  call->TsumeReply(&window, &session, 0, 0, 0, 7);
  ASSERT_TRUE(Next());
  EXPECT_GE(MsSince(start), kQuick.thinkMinimumMs - 5);
  EXPECT_EQ(call->Answer().result.kind, kSashiteToryo);
  EXPECT_EQ(engine.Thinks().at(0).request.tesuu, 7);
}

TEST_F(ComputerCallTest, KTsumeSendsTheLimitsAndPostsTheResult) {
  struct Case {
    int thinkTime;
    int mochi;
    int result;
  };
  // A think time of 0 is sent as 864000000, while 500 goes through unchanged.
  const Case cases[] = {{0, 864000000, 3}, {500, 500, -1}};
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.thinkTime);
    engine.mateResult = c.result;
    EXPECT_EQ(call->KTsume(&window, &session, 1, 7, 16, c.thinkTime), 1);
    const auto message = Next();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->id, WM_TSUME_RESULT);
    // wParam is unsigned, so the cast is needed to get -1 back.
    EXPECT_EQ(static_cast<int>(message->wParam), c.result);
    const ComputerRequest request = engine.MateSearches().back().request;
    EXPECT_EQ(request.mochi, c.mochi);
    EXPECT_EQ(request.teban, 1);
    EXPECT_EQ(request.answer, -2);
    EXPECT_EQ(request.tesuu, 16);
    EXPECT_EQ(request.info.senkei, 0);
  }
}

TEST_F(ComputerCallTest, KTsumeAnswerReplacesTheRecordFromTheStart) {
  Start();
  KifuSession answer;
  Play(answer, "1g1f");
  Play(answer, "9c9d");
  // Cleared after the two moves, so that the flag found set below was set by KTsumeAnswer.
  answer.modified = false;
  // The line holds only squares, with 0 for each piece. The pieces must be filled in from the
  // board as the moves are played, which gives gote's pawn at ply 2.
  engine.mateLine = {Sashite{2, 7, 2, 6, 0, 0, 0, 0}, Sashite{8, 3, 8, 4, 0, 0, 0, 0}, Sashite{2, 6, 2, 5, 0, 0, 0, 0}};
  EXPECT_EQ(call->KTsumeAnswer(answer), 1);
  EXPECT_EQ(answer.kifu.MainLineTesuu(), 3);
  for (int ply = 1; ply <= 3; ++ply) {
    const Sashite& move = answer.kifu.SashiteAt(ply)->sashite;
    EXPECT_EQ(move.toFile, engine.mateLine[ply - 1].toFile);
    EXPECT_EQ(move.toRank, engine.mateLine[ply - 1].toRank);
    EXPECT_EQ(move.koma, ply == 2 ? (koma::kFu | koma::kGote) : koma::kFu);
  }
  // The answer is shown from its beginning, so both the current node and the board go back to the
  // start.
  EXPECT_EQ(answer.current, answer.kifu.Root());
  EXPECT_TRUE(answer.kyokumen.Equals(answer.kifu.StartKyokumen()->kyokumen));
  EXPECT_TRUE(answer.modified);
  EXPECT_EQ(engine.answerDrops.load(), 1);
}

TEST_F(ComputerCallTest, MeasureSpeedIsRefusedDuringAGame) {
  Start();
  call->GameInit("\\g\\", "f2_", 0, 0, 0, 1);
  EXPECT_EQ(call->MeasureSpeed(&window, "\\g\\"), 0);
  EXPECT_EQ(Notice(), "対局中などには測定できません"_sj);
  // An open game blocks the measurement, so it is closed before the second try.
  call->GameExit();

  EXPECT_EQ(call->MeasureSpeed(&window, "\\g\\"), 1);
  const auto message = Next();
  ASSERT_TRUE(message);
  EXPECT_EQ(message->id, WM_SPEED_MEASURED);
  EXPECT_EQ(message->wParam, 1234u);
  // Measuring sets up a game of its own with a separate book file, and EndMeasure has to close it
  // again.
  EXPECT_EQ(engine.GameInitPaths().back(), "\\g\\data\\z2_0.sdb \\g\\joseki\\dmy000.jdb");
  EXPECT_EQ(call->EndMeasure(), 1);
  EXPECT_FALSE(call->GameOpen());
}

}  // namespace
