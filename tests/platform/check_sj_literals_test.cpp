// Runs the literal checker as CI does, on fixtures and on a small tree.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct CheckerRun {
  int exitCode;
  std::vector<std::string> findings;  // "file:line" of each refused literal
};

// Runs the checker through the shell with its error output merged in, so findings on either stream
// are read. The path stands in single quotes and must not contain one itself.
CheckerRun CheckSjLiterals(const fs::path& path) {
  const std::string command = std::string(CHECK_SJ_LITERALS) + " '" + path.string() + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  CheckerRun run{-1, {}};
  // If no process could be started, the exit code stays -1, which matches no code the tests
  // expect.
  if (!pipe) return run;
  char line[4096];
  while (std::fgets(line, sizeof line, pipe)) {
    const std::string text = line;
    // A finding reads "file:line: non-ASCII...", and the part before the marker is kept. Other
    // output lines are ignored.
    const std::size_t colon = text.find(": non-ASCII");
    if (colon != std::string::npos) run.findings.push_back(text.substr(0, colon));
  }
  const int status = pclose(pipe);
  // pclose gives a wait status, not an exit code; a checker killed by a signal counts as -1.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

const fs::path kFixtures = SJ_LITERAL_FIXTURES;

TEST(CheckSjLiterals, AcceptsSuffixedPrefixedAndCommentedText) {
  const CheckerRun run = CheckSjLiterals(kFixtures / "good.cpp.fixture");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.findings, std::vector<std::string>{});
}

TEST(CheckSjLiterals, RefusesEachMarkedLine) {
  const fs::path bad = kFixtures / "bad.cpp.fixture";
  std::vector<std::string> marked;
  std::ifstream in(bad);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // The fixture marks its own bad lines with the word "flagged", so it can be edited without
    // changing numbers here. Lines count from 1.
    if (line.find("flagged") != std::string::npos) marked.push_back(bad.string() + ":" + std::to_string(number));
  }
  // An unreadable fixture would give an empty list, which must not pass for agreement.
  ASSERT_FALSE(marked.empty());

  const CheckerRun run = CheckSjLiterals(bad);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.findings, marked);
}

TEST(CheckSjLiterals, SearchesSourceFilesOfATreeOnly) {
  const fs::path root = fs::path(testing::TempDir()) / ("sj_tree_" + std::to_string(getpid()));
  fs::remove_all(root);
  // The first five must be searched. The others have the wrong extension, lie in a build or .git
  // folder, or are the CP932 table.
  const char* files[] = {"src/a.cpp",     "src/b.hpp",   "src/c.h",          "src/d.cc", "src/e.inc",
                         "src/notes.txt", "build/x.cpp", "build-asan/x.cpp", ".git/x.h", "platform/cp932_table.inc"};
  for (const char* file : files) {
    fs::create_directories((root / file).parent_path());
    std::ofstream(root / file) << "const char* s =\n  \"\xE6\xAD\xA9\";\n";
  }

  const CheckerRun run = CheckSjLiterals(root);
  EXPECT_EQ(run.exitCode, 1);
  std::vector<std::string> expected;
  for (const char* file : {"src/a.cpp", "src/b.hpp", "src/c.h", "src/d.cc", "src/e.inc"}) {
    expected.push_back((root / file).string() + ":2");
  }
  EXPECT_EQ(run.findings, expected);
  fs::remove_all(root);
}

TEST(CheckSjLiterals, FailsOnAPathThatCannotBeRead) {
  // Code 2 keeps a failed read apart from code 1, refused literals.
  EXPECT_EQ(CheckSjLiterals(kFixtures / "missing.cpp").exitCode, 2);
}

}  // namespace
