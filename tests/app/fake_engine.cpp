/*
 * Plays back scripted answers in place of a real search, recording what it was asked, so that
 * tests can control timing and inspect requests. A think takes its answer from the queue, logs the
 * request, then waits on a condition variable that Stop and SakiyomiContinue signal from other
 * threads. One mutex guards the script, the logs and the flags; it is not recursive, so Next must
 * be called before the caller takes it.
 */
#include "tests/app/fake_engine.h"

#include "engine/search/engine_state.h"

void FakeEngine::Script(Answer answer) {
  std::lock_guard<std::mutex> lock(mutex_);
  script_.push_back(answer);
}

std::vector<FakeEngine::Seen> FakeEngine::Thinks() {
  std::lock_guard<std::mutex> lock(mutex_);
  return thinks_;
}

std::vector<FakeEngine::Seen> FakeEngine::MateSearches() {
  std::lock_guard<std::mutex> lock(mutex_);
  return mates_;
}

std::vector<EngineGameSetup> FakeEngine::GameInits() {
  std::lock_guard<std::mutex> lock(mutex_);
  return inits_;
}

std::vector<std::string> FakeEngine::GameInitPaths() {
  std::lock_guard<std::mutex> lock(mutex_);
  return initPaths_;
}

FakeEngine::Answer FakeEngine::Next() {
  std::lock_guard<std::mutex> lock(mutex_);
  // An empty script is no error: the think gets the default answer.
  if (script_.empty()) return Answer{};
  Answer answer = script_.front();
  script_.pop_front();
  return answer;
}

// Call with mutex_ held.
void FakeEngine::Remember(std::vector<Seen>& list, const ComputerRequest& request) {
  Seen seen{request, {}};
  // The list holds count + 1 entries, so a count of 2 copies three. The pointer is then cleared in
  // the copy, as the caller's list may not outlive the request.
  if (request.moves != nullptr) seen.moves.assign(request.moves, request.moves + request.count + 1);
  seen.request.moves = nullptr;
  list.push_back(seen);
}

int FakeEngine::OpenLog(const EngineLogSetup&) { return ++openLogs, 1; }
int FakeEngine::CloseLog() { return ++closeLogs, 1; }

int FakeEngine::GameInit(const EngineGameSetup& setup) {
  std::lock_guard<std::mutex> lock(mutex_);
  inits_.push_back(setup);
  initPaths_.push_back(std::string(setup.tableFile) + " " + (setup.bookFile != nullptr ? setup.bookFile : "-"));
  return gameInitResult;
}

int FakeEngine::GameExit() { return ++gameExits, 1; }

bool FakeEngine::Run(int ms, std::unique_lock<std::mutex>& lock) {
  // Fixed once on entry, so a spurious wake-up does not lengthen the wait.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms < 0 ? 0 : ms);
  for (;;) {
    if (stopped_) return false;
    if (continued_) {
      continued_ = false;
      // A confirmed ponder starts a fresh wait of continuedMs_, whatever was left of the old one.
      return Run(continuedMs_, lock);
    }
    if (ms < 0) {
      changed_.wait(lock);
    } else if (changed_.wait_until(lock, deadline) == std::cv_status::timeout) {
      return !stopped_;
    }
  }
}

int FakeEngine::Chuban(ComputerRequest& request) {
  const Answer answer = Next();
  // Read before yosoku is cleared below; the log also gets the request with its original value.
  const bool ponder = request.info.yosoku != 0;
  std::unique_lock<std::mutex> lock(mutex_);
  Remember(thinks_, request);
  stopped_ = false;
  continued_ = false;
  request.info.yosoku = 0;
  lock.unlock();
  if (!StepEnginePhase(kEngineRequested, kEngineMateFirst)) return kChubanStopped;
  lock.lock();
  // The result is ignored: a stop here merely shortens this stage, and the search still follows if
  // the phase step succeeds.
  Run(answer.mateFirstMs, lock);
  // Setting the search's limit ends a stop of the mate-first stage.
  stopped_ = false;
  continuedMs_ = answer.continueMs;
  lock.unlock();
  if (!StepEnginePhase(kEngineMateFirst, kEngineSearching)) return kChubanStopped;
  lock.lock();
  // A negative time waits without end for a ponder but counts as 0 otherwise. With searchMs -1 and
  // continueMs 50, a ponder waits for confirmation and then 50 ms more. A stopped search still
  // returns its scripted move.
  Run(ponder || answer.searchMs > 0 ? answer.searchMs : 0, lock);
  request.result = answer.move;
  request.info = answer.info;
  return answer.result;
}

int FakeEngine::TsumeReply(ComputerRequest& request) {
  const Answer answer = Next();
  std::lock_guard<std::mutex> lock(mutex_);
  Remember(thinks_, request);
  request.result = answer.move;
  return answer.result;
}

int FakeEngine::KTsume(ComputerRequest& request) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The answer field selects the action: -2 searches, -1 drops the answer, and 0 upwards fetches
  // that move of mateLine. With three moves, index 3 returns -1, though it still counts as a
  // fetch.
  if (request.answer == -2) {
    Remember(mates_, request);
    return mateResult;
  }
  if (request.answer == -1) return ++answerDrops, 0;
  ++answerFetches;
  if (request.answer >= static_cast<int>(mateLine.size())) return -1;
  request.result = mateLine[static_cast<std::size_t>(request.answer)];
  return 0;
}

int FakeEngine::Stop() {
  {
    // Run tests the flag under this mutex before it waits, so setting it here cannot slip between
    // test and wait and lose the wake-up.
    std::lock_guard<std::mutex> lock(mutex_);
    stopped_ = true;
    ++stops;
  }
  changed_.notify_all();
  return 1;
}

int FakeEngine::TsumeStop() { return ++tsumeStops, 1; }

// The time arguments are unused; the remaining time comes from the script's continueMs.
int FakeEngine::SakiyomiContinue(ComputerRequest&, int, int, int, int) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    continued_ = true;
    ++continues;
  }
  changed_.notify_all();
  return 1;
}
