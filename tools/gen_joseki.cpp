// gen_joseki SOURCES OUT | gen_joseki --check SOURCES OUT | gen_joseki --lines FILE OUT [--version 2]
// Builds the opening books (joseki\*.jdb of the install folder) from their
// readable sources in the folder SOURCES (books.txt and the line files it
// names; their format is described in tools/joseki_source.h) into the folder
// OUT. Every move is checked to be legal and playable by the engine. The
// build is deterministic. --check compares the books in OUT with what the
// sources build now and fails when one differs. --lines builds one book from
// one line file, every line whole, into the file OUT (test fixtures).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/joseki_source.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "gen_joseki: %s\n", message.c_str());
  return 1;
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

int Usage() {
  std::fprintf(stderr,
               "usage: gen_joseki SOURCES OUT\n"
               "       gen_joseki --check SOURCES OUT\n"
               "       gen_joseki --lines FILE OUT [--version 2]\n");
  return 2;
}

int BuildLines(int argc, char** argv) {
  const bool v2 = argc == 6 && std::string(argv[4]) == "--version" && std::string(argv[5]) == "2";
  if (argc != 4 && !v2) return Usage();
  std::string error;
  const auto image = jdb::BuildBook(argv[2], v2 ? 2 : 3, error);
  if (!image) return Fail(error);
  return WriteBytes(argv[3], *image) ? 0 : Fail(std::string("cannot write ") + argv[3]);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string(argv[1]) == "--lines") return BuildLines(argc, argv);
  const bool check = argc == 4 && std::string(argv[1]) == "--check";
  if (argc != 3 && !check) return Usage();
  const std::filesystem::path sources = argv[check ? 2 : 1];
  const std::filesystem::path out = argv[check ? 3 : 2];

  std::string error;
  const auto books = jdb::BuildBooks(sources, error);
  if (!books) return Fail(error);
  for (const auto& [name, image] : *books) {
    if (check) {
      if (ReadBytes(out / name) != image)
        return Fail((out / name).string() + " differs from what the sources build now");
    } else if (!WriteBytes(out / name, image)) {
      return Fail("cannot write " + (out / name).string());
    }
  }
  return 0;
}
