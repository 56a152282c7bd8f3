#pragma once
// Runs ui_script on the offscreen platform over a profile of its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

struct ScriptRun {
  int status = -1;
  std::string out;
  bool Has(const std::string& text) const { return out.find(text) != std::string::npos; }
};

// The running test's name.
inline std::string TestName() { return testing::UnitTest::GetInstance()->current_test_info()->name(); }

// An empty folder of the name under the tests' temporary one.
inline std::filesystem::path FreshHome(const std::string& name) {
  const std::filesystem::path home = std::filesystem::path(testing::TempDir()) / name;
  std::filesystem::remove_all(home);
  std::filesystem::create_directories(home);
  return home;
}

// The file's bytes, empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// What the shell command prints on its standard output, and its exit status.
inline ScriptRun RunCommand(const std::string& command) {
  ScriptRun run;
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
  run.status = WEXITSTATUS(pclose(pipe));
  return run;
}

// The audio driver "none" is no driver at all: the program finds no output device.
inline ScriptRun RunUiScript(const std::filesystem::path& home, const std::string& script,
                             const std::string& options = "", const std::string& audio = "dummy") {
  const std::filesystem::path file = home / "script.txt";
  std::ofstream(file) << script;
  return RunCommand("QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=" + audio + " " UI_SCRIPT " --home " + home.string() +
                    " " + options + " " + file.string() + " 2>/dev/null");
}

// The first start of a profile: the speed is measured and the sound
// warnings are silenced.
inline void SettleProfile(const std::filesystem::path& home, const std::string& audio = "dummy") {
  RunUiScript(home, "answer COnePointDlg 1111=0 result=1\nanswer COnePointDlg 1111=0 result=1\nstart\nquit\n", "",
              audio);
}

// What `kifu_tool moves` prints of a record: the start position, the USI
// moves and the terminal entry.
inline std::string RecordMoves(const std::filesystem::path& record) {
  return RunCommand(KIFU_TOOL " moves " + record.string()).out;
}
