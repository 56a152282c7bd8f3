// make_artwork [--check] SOURCE_DIR INSTALL_DIR
// Draws the board pictures and the training courses' pictures and writes
// the board-design file from the description in SOURCE_DIR (artwork.txt)
// into the install tree. --check
// draws them again and compares them with the files there: status 1 and
// the first file that differs when they do not match.
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/artwork/artwork_files.h"

namespace {

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

int Usage() {
  std::fprintf(stderr, "usage: make_artwork [--check] SOURCE_DIR INSTALL_DIR\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc == 4 && std::string(argv[1]) == "--check";
  if (argc != 3 && !check) return Usage();
  const std::filesystem::path sourceDir = argv[argc - 2], installDir = argv[argc - 1];
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);

  ArtworkSource source;
  std::string error;
  if (!ReadArtworkSource((sourceDir / "artwork.txt").string(), source, error)) {
    std::fprintf(stderr, "make_artwork: %s\n", error.c_str());
    return 1;
  }
  for (const ArtworkFile& file : MakeArtworkFiles(source)) {
    const std::filesystem::path path = installDir / file.path;
    if (check) {
      if (FileBytes(path) != file.bytes) {
        std::fprintf(stderr, "make_artwork: %s differs from what the sources make\n", path.c_str());
        return 1;
      }
      continue;
    }
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
    if (!out.flush()) {
      std::fprintf(stderr, "make_artwork: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
