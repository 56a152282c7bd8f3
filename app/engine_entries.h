#pragma once

#include "engine/search/engine_interface.h"

// The engine's entry points that the engine thread and ComputerCall call,
// behind one interface so that tests can put an engine of controllable
// timing in the real one's place.
class EngineEntries {
 public:
  virtual ~EngineEntries() = default;

  // The engine itself.
  static EngineEntries& Real();

  virtual int OpenLog(const EngineLogSetup& setup) = 0;
  virtual int CloseLog() = 0;
  virtual int GameInit(const EngineGameSetup& setup) = 0;
  virtual int GameExit() = 0;
  virtual int Chuban(ComputerRequest& request) = 0;
  virtual int TsumeReply(ComputerRequest& request) = 0;
  virtual int KTsume(ComputerRequest& request) = 0;
  virtual int Benchmark() = 0;
  virtual int Stop() = 0;
  virtual int TsumeStop() = 0;
  virtual int SakiyomiContinue(ComputerRequest& request, int mochi, int byou, int kouryo, int tesuu) = 0;
  virtual int YosokuConvert(PackedMove packed, YosokuMove& out) = 0;
};
