#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "app/engine_entries.h"
#include "platform/message_sink.h"
#include "platform/stack_thread.h"
#include "platform/thread_event.h"
#include "record/kifu_session.h"

// Command codes that the user-interface side writes into the command word,
// and the completion codes that the engine thread writes back.
enum CompCode : int {
  kCompReady = 0,
  kCompExited = 1,
  kCompGameInitDone = 2,
  kCompGameExitDone = 3,
  kCompAnswerListed = 4,
  kCompStopAcknowledged = 5,
  kCompExit = 10,
  kCompGameInit = 11,
  kCompGameExit = 12,
  kCompKTsumeAnswer = 13,
  kCompStop = 14,
  kCompChuban = 15,
  kCompSakiyomi = 16,
  kCompTsumeReply = 17,
  kCompKTsume = 18,
  kCompMeasureSpeed = 19,
  kCompPostPrepared = 20,
};

// The shortest times from a request to its answer. The program keeps the
// defaults; tests and scripted games shorten them.
struct BridgeTiming {
  uint32_t thinkMinimumMs = 950;   // a think or a mate-problem reply
  uint32_t preparedDelayMs = 900;  // a finished ponder's answer or a resignation
};

// What a command hands to the engine thread. The user-interface side writes
// it only while the thread waits for a command or has been stopped; the
// answer of WM_COMPUTER_MOVE is read from the request after the message.
struct CompCommandBlock {
  std::atomic<int> command{kCompReady};
  ComputerRequest request;
  std::vector<RecordMove> moves;  // the request's record-move list
  EngineInfo savedAnswer;         // the last finished ponder's
  MessageSink* window = nullptr;  // where the answer goes
  KifuSession* session = nullptr;
  // GameInit.
  std::string installFolder;  // system form, ends with a backslash
  std::string bookPrefix;
  int handicap = 0;
  int engineFlag = 0;
  int gameType = 0;
  int initResult = 0;
  // KTsumeAnswer.
  KifuSession* answerSession = nullptr;
  // KTsume.
  int attackingSide = 0;
  int heapMb = 0;
  int thinkTime = 0;  // 10 ms units, 0 none
};

// The engine thread: it runs one command at a time from the block, answers
// synchronous commands with a completion code and the done event, and posts
// the results of the others to the window the command named.
class CompThread {
 public:
  static constexpr std::size_t kStackBytes = 8u << 20;
  static constexpr uint32_t kNoTimeLimit = 864000000;  // 10 ms units

  // `notices` receives the message boxes the thread asks for.
  CompThread(CompCommandBlock& block, EngineEntries& engine, MessageSink& notices, BridgeTiming timing);

  // Creates the thread and waits until it is ready; false when it could not run.
  bool Start();
  // A synchronous command: returns once the thread has signalled its completion.
  void Send(int command);
  // An asynchronous command.
  void Request(int command);
  // After Exit: polls every 10 ms until the thread has ended.
  void WaitForEnd();

 private:
  void Main();
  // False after Exit.
  bool Run(int command);
  void Complete(int code);
  void GameInit();
  void KTsumeAnswer();
  void Think();
  void Ponder();
  void TsumeReply();
  void KTsume();
  void PostPrepared();

  // Fills the request's record-move list, board image and side from the session.
  void FillFromSession(int spare);
  // Sleeps until `minimumMs` have passed since the request's start.
  void HoldFromStart(uint32_t minimumMs) const;
  // Sets the result move's kind from a think's result, with the message of -3.
  void SetResultKind(int result);
  // WM_COMPUTER_MOVE to the window the command named, which the caller took
  // before the engine went idle: from then on the next command may be written.
  void PostAnswer(MessageSink* window);
  bool PostMessage_Repeat(MessageSink* window, const PostedMessage& message);
  void ShowMessage(const char* text);

  CompCommandBlock& block_;
  EngineEntries& engine_;
  MessageSink& notices_;
  const BridgeTiming timing_;
  ThreadEvent requestEvent_;
  ThreadEvent doneEvent_;
  StackThread thread_;
  bool gameOpen_ = false;  // the thread's own view
};
