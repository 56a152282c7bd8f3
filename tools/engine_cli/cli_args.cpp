/*
 * Turns argument text into checked values for the commands. The readers return nothing on failure
 * and Args keeps the reason in error_; the command then hands that text to Usage and returns its
 * status. Nothing clears error_, so a command has to test it after reading an option.
 */
#include "tools/engine_cli/cli_args.h"

#include <cstdio>
#include <cstdlib>

namespace cli {

int Usage(const std::string& message) {
  std::fprintf(stderr,
               "engine-cli: %s\n"
               "usage: engine-cli [--data DIR] [--seed N] COMMAND ...\n"
               "  go --sfen SFEN [--moves USI...] [--level 0-5] [--main-ms T] [--byoyomi-ms T] [--no-book]\n"
               "  selfplay --levels A,B [--byoyomi-ms T] [--handicap NAME] [--max-plies N] [--no-book]\n"
               "           [--out FILE]   (the game saved in the format of FILE's extension)\n"
               "           [--node-clock]   (mate tests count nodes, not time: the game depends on no clock)\n"
               "  mate --sfen SFEN [--ms T] [--mb M]\n"
               "  tsume-reply --sfen SFEN --moves-left N\n"
               "  bench\n"
               "  (no command: commands from standard input)\n",
               message.c_str());
  return kBadArguments;
}

std::optional<int> Number(const std::string& text, int low, int high) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  // strtol stops at the first character it cannot use: "12x" leaves end on the x, and the test
  // below refuses it.
  const long v = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0' || v < low || v > high) return std::nullopt;
  return static_cast<int>(v);
}

std::optional<std::string> Args::Value(const std::string& name) {
  if (Done()) {
    error_ = name + " needs a value";
    return std::nullopt;
  }
  return Next();
}

std::optional<int> Args::NumberValue(const std::string& name, int low, int high) {
  const std::optional<std::string> text = Value(name);
  if (!text) return std::nullopt;
  const std::optional<int> v = Number(*text, low, high);
  // Value has already set the error for a missing word, so only a word that is present but bad is
  // reported here.
  if (!v) error_ = "bad value for " + name + ": " + *text;
  return v;
}

std::vector<std::string> Args::Words() {
  // An empty list is a valid result and sets no error. "7g7f 3c3d --level 2" gives two words and
  // leaves i_ on --level.
  std::vector<std::string> words;
  while (!Done() && args_[i_].rfind("--", 0) != 0) words.push_back(Next());
  return words;
}

}  // namespace cli
