#pragma once

#include "app/comp_thread.h"
#include "app/engine_entries.h"
#include "platform/message_sink.h"
#include "record/kifu_session.h"
#include "record/kyokumen.h"

// The user-interface side of the engine thread: every request for engine
// work goes through here. Synchronous operations return when the thread has
// done them; the others answer with a message posted to the window given.
// Times are in 10 ms units. Int results: 1 done or accepted, 0 refused.
// Called on the user-interface thread only.
class ComputerCall {
 public:
  // Starts the engine thread. `notices` receives the message boxes that the
  // thread and these operations ask for.
  explicit ComputerCall(MessageSink& notices, EngineEntries& engine = EngineEntries::Real(),
                        BridgeTiming timing = BridgeTiming{});
  // Exit, unless that was done.
  ~ComputerCall();
  ComputerCall(const ComputerCall&) = delete;
  ComputerCall& operator=(const ComputerCall&) = delete;

  // Stops all work and ends the thread.
  void Exit();
  int GameInit(const char* installFolder, const char* bookPrefix, int handicap, int gameType, int engineFlag,
               int refuseIfOpen);
  int GameExit();
  // Replaces the session's record by the line of the last mate search.
  int KTsumeAnswer(KifuSession& answerSession);
  // 1 when a think or a ponder was stopped.
  int Stop();
  int SakiyomiStop();
  int TsumeStop();
  int Chuban(MessageSink* window, KifuSession* session, int mochi, int byou, int kouryo, int tesuu, int level);
  int Hint(MessageSink* window, KifuSession* session, int thinkTime, int tesuu);
  int Sakiyomi(MessageSink* window, KifuSession* session);
  int TsumeReply(MessageSink* window, KifuSession* session, int mochi, int byou, int kouryo, int movesLeft);
  int KTsume(MessageSink* window, KifuSession* session, int side, int flag, int heapMb, int thinkTime);
  int MeasureSpeed(MessageSink* window, const char* installFolder);
  int EndMeasure() { return GameExit(); }

  // The answer of the last WM_COMPUTER_MOVE: the result move (its piece
  // bytes left to the receiver) and the engine's EngineInfo.
  const ComputerRequest& Answer() const { return block_.request; }
  bool GameOpen() const { return gameOpen_; }
  const Kyokumen& PonderBoard() const { return ponderBoard_; }

  bool resignNext = false;  // the next answer is a resignation

 private:
  void StartThread();
  // Waits in 20 ms steps while the state word's phase is `phase`.
  static void WaitWhilePhase(int phase);
  // A think request on the session's current position, command 15.
  void RequestThink(MessageSink* window, KifuSession* session, int mochi, int byou, int kouryo, int tesuu, int level);
  void PostPrepared(MessageSink* window);
  void PrepareResignation(MessageSink* window);
  // The human played the predicted reply: the ponder's answer is delivered
  // or its search goes on as the real think. False when there is no ponder
  // to take over (any left running has been stopped).
  bool TakeOverPonder(MessageSink* window, int mochi, int byou, int kouryo, int tesuu);

  MessageSink& notices_;
  EngineEntries& engine_;
  CompCommandBlock block_;
  CompThread thread_;
  Kyokumen ponderBoard_;  // the board the last ponder searched from
  bool gameOpen_ = false;
  bool exited_ = false;
};
