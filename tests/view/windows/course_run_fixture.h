#pragma once
// The program's courses and menus played through ui_script with the real
// dialogs and the engine over the built install folder, each test with a
// profile of its own.
#include <regex>
#include <vector>

#include "tests/view/windows/ui_script_fixture.h"

namespace ui_script_run {

// Without an audio device the greetings do not hold up the games.
constexpr const char* kNoAudio = "none";
// The hidden command that makes the computer resign at its next turn.
constexpr const char* kComputerResignsNext = "menu 32791\n";
constexpr const char* kResign = "menu 32820\n";
// Each game after the first asks to save the one before: 保存しない.
constexpr const char* kDoNotSave = "answer CMessageDlg result=2\n";

class CourseRun : public UiScript {
 protected:
  void SetUp() override {
    UiScript::SetUp();
    SettleProfile(home, kNoAudio);
  }
  Played PlayCourse(const std::string& script) {
    return Play(script, "--real-dialogs --fast-engine --data " + InstallFolder().string(), kNoAudio);
  }
  // The built install tree: the executables' folder, with the shipped data below it.
  static fs::path InstallFolder() { return fs::path(UI_SCRIPT).parent_path(); }

  // The text of `"KEY" string "..."` in the profile.
  std::string Stored(const std::string& key) const {
    std::smatch found;
    const std::string profile = Profile();
    if (!std::regex_search(profile, found, std::regex("\"" + key + "\" string \"([^\"]*)\""))) return "?";
    return found[1];
  }
  void Store(const std::string& key, const std::string& value) {
    const std::string text = std::regex_replace(Profile(), std::regex("\"" + key + "\" string \"[^\"]*\""),
                                                "\"" + key + "\" string \"" + value + "\"");
    std::ofstream(ProfilePath(), std::ios::binary | std::ios::trunc) << text;
  }
  // A measured speed that takes the first block of the graded dojos' table.
  void StoreSlowMachine() {
    const std::string text =
        std::regex_replace(Profile(), std::regex("\"MachineSpeed\" dword [0-9]+"), "\"MachineSpeed\" dword 1000");
    std::ofstream(ProfilePath(), std::ios::binary | std::ios::trunc) << text;
  }
  // The date codes of the certificates earned, by index.
  std::vector<int> EarnedCertificates() const {
    std::vector<int> earned;
    std::istringstream dates(Stored("CertificateDate"));
    int index = 0;
    for (std::string code; std::getline(dates, code, ':'); ++index) {
      if (code != "0") earned.push_back(index);
    }
    return earned;
  }
};

}  // namespace ui_script_run
