#pragma once
// The program played through ui_script with the real dialogs and engine over
// an install folder whose index files list the test's own records: each
// entry of the built install folder linked, and a kifu folder of fixtures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sj_literal.h"
#include "platform/text_encoding.h"
#include "tests/view/windows/ui_script_run.h"

namespace ui_script_records {

namespace fs = std::filesystem;

inline std::string U(const char* cp932) { return Cp932ToUtf8(cp932); }

// The index trees: 棋譜鑑賞 "名局" with branches.kif (0/0) and comments.kif
// (0/1); 名作詰将棋 "5手詰" with mate5.kif (0/0) and mate5_begun.kif (0/1),
// its first two moves, and "3手詰" with mate3.kif (1/0).
class UiScriptRecords : public testing::Test {
 protected:
  void SetUp() override {
    home = FreshHome("ui_records_" + TestName());
    install = home / "install";
    saved = home / "saved.kif";
    fs::create_directories(install);
    const fs::path built = fs::path(UI_SCRIPT).parent_path();
    for (const auto& entry : fs::directory_iterator(built)) {
      if (entry.path().filename() != "kifu") fs::create_symlink(entry.path(), install / entry.path().filename());
    }
    const fs::path kifu = install / "kifu";
    fs::create_directories(kifu);
    for (const char* name : {"branches.kif", "comments.kif"}) {
      fs::copy_file(fs::path(RECORD_FIXTURES) / name, kifu / name);
    }
    for (const char* name : {"mate5.kif", "mate5_begun.kif", "mate3.kif"}) {
      fs::copy_file(fs::path(RUN_FIXTURES) / name, kifu / name);
    }
    std::ofstream(kifu / "kansho.dir", std::ios::binary)
        << "%node 名局\t2\n%leaf 分岐の局\tbranches.kif\n%leaf 解説の局\tcomments.kif\n"_sj;
    std::ofstream(kifu / "edotsume.dir", std::ios::binary)
        << "%node 5手詰\t2\n%leaf 第1問\tmate5.kif\n%leaf 途中\tmate5_begun.kif\n%node 3手詰\t1\n%leaf 第2問\tmate3.kif\n"_sj;
    SettleProfile(home);
  }
  void TearDown() override { fs::remove_all(home); }

  ScriptRun Play(const std::string& script, const std::string& options = "--fast-engine") {
    return RunUiScript(home, script, "--real-dialogs --data " + install.string() + " " + options);
  }
  // The lines that save the record as the file through the real file dialog.
  static std::string SaveAs(const fs::path& file) { return "answer file " + file.string() + "\nmenu 57604\n"; }

  fs::path home, install;
  fs::path saved;  // where SaveAs scripts save
};

}  // namespace ui_script_records
