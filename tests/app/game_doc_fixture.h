#pragma once

// The document over the recording view and dialogs with fakes of the
// engine bridge, the course store and the sound player: every call lands in
// one log, in UTF-8.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/app_settings.h"
#include "app/course_store.h"
#include "app/mode_word.h"
#include "app/training_data.h"
#include "app/vls_doc.h"
#include "platform/native_path.h"
#include "record/kyokumen_node.h"
#include "record/sashite_node.h"
#include "tools/devkit/sfen.h"
#include "tools/devkit/usi_move.h"
#include "tools/document/recording_ports.h"

namespace game_doc_test {

// The log's expected texts are written in UTF-8.
inline const char* U8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

class FakeCourseStore : public CourseStore {
 public:
  FakeCourseStore(AppSettings& settings, std::ostream& out) : settings_(settings), out_(out) {}
  void EarnCertificate(int n) override {
    settings_.certificateDates[n] = 1;
    out_ << "certificate earned " << n << "\n";
  }
  bool SaveAll() override {
    out_ << "save-all\n";
    return true;
  }
  // The list read from `lessonList`, the text of the strategy's lesson file.
  bool LoadJosekiLessons() override {
    out_ << "lessons read\n";
    return ReadJosekiLessons(lessonList, settings_.josekiDojo.lessons).complete;
  }
  void FreeJosekiLessons() override {
    out_ << "lessons freed\n";
    settings_.josekiDojo.lessons = {};
  }

  std::string lessonList;

 private:
  AppSettings& settings_;
  std::ostream& out_;
};

// The document over recording ports and fakes of the engine, store and
// sound; the log holds every call, in UTF-8.
class GameDocTest : public ::testing::Test {
 protected:
  GameDocTest()
      : view(log), dialogs(log, answers), engine(log), sound(log), store(settings, log),
        doc(settings, view, dialogs, lastFormat) {
    doc.AttachGameServices({&engine, &store, &sound, "\\nonexistent\\"});
  }
  // The install folder becomes a fresh temporary folder of the running test
  // (native path), so that tests run in parallel never share one.
  std::string NewInstallFolder() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / (std::string(test->test_suite_name()) + "." + test->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    doc.AttachGameServices({&engine, &store, &sound, SystemPath(dir.string()).value() + "\\"});
    return dir.string();
  }

  std::string Log() {
    std::string text = log.str();
    log.str("");
    return text;
  }
  void Answer(const std::string& line) { ASSERT_TRUE(answers.Add(line)) << line; }
  void PlayUsi(std::initializer_list<const char*> moves) {
    for (const char* usi : moves) {
      Sashite s;
      ASSERT_TRUE(devkit::ParseUsiMove(doc.Session().kyokumen, usi, s)) << usi;
      doc.AddMove(s, 1, nullptr);
    }
  }
  // The record starts at the board of the SFEN, in record edit.
  void SetBoard(const std::string& sfen) {
    using namespace mode_word;
    Kyokumen board;
    std::string error;
    ASSERT_TRUE(devkit::ParseSfen(sfen, board, &error)) << sfen << ": " << error;
    KifuSession& s = doc.Session();
    s.kifu.DeleteAllSashite();
    ASSERT_TRUE(s.kifu.SetStartKyokumen(board));
    s.current = s.kifu.Root();
    s.kyokumen = s.current->to->kyokumen;
    settings.modeWord = kKifuEdit;
  }
  int Length() { return doc.Session().kifu.MainLineTesuu(); }
  int Ply() { return doc.Session().current->to->tesuu; }
  GameState& State() { return settings.gameState; }

  std::ostringstream log;
  AppSettings settings;
  ScriptedAnswers answers;
  RecordingView view;
  RecordingDialogs dialogs;
  RecordingEngine engine;
  RecordingSound sound;
  FakeCourseStore store;
  int lastFormat = 1;
  CVLSDoc doc;
};

}  // namespace game_doc_test
