#pragma once

// The readable sources of the piece-square table file and the file image
// built from them. The sources are two text files in one folder; '#' starts
// a comment, blank lines are ignored.
//
// base.txt holds strategy 0 in full: for each phase a line "phase P" (0-2)
// followed by its nine tables, each a line with the group's name and nine
// lines of nine integers, the board diagram from the first player's side
// (rank 1 first, file 9 first within a rank), the layout of the file itself.
//
// strategies.txt describes the other strategies, in ascending number, as
// overlays on a copy of an earlier strategy:
//   strategy N                            begins strategy N's description
//   copy M                                starts from strategy M (default 0)
//   phase P [P ...]                       the phases the next lines apply to
//   castle GROUP SQ ... peak P decay D    adds max(0, P - D x d) to every cell,
//                                         d the king-step distance to the
//                                         nearest of the squares
//   rook FILE peak P decay D              adds max(0, P - D x |x - FILE|) to
//                                         the rook's cells (x, 8)
//   add GROUP SQ ... by N                 adds N to each square
//   path GROUP SQ SQ ...                  a route of the group's piece, each
//                                         step one of its moves; the values
//                                         must rise strictly along it
// A square is written file then rank, "88", in the first player's frame.
// A strategy 0 description may give paths only. Strategies not described
// are copies of strategy 0.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sdb {

constexpr int kStrategies = 32;
constexpr int kPhases = 3;
constexpr int kGroups = 9;
constexpr int kGroupKing = 7;

// Group names as the sources write them, in the file's order.
extern const char* const kGroupNames[kGroups];

// One table in the file's layout: the diagram from the first player's side.
using Table = std::array<int32_t, 81>;
using Block = std::array<Table, kGroups>;

constexpr int DiagramIndex(int file, int rank) { return (rank - 1) * 9 + (9 - file); }

struct Square {
  int file;
  int rank;
};

struct CastlePath {
  int strategy;
  int phase;
  int group;
  std::vector<Square> squares;
  std::string where;  // "strategies.txt:LINE"
};

struct Sources {
  std::array<std::array<Block, kPhases>, kStrategies> blocks{};
  std::vector<CastlePath> paths;
};

// True when a first-player piece of the group can move from `from` to `to`
// on an empty board.
bool IsMoveOf(int group, Square from, Square to);

// Reads base.txt and strategies.txt of the folder. On failure returns nothing
// and sets error to "FILE:LINE: what went wrong".
std::optional<Sources> ReadSources(const std::filesystem::path& folder, std::string& error);

// The same from the two texts (named in messages as base.txt and strategies.txt).
std::optional<Sources> ParseSources(const std::string& baseText, const std::string& strategiesText, std::string& error);

// A message for the first path whose values do not rise strictly, or empty.
std::string FirstFallingPath(const Sources& sources);

// The file: "SDB" and the 96 blocks, strategy by strategy, phase 0-2 within
// one, each integer little-endian.
std::string FileImage(const Sources& sources);

}  // namespace sdb
