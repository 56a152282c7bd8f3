/*
 * Turns mate problems given as SFEN, length and solution into records, an index and a problem
 * table. MakeMateProblems parses every line first, then replays each solution on its start
 * position, so an illegal move ends the run before the index or the table is written. A problem's
 * number is its place among the parsed problems; it also names the record file, which ties the
 * index and the table to the records. Text is assembled in its final encoding and written
 * unchanged.
 */
#include "tools/training/mate_problems.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "app/training_data.h"
#include "platform/sj_literal.h"
#include "platform/text_encoding.h"
#include "record/kifu_session.h"
#include "tools/devkit/sfen.h"
#include "tools/devkit/usi_move.h"
#include "tools/kifu_files.h"

namespace fs = std::filesystem;

namespace {

struct MateProblem {
  int number = 0;  // 1, 2, ... in the file's order
  std::string sfen;
  std::vector<std::string> solution;
};

bool Fail(std::string& error, int line, const std::string& what) {
  error = "mates.txt:" + std::to_string(line) + ": " + what;
  return false;
}

bool ParseProblems(const std::string& text, std::vector<MateProblem>& problems, std::string& error) {
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string fields[4];
    int length = 0;
    // The first four words are the SFEN's fields, and the stated length must be at least 1.
    if (!(words >> fields[0] >> fields[1] >> fields[2] >> fields[3] >> length) || length < 1) {
      return Fail(error, number, "expected SFEN LENGTH MOVE...");
    }
    // Numbers count problems, not source lines, so inserting a problem renumbers those after it
    // and renames their records.
    MateProblem p{
        static_cast<int>(problems.size()) + 1, fields[0] + " " + fields[1] + " " + fields[2] + " " + fields[3], {}};
    for (std::string move; words >> move;) p.solution.push_back(move);
    // The stated length guards against a cut or overlong solution: 3 followed by two moves is
    // refused.
    if (static_cast<int>(p.solution.size()) != length) return Fail(error, number, "the solution is not LENGTH moves");
    problems.push_back(std::move(p));
  }
  return true;
}

// Pads to at least three digits: 7 gives tsume007.kif and 1000 gives tsume1000.kif.
std::string RecordName(const MateProblem& p) {
  char name[32];
  std::snprintf(name, sizeof name, "tsume%03d.kif", p.number);
  return name;
}

bool WriteRecord(const MateProblem& p, const fs::path& install, std::string& error) {
  Kyokumen start;
  if (!devkit::ParseSfen(p.sfen, start, &error)) return false;
  // The position gets the same mate-problem setting as the new game below, in place of what the
  // SFEN parser left there.
  start.teaiwari = teaiwari::kTsumeShogi;
  KifuSession session;
  session.NewGame(teaiwari::kTsumeShogi);
  Kifu& kifu = session.kifu;
  if (!kifu.SetStartKyokumen(start)) {
    error = "problem " + std::to_string(p.number) + ": the position is refused";
    return false;
  }
  for (std::size_t ply = 0; ply < p.solution.size(); ++ply) {
    // The board after the first ply moves, with 0 for the start position. It has to be fetched
    // again each time, as every move is read and checked against what the earlier ones left.
    const Kyokumen& board = kifu.SashiteAt(static_cast<int>(ply))->to->kyokumen;
    Sashite move;
    if (!devkit::ParseUsiMove(board, p.solution[ply], move) || !devkit::IsLegal(board, move)) {
      error = "problem " + std::to_string(p.number) + ": " + p.solution[ply] + " is not legal";
      return false;
    }
    kifu.AddSashite(static_cast<int>(ply), move, 0, nullptr, -1, nullptr);
  }
  const std::string title = std::to_string(p.solution.size()) + "手詰"_sj;
  // Index 0 is the start position's comment; a solution of three moves gets "3手詰".
  kifu.SetComment(0, title.c_str());
  const fs::path out = install / "kifu" / "edotsume" / RecordName(p);
  fs::create_directories(out.parent_path());
  return SaveKifuFile(out.string(), session, error);
}

// Expects text already in CP932 and does no conversion. A folder that can't be made shows up as a
// failed write.
bool WriteText(const fs::path& path, const std::string& cp932, std::string& error) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << cp932;
  if (!out.flush()) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

// kifu\edotsume.dir: a folder per length, the problems in number order.
std::string MateIndex(const std::vector<MateProblem>& problems) {
  // The map keeps the lengths ascending, and filling it in problem order keeps each folder in
  // number order.
  std::map<std::size_t, std::vector<const MateProblem*>> byLength;
  for (const MateProblem& p : problems) byLength[p.solution.size()].push_back(&p);
  std::string text;
  for (const auto& [length, list] : byLength) {
    text += "%node " + std::to_string(length) + "手詰"_sj + "\t" + std::to_string(list.size()) + "\n";
    for (const MateProblem* p : list) {
      // Problem 7 gives the label "第7問" and, after a tab, the path edotsume\tsume007.kif.
      text += std::string("%leaf ") + "第"_sj + std::to_string(p->number) + "問"_sj + "\tedotsume\\" + RecordName(*p) +
              "\n";
    }
  }
  return text;
}

// data\tsume.dat: the 48 shortest problems, shortest first, 16 a group.
bool TsumeTableText(const std::vector<MateProblem>& problems, std::string& text, std::string& error) {
  // The loop below reads exactly kTsumeProblems entries of order, so a shorter list must be
  // refused first.
  if (problems.size() < static_cast<std::size_t>(kTsumeProblems)) {
    error = "mates.txt: fewer than " + std::to_string(kTsumeProblems) + " problems";
    return false;
  }
  std::vector<const MateProblem*> order;
  for (const MateProblem& p : problems) order.push_back(&p);
  // Stability keeps problems of equal length in number order: lengths 5, 3, 3 come out as problems
  // 2, 3, 1.
  std::stable_sort(order.begin(), order.end(),
                   [](const MateProblem* a, const MateProblem* b) { return a->solution.size() < b->solution.size(); });
  text =
      "# The mate-problem table: three groups of 16 problems of kifu\\edotsume.dir,\n"
      "# shortest first. Each line: the problem's number, its length in plies, 0.\n";
  for (int i = 0; i < kTsumeProblems; ++i) {
    if (i % kTsumeGroupSize == 0) text += "# group " + std::to_string(i / kTsumeGroupSize) + "\n";
    text += "%data " + std::to_string(order[static_cast<std::size_t>(i)]->number) + " " +
            std::to_string(order[static_cast<std::size_t>(i)]->solution.size()) + " 0\n";
  }
  // The parsed table is thrown away; only whether the program's reader accepts the text matters.
  TsumeTable table;
  if (!ReadTsumeTable(text, table).complete) {
    error = "tsume.dat does not read back";
    return false;
  }
  return true;
}

}  // namespace

bool MakeMateProblems(const fs::path& source, const fs::path& install, std::string& error) {
  std::ifstream in(source, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::vector<MateProblem> problems;
  if (!ParseProblems(text.str(), problems, error)) return false;
  for (const MateProblem& p : problems) {
    if (!WriteRecord(p, install, error)) return false;
  }
  std::string table;
  // The order counts: table is empty until TsumeTableText has filled it.
  return TsumeTableText(problems, table, error) && WriteText(install / "data" / "tsume.dat", table, error) &&
         WriteText(install / "kifu" / "edotsume.dir", MateIndex(problems), error);
}
