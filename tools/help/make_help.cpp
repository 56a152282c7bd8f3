// make_help SOURCE OUT | make_help --check SOURCE OUT
// Writes the help page SOURCE (data/help/index.html, UTF-8) as the program
// ships it, in Shift-JIS (CP932), to OUT. Fails when a character has no
// CP932 form. --check fails when OUT differs from what SOURCE gives now.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/text_encoding.h"

namespace {

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "make_help: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc == 4 && std::string(argv[1]) == "--check";
  if (argc != 3 && !check) {
    std::fprintf(stderr, "usage: make_help SOURCE OUT | make_help --check SOURCE OUT\n");
    return 2;
  }
  const std::string source = argv[check ? 2 : 1];
  const std::string out = argv[check ? 3 : 2];
  const std::string utf8 = ReadBytes(source);
  if (utf8.empty()) return Fail("cannot read " + source);
  const std::string page = Utf8ToCp932(utf8);
  if (Cp932ToUtf8(page) != utf8) return Fail(source + " holds a character that Shift-JIS cannot hold");
  if (check) return ReadBytes(out) == page ? 0 : Fail(out + " differs from " + source);
  std::ofstream file(out, std::ios::binary | std::ios::trunc);
  file << page;
  return file.flush() ? 0 : Fail("cannot write " + out);
}
