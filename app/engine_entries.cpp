/*
 * Forwards each call of the EngineEntries interface to the engine's free function for it, adding
 * no state, checks or locking. Callers hold an EngineEntries reference, so another implementation
 * can stand in without changes to them. Results and request objects pass straight through.
 */
#include "app/engine_entries.h"

namespace {

class RealEngineEntries final : public EngineEntries {
 public:
  int OpenLog(const EngineLogSetup& setup) override { return computer_open_log(setup); }
  int CloseLog() override { return computer_close_log(); }
  int GameInit(const EngineGameSetup& setup) override { return computer_game_init(setup); }
  int GameExit() override { return computer_game_exit(); }
  int Chuban(ComputerRequest& request) override { return computer_chuban(request); }
  int TsumeReply(ComputerRequest& request) override { return computer_tsume_reply(request); }
  int KTsume(ComputerRequest& request) override { return computer_ktsume(request); }
  int Benchmark() override { return computer_benchmark(); }
  int Stop() override { return computer_stop(); }
  int TsumeStop() override { return computer_tsume_stop(); }
  int SakiyomiContinue(ComputerRequest& request, int mochi, int byou, int kouryo, int tesuu) override {
    return computer_sakiyomi_continue(request, mochi, byou, kouryo, tesuu);
  }
  int YosokuConvert(PackedMove packed, YosokuMove& out) override { return computer_yosoku_convert(packed, out); }
};

}  // namespace

// The object is built on the first call and shared by every later one; callers get a reference and
// must not delete it.
EngineEntries& EngineEntries::Real() {
  static RealEngineEntries real;
  return real;
}
