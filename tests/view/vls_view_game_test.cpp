// The game flow of the board view: the end tests of applied moves with their
// entries, messages and modes, the computer's answers over the engine bridge
// and the game end's result handler.
#include <QListWidget>

#include "app/course_store.h"
#include "app/engine_bridge.h"
#include "app/process_random.h"
#include "platform/sj_literal.h"
#include "tests/view/game_view_support.h"

namespace {

using namespace mode_word;

constexpr int kHuman = GameState::kHuman;
constexpr int kComputer = GameState::kComputer;
// Expected from LastEntryKind() where the game goes on without an end entry.
constexpr int kNoEntry = -1;

constexpr const char* kHirate = "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1";
// G*5b mates: the gold on 5c guards the dropped one, which itself covers 4a, 6a, 4b and 6b around
// the king on 5a.
constexpr const char* kMateSfen = "4k4/9/4G4/9/9/9/9/9/4K4 b G 1";
// P*1b mates: the gote king's escapes hold its own pieces.
constexpr const char* kPawnDropSfen = "7lk/7p1/8G/9/9/9/9/9/4K4 b P 1";
// The gold on 5h is all that stands between the rook on 5a and the king on 5i, so 5h4h exposes the
// king.
constexpr const char* kPinnedGoldSfen = "4r4/9/9/9/9/9/9/4G4/4K4 b - 1";

// One row of the end test table: the position, the moves and the settings they are played under,
// then what the last move must leave behind.
struct EndCase {
  const char* name;
  const char* sfen;
  std::vector<std::string> moves;
  uint32_t kind;
  int blindLevel;
  int foulAllowance;
  int tellOute;
  // Expected after the last move.
  int result;
  int entry;
  uint32_t mode;
  const char* message;
};

// Three rounds of a four-move cycle make twelve moves and bring the starting position up four
// times, counting the start itself.
std::vector<std::string> Repeat(const std::vector<std::string>& cycle, int times) {
  std::vector<std::string> out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), cycle.begin(), cycle.end());
  return out;
}

TEST_F(GameView, EveryEndTestLeavesItsEntryMessageAndMode) {
  // The pawn-drop mate appears four times to show what decides its outcome. An ordinary game ends
  // at once as a foul; blindfold level 4 refuses the drop without a penalty; level 5 refuses it
  // and takes one of ten fouls; level 6 with none left loses the game. The move into check
  // likewise is refused in an ordinary game but stands in a blindfold one.
  const EndCase cases[] = {
      {"mate",
       kMateSfen,
       {"G*5b"},
       KIND_TSUUJOU,
       -1,
       0,
       0,
       1,
       kSashiteTsumi,
       MODE_KANSHO,
       "詰みです。先手の勝ちです。"_sj},
      {"pawn-drop mate is a foul win of the mated side",
       kPawnDropSfen,
       {"P*1b"},
       KIND_TSUUJOU,
       -1,
       0,
       0,
       1,
       kSashiteHansokuKachi,
       MODE_KANSHO,
       "反則です。後手の勝ちです。"_sj},
      {"king capture",
       "4k4/9/4R4/9/9/9/9/9/4K4 b - 1",
       {"5c5a"},
       KIND_TSUUJOU,
       -1,
       0,
       0,
       1,
       kSashiteMake,
       MODE_KANSHO,
       "先手の勝ちです。"_sj},
      {"repetition", kHirate, Repeat({"5i5h", "5a5b", "5h5i", "5b5a"}, 3), KIND_TSUUJOU, -1, 0, 0, 1,
       kSashiteSennichite, MODE_KANSHO, "千日手です。引き分けです。"_sj},
      {"perpetual check loses for the checking side", "4k4/9/5R3/9/9/9/9/9/4K4 b - 1",
       Repeat({"4c5c", "5a4a", "5c4c", "4a5a"}, 3), KIND_TSUUJOU, -1, 0, 0, 1, kSashiteSennichiteSente, MODE_KANSHO,
       "連続王手の千日手です。後手の勝ちです。"_sj},
      {"self-check is taken back",
       kPinnedGoldSfen,
       {"5h4h"},
       KIND_TSUUJOU,
       -1,
       0,
       0,
       0,
       kNoEntry,
       MODE_TAIKYOKU,
       "王手がかかっています"_sj},
      {"check told",
       "4k4/9/9/9/9/9/9/9/4K4 b R 1",
       {"R*5e"},
       KIND_TSUUJOU,
       -1,
       0,
       1,
       1,
       kNoEntry,
       MODE_TAIKYOKU,
       "王手です"_sj},
      {"blindfold pawn-drop mate below level 5 warns",
       kPawnDropSfen,
       {"P*1b"},
       KIND_MEKAKUSHI,
       4,
       0,
       0,
       0,
       kNoEntry,
       MODE_TAIKYOKU,
       "打歩詰めですので指せません。"_sj},
      {"blindfold pawn-drop mate at level 5 costs a foul",
       kPawnDropSfen,
       {"P*1b"},
       KIND_MEKAKUSHI,
       5,
       10,
       0,
       0,
       kNoEntry,
       MODE_TAIKYOKU,
       "残り許容反則回数：9回"_sj},
      {"blindfold pawn-drop mate without fouls left",
       kPawnDropSfen,
       {"P*1b"},
       KIND_MEKAKUSHI,
       6,
       0,
       0,
       1,
       kSashiteHansokuKachi,
       MODE_KANSHO,
       "反則です。後手の勝ちです。"_sj},
      {"blindfold accepts a move into check; the king's capture ends it",
       kPinnedGoldSfen,
       {"5h4h", "5a5i"},
       KIND_MEKAKUSHI,
       0,
       0,
       0,
       1,
       kSashiteMake,
       MODE_KANSHO,
       "後手の勝ちです。"_sj},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    Begin(c.sfen, kHuman, kHuman, c.kind);
    // Set after Begin, so these are the values in force when the moves are played.
    settings.blindLevel.chosen = c.blindLevel;
    settings.gameState[GameState::kFoulAllowance] = c.foulAllowance;
    settings.tellOute = c.tellOute;
    host.messages.clear();
    int result = -1;
    // Each move overwrites the result, so the comparison below is about the last move alone.
    for (const std::string& move : c.moves) result = Play(move);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(LastEntryKind(), c.entry);
    EXPECT_EQ(Mode(), c.mode);
    EXPECT_TRUE(Shown(c.message)) << (host.messages.empty() ? "" : Cp932ToUtf8(host.messages.back()));
    // A result of 0 means the last move was taken back: the ply is one short of the moves played,
    // and the player's clock must be running again. A move that ends the game still gives 1.
    if (c.result == 0) {
      EXPECT_EQ(Ply(), static_cast<int>(c.moves.size()) - 1);
      EXPECT_EQ(timer->running, kTimerClock);
    }
    // One foul is charged for the refused drop, so 10 becomes 9, the number the message names.
    if (c.foulAllowance > 0) {
      EXPECT_EQ(settings.gameState[GameState::kFoulAllowance], c.foulAllowance - 1);
    }
  }
}

TEST_F(GameView, ARefusedSpecialEntryResumesTheClock) {
  Begin(kMateSfen, kHuman, kHuman);
  // The clock has to be running beforehand for its state after the refusal to mean anything.
  view->StartGameClock();
  // A special entry has no squares; its last argument tells its kind. ApplyMove answers 0 for this
  // one and the game stays in play.
  EXPECT_EQ(view->ApplyMove(Sashite(0, 0, 0, 0, koma::kOu, 0, 0, kSashiteMatta), nullptr), 0);
  EXPECT_TRUE(Shown("待ったには未対応です"_sj));
  EXPECT_EQ(timer->running, kTimerClock);
  EXPECT_EQ(Mode(), MODE_TAIKYOKU);
}

TEST_F(GameView, TheComputersScoreShowsItsWordAboveLevelZero) {
  // The words are not mirrored around zero: at level 1 a score of 250 already favours sente, while
  // -250 still counts as even.
  const struct {
    int level, score;
    const char* word;
  } cases[] = {
      {1, 250, "先手有利"_sj},   {1, -250, "互角"_sj}, {3, 1000, "先手勝勢"_sj},
      {1, -1000, "後手優勢"_sj}, {0, 1000, "-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.score);
    Begin("lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1", kHuman, kComputer, KIND_TSUUJOU, c.level);
    // A known text beforehand, so that the level 0 case can show the pane still reading the same
    // after the computer's move.
    host.panes[3] = "-";
    FakeEngine::Answer answer;
    // The gote pawn's 3c to 3d, a legal reply to 7g7f.
    answer.move = Sashite(3, 3, 3, 4, 0, 0, 0, 0);
    answer.info = EngineInfo{c.score, 0, 0, 2};
    // The answer must be scripted before the human moves, because that move hands the turn to the
    // computer.
    engine.Script(answer);
    EXPECT_EQ(Play("7g7f"), 1);
    // The reply arrives asynchronously. The wait is fatal on a time-out because the checks below
    // read the state the reply leaves.
    ASSERT_TRUE(WaitFor([this] { return Ply() == 2; }));
    EXPECT_EQ(host.panes[3], c.word);
    EXPECT_EQ(settings.modeWord & BUSY_COMP, 0u);
    // The engine's score is also stored with the current move of the record, even at level 0,
    // where no word is shown.
    EXPECT_EQ(document->Session().current->info.value, c.score);
  }
}

// In a game the move list kept its selection on the start row, so the
// latest moves scrolled out of sight.
TEST_F(GameView, TheMoveListSelectsEachMoveOfTheGame) {
  Begin("lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1", kHuman, kComputer);
  FakeEngine::Answer answer;
  answer.move = Sashite(3, 3, 3, 4, 0, 0, 0, 0);
  engine.Script(answer);
  EXPECT_EQ(Play("7g7f"), 1);
  // Row 0 is the start position, so the row equals the ply: 1 after the human's move and 2 after
  // the answer.
  EXPECT_EQ(view->KifuWindow()->List()->currentRow(), 1);
  ASSERT_TRUE(WaitFor([this] { return Ply() == 2; }));
  EXPECT_EQ(view->KifuWindow()->List()->currentRow(), 2);
}

// The computer's check is told in a message box, while its move is being
// applied: a second answer then is dropped, and a time-out gives its
// second back.
TEST_F(GameView, WhileAMoveIsAppliedAComputerMoveIsDroppedAndATimeOutGivesItsSecondBack) {
  // Gote, played by the computer, moves first with a rook in hand; dropped on 5e, it checks the
  // king on 5i down the open file.
  Begin("4k4/9/9/9/9/9/9/9/4K4 w r 1", kHuman, kComputer);
  settings.tellOute = 1;
  ClockSetting byoyomi;
  byoyomi.Init(0, 30, 0);
  byoyomi.mode = ClockSetting::kByoyomi;
  byoyomi.remain = 30;
  settings.gameState.SetClock(0, byoyomi);
  FakeEngine::Answer answer;
  answer.move = Sashite(kFromGoteHand, koma::kHi, 5, 5, 0, 0, 0, 0);
  engine.Script(answer);
  // The starting values differ from the expected -1 and 0, so the checks below also prove that the
  // callback ran.
  int dropped = 0, timeOut = -1;
  ClockSetting givenBack;
  // Runs from inside the message, while the computer's move is still being applied, and so
  // re-enters the view at the moment under test. The clock is copied right there, because it may
  // change once the move is finished.
  host.onMessage = [&](const std::string&) {
    dropped = view->OnComputerMove();
    timeOut = view->OnTimeUp();
    givenBack = Clock(0);
  };
  // No human move comes first here, so the computer's turn is started by hand.
  view->OnComputerTurn();
  ASSERT_TRUE(WaitFor([this] { return Ply() == 1; }));
  EXPECT_TRUE(Shown("王手です"_sj));
  EXPECT_EQ(dropped, -1);
  EXPECT_EQ(timeOut, 0);
  EXPECT_EQ(givenBack.remain, 29);
  // Still one move: the second answer added nothing to the record.
  EXPECT_EQ(Ply(), 1);
  EXPECT_EQ(Mode(), MODE_TAIKYOKU);
}

// A time-out while the human holds a piece puts the piece back before the
// game ends as 切れ負け.
TEST_F(GameView, ATimeOutPutsALiftedPieceBack) {
  Begin("4k4/9/9/9/9/9/9/4P4/4K4 b - 1", kHuman, kComputer);
  // The renderer counts columns and rows from zero, so (4, 7) is the pawn's square 5h.
  const DibRect square = view->Renderer().SquareRect(4, 7);
  const QPoint pawn(square.x + square.width / 2, square.y + square.height / 2);
  view->OnLButtonDown(pawn);
  // Pressing and releasing on the same square lifts the piece and leaves it waiting for a second
  // click on its target.
  view->OnLButtonUp(pawn);
  ASSERT_EQ(view->Drag().State(), board_input::DragState::kWaiting);
  // While the piece is held its square is drawn empty, which makes the later check for the pawn a
  // real one.
  ASSERT_EQ(view->Renderer().Square(4, 7), 0);
  view->OnTimeUp();
  EXPECT_EQ(view->Drag().State(), board_input::DragState::kIdle);
  EXPECT_EQ(view->Renderer().Square(4, 7), koma::kFu);
  EXPECT_EQ(LastEntryKind(), kSashiteKireMake);
  EXPECT_EQ(Mode(), 0u);
}

// A time-out while the promotion question is open cancels it: no move, the
// silver back on 5d and the game lost on time.
TEST_F(GameView, ATimeOutCancelsThePromotionQuestion) {
  closer.stop();
  Begin("4k4/9/9/4S4/9/9/9/9/4K4 b - 1", kHuman, kComputer);
  view->StartGameClock();
  const auto centre = [this](int column, int row) {
    const DibRect r = view->Renderer().SquareRect(column, row);
    return QPoint(r.x + r.width / 2, r.y + r.height / 2);
  };
  // Must be posted before the mouse calls. OnLButtonUp does not return while the promotion
  // question is open, so the zero timer fires inside the question's own event loop.
  QTimer::singleShot(0, [this] { view->OnTimeUp(); });
  view->OnLButtonDown(centre(4, 3));
  // From 5d to 5c: the silver enters the last three ranks, where it may promote, and so the
  // question is asked.
  view->OnLButtonUp(centre(4, 2));
  EXPECT_EQ(LastEntryKind(), kSashiteKireMake);
  // The move was never made, although the mouse was released over its target square.
  EXPECT_EQ(Ply(), 0);
  EXPECT_EQ(Mode(), MODE_KANSHO);
  EXPECT_EQ(view->Drag().State(), board_input::DragState::kIdle);
  EXPECT_EQ(view->Renderer().Square(4, 3), koma::kGin);
  EXPECT_EQ(view->Renderer().Square(4, 2), 0);
}

// The human's drop slides once, though a second piece of its kind stays in
// the hand.
TEST_F(GameView, AHumansMoveSlidesOnce) {
  Begin("4k4/9/9/9/9/9/9/9/4K4 b 2P 1", kHuman, kHuman);
  settings.animGame = 1;
  settings.animationSpeed = 200;
  uint32_t animationClock = 0, slept = 0;
  // A clock that advances by exactly what is slept: the animation runs to its end without real
  // waiting, and the total slept is its length.
  view->Renderer().SetClock([&] { return animationClock; },
                            [&](uint32_t ms) {
                              slept += ms;
                              animationClock += ms;
                            });
  CShogiViewBase& r = view->Renderer();
  // The source is the pawn's place in sente's hand, the target the board's centre.
  const DibRect hand = r.HitRect(0, koma::kFu), target = r.SquareRect(4, 4);
  view->OnLButtonDown(QPoint(hand.x + hand.width / 2, hand.y + hand.height / 2));
  view->OnLButtonUp(QPoint(target.x + target.width / 2, target.y + target.height / 2));
  EXPECT_EQ(Ply(), 1);
  // The position counts from one, the renderer from zero: At(5, 5) is the square that
  // SquareRect(4, 4) gave.
  EXPECT_EQ(document->Session().kyokumen.At(5, 5), koma::kFu);
  // One slide takes the 200 set as animation speed; a second slide would make it 400.
  EXPECT_EQ(slept, 200u);
}

TEST_F(GameView, MateQueryResultsAreTold) {
  // Zero and the negative results each pick a message; -9 shares the words of -4.
  const struct {
    int result;
    const char* message;
  } cases[] = {
      {0, "詰みません"_sj},        {-1, "中断されました"_sj},     {-2, "すでに詰んでいます"_sj},
      {-3, "解けませんでした"_sj}, {-4, "メモリが足りません"_sj}, {-9, "メモリが足りません"_sj},
      {5, "中断されました"_sj},  // a mate, but no query session to take it
  };
  settings.modeWord = kKifuEdit;
  for (const auto& c : cases) {
    host.messages.clear();
    view->OnTsumeResult(c.result);
    // Fatal, because the next line reads the first message; it also proves that one result raises
    // one message.
    ASSERT_EQ(host.messages.size(), 1u) << c.result;
    EXPECT_EQ(host.messages[0], c.message);
  }
}

// The document's engine requests over the view's bridge.
class BridgeForDocument : public EngineBridge {
 public:
  // The computer is kept by reference and must outlive the bridge. The sink is built on the view,
  // so that results reach it.
  BridgeForDocument(ComputerCall& computer, QObject* view) : computer_(computer), sink_(view) {}
  int GameInit(const char* folder, const char* book, int handicap, int type, int flag, int refuse) override {
    return computer_.GameInit(folder, book, handicap, type, flag, refuse);
  }
  int GameExit() override { return computer_.GameExit(); }
  int Stop() override { return computer_.Stop(); }
  int SakiyomiStop() override { return computer_.SakiyomiStop(); }
  int TsumeStop() override { return computer_.TsumeStop(); }
  // The document's request names no receiver, so the bridge adds its sink; the mate search below
  // does the same, while the other calls pass straight through.
  int Hint(KifuSession* session, int thinkTime, int tesuu) override {
    return computer_.Hint(&sink_, session, thinkTime, tesuu);
  }
  int KTsume(KifuSession* session, int side, int flag, int heapMb, int thinkTime) override {
    return computer_.KTsume(&sink_, session, side, flag, heapMb, thinkTime);
  }

 private:
  ComputerCall& computer_;
  WindowMessageSink sink_;
};

// An analysis step that finds a mate comments the move and grafts the line.
TEST_F(GameView, AnAnalysedMateIsCommentedAndGrafted) {
  BridgeForDocument bridge(*computer, view.get());
  document->AttachGameServices({&bridge, nullptr, nullptr, ArtworkFolder()});
  Begin(kMateSfen, kHuman, kHuman);
  // Set after Begin, which starts a game, since the analysis is to run on a record being looked
  // at.
  settings.modeWord = MODE_KANSHO;
  settings.analysis = {{0, 0, 0, 5, 1, 1}};
  Sashite mate;
  // Parsed against the current position, so the move can be compared whole with the one grafted
  // later.
  ASSERT_TRUE(devkit::ParseUsiMove(document->Session().kyokumen, "G*5b", mate));
  // The engine reports a mate in one with its single move, which gives the "1" in the comment
  // expected below.
  engine.mateResult = 1;
  engine.mateLine = {mate};
  document->Analyze();
  // The analysis goes on after Analyze returns; its busy bit clears when it is over.
  ASSERT_TRUE(WaitFor([this] { return (settings.modeWord & BUSY_ANALYZE) == 0; }));
  EXPECT_EQ(dialogs.last, "1 個所で詰みが発見されました"_sj);
  const KifuSession& s = document->Session();
  EXPECT_STREQ(s.current->comment.Text(), "1手詰があります"_sj);
  // The mating line hangs as a branch from the position the commented entry leads to, with the
  // mate as its first move. The count is fatal because Next(0) needs a branch.
  ASSERT_EQ(s.current->to->NextCount(), 1);
  EXPECT_EQ(s.current->to->Next(0)->sashite, mate);
  EXPECT_TRUE(document->Modified());
}

// The hint arrives as the computer's answer: shown, or thrown away when the
// user interrupted it; no move is made either way.
TEST_F(GameView, AHintIsShownOrThrownAway) {
  // The first three differ in the engine's result, each with its own wording; the last has the
  // discard bit in place of the hint bit.
  const struct {
    uint32_t bits;
    int result;
    const char* text;
    bool shown;
  } cases[] = {
      {BUSY_HINT, kChubanMove, "コンピュータの推薦手：▲７六歩"_sj, true},
      {BUSY_HINT, kChubanNoMove, "コンピュータの推薦手：あきらめましょう"_sj, true},
      {BUSY_HINT, kChubanWinClaim, "コンピュータの推薦手：勝っていますよ"_sj, true},
      {HINT_DISCARD, kChubanMove, "", false},
  };
  for (const auto& c : cases) {
    Begin(kHirate, kHuman, kComputer);
    host.messages.clear();
    FakeEngine::Answer answer;
    answer.result = c.result;
    engine.Script(answer);
    // The hint is asked of the computer directly, so the busy bits that go with a request are set
    // by hand.
    settings.modeWord |= BUSY_COMP | c.bits;
    computer->Hint(&notices, &document->Session(), 100, 0);
    // The test takes the engine's notice itself and then calls the handler, so the answer is
    // handled at a known point.
    ASSERT_TRUE(notices.Take(std::chrono::seconds(5)).has_value());
    view->OnComputerMove();
    // All three bits must be gone whether the hint was shown or dropped, or the view would still
    // count as busy.
    EXPECT_EQ(settings.modeWord & (BUSY_COMP | BUSY_HINT | HINT_DISCARD), 0u);
    EXPECT_EQ(Ply(), 0);
    EXPECT_EQ(Shown(c.text) && !host.messages.empty(), c.shown) << c.text;
  }
}

// With the moves read aloud and the voice awaited, the next turn begins
// only once the player is quiet; the greetings open and close the game.
TEST_F(GameView, TheNextTurnWaitsForTheVoiceAndTheGameIsGreeted) {
  Begin(kHirate, kHuman, kComputer);
  // Replaces the state Begin left, because StartGame is to open the game itself.
  settings.modeWord = KIND_TSUUJOU | CAN_INPUT | LEGAL_INPUT;
  for (int entry : {0, 1, 2, 6}) settings.soundFlags[entry] = 1;
  // A fixed seed keeps random choices the same from run to run, so the sound calls can be compared
  // exactly.
  SeedProcessRand(7);
  // Pretends that the voice is still speaking; the test lowers the flag when the turn may go on.
  sound.busy = true;
  ASSERT_TRUE(view->StartGame("f0_"));
  EXPECT_EQ(sound.calls, std::vector<std::string>{"phrase 0 0"});
  EXPECT_NE(settings.modeWord & BUSY_VOICE, 0u);
  // Gives a clock started too early the chance to show itself before the check that none is
  // running.
  QApplication::processEvents();
  EXPECT_EQ(timer->running, kTimerNone);
  sound.busy = false;
  ASSERT_TRUE(WaitFor([this] { return timer->running == kTimerClock; }));
  EXPECT_EQ(settings.modeWord & BUSY_VOICE, 0u);

  sound.busy = true;
  FakeEngine::Answer answer;
  answer.move = Sashite(3, 3, 3, 4, 0, 0, 0, 0);
  engine.Script(answer);
  EXPECT_EQ(Play("7g7f"), 1);
  EXPECT_EQ(sound.calls.back(), Cp932ToUtf8("read ▲７六歩"_sj));
  EXPECT_NE(settings.modeWord & BUSY_VOICE, 0u);
  QApplication::processEvents();
  // The reply is scripted and ready, yet the engine has not even been asked while the move is
  // being read aloud.
  EXPECT_TRUE(engine.Thinks().empty());
  sound.busy = false;
  ASSERT_TRUE(WaitFor([this] { return Ply() == 2; }));

  // Cleared so that the first call recorded below belongs to the resignation.
  sound.calls.clear();
  // After two plies it is the human's turn, so the resignation is the human's.
  view->ApplyMove(Sashite(0, 0, 0, 0, koma::kOu, 0, 0, kSashiteToryo), nullptr);
  EXPECT_EQ(sound.calls.front(), "stop");
  EXPECT_EQ(sound.calls[1], "phrase 0 2");  // the computer won
  EXPECT_TRUE(Shown("投了です。コンピュータの勝ちです。"_sj));
}

// Stands in for the course store: it counts saves and lists certificates, and its lesson calls do
// nothing but succeed.
class CountingStore : public CourseStore {
 public:
  void EarnCertificate(int n) override { certificates.push_back(n); }
  // The comma operator counts the save first and then returns true.
  bool SaveAll() override { return ++saves, true; }
  bool LoadJosekiLessons() override { return true; }
  void FreeJosekiLessons() override {}
  int saves = 0;
  std::vector<int> certificates;
};

// The human mates the computer, which resigns: the blindfold dojo's result
// handler opens the next level and saves.
TEST_F(GameView, TheGameEndReportsTheHumansOutcomeToTheDojo) {
  CountingStore store;
  document->AttachGameServices({nullptr, &store, nullptr, ArtworkFolder()});
  Begin(kMateSfen, kHuman, kComputer, KIND_MEKAKUSHI);
  settings.blindLevel = {1, 0};
  settings.gameState[GameState::kModeValues] = 0;
  FakeEngine::Answer resign;
  // An engine with no move resigns: the record ends in a resignation here, although the same mate
  // between two humans is entered as a mate.
  resign.result = kChubanNoMove;
  engine.Script(resign);
  EXPECT_EQ(Play("G*5b"), 1);
  // The resignation comes through the engine's answer, so the end of the game has to be waited
  // for.
  ASSERT_TRUE(WaitFor([this] { return Mode() == MODE_KANSHO; }));
  EXPECT_EQ(LastEntryKind(), kSashiteToryo);
  EXPECT_TRUE(Shown("投了です。あなたの勝ちです。"_sj));
  EXPECT_EQ(settings.blindLevel.opened, 2);
  // Exactly one save: the end of the game must not be reported to the dojo twice.
  EXPECT_EQ(store.saves, 1);
}

}  // namespace
