#pragma once
// The program played through ui_script on the offscreen platform, each test
// with a profile of its own.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "platform/sj_literal.h"
#include "platform/text_encoding.h"
#include "tests/view/windows/ui_script_run.h"

namespace ui_script_run {

namespace fs = std::filesystem;

// ui_script prints UTF-8.
inline std::string U(const char* cp932) { return Cp932ToUtf8(cp932); }

using Played = ScriptRun;

class UiScript : public testing::Test {
 protected:
  void SetUp() override {
    // Of this process: the same test may run elsewhere at the same time.
    home = FreshHome("ui_home_" + TestName() + "_" + std::to_string(getpid()));
  }
  void TearDown() override { fs::remove_all(home); }

  Played Play(const std::string& script, const std::string& extra = "", const std::string& audio = "dummy") {
    return RunUiScript(home, script, extra, audio);
  }
  // A fresh profile that has measured the speed already and keeps quiet
  // about the sound.
  void Settle() { SettleProfile(home); }
  std::string Profile() const { return ReadFile(ProfilePath()); }

  fs::path ProfilePath() const {
    for (const auto& entry : fs::recursive_directory_iterator(home / "config")) {
      if (entry.path().filename() == "profile.txt") return entry.path();
    }
    return {};
  }

  // render_board's picture of the record at the ply, in the size of the
  // window's shot; a null image when it fails.
  QImage Rendered(const QImage& window, int ply, const std::string& options = "") const {
    const std::string rendered = (home / "rendered.bmp").string();
    const std::string command = "QT_QPA_PLATFORM=offscreen " RENDER_BOARD " --kifu " + record + " --ply " +
                                std::to_string(ply) + " --size " + std::to_string(window.width()) + "x" +
                                std::to_string(window.height()) + " --names '" + U("山田一郎,川口二郎"_sj) + "' " +
                                options + " --out " + rendered + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return {};
    return QImage(QString::fromStdString(rendered)).convertToFormat(QImage::Format_RGB32);
  }

  fs::path home;
  const std::string record = std::string(RECORD_FIXTURES) + "/comments.kif";
};

}  // namespace ui_script_run
