// data_check FILE...: each file read by the program's own reader, chosen by
// the file's name; one line per file, "ok FILE ..." or "bad FILE: REASON".
// Status 1 when a file is bad, 2 for bad arguments.
// data_check --install DIR: the whole install tree (install_check.h).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/training_data.h"
#include "tools/data_check/data_file_kind.h"
#include "tools/data_check/install_check.h"

namespace {

std::string LowerFileName(const std::string& path) {
  std::string name = std::filesystem::path(path).filename().string();
  std::transform(name.begin(), name.end(), name.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
  return name;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: data_check FILE... | data_check --install DIR\n", stderr);
    return 2;
  }
  if (std::string(argv[1]) == "--install") {
    if (argc != 3) {
      std::fputs("usage: data_check --install DIR\n", stderr);
      return 2;
    }
    return CheckInstallTree(argv[2]);
  }
  for (int i = 1; i < argc; ++i) {
    if (!FindDataFileKind(LowerFileName(argv[i]))) {
      std::fprintf(stderr, "data_check: no reader for the file name of %s\n", argv[i]);
      return 2;
    }
  }
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    std::string bytes;
    DataCheckResult result;
    if (!ReadWholeFile(argv[i], bytes)) {
      result.reason = "cannot be read";
    } else {
      result = FindDataFileKind(LowerFileName(argv[i]))->check(argv[i], bytes);
    }
    std::fputs(result.listing.c_str(), stdout);
    if (result.ok) {
      std::printf("ok %s %s\n", argv[i], result.summary.c_str());
    } else {
      std::printf("bad %s: %s\n", argv[i], result.reason.c_str());
      status = 1;
    }
  }
  return status;
}
