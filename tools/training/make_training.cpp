// make_training SOURCES INSTALL | make_training --check SOURCES INSTALL
// Makes the training courses' files of the install tree from their sources
// in SOURCES (data/training/):
//   akg.dat         -> data/akg.dat, the graded dojos' table, checked by the
//                      program's reader;
//   positions.txt   -> training/akg/*.bkf, the dojos' training positions:
//                      lines "FILE HANDICAP MOVE..." of USI moves, each
//                      checked to be legal, written by the record writer;
//   lessons.txt     -> the joseki dojo's lessons, lists, summaries and
//                      books (tools/training/joseki_lessons.h);
//   mates.txt       -> the mate problems, their index and the mate-problem
//                      table (tools/training/mate_problems.h);
//   selfplay.txt    -> the commented self-play games among the records to
//                      view (tools/training/selfplay_games.h).
// The build is deterministic. --check makes everything again in a temporary
// folder and fails when a file differs from INSTALL.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/training_data.h"
#include "record/kifu_session.h"
#include "tools/content/content_tool.h"
#include "tools/kifu_files.h"
#include "tools/training/joseki_lessons.h"
#include "tools/training/mate_problems.h"
#include "tools/training/selfplay_games.h"
#include "tools/training/usi_record.h"

namespace fs = std::filesystem;

namespace {

constexpr char kTool[] = "make_training";

bool WriteBytes(const fs::path& path, const std::string& bytes, std::string& error) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

// The lines of a source that are not blank or '#' comments, with their
// numbers, split into words.
struct SourceLine {
  int number = 0;
  std::vector<std::string> words;
};

std::vector<SourceLine> SourceLines(const std::string& text) {
  std::vector<SourceLine> lines;
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    SourceLine source{number, {}};
    std::istringstream words(line);
    for (std::string word; words >> word;) source.words.push_back(word);
    if (!source.words.empty()) lines.push_back(std::move(source));
  }
  return lines;
}

bool MakeAkgTable(const fs::path& sources, const fs::path& install, std::string& error) {
  const std::string text = content_tool::ReadBytes(sources / "akg.dat");
  AkgTable table;
  const TrainingReadResult read = ReadAkgTable(text, table);
  if (!read.complete) {
    error = "akg.dat: line " + std::to_string(read.line) + ": expected " + read.expected;
    return false;
  }
  return WriteBytes(install / "data" / "akg.dat", text, error);
}

bool MakePositions(const fs::path& sources, const fs::path& install, std::string& error) {
  for (const SourceLine& line : SourceLines(content_tool::ReadBytes(sources / "positions.txt"))) {
    const std::string where = "positions.txt:" + std::to_string(line.number) + ": ";
    if (line.words.size() < 3) {
      error = where + "expected FILE HANDICAP MOVE...";
      return false;
    }
    std::vector<UsiMove> moves;
    for (std::size_t i = 2; i < line.words.size(); ++i) moves.push_back({line.words[i], ""});
    KifuSession session;
    const int handicap = static_cast<int>(std::strtol(line.words[1].c_str(), nullptr, 16));
    if (!MakeUsiRecord(handicap, moves, session, error)) {
      error = where + error;
      return false;
    }
    const fs::path out = install / "training" / "akg" / line.words[0];
    fs::create_directories(out.parent_path());
    if (!SaveKifuFile(out.string(), session, error)) {
      error = where + error;
      return false;
    }
  }
  return true;
}

bool MakeTraining(const fs::path& sources, const fs::path& install, std::string& error) {
  return MakeAkgTable(sources, install, error) && MakePositions(sources, install, error) &&
         MakeJosekiLessons(sources / "lessons.txt", install, error) &&
         MakeSelfplayGames(sources / "selfplay.txt", install, error) &&
         MakeMateProblems(sources / "mates.txt", install, error);
}

int Check(const fs::path& sources, const fs::path& install) {
  const content_tool::ScratchFolder scratch(kTool);
  if (!scratch.Made()) return content_tool::Fail(kTool, "cannot make a temporary folder");
  std::string error;
  if (!MakeTraining(sources, scratch.path(), error)) return content_tool::Fail(kTool, error);
  int compared = 0;
  int differing = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(scratch.path())) {
    if (!entry.is_regular_file()) continue;
    const fs::path relative = fs::relative(entry.path(), scratch.path());
    ++compared;
    if (!content_tool::SameFile(entry.path(), install / relative)) {
      std::printf("differs: %s\n", relative.string().c_str());
      ++differing;
    }
  }
  std::printf("%d files compared, %d differ\n", compared, differing);
  return differing == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<content_tool::CommandLine> command = content_tool::ReadCommandLine(kTool, "SOURCES", argc, argv);
  if (!command) return 2;
  if (command->check) return Check(command->source, command->install);
  std::string error;
  return MakeTraining(command->source, command->install, error) ? 0 : content_tool::Fail(kTool, error);
}
