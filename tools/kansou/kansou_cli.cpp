// kansou_cli: the computer's post-game commentary on a record file.
//
//   kansou_cli --user-side 0|1 --level 0-5 [--seed N] [--out FILE] FILE
//
// Reads FILE (its computer moves carrying the engine's evaluations), prints
// the commentary in UTF-8 and, with --out, saves the record with the remarks
// as comments.

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "app/kansou.h"
#include "app/process_random.h"
#include "platform/text_encoding.h"
#include "record/kifu_session.h"
#include "tools/kifu_files.h"

namespace {

struct Options {
  int userSide = -1;
  int level = -1;
  std::optional<uint32_t> seed;
  std::string out;
  std::string in;
};

std::optional<long long> ParseNumber(std::string_view text, long long lo, long long hi) {
  long long n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc{} || end != text.data() + text.size() || n < lo || n > hi) return std::nullopt;
  return n;
}

int Usage() {
  std::fprintf(stderr, "usage: kansou_cli --user-side 0|1 --level 0-5 [--seed N] [--out FILE] FILE\n");
  return 2;
}

// Reads the options; false on anything it does not know.
bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--user-side" && hasValue) {
      const auto n = ParseNumber(argv[++i], 0, 1);
      if (!n) return false;
      o.userSide = static_cast<int>(*n);
    } else if (arg == "--level" && hasValue) {
      const auto n = ParseNumber(argv[++i], 0, 5);
      if (!n) return false;
      o.level = static_cast<int>(*n);
    } else if (arg == "--seed" && hasValue) {
      const auto n = ParseNumber(argv[++i], 0, UINT32_MAX);
      if (!n) return false;
      o.seed = static_cast<uint32_t>(*n);
    } else if (arg == "--out" && hasValue) {
      o.out = argv[++i];
    } else if (!arg.starts_with("--") && o.in.empty()) {
      o.in = arg;
    } else {
      return false;
    }
  }
  return o.userSide >= 0 && o.level >= 0 && !o.in.empty();
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) return Usage();
  if (o.seed) SeedProcessRand(*o.seed);
  KifuSession session;
  std::string error;
  if (!LoadKifuFile(o.in, session, error)) {
    std::fprintf(stderr, "kansou_cli: %s: %s\n", o.in.c_str(), error.c_str());
    return 1;
  }
  SjString text;
  MakeKansou(session, o.userSide, o.level, text);
  std::fputs(Cp932ToUtf8(text.Text()).c_str(), stdout);
  if (!o.out.empty() && !SaveKifuFile(o.out, session, error)) {
    std::fprintf(stderr, "kansou_cli: %s: %s\n", o.out.c_str(), error.c_str());
    return 1;
  }
  return 0;
}
