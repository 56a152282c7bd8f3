// The board view's window timer: the game clock's seconds and time-out,
// autoplay, the commented replay, the prelude and the timed message.
#include "app/command_id.h"
#include "platform/sj_literal.h"
#include "tests/view/game_view_support.h"

namespace {

using namespace mode_word;

constexpr int kHuman = GameState::kHuman;
constexpr int kComputer = GameState::kComputer;
// Sente (b) is to move in this position, which is why the clock tests set and read clock 0 first.
constexpr const char* kHirate = "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1";

ClockSetting Setting(int mainSeconds, int byoyomi, int extensions) {
  ClockSetting c;
  c.Init(mainSeconds, byoyomi, extensions);
  return c;
}

TEST_F(GameView, ClockSecondsCountForTheSideToMoveUntilItsTimeIsUp) {
  // Built by hand to stand where the extensions are already spent: one second brings remain from 0
  // to 1, past a byoyomi of 0, and the time is up.
  ClockSetting afterExtension = Setting(60, 0, 1);
  afterExtension.mode = ClockSetting::kByoyomi;
  afterExtension.kouryoLeft = 0;
  afterExtension.remain = 0;
  const struct {
    const char* name;
    ClockSetting clock;
    int player;
    int seconds;
    int mode, remain, kouryoLeft;
    bool timeUp;
  } cases[] = {
      {"byoyomi 30: the computer stops at 29", Setting(0, 30, 0), kComputer, 40, ClockSetting::kByoyomi, 29, 0, false},
      {"byoyomi 30: the human times out at 30", Setting(0, 30, 0), kHuman, 30, ClockSetting::kByoyomi, 30, 0, true},
      {"no main time or byoyomi, one extension", Setting(0, 0, 1), kHuman, 1, ClockSetting::kExtension, 0, 0, false},
      {"a byoyomi of 0 after the extensions ends", afterExtension, kHuman, 1, ClockSetting::kByoyomi, 1, 0, true},
      {"no limit counts up", Setting(0, 0, 0), kHuman, 100, ClockSetting::kCountUp, 100, 0, false},
  };
  // remain counts up in these expectations. With a byoyomi of 30 the human loses when it reaches
  // 30, while the computer is held at 29 even after 40 seconds and so does not lose on time. With
  // one extension and no other time, the first second takes kouryoLeft from 1 to 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Begin(kHirate, c.player, kHuman);
    settings.gameState.SetClock(0, c.clock);
    host.messages.clear();
    ASSERT_EQ(view->SetTimerMode(0), 0);
    // One millisecond short of a second, so this tick must charge nothing.
    now += 999;
    Tick(kTimerClock);
    EXPECT_EQ(Clock(0).last, 0);
    Second(c.seconds);
    EXPECT_EQ(Clock(0).mode, c.mode);
    EXPECT_EQ(Clock(0).remain, c.remain);
    EXPECT_EQ(Clock(0).kouryoLeft, c.kouryoLeft);
    // Gote's clock must stand still while sente is to move.
    EXPECT_EQ(Clock(1).last, 0);
    EXPECT_EQ(Mode(), c.timeUp ? MODE_KANSHO : MODE_TAIKYOKU);
    EXPECT_EQ(LastEntryKind(), c.timeUp ? kSashiteKireMake : -1);
    EXPECT_EQ(Shown("時間切れです。後手の勝ちです。"_sj), c.timeUp);
  }
}

// The first row speaks the seconds left, 2 and 1, and the third second ends the main time. In the
// second row the byoyomi of 2 runs out on the second tick, which takes the one extension, and the
// third second is counted in the period that follows. The last two rows each change one condition
// of the first and must stay silent.
TEST_F(GameView, CountingVoicesNeedTheByoyomiVoiceAndAHuman) {
  const struct {
    ClockSetting clock;
    int player;
    int byoyomiVoice;
    int seconds;
    std::vector<std::string> calls;
  } cases[] = {
      {Setting(3, 0, 0), kHuman, 1, 3, {"second 2", "second 1", "byoyomi 0 0", "stop"}},
      {Setting(0, 2, 1), kHuman, 1, 3, {"count 1 2 1", "period 0 1 0", "count 1 60 0"}},
      {Setting(3, 0, 0), kHuman, 0, 2, {}},
      {Setting(3, 0, 0), kComputer, 1, 2, {}},
  };
  for (const auto& c : cases) {
    Begin(kHirate, c.player, kHuman);
    settings.soundFlags[0] = 1;
    settings.soundFlags[4] = c.byoyomiVoice;
    settings.gameState.SetClock(0, c.clock);
    sound.calls.clear();
    view->SetTimerMode(0);
    Second(c.seconds);
    EXPECT_EQ(sound.calls, c.calls);
  }
}

// Adds a short game record to the fixture, for the timers that step through moves already made.
class ReplayView : public GameView {
 protected:
  // A record of `plies` moves in viewing, at its start.
  void Record(int plies, const char* comment = nullptr, int commentPly = 0) {
    Begin(kHirate, kHuman, kHuman);
    const char* moves[] = {"7g7f", "3c3d", "2g2f", "8c8d"};
    // Each move is parsed against the session's current position, so it must be added before the
    // next one is read. The table holds four moves, so plies must not exceed 4.
    for (int i = 0; i < plies; ++i) {
      Sashite move;
      ASSERT_TRUE(devkit::ParseUsiMove(document->Session().kyokumen, moves[i], move));
      document->AddMove(move, 0, nullptr);
    }
    KifuSession& s = document->Session();
    if (comment != nullptr) s.kifu.SetComment(commentPly, comment);
    // The moves are added before the switch to viewing, and the return to ply 0 leaves the whole
    // record ahead of the replay.
    document->SetMode(MODE_KANSHO);
    ASSERT_TRUE(document->GoToPly(0, false));
  }
};

TEST_F(ReplayView, AutoplayStepsEveryTenTicksFromTheFirstAndStopsAtTheEnd) {
  Record(2);
  EXPECT_TRUE(view->OnCommand(kCmdKifuForward));
  EXPECT_EQ(settings.gameState[GameState::kReplayDirection], 1);
  // Tick 1 steps at once, ticks 2 to 10 do nothing and tick 11 steps again. Ten more ticks find no
  // further move, which stops the timer and clears the direction.
  Tick(kTimerAutoplay);
  EXPECT_EQ(Ply(), 1);
  Tick(kTimerAutoplay, 9);
  EXPECT_EQ(Ply(), 1);
  Tick(kTimerAutoplay);
  EXPECT_EQ(Ply(), 2);
  Tick(kTimerAutoplay, 10);
  EXPECT_EQ(timer->running, kTimerNone);
  EXPECT_EQ(settings.gameState[GameState::kReplayDirection], 0);

  EXPECT_TRUE(view->OnCommand(kCmdKifuRewind));
  Tick(kTimerAutoplay);
  EXPECT_EQ(Ply(), 1);
  EXPECT_TRUE(view->OnCommand(kCmdKifuStop));
  EXPECT_EQ(timer->running, kTimerNone);
}

TEST_F(ReplayView, AutoplayWaitsForTheVoiceAndIsRefusedWhileTheClockRuns) {
  Record(2);
  settings.soundFlags[0] = settings.soundFlags[3] = 1;
  sound.busy = true;
  view->SetTimerMode(3);
  Tick(kTimerAutoplay, 3);
  EXPECT_EQ(Ply(), 0);
  // The three ticks held back by the voice do not start a new wait: the first tick after it falls
  // silent steps.
  sound.busy = false;
  Tick(kTimerAutoplay);
  EXPECT_EQ(Ply(), 1);
  EXPECT_EQ(sound.calls.back(), Cp932ToUtf8("read ▲７六歩"_sj));
  view->OnCommand(kCmdKifuStop);

  view->StartGameClock();
  // The refusal must leave the running clock and the replay direction as they were.
  EXPECT_EQ(view->SetTimerMode(3), -1);
  EXPECT_EQ(timer->running, kTimerClock);
  EXPECT_EQ(settings.gameState[GameState::kReplayDirection], 0);
}

TEST_F(ReplayView, CommentedReplayShowsEachCommentUntilCancelledOrTheEnd) {
  const struct {
    int answer;
    int replayState, ply;
  } cases[] = {
      {IDCANCEL, 0, 1},  // the replay ends at the comment
      {IDYES, 1, 3},     // no further comments, to the end
      {IDOK, 0, 3},
  };
  // The comment is on ply 1 of 3, so one answer is enough for a run. Cancelling stays at ply 1,
  // while the other two answers reach ply 3. Whichever way it ends, BUSY_REPLAY must be gone from
  // the mode word.
  for (const auto& c : cases) {
    Record(3, "a comment", 1);
    // The IDYES row leaves replayState at 1, which would carry over into the next row.
    settings.replayState = 0;
    settings.modeWord |= BUSY_REPLAY;
    answers = {c.answer};
    host.messages.clear();
    view->StartCommentedReplay();
    Tick(kTimerCommentedReplay, 6);
    EXPECT_TRUE(Shown("棋譜鑑賞"_sj)) << c.answer;
    EXPECT_EQ(settings.replayState, c.replayState);
    EXPECT_EQ(Ply(), c.ply);
    EXPECT_EQ(timer->running, kTimerNone);
    EXPECT_EQ(settings.modeWord, MODE_KANSHO);
  }
}

TEST_F(ReplayView, TicksInTheLoopOfAnEarlierTicksDialogAreIgnored) {
  Record(3, "a comment", 1);
  int plyInLoop = -1;
  // Runs while the comment's dialog is open. Were its three ticks obeyed, the ply seen here would
  // move past 1 and the outer ticks would end beyond ply 2.
  whileOpen = [&] {
    Tick(kTimerCommentedReplay, 3);
    plyInLoop = Ply();
  };
  view->StartCommentedReplay();
  Tick(kTimerCommentedReplay, 2);
  EXPECT_EQ(plyInLoop, 1);
  EXPECT_EQ(Ply(), 2);
}

TEST_F(ReplayView, ThePreludeReplaysTheTrainingMovesThenTheDojoGameStarts) {
  Record(2);
  GameState& g = settings.gameState;
  g[GameState::kPlayerKind + 1] = kComputer;
  // Set after Record, which leaves the mode word in viewing.
  settings.modeWord = MODE_TAIKYOKU | KIND_AMAKUCHI | BUSY_PRELUDE;
  view->StartPrelude();
  Tick(kTimerPrelude, 2);
  EXPECT_EQ(Ply(), 2);
  EXPECT_EQ(Mode(), MODE_TAIKYOKU);
  EXPECT_NE(settings.modeWord & BUSY_PRELUDE, 0u);
  // Two ticks replay the two moves and this third one finds the end. BUSY_VOICE then takes over
  // from BUSY_PRELUDE, and the clock starts later from the event loop, hence the wait below.
  Tick(kTimerPrelude);
  EXPECT_EQ(timer->running, kTimerNone);
  EXPECT_EQ(settings.modeWord & BUSY_PRELUDE, 0u);
  EXPECT_NE(settings.modeWord & BUSY_VOICE, 0u);
  ASSERT_TRUE(WaitFor([this] { return timer->running == kTimerClock; }));
  EXPECT_EQ(settings.modeWord & BUSY_VOICE, 0u);
  EXPECT_EQ(engine.GameInits().size(), 1u);
}

// A timed message that meets a running clock still ends on the clock's
// ticks; no second message shows while it is up.
TEST_F(GameView, ATimedMessageClosesOnTheClocksTicks) {
  closer.stop();
  Begin(kHirate, kHuman, kHuman);
  view->StartGameClock();
  // Starts at 0 so that the -1 checked below proves the second call returned, refused, while the
  // first message was up.
  int second = 0;
  // Queued before the first message opens, since that call blocks; the lambda then runs inside the
  // message's own event loop. At 4999 ms the tick must leave the message open, and 1 ms later the
  // next tick reaches 5000 and closes it.
  QTimer::singleShot(0, [&] {
    second = view->ShowMessageDlg("b", "b", "OK", 0, -1, -1);
    now += 4999;
    Tick(kTimerClock);
    QTimer::singleShot(20, [&] {
      now += 1;
      Tick(kTimerClock);
    });
  });
  EXPECT_EQ(view->ShowMessageDlg("caption", "text", "OK", 5000, -1, -1), -1);
  EXPECT_EQ(second, -1);
  EXPECT_EQ(timer->running, kTimerClock);
  EXPECT_EQ(Clock(0).last, 2);  // one second a tick
}

}  // namespace
