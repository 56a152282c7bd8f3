/*
 * Adapts the program's engine, user store and sound player to the interfaces the game services
 * expect. Three small adapters hold references to those parts and forward calls to them;
 * ProgramServices owns the adapters and hands out plain pointers to them. The parts must therefore
 * outlive ProgramServices, and ProgramServices must outlive the services it gave out.
 */
#include "view/program_services.h"

#include "app/computer_call.h"
#include "app/course_store.h"
#include "app/engine_bridge.h"
#include "app/sound_player.h"
#include "app/sound_port.h"
#include "app/user_store.h"

// Hint and KTsume add the view's sink to the caller's arguments, so callers need not know where
// messages go; the other calls pass straight through.
class ProgramServices::Engine : public EngineBridge {
 public:
  Engine(ComputerCall& computer, MessageSink& view) : computer_(computer), view_(view) {}
  int GameInit(const char* installFolder, const char* bookPrefix, int handicap, int gameType, int engineFlag,
               int refuseIfOpen) override {
    return computer_.GameInit(installFolder, bookPrefix, handicap, gameType, engineFlag, refuseIfOpen);
  }
  int GameExit() override { return computer_.GameExit(); }
  int Stop() override { return computer_.Stop(); }
  int SakiyomiStop() override { return computer_.SakiyomiStop(); }
  int TsumeStop() override { return computer_.TsumeStop(); }
  int Hint(KifuSession* session, int thinkTime, int tesuu) override {
    return computer_.Hint(&view_, session, thinkTime, tesuu);
  }
  int KTsume(KifuSession* session, int side, int flag, int heapMb, int thinkTime) override {
    return computer_.KTsume(&view_, session, side, flag, heapMb, thinkTime);
  }

 private:
  ComputerCall& computer_;
  MessageSink& view_;
};

// Exposes just four operations of the user store; the results of saving and loading go back to the
// caller unchanged.
class ProgramServices::Courses : public CourseStore {
 public:
  explicit Courses(UserStore& store) : store_(store) {}
  void EarnCertificate(int n) override { store_.EarnCertificate(n); }
  bool SaveAll() override { return store_.SaveAll(); }
  bool LoadJosekiLessons() override { return store_.LoadJosekiLessons(); }
  void FreeJosekiLessons() override { store_.FreeJosekiLessons(); }

 private:
  UserStore& store_;
};

// Tests for a player at each call, so a request made while there is none does nothing.
class ProgramServices::Sound : public SoundPort {
 public:
  explicit Sound(const std::unique_ptr<SoundPlayer>& player) : player_(player) {}
  void PlayPhrase(int group, int phrase) override {
    if (player_) player_->PlayPhrase(group, phrase);
  }
  void StopAll() override {
    if (player_) player_->StopAll();
  }

 private:
  // Refers to the owner's pointer itself; a copied raw pointer would dangle once the player is
  // replaced or removed.
  const std::unique_ptr<SoundPlayer>& player_;
};

ProgramServices::ProgramServices(ComputerCall& computer, MessageSink& view, UserStore& store,
                                 const std::unique_ptr<SoundPlayer>& sound)
    : engine_(std::make_unique<Engine>(computer, view)), courses_(std::make_unique<Courses>(store)),
      sound_(std::make_unique<Sound>(sound)) {}

// Defined here because unique_ptr can delete the three nested classes only where they are complete
// types.
ProgramServices::~ProgramServices() = default;

// The pointers are borrowed: the caller must not delete them.
GameServices ProgramServices::Attached(const std::string& installFolder) {
  return {engine_.get(), courses_.get(), sound_.get(), installFolder};
}
