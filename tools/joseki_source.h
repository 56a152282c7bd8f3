#pragma once

// The readable sources of the opening books and the .jdb images built from
// them. '#' starts a comment; blank lines are ignored.
//
// A line file holds opening lines:
//   start SET                    the start position of the lines that follow:
//                                a named handicap bit set, 0x000 the even game
//   line level L sente S,.. gote S,..
//                                begins a line of recommendation level L
//                                (0 best .. 3 never chosen) whose moves belong
//                                to the given strategies of each side (1-32;
//                                31 is the special 矢倉 class); the moves
//                                follow as USI text on any number of lines
// Each move is stored in the position before it, with the level of the best
// line that plays it and the strategies of every line that plays it (the
// mover's side's). A move must be legal by the rules and one the engine plays.
//
// books.txt lists the books of the install tree:
//   book NAME plies N FILE [FILE ...]   NAME.jdb from the line files, every
//                                       line cut after N moves
//
// The build is deterministic: the same sources give the same bytes.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace jdb {

struct Line {
  int start = 0;
  int level = 0;
  uint32_t masks[2] = {0, 0};  // by the mover's side
  std::vector<std::string> moves;
  std::string where;  // "FILE:LINE" of the line directive
};

struct StoredMove {
  uint16_t move;  // level bits included
  uint32_t mask;
};

// Book entries by key (high word, low word), moves in the order the lines
// first play them.
using Content = std::map<std::pair<uint32_t, uint32_t>, std::vector<StoredMove>>;

// One book to build: its name, how many plies of each line it keeps, and the
// source files its lines come from.
struct BookPlan {
  std::string name;
  int plies = 0;
  std::vector<std::string> files;
};

// On failure these return nothing and set error to "FILE:LINE: what".
std::optional<std::vector<Line>> ParseLines(const std::string& text, const std::string& fileName, std::string& error);
std::optional<std::vector<BookPlan>> ParseBookList(const std::string& text, std::string& error);

// Plays the line's first `plies` moves from its start and stores them.
bool AddLine(const Line& line, int plies, Content& content, std::string& error);

// The smallest bucket count the format's other reader accepts (over 100),
// grown with the entries so that buckets stay short: a prime.
uint32_t BucketCount(size_t entries);
// The file image in version 3, or 2 with 16-bit counts.
std::string FileImage(const Content& content, int version = 3);

// Every book of books.txt in the folder, by file name ("f0_000.jdb").
std::optional<std::map<std::string, std::string>> BuildBooks(const std::filesystem::path& folder, std::string& error);
// One book image from one line file, every line whole.
std::optional<std::string> BuildBook(const std::filesystem::path& lineFile, int version, std::string& error);

}  // namespace jdb
