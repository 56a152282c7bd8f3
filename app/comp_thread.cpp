/*
 * Runs the engine on a worker thread that takes one command at a time from the shared block.
 * Setup, listing, stop and exit commands finish through Complete, which writes a code over the
 * command and wakes the sender. Searches and the benchmark instead report by messages posted to
 * the block's window. EngineStateWord, changed under EngineLock, decides whether the answer of a
 * game search is still wanted when the search returns.
 */
#include "app/comp_thread.h"

#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

#include "app/record_move_list.h"
#include "engine/interface/engine_state.h"
#include "platform/clock.h"
#include "platform/sj_literal.h"
#include "record/kyokumen_node.h"
#include "record/sashite_node.h"

namespace {

constexpr int kPostTries = 20;
constexpr auto kPostRetry = std::chrono::milliseconds(50);
constexpr auto kExitPoll = std::chrono::milliseconds(10);

const char* const kBookNoMemory = "メモリ不足で定跡ファイルが読み込めません"_sj;
const char* const kNoEngineFiles =
    "コンピュータ思考に必要なファイルが見つかりません。\ndata フォルダ以下が壊れていると考えられます。\n"_sj
    "直ちにゲームを終了してください。"_sj;
const char* const kCannotPost = "ウィンドウメッセージを送信できません。\nシステムが不安定です。"_sj;

// The start-position code of the book's name: the even game, a mate
// problem, or any handicap.
int BookCode(int handicap) {
  // Every other handicap shares code 1, so its book name ends in "001".
  if (handicap == teaiwari::kHirate || handicap == teaiwari::kTsumeShogi) return handicap;
  return 1;
}

bool IsThink(int state) { return state == kThinkRequested || state == kThinkSearching; }

}  // namespace

CompThread::CompThread(CompCommandBlock& block, EngineEntries& engine, MessageSink& notices, BridgeTiming timing)
    : block_(block), engine_(engine), notices_(notices), timing_(timing) {}

bool CompThread::Start() {
  if (!thread_.Start(kStackBytes, [this] { Main(); })) return false;
  // Main signals once the log is open. Resetting the event here keeps the first Send from
  // returning on that old signal.
  doneEvent_.Wait();
  doneEvent_.Reset();
  return true;
}

void CompThread::Send(int command) {
  // Only for commands that end in Complete. The searches, the benchmark and PostPrepared do not
  // signal the event, so sending one of them here would wait without end; they go through Request.
  Request(command);
  doneEvent_.Wait();
  doneEvent_.Reset();
}

void CompThread::Request(int command) {
  // The command is stored before the event is set, so the woken thread reads the new one. There is
  // no queue: a request made before the last was read replaces it.
  block_.command.store(command);
  requestEvent_.Set();
}

void CompThread::WaitForEnd() {
  while (thread_.Active()) std::this_thread::sleep_for(kExitPoll);
  thread_.Join();
}

void CompThread::Main() {
  EngineLogSetup log;
  engine_.OpenLog(log);
  Complete(kCompReady);
  for (;;) {
    requestEvent_.Wait();
    requestEvent_.Reset();
    if (!Run(block_.command.load())) return;
  }
}

bool CompThread::Run(int command) {
  switch (command) {
    case kCompExit:
      // A game still open is closed before the log.
      if (gameOpen_) engine_.GameExit();
      engine_.CloseLog();
      Complete(kCompExited);
      return false;
    case kCompGameInit: GameInit(); break;
    case kCompGameExit:
      engine_.GameExit();
      gameOpen_ = false;
      Complete(kCompGameExitDone);
      break;
    case kCompKTsumeAnswer: KTsumeAnswer(); break;
    // Reached only when the loop is free again, so the acknowledgement also shows that the command
    // before it has ended.
    case kCompStop: Complete(kCompStopAcknowledged); break;
    case kCompChuban: Think(); break;
    case kCompSakiyomi: Ponder(); break;
    case kCompTsumeReply: TsumeReply(); break;
    case kCompKTsume: KTsume(); break;
    case kCompMeasureSpeed:
      PostMessage_Repeat(block_.window, {WM_SPEED_MEASURED, static_cast<uintptr_t>(engine_.Benchmark()), 0});
      break;
    case kCompPostPrepared: PostPrepared(); break;
    default: break;
  }
  return true;
}

void CompThread::Complete(int code) {
  block_.command.store(code);
  doneEvent_.Set();
}

void CompThread::GameInit() {
  char book[32];
  std::snprintf(book, sizeof book, "%03x", BookCode(block_.handicap));
  const std::string bookPath = block_.installFolder + "joseki\\" + block_.bookPrefix + book + ".jdb";
  const std::string tablePath = block_.installFolder + "data\\z2_0.sdb";
  EngineGameSetup setup;
  // The setup holds bare pointers into the two local strings, which have to live until the engine
  // call returns.
  setup.tableFile = tablePath.c_str();
  setup.bookFile = bookPath.c_str();
  setup.drawIndex = -1;
  setup.gameType = block_.gameType;
  setup.tsumeFlag = block_.engineFlag;
  // A book that does not fit in memory is only reported; the game still counts as open and the
  // command completes.
  if (engine_.GameInit(setup) == 1) ShowMessage(kBookNoMemory);
  block_.initResult = 0;
  gameOpen_ = true;
  Complete(kCompGameInitDone);
}

void CompThread::KTsumeAnswer() {
  KifuSession& session = *block_.answerSession;
  session.kifu.DeleteAllSashite();
  session.current = session.kifu.Root();
  session.kyokumen = session.kifu.StartKyokumen()->kyokumen;
  session.modified = true;
  // Moves are played on a copy, so the session stays at the start position while its record fills.
  Kyokumen work = session.kyokumen;
  ComputerRequest& request = block_.request;
  for (int i = 0;; ++i) {
    request.answer = i;
    request.teban = work.teban;
    // The engine is asked for one move of the solution per index until it returns non-zero. Each
    // move is completed against the position before it, so the board must advance in step with the
    // record.
    if (engine_.KTsume(request) != 0) break;
    Sashite move = request.result;
    if (move.IsDrop()) move.fromRank = static_cast<int8_t>(move.fromRank & 0x0F);
    if (!work.CompleteSashite(move)) break;
    session.kifu.AddSashite(i, move, 0, nullptr, -1, nullptr);
    work.Move(move);
  }
  // Both ways out of the loop come here, so the listing is closed with -1 even when a move could
  // not be completed.
  request.answer = -1;
  engine_.KTsume(request);
  Complete(kCompAnswerListed);
}

void CompThread::FillFromSession(int spare) {
  const KifuSession& session = *block_.session;
  block_.moves = RecordMoveList(session, spare);
  // The count is one less than the length of the list.
  block_.request.count = static_cast<int>(block_.moves.size()) - 1;
  // The request points into block_.moves, so that vector must not change while the engine is using
  // the request.
  block_.request.moves = block_.moves.data();
  session.kyokumen.ToEngineBan(block_.request.board);
  block_.request.teban = session.kyokumen.teban;
}

void CompThread::HoldFromStart(uint32_t minimumMs) const {
  // The clock counts whole milliseconds: one more makes sure of the minimum.
  const uint32_t elapsed = TimeGetTime() - block_.request.start;
  if (elapsed <= minimumMs) std::this_thread::sleep_for(std::chrono::milliseconds(minimumMs + 1 - elapsed));
}

void CompThread::SetResultKind(int result) {
  Sashite& move = block_.request.result;
  // Missing tables are reported and then treated like other results without a move: the squares
  // are cleared and the answer becomes kSashiteToryo.
  if (result == kChubanNoTables) ShowMessage(kNoEngineFiles);
  if (result == kChubanMove) {
    move.kind = kSashiteMove;
    return;
  }
  move.fromFile = move.fromRank = move.toFile = move.toRank = move.promote = 0;
  move.kind = result == kChubanWinClaim ? kSashiteKachi : kSashiteToryo;
}

void CompThread::Think() {
  // Read before the search, so the answer goes to the window that asked even if the block changes
  // meanwhile.
  MessageSink* const window = block_.window;
  ComputerRequest& request = block_.request;
  request.start = TimeGetTime();
  FillFromSession(0);
  const SashiteNode* current = block_.session->current;
  // The previous node is followed only past the first move; otherwise senkei starts at 0.
  const bool hasPrevious = current->to->tesuu > 1;
  request.info.senkei = hasPrevious ? current->from->prevs.Selected()->info.senkei : 0;
  request.info.yosoku = 0;
  const int result = engine_.Chuban(request);
  HoldFromStart(timing_.thinkMinimumMs);
  if (result == kChubanStopped) return;
  SetResultKind(result);
  // Checking the state and setting it idle happen under one lock, so no other holder can change it
  // in between. If thinking was called off meanwhile, the answer is dropped.
  std::lock_guard<std::mutex> lock(EngineLock);
  if (!IsThink(EngineStateWord.load())) return;
  EngineStateWord.store(kEngineIdle);
  PostAnswer(window);
}

void CompThread::Ponder() {
  // The board, the predicted reply and the record-move list were prepared
  // by ComputerCall::Sakiyomi.
  MessageSink* const window = block_.window;
  ComputerRequest& request = block_.request;
  request.start = TimeGetTime();
  const int result = engine_.Chuban(request);
  // Kept for PostPrepared, which puts it back into the request before it answers.
  block_.savedAnswer = request.info;
  if (result == kChubanStopped) return;
  SetResultKind(result);
  std::lock_guard<std::mutex> lock(EngineLock);
  const int state = EngineStateWord.load();
  if (state == kEngineIdle) return;
  // The state turned to thinking during the ponder, so this result is the awaited answer and is
  // posted at once. Otherwise a move is held as kEnginePonderDone, and a result without a move
  // leaves the engine idle.
  if (IsThink(state)) {
    EngineStateWord.store(kEngineIdle);
    PostAnswer(window);
    return;
  }
  EngineStateWord.store(request.result.kind == kSashiteMove ? kEnginePonderDone : kEngineIdle);
}

void CompThread::TsumeReply() {
  ComputerRequest& request = block_.request;
  request.start = TimeGetTime();
  FillFromSession(0);
  const int result = engine_.TsumeReply(request);
  // Unlike Think, this does not consult EngineStateWord; the reply is posted whatever the state.
  HoldFromStart(timing_.thinkMinimumMs);
  SetResultKind(result);
  PostAnswer(block_.window);
}

void CompThread::KTsume() {
  ComputerRequest& request = block_.request;
  request.start = TimeGetTime();
  block_.session->kyokumen.ToEngineBan(request.board);
  request.teban = block_.attackingSide;
  // The answer field selects the use of the call: -2 here for the search, and indexes from 0 when
  // KTsumeAnswer lists the moves.
  request.answer = -2;
  request.info.senkei = 0;
  // For this search tesuu carries the heap size and mochi the time limit, with a thinkTime of 0
  // meaning no limit.
  request.tesuu = block_.heapMb;
  request.mochi = block_.thinkTime != 0 ? block_.thinkTime : static_cast<int>(kNoTimeLimit);
  const int result = engine_.KTsume(request);
  PostMessage_Repeat(block_.window, {WM_TSUME_RESULT, static_cast<uintptr_t>(result), 0});
}

void CompThread::PostPrepared() {
  MessageSink* const window = block_.window;
  block_.request.info = block_.savedAnswer;
  std::this_thread::sleep_for(std::chrono::milliseconds(timing_.preparedDelayMs));
  // Idle before the answer leaves: a move the receiver makes in answer to it
  // must find the engine free.
  {
    std::lock_guard<std::mutex> lock(EngineLock);
    EngineStateWord.store(kEngineIdle);
  }
  PostAnswer(window);
}

void CompThread::PostAnswer(MessageSink* window) { PostMessage_Repeat(window, {WM_COMPUTER_MOVE, 0, 0}); }

bool CompThread::PostMessage_Repeat(MessageSink* window, const PostedMessage& message) {
  for (int attempt = 0; attempt < kPostTries; ++attempt) {
    // The first try is immediate; 20 tries with 19 pauses of 50 ms give up after about a second. A
    // null window fails each try and ends in the notice.
    if (attempt > 0) std::this_thread::sleep_for(kPostRetry);
    if (window != nullptr && window->Post(message)) return true;
  }
  ShowMessage(kCannotPost);
  return false;
}

void CompThread::ShowMessage(const char* text) {
  // Only the pointer travels and the receiver reads it later, so the text must outlive this call,
  // as the constants above do.
  notices_.Post({WM_WORKER_MESSAGE_BOX, kMessageIconExclamation, reinterpret_cast<intptr_t>(text)});
}
