/*
 * Turns the lesson source into game records, opening books, lesson lists, summaries and a viewing
 * index. MakeJosekiLessons parses the whole text first, then takes the lessons in source order:
 * each one's line becomes a jdb::Line that feeds both its record and its books, and its summaries
 * join the memo text. A table of pointers into the parsed vector, by strategy and number, exposes
 * duplicates and gaps and gives the lists and the index their order. A failed step returns false
 * with the reason in the shared error string, and files written before it stay in place.
 */
#include "tools/training/joseki_lessons.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <vector>

#include "app/training_data.h"
#include "platform/sj_literal.h"
#include "platform/text_encoding.h"
#include "record/kifu_session.h"
#include "tools/joseki_source.h"
#include "tools/kifu_files.h"
#include "tools/training/usi_record.h"

namespace fs = std::filesystem;

namespace {

constexpr int kStrategies = 2;
constexpr int kLevels = 3;  // the computer's level minus 2 in a lesson game

struct Lesson {
  int strategy = 0;
  int number = 0;  // 1-16
  std::string file;
  std::string title;
  std::vector<std::string> summary;
  std::string lineText;  // the line in the opening books' syntax
  int lineNumber = 0;    // of its "line" directive
  // Keyed by ply counted from 1; a later note for the same ply replaces the earlier one.
  std::map<int, std::string> notes;
};

bool Fail(std::string& error, int line, const std::string& what) {
  error = "lessons.txt:" + std::to_string(line) + ": " + what;
  return false;
}

// Skips the given number of space-separated words and keeps the inner spaces of what remains. For
// "note 12 good move", 1 gives "12 good move" and 2 gives "good move". With too few words the
// result is empty, which the note check relies on.
std::string RestAfter(const std::string& line, std::size_t words) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < words; ++i) {
    at = line.find(' ', line.find_first_not_of(' ', at));
    if (at == std::string::npos) return {};
  }
  const std::size_t start = line.find_first_not_of(' ', at);
  return start == std::string::npos ? std::string() : line.substr(start);
}

// The file and the title are each read as one whitespace-delimited word, so a title holds no ASCII
// space. The parameter number is the source line for the error text, while lesson.number is the
// lesson's own.
bool ParseLessonHeader(const std::string& line, int number, Lesson& lesson, std::string& error) {
  std::istringstream words(line);
  std::string keyword;
  if (!(words >> keyword >> lesson.strategy >> lesson.number >> lesson.file >> lesson.title) || lesson.strategy < 0 ||
      lesson.strategy >= kStrategies || lesson.number < 1 || lesson.number > kJosekiLessonCount) {
    return Fail(error, number, "expected \"lesson STRATEGY NUMBER FILE TITLE\"");
  }
  return true;
}

bool ParseLessons(const std::string& text, std::vector<Lesson>& lessons, std::string& error) {
  std::istringstream in(text);
  std::string line;
  // Blank and comment lines are counted too, so that the reported numbers match the source.
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    if (line.starts_with("lesson ")) {
      lessons.emplace_back();
      if (!ParseLessonHeader(line, number, lessons.back(), error)) return false;
      continue;
    }
    if (lessons.empty()) return Fail(error, number, "text before the first lesson");
    // Taken anew for each line, because adding a lesson may move the vector's elements.
    Lesson& lesson = lessons.back();
    if (line.starts_with("summary ")) {
      lesson.summary.push_back(RestAfter(line, 1));
    } else if (line.starts_with("note ")) {
      // Text that is no number gives 0 here, so the test for ply < 1 refuses it as well.
      const int ply = std::atoi(RestAfter(line, 1).c_str());
      const std::string comment = RestAfter(line, 2);
      if (ply < 1 || comment.empty()) return Fail(error, number, "expected \"note PLY TEXT\"");
      lesson.notes[ply] = comment;
    } else if (line.starts_with("line ")) {
      lesson.lineNumber = number;
      lesson.lineText = line + "\n";
    } else if (line.starts_with(" ") && lesson.lineNumber != 0) {
      lesson.lineText += line + "\n";
    } else {
      return Fail(error, number, "expected lesson, summary, line, note or moves");
    }
  }
  return true;
}

// The lesson's line as the book builder reads it; line numbers as in the source.
bool ParseLessonLine(const Lesson& lesson, jdb::Line& line, std::string& error) {
  if (lesson.lineNumber < 2) return Fail(error, lesson.lineNumber, "a lesson without its line");
  const std::string text =
      std::string(static_cast<std::size_t>(lesson.lineNumber - 2), '\n') + "start 0x000\n" + lesson.lineText;
  const auto lines = jdb::ParseLines(text, "lessons.txt", error);
  if (!lines) return false;
  if (lines->size() != 1) return Fail(error, lesson.lineNumber, "a lesson has exactly one line");
  line = lines->front();
  return true;
}

// Takes UTF-8 and converts it as a whole, so callers must not pass text already in CP932. A folder
// that can't be made isn't reported on its own: the file then fails to open and the flush test
// catches it.
bool WriteText(const fs::path& path, const std::string& utf8, std::string& error) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << Utf8ToCp932(utf8);
  if (!out.flush()) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

bool WriteRecord(const Lesson& lesson, const jdb::Line& line, const fs::path& install, std::string& error) {
  std::vector<UsiMove> moves;
  for (std::size_t i = 0; i < line.moves.size(); ++i) {
    // Moves are indexed from 0 and notes from 1, so the note for ply 1 goes with moves[0].
    const auto note = lesson.notes.find(static_cast<int>(i) + 1);
    moves.push_back({line.moves[i], note == lesson.notes.end() ? "" : Utf8ToCp932(note->second)});
  }
  KifuSession session;
  // Here error is both the reason passed in and the string to be set. Fail builds the complete new
  // text before assigning it, so the reason survives behind the line number.
  if (!MakeUsiRecord(0, moves, session, error)) return Fail(error, lesson.lineNumber, error);
  // The lesson, and the same record among the records to view.
  for (const fs::path& out :
       {install / "training" / "joseki" / lesson.file, install / "kifu" / "kansho" / lesson.file}) {
    fs::create_directories(out.parent_path());
    if (!SaveKifuFile(out.string(), session, error)) return false;
  }
  return true;
}

// kifu\kansho.dir: one folder of lesson records per strategy.
bool WriteViewingIndex(const std::array<std::vector<const Lesson*>, kStrategies>& byNumber, const fs::path& install,
                       std::string& error) {
  // The literals are CP932 and are brought to UTF-8 first, because WriteText converts the joined
  // text back in one go.
  const std::string folders[kStrategies] = {Cp932ToUtf8("定跡講座（相居飛車）"_sj),
                                            Cp932ToUtf8("定跡講座（振飛車）"_sj)};
  std::string text;
  for (int strategy = 0; strategy < kStrategies; ++strategy) {
    // The pointers are followed without a test, so the caller must have found every slot filled.
    const auto& lessons = byNumber[static_cast<std::size_t>(strategy)];
    text += "%node " + folders[strategy] + "\t" + std::to_string(lessons.size()) + "\n";
    for (const Lesson* lesson : lessons) text += "%leaf " + lesson->title + "\tkansho\\" + lesson->file + "\n";
  }
  // This replaces kansho.dir, so folders appended to it by other steps have to come afterwards.
  return WriteText(install / "kifu" / "kansho.dir", text, error);
}

bool WriteBooks(const Lesson& lesson, const jdb::Line& line, const fs::path& install, std::string& error) {
  // Every level's book holds the whole lesson line: the computer plays the
  // lesson's moves on its side, whatever its strength.
  jdb::Content content;
  if (!jdb::AddLine(line, static_cast<int>(line.moves.size()), content, error)) return false;
  const std::string image = jdb::FileImage(content);
  for (int level = 0; level < kLevels; ++level) {
    char name[32];
    // The lesson is one hexadecimal digit counted from 0: lesson 16 of strategy 1 at level 2
    // becomes j1f2000.jdb.
    std::snprintf(name, sizeof name, "j%d%x%d000.jdb", lesson.strategy, lesson.number - 1, level);
    // The joseki folder isn't made here; MakeJosekiLessons creates it before the first lesson.
    std::ofstream out(install / "joseki" / name, std::ios::binary | std::ios::trunc);
    out << image;
    if (!out.flush()) {
      error = std::string("cannot write joseki/") + name;
      return false;
    }
  }
  return true;
}

// data/joseki{strategy}.dat in lesson order; read back by the program's reader.
bool WriteLessonList(int strategy, const std::vector<const Lesson*>& byNumber, const fs::path& install,
                     std::string& error) {
  std::string text;
  for (const Lesson* lesson : byNumber) text += "%data " + lesson->file + " " + lesson->title + "\n";
  JosekiLessons lessons;
  // The reader gets the same CP932 bytes that WriteText will write, so a list it can't read stops
  // the build before the file is touched.
  if (!ReadJosekiLessons(Utf8ToCp932(text), lessons).complete) {
    error = "the lesson list of strategy " + std::to_string(strategy) + " does not read back";
    return false;
  }
  return WriteText(install / "data" / ("joseki" + std::to_string(strategy) + ".dat"), text, error);
}

}  // namespace

bool MakeJosekiLessons(const fs::path& source, const fs::path& install, std::string& error) {
  std::ifstream in(source, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<Lesson> lessons;
  if (!ParseLessons(text, lessons, error)) return false;
  // Points into lessons, which must not grow or move from here on.
  std::array<std::vector<const Lesson*>, kStrategies> byNumber;
  for (auto& list : byNumber) list.assign(kJosekiLessonCount, nullptr);
  std::string memo;
  std::error_code ec;
  fs::create_directories(install / "joseki", ec);
  for (const Lesson& lesson : lessons) {
    // A reference to the table's own pointer, so that setting slot below fills the table. The
    // subscripts are in range because the header parser checked both numbers.
    const Lesson*& slot =
        byNumber[static_cast<std::size_t>(lesson.strategy)][static_cast<std::size_t>(lesson.number - 1)];
    if (slot != nullptr) return Fail(error, lesson.lineNumber, "a lesson number given twice");
    slot = &lesson;
    jdb::Line line;
    if (!ParseLessonLine(lesson, line, error) || !WriteRecord(lesson, line, install, error) ||
        !WriteBooks(lesson, line, install, error)) {
      return false;
    }
    // The memo counts strategies from 1, unlike the file names: lesson 5 of strategy 0 is headed
    // "%data 1 5". Its entries follow the source order, not the lesson numbers.
    memo += "%data " + std::to_string(lesson.strategy + 1) + " " + std::to_string(lesson.number) + "\n";
    for (const std::string& summary : lesson.summary) memo += summary + "\n";
    memo += "\n";
  }
  for (int strategy = 0; strategy < kStrategies; ++strategy) {
    for (const Lesson* lesson : byNumber[static_cast<std::size_t>(strategy)]) {
      // An unread or empty source also ends here, since it yields no lessons at all.
      if (lesson == nullptr) {
        error = "lessons.txt: strategy " + std::to_string(strategy) + " lacks a lesson";
        return false;
      }
    }
    if (!WriteLessonList(strategy, byNumber[static_cast<std::size_t>(strategy)], install, error)) return false;
  }
  return WriteViewingIndex(byNumber, install, error) && WriteText(install / "data" / "josekimemo.dat", memo, error);
}
