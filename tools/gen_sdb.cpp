// gen_sdb SOURCES OUT | gen_sdb --check SOURCES FILE
// Builds the piece-square table file (data\z2_0.sdb of the install folder)
// from its readable sources in the folder SOURCES (base.txt, strategies.txt;
// their format is described in tools/sdb_source.h). The build is
// deterministic: the same sources always give the same bytes. A source whose
// castle paths do not rise is refused. --check compares FILE with what the
// sources build now and fails when they differ.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/sdb_source.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "gen_sdb: %s\n", message.c_str());
  return 1;
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc == 4 && std::string(argv[1]) == "--check";
  if (argc != 3 && !check) {
    std::fprintf(stderr, "usage: gen_sdb SOURCES OUT\n       gen_sdb --check SOURCES FILE\n");
    return 2;
  }
  const std::filesystem::path sourceFolder = argv[check ? 2 : 1];
  const std::filesystem::path target = argv[check ? 3 : 2];

  std::string error;
  const auto sources = sdb::ReadSources(sourceFolder, error);
  if (!sources) return Fail(error);
  if (const std::string falling = sdb::FirstFallingPath(*sources); !falling.empty()) return Fail(falling);
  const std::string image = sdb::FileImage(*sources);

  if (check) {
    if (ReadBytes(target) != image) return Fail(target.string() + " differs from what the sources build now");
    return 0;
  }
  std::error_code ec;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out.write(image.data(), static_cast<std::streamsize>(image.size()));
  out.close();
  if (!out) return Fail("cannot write " + target.string());
  return 0;
}
