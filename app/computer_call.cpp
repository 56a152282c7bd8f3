/*
 * Turns user-interface requests into commands for the engine thread. An operation fills the shared
 * command block and then hands over a code, either with a send that waits for completion or with a
 * request whose answer is posted later. EngineStateWord ties the two sides together: its mode part
 * tells a think from a ponder and its phase part how far the work has got. Changes that depend on
 * a running search are decided again under EngineLock, because the search may finish at the same
 * moment.
 */
#include "app/computer_call.h"

#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "app/record_move_list.h"
#include "engine/search/engine_state.h"
#include "platform/sj_literal.h"
#include "record/kyokumen_node.h"
#include "record/sashite_node.h"

namespace {

constexpr auto kStatePoll = std::chrono::milliseconds(20);
constexpr int kHintLevel = 5;

const char* const kNoMeasureInGame = "対局中などには測定できません"_sj;

int StateWord() { return EngineStateWord.load(); }
int Mode(int state) { return state & kEngineModeMask; }
int Phase(int state) { return state & kEnginePhaseMask; }

// The engine's game type for the caller's: 0-2 stay, 3 and above move up one.
int EngineGameType(int gameType) {
  // Negative types fall to 0, while 2 stays 2 and 3 becomes 4, so the engine is never given a 3
  // from here.
  if (gameType < 0) return 0;
  return gameType <= 2 ? gameType : gameType + 1;
}

}  // namespace

// The thread gets a reference to block_, so block_ must stay declared before thread_: it is then
// built first and destroyed last.
ComputerCall::ComputerCall(MessageSink& notices, EngineEntries& engine, BridgeTiming timing)
    : notices_(notices), engine_(engine), thread_(block_, engine, notices, timing) {
  StartThread();
  EngineStateWord.store(kEngineIdle);
}

ComputerCall::~ComputerCall() {
  if (!exited_) Exit();
}

void ComputerCall::StartThread() {
  if (!thread_.Start()) throw std::runtime_error("the engine thread cannot be started");
}

// Running work is stopped first, because Send blocks until the thread signals completion. Setting
// exited_ keeps the destructor from sending a command to a thread that has ended.
void ComputerCall::Exit() {
  Stop();
  TsumeStop();
  thread_.Send(kCompExit);
  thread_.WaitForEnd();
  exited_ = true;
}

void ComputerCall::WaitWhilePhase(int phase) {
  while (Phase(StateWord()) == phase) std::this_thread::sleep_for(kStatePoll);
}

int ComputerCall::GameInit(const char* installFolder, const char* bookPrefix, int handicap, int gameType,
                           int engineFlag, int refuseIfOpen) {
  // With refuseIfOpen at 0 an open game is initialised again without a GameExit in between.
  if (gameOpen_ && refuseIfOpen != 0) return 0;
  block_.installFolder = installFolder;
  block_.bookPrefix = bookPrefix;
  block_.handicap = handicap;
  block_.gameType = EngineGameType(gameType);
  block_.engineFlag = engineFlag != 0 ? 1 : 0;
  thread_.Send(kCompGameInit);
  EngineStateWord.store(kEngineIdle);
  // The thread's init result is always 0.
  gameOpen_ = true;
  return 1;
}

int ComputerCall::GameExit() {
  if (!gameOpen_) return 0;
  Stop();
  thread_.Send(kCompGameExit);
  // A finished ponder that no move collected would leave the word at done, and Sakiyomi starts
  // only from idle. The exchange touches no other state.
  int waiting = kEnginePonderDone;
  EngineStateWord.compare_exchange_strong(waiting, kEngineIdle);
  gameOpen_ = false;
  return 1;
}

int ComputerCall::KTsumeAnswer(KifuSession& answerSession) {
  block_.answerSession = &answerSession;
  thread_.Send(kCompKTsumeAnswer);
  return 1;
}

// Stops a ponder through SakiyomiStop, otherwise a think. A think is first allowed to leave its
// requested phase, and its mate-first phase is cut short, before the search itself is stopped.
int ComputerCall::Stop() {
  if (Mode(StateWord()) == kEnginePonder) return SakiyomiStop();
  WaitWhilePhase(kEngineRequested);
  if (Phase(StateWord()) == kEngineMateFirst) {
    engine_.Stop();
    WaitWhilePhase(kEngineMateFirst);
  }
  {
    std::lock_guard<std::mutex> lock(EngineLock);
    // The think may have ended during the waits above; then nothing is sent and the result is 0.
    if (Mode(StateWord()) != kEngineThink) return 0;
    engine_.Stop();
    EngineStateWord.store(kEngineIdle);
  }
  // Send blocks, so it comes after the scope that holds EngineLock.
  thread_.Send(kCompStop);
  return 1;
}

int ComputerCall::SakiyomiStop() {
  if (Mode(StateWord()) != kEnginePonder) return 0;
  {
    std::lock_guard<std::mutex> lock(EngineLock);
    // The first test ran without the lock, so only this one decides.
    if (Mode(StateWord()) != kEnginePonder) return 0;
    engine_.Stop();
    EngineStateWord.store(kEngineIdle);
  }
  thread_.Send(kCompStop);
  return 1;
}

int ComputerCall::TsumeStop() {
  engine_.TsumeStop();
  return 1;
}

// Answers with a resignation, with the ponder on the same board, or with a new think. The level
// reaches the engine only in the last case, since a ponder taken over keeps what it was started
// with.
int ComputerCall::Chuban(MessageSink* window, KifuSession* session, int mochi, int byou, int kouryo, int tesuu,
                         int level) {
  if (resignNext) {
    SakiyomiStop();
    PrepareResignation(window);
    return 1;
  }
  if (StateWord() != kEngineIdle) {
    if (ponderBoard_.Equals(session->kyokumen)) {
      if (TakeOverPonder(window, mochi, byou, kouryo, tesuu)) return 1;
    } else {
      SakiyomiStop();
    }
  }
  RequestThink(window, session, mochi, byou, kouryo, tesuu, level);
  return 1;
}

// Reads the state word again after each wait, until the ponder is done, searching or gone. On
// false the caller starts a fresh think.
bool ComputerCall::TakeOverPonder(MessageSink* window, int mochi, int byou, int kouryo, int tesuu) {
  for (;;) {
    const int state = StateWord();
    if (state == kEnginePonderDone) {
      PostPrepared(window);
      return true;
    }
    if (state == kPonderSearching) {
      {
        std::lock_guard<std::mutex> lock(EngineLock);
        // The ponder may finish between the unlocked read and the lock. This second read chooses
        // between continuing the search and posting its finished answer.
        const int now = StateWord();
        if (now == kPonderSearching) {
          engine_.SakiyomiContinue(block_.request, mochi, byou, kouryo, tesuu);
          // Changed under the same lock as the call above, so whoever takes the lock next finds a
          // think and not a ponder.
          EngineStateWord.store(kThinkSearching);
          return true;
        }
        if (now == kEnginePonderDone) {
          PostPrepared(window);
          return true;
        }
      }
      SakiyomiStop();
      return false;
    }
    if (Mode(state) != kEnginePonder) return false;
    WaitWhilePhase(kEngineRequested);
    WaitWhilePhase(kEngineMateFirst);
  }
}

void ComputerCall::RequestThink(MessageSink* window, KifuSession* session, int mochi, int byou, int kouryo, int tesuu,
                                int level) {
  // Stored before the command is handed over; afterwards it could overwrite a state set by the
  // running command.
  EngineStateWord.store(kThinkRequested);
  block_.window = window;
  block_.session = session;
  ComputerRequest& request = block_.request;
  request.mochi = mochi;
  request.byou = byou;
  request.kouryo = kouryo;
  request.tesuu = tesuu;
  request.level = level;
  thread_.Request(kCompChuban);
}

void ComputerCall::PostPrepared(MessageSink* window) {
  block_.window = window;
  thread_.Request(kCompPostPrepared);
}

// Writes a resignation into the request's result and delivers it by the same command as a finished
// ponder's answer. Clearing resignNext limits it to one answer.
void ComputerCall::PrepareResignation(MessageSink* window) {
  resignNext = false;
  Sashite& result = block_.request.result;
  result.fromFile = result.fromRank = result.toFile = result.toRank = result.promote = 0;
  result.kind = kSashiteToryo;
  PostPrepared(window);
}

// A think at a fixed level with no main time: thinkTime goes in as byou.
int ComputerCall::Hint(MessageSink* window, KifuSession* session, int thinkTime, int tesuu) {
  SakiyomiStop();
  RequestThink(window, session, 0, thinkTime, 0, tesuu, kHintLevel);
  return 1;
}

// Ponders on the reply predicted for the current node. It is refused unless the engine is idle, a
// prediction exists and that move proves legal on a copy of the board.
int ComputerCall::Sakiyomi(MessageSink* window, KifuSession* session) {
  if (StateWord() != kEngineIdle) return 0;
  const SashiteNode* current = session->current;
  const PackedMove predicted = current->info.yosoku;
  if (current->to->tesuu < 2 || predicted == 0 || predicted == kNoMove) return 0;
  // The ponder's board, reply and record are made here, from a session
  // that the human may change while the ponder runs.
  YosokuMove reply{};
  if (engine_.YosokuConvert(predicted, reply) != 0) return 0;
  Sashite move(reply.fromFile, reply.fromRank, reply.toFile, reply.toRank, 0, 0, reply.promote, kSashiteMove);
  Kyokumen board = session->kyokumen;
  // Taken before Move, so that the IsOute test asks about the side that made the predicted move.
  const int mover = board.teban;
  if (!board.CompleteSashite(move) || board.CheckSashite(move, true) == kIllegal || board.Move(move) == 0 ||
      board.IsOute(mover)) {
    return 0;
  }
  ponderBoard_ = board;
  block_.moves = RecordMoveList(*session, 1);
  // Slot 0 takes the predicted move, and count is one less than the size: 11 entries give 10.
  // request.moves points into this vector, so it must not be resized while the request is in use.
  block_.moves[0] = CopyMoveRecord(move);
  ComputerRequest& request = block_.request;
  request.count = static_cast<int>(block_.moves.size()) - 1;
  request.moves = block_.moves.data();
  board.ToEngineBan(request.board);
  request.teban = board.teban;
  request.info.yosoku = 1;
  request.info.senkei = current->info.senkei;
  // A ponder has no clock of its own; TakeOverPonder passes the real times when the search becomes
  // a think.
  request.mochi = request.byou = request.kouryo = 0;
  block_.window = window;
  block_.session = session;
  EngineStateWord.store(kPonderRequested);
  thread_.Request(kCompSakiyomi);
  return 1;
}

int ComputerCall::TsumeReply(MessageSink* window, KifuSession* session, int mochi, int byou, int kouryo,
                             int movesLeft) {
  if (resignNext) {
    PrepareResignation(window);
    return 1;
  }
  block_.window = window;
  block_.session = session;
  ComputerRequest& request = block_.request;
  request.mochi = mochi;
  request.byou = byou;
  request.kouryo = kouryo;
  // The moves left travel in the request's tesuu field.
  request.tesuu = movesLeft;
  thread_.Request(kCompTsumeReply);
  return 1;
}

int ComputerCall::KTsume(MessageSink* window, KifuSession* session, int side, int /*flag: sent as 0*/, int heapMb,
                         int thinkTime) {
  block_.window = window;
  block_.session = session;
  block_.attackingSide = side;
  block_.heapMb = heapMb;
  block_.thinkTime = thinkTime;
  thread_.Request(kCompKTsume);
  return 1;
}

// Measures inside a game opened for the purpose, which stays open until EndMeasure. GameInit
// returns 0 here only when a game is already open.
int ComputerCall::MeasureSpeed(MessageSink* window, const char* installFolder) {
  if (GameInit(installFolder, "dmy", 0, 0, 0, 1) == 0) {
    notices_.Post({WM_WORKER_MESSAGE_BOX, kMessageIconExclamation, reinterpret_cast<intptr_t>(kNoMeasureInGame)});
    return 0;
  }
  block_.window = window;
  thread_.Request(kCompMeasureSpeed);
  return 1;
}
