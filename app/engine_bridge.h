#pragma once

class KifuSession;

// The engine work the document asks for, as the engine-thread bridge offers
// it; answers reach the view's window, which the bridge's binding supplies.
// Times are in 10 ms units; int results 1 done or accepted, 0 refused.
class EngineBridge {
 public:
  virtual ~EngineBridge() = default;

  virtual int GameInit(const char* installFolder, const char* bookPrefix, int handicap, int gameType, int engineFlag,
                       int refuseIfOpen) = 0;
  virtual int GameExit() = 0;
  // 1 when a think or a ponder was stopped.
  virtual int Stop() = 0;
  virtual int SakiyomiStop() = 0;
  virtual int TsumeStop() = 0;
  virtual int Hint(KifuSession* session, int thinkTime, int tesuu) = 0;
  virtual int KTsume(KifuSession* session, int side, int flag, int heapMb, int thinkTime) = 0;
};
