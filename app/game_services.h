#pragma once

#include <string>

class CourseStore;
class EngineBridge;
class SoundPort;

// What the game modes need beyond the view and the dialogs; the application
// attaches them once it has made them.
struct GameServices {
  EngineBridge* engine = nullptr;
  CourseStore* store = nullptr;
  SoundPort* sound = nullptr;  // none without a sound player
  std::string installFolder;   // the system's form, ending with '\\'
};
