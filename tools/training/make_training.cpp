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
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/training_data.h"
#include "record/kifu_session.h"
#include "tools/kifu_files.h"
#include "tools/training/joseki_lessons.h"
#include "tools/training/mate_problems.h"
#include "tools/training/selfplay_games.h"
#include "tools/training/usi_record.h"

namespace fs = std::filesystem;

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "make_training: %s\n", message.c_str());
  return 1;
}

int Usage() {
  std::fprintf(stderr,
               "usage: make_training SOURCES INSTALL\n"
               "       make_training --check SOURCES INSTALL\n");
  return 2;
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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
  const std::string text = ReadBytes(sources / "akg.dat");
  AkgTable table;
  const TrainingReadResult read = ReadAkgTable(text, table);
  if (!read.complete) {
    error = "akg.dat: line " + std::to_string(read.line) + ": expected " + read.expected;
    return false;
  }
  return WriteBytes(install / "data" / "akg.dat", text, error);
}

bool MakePositions(const fs::path& sources, const fs::path& install, std::string& error) {
  for (const SourceLine& line : SourceLines(ReadBytes(sources / "positions.txt"))) {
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
  char pattern[] = "/tmp/make_training.XXXXXX";
  if (mkdtemp(pattern) == nullptr) return Fail("cannot make a temporary folder");
  const fs::path temp = pattern;
  std::string error;
  const bool made = MakeTraining(sources, temp, error);
  int compared = 0;
  int differing = 0;
  if (made) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(temp)) {
      if (!entry.is_regular_file()) continue;
      const fs::path relative = fs::relative(entry.path(), temp);
      ++compared;
      if (!fs::exists(install / relative) || ReadBytes(entry.path()) != ReadBytes(install / relative)) {
        std::printf("differs: %s\n", relative.string().c_str());
        ++differing;
      }
    }
  }
  fs::remove_all(temp);
  if (!made) return Fail(error);
  std::printf("%d files compared, %d differ\n", compared, differing);
  return differing == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const bool check = !args.empty() && args[0] == "--check";
  const std::size_t first = check ? 1 : 0;
  if (args.size() != first + 2) return Usage();
  const fs::path sources = args[first];
  const fs::path install = args[first + 1];
  if (check) return Check(sources, install);
  std::string error;
  return MakeTraining(sources, install, error) ? 0 : Fail(error);
}
