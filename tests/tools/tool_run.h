#pragma once

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/record/temp_folder.h"

// A developer tool run from the shell as a developer runs it, with its
// standard error caught in the test's folder.
struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

inline ToolRun RunTool(const std::string& program, const std::vector<std::string>& args, const TempFolder& folder) {
  std::string command = program;
  for (const std::string& arg : args) command += " '" + arg + "'";
  command += " 2>'" + folder.Native("stderr.txt") + "'";
  ToolRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = folder.Read("stderr.txt");
  std::filesystem::remove(folder.Native("stderr.txt"));
  return run;
}

// The names in the folder, sorted: what a failed write must leave as it was.
inline std::vector<std::string> FolderListing(const TempFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Native(""))) {
    names.push_back(entry.path().filename());
  }
  std::sort(names.begin(), names.end());
  return names;
}
