#pragma once

#include <memory>
#include <string>

#include "app/game_services.h"

class ComputerCall;
class MessageSink;
class SoundPlayer;
class UserStore;

// The document's game services over the program's own parts: the engine
// thread (its answers posted to the view), the user store and the sound
// player, which may come and go while the program runs.
class ProgramServices {
 public:
  ProgramServices(ComputerCall& computer, MessageSink& view, UserStore& store,
                  const std::unique_ptr<SoundPlayer>& sound);
  ~ProgramServices();
  GameServices Attached(const std::string& installFolder);

 private:
  class Engine;
  class Courses;
  class Sound;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<Courses> courses_;
  std::unique_ptr<Sound> sound_;
};
