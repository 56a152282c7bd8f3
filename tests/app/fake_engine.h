#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "app/engine_entries.h"

// An engine of controllable timing for the bridge tests. Each think takes
// the next scripted answer (or the default), steps the state word the way
// the engine does, stays in its mate-first stage and then searches for the
// scripted times, and ends early when stopped.
class FakeEngine final : public EngineEntries {
 public:
  struct Answer {
    int result = 0;
    Sashite move{7, 7, 7, 6, 0, 0, 0, 0};
    EngineInfo info{120, 3, 0, 2};
    int mateFirstMs = 0;
    int searchMs = 0;    // a ponder searches until stopped or confirmed when negative
    int continueMs = 0;  // the search left once a ponder is confirmed
  };
  // A request as the engine saw it, with its record-move list copied.
  struct Seen {
    ComputerRequest request;
    std::vector<RecordMove> moves;
  };

  void Script(Answer answer);
  std::vector<Seen> Thinks();
  std::vector<Seen> MateSearches();
  std::vector<EngineGameSetup> GameInits();
  std::vector<std::string> GameInitPaths();  // table and book of each set-up

  int OpenLog(const EngineLogSetup&) override;
  int CloseLog() override;
  int GameInit(const EngineGameSetup& setup) override;
  int GameExit() override;
  int Chuban(ComputerRequest& request) override;
  int TsumeReply(ComputerRequest& request) override;
  int KTsume(ComputerRequest& request) override;
  int Benchmark() override { return benchmarkMs; }
  int Stop() override;
  int TsumeStop() override;
  int SakiyomiContinue(ComputerRequest& request, int mochi, int byou, int kouryo, int tesuu) override;
  int YosokuConvert(PackedMove packed, YosokuMove& out) override { return computer_yosoku_convert(packed, out); }

  // Results the other entries give.
  int gameInitResult = 0;
  int benchmarkMs = 1234;
  int mateResult = 3;
  std::vector<Sashite> mateLine;  // the answer moves of a solved mate

  std::atomic<int> stops{0};
  std::atomic<int> tsumeStops{0};
  std::atomic<int> continues{0};
  std::atomic<int> gameExits{0};
  std::atomic<int> openLogs{0};
  std::atomic<int> closeLogs{0};
  std::atomic<int> answerFetches{0};
  std::atomic<int> answerDrops{0};

 private:
  Answer Next();
  // Waits up to `ms` (forever when negative) or until stopped; false when stopped.
  bool Run(int ms, std::unique_lock<std::mutex>& lock);
  void Remember(std::vector<Seen>& list, const ComputerRequest& request);

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Answer> script_;
  std::vector<Seen> thinks_;
  std::vector<Seen> mates_;
  std::vector<EngineGameSetup> inits_;
  std::vector<std::string> initPaths_;
  bool stopped_ = false;
  int continuedMs_ = 0;  // a confirmed ponder's remaining search
  bool continued_ = false;
};
