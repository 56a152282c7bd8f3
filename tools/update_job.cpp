// update_job [--program-folder DIR] [--answers ok,cancel,...] [--pick PATH]
// Runs the update job of the updater with a console in place of its window:
// the pack is updpack.dat in DIR (by default this executable's folder). Every
// step mark, the edition, each prompt with the answer it took (the answers in
// order, then OK) and each file dialog (answered with PATH once, then
// Cancel) are printed; the end as "result CODE TEXT", and the exit status is
// the code.
#include <cstdio>
#include <deque>
#include <sstream>
#include <string>

#include "platform/text_encoding.h"
#include "updater/edition_table.h"
#include "updater/linux_system.h"
#include "updater/update_codes.h"

namespace {

std::string Printable(const std::string& cp932) {
  std::string text = Cp932ToUtf8(cp932);
  for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.replace(at, 2, " | ");
  return text;
}

class ConsoleFront final : public UpdateFront {
 public:
  std::deque<int> answers;
  std::deque<std::string> picks;

  void SetStepMark(int step, StepMark mark) override {
    std::printf("step %d %s\n", step, Cp932ToUtf8(StepMarkText(mark)).c_str());
  }
  void SetEditionName(const std::string& name) override { std::printf("edition %s\n", Printable(name).c_str()); }
  int ShowPrompt(const std::string& text, int mode) override {
    if (mode != kPromptOk && mode != kPromptOkCancel) {
      if (!text.empty()) std::printf("prompt %d %s\n", mode, Printable(text).c_str());
      return 0;
    }
    int button = kButtonOk;
    if (!answers.empty()) {
      button = answers.front();
      answers.pop_front();
    }
    std::printf("prompt %d %s -> %s\n", mode, Printable(text).c_str(), button == kButtonOk ? "ok" : "cancel");
    return button;
  }
  std::optional<std::string> AskExecutable(const std::string& filterLabel, const std::string& pattern) override {
    std::optional<std::string> pick;
    if (!picks.empty()) {
      pick = picks.front();
      picks.pop_front();
    }
    std::printf("ask %s (%s) -> %s\n", Printable(filterLabel).c_str(), pattern.c_str(),
                pick ? pick->c_str() : "cancel");
    return pick;
  }
};

bool ParseAnswers(const std::string& list, std::deque<int>& answers) {
  std::istringstream in(list);
  for (std::string item; std::getline(in, item, ',');) {
    if (item != "ok" && item != "cancel") return false;
    answers.push_back(item == "ok" ? kButtonOk : kButtonCancel);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string programFolder;
  ConsoleFront front;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--program-folder" && hasValue) {
      programFolder = argv[++i];
    } else if (arg == "--answers" && hasValue && ParseAnswers(argv[i + 1], front.answers)) {
      ++i;
    } else if (arg == "--pick" && hasValue) {
      front.picks.push_back(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: update_job [--program-folder DIR] [--answers ok,cancel,...] [--pick PATH]\n");
      return 2;
    }
  }
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  LinuxSystem system(programFolder);
  const int code = RunUpdate(system, front, DeployedEditions());
  std::printf("result %d %s\n", code, Printable(UpdateMessage(code)).c_str());
  return code;
}
