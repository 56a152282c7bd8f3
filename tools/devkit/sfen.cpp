/*
 * Converts positions to and from SFEN text. ParseSfen splits the text into fields and fills a
 * local position from the board, side and hands; it then recounts the box to find piece types used
 * more often than a set allows. ParseLegalSfen adds the check against the game's rules. Both write
 * to the caller's position only after all checks have passed. ToSfen goes the other way, and both
 * directions share one letter table, in which a letter's index is the piece type and its case the
 * side.
 */
#include "tools/devkit/sfen.h"

#include <cctype>
#include <charconv>
#include <vector>

#include "record/position_check.h"

namespace devkit {
namespace {

// SFEN letters by piece type 1 歩 .. 8 玉.
constexpr char kLetters[] = " PLNSGBRK";
constexpr const char* kPluralNames[] = {"",      "pawns",   "lances", "knights", "silvers",
                                        "golds", "bishops", "rooks",  "kings"};

int TypeOfLetter(char c) {
  for (int t = 1; t <= 8; ++t) {
    // Case is ignored here, and callers read the side from it. The search starts at 1 because
    // index 0 is only a filler.
    if (std::toupper(static_cast<unsigned char>(c)) == kLetters[t]) return t;
  }
  return 0;
}

std::vector<std::string_view> SplitFields(std::string_view s) {
  std::vector<std::string_view> fields;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ') ++i;
    size_t j = i;
    while (j < s.size() && s[j] != ' ') ++j;
    if (j > i) fields.push_back(s.substr(i, j - i));
    i = j;
  }
  return fields;
}

bool Fail(std::string* error, const std::string& message) {
  // Callers may pass null when they need no reason. Returning false lets a parser report and leave
  // in one statement.
  if (error) *error = message;
  return false;
}

bool ParseBoard(std::string_view board, Kyokumen& k, std::string* error) {
  // `file` is the next square to fill, going from 9 down to 1; 0 means that the rank is full.
  int rank = 1, file = 9;
  bool promoted = false;
  for (char c : board) {
    if (c == '/') {
      if (file != 0 || promoted) return Fail(error, "rank " + std::to_string(rank) + " does not have 9 squares");
      ++rank;
      file = 9;
      if (rank > 9) return Fail(error, "more than 9 ranks");
    } else if (c >= '1' && c <= '9') {
      if (promoted) return Fail(error, "'+' before a number");
      // In "1r5b1" the file goes 9, 8 after "1", 7 after "r", 2 after "5", 1 after "b" and 0 after
      // the last "1", which fills the rank exactly.
      file -= c - '0';
      if (file < 0) return Fail(error, "rank " + std::to_string(rank) + " has more than 9 squares");
    } else if (c == '+') {
      promoted = true;
    } else {
      const int type = TypeOfLetter(c);
      if (type == 0) return Fail(error, std::string("unknown piece letter '") + c + "'");
      // Must come before the write below, as file 0 is not a square of the board.
      if (file < 1) return Fail(error, "rank " + std::to_string(rank) + " has more than 9 squares");
      if (promoted && (type == koma::kKin || type == koma::kOu)) return Fail(error, "this piece cannot be promoted");
      const int side = std::isupper(static_cast<unsigned char>(c)) ? 0 : 1;
      // A piece code is the type, plus 8 when promoted, plus koma::kGote for the second side: "+r"
      // gives 7 + 8 + kGote.
      k.At(file--, rank) = static_cast<int8_t>(side * koma::kGote + type + (promoted ? 8 : 0));
      promoted = false;
    }
  }
  // Catches a text that ends too early: the last rank has no '/' behind it to trigger the test
  // above.
  if (rank != 9 || file != 0 || promoted) return Fail(error, "the board does not have 9 full ranks");
  return true;
}

// Counts are summed per side and type in full before they are stored, so no
// number of tokens can overflow a hand; a count is 1-18 (one piece needs none).
bool ParseHands(std::string_view hands, Kyokumen& k, std::string* error) {
  if (hands == "-") return true;
  int totals[2][9] = {};
  int count = 0;
  bool counted = false;
  for (char c : hands) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      count = count * 10 + (c - '0');
      counted = true;
      // Tested after each digit, so count is at most 18 before the next multiplication and a long
      // run of digits cannot overflow it.
      if (count > koma::kFullSet[koma::kFu]) return Fail(error, "hand count too large");
      continue;
    }
    // Tested at the letter and not at the digit, because "10P" holds a 0 and is valid while "0P"
    // is not.
    if (counted && count == 0) return Fail(error, "a hand count of 0");
    const int type = TypeOfLetter(c);
    if (type == 0 || type == koma::kOu) return Fail(error, std::string("bad hand piece '") + c + "'");
    const int side = std::isupper(static_cast<unsigned char>(c)) ? 0 : 1;
    // Repeated letters add up: "P2P" gives 3 pawns.
    totals[side][type] += counted ? count : 1;
    // This limits a single hand; ParseSfen finds an excess over board and both hands together.
    if (totals[side][type] > koma::kFullSet[type]) {
      return Fail(error, std::string("more ") + kPluralNames[type] + " in one hand than a full set has");
    }
    count = 0;
    counted = false;
  }
  if (counted) return Fail(error, "hand ends with a number");
  for (int side = 0; side < 2; ++side) {
    for (int type = koma::kFu; type < koma::kOu; ++type)
      k.mochigoma[side][type] = static_cast<int8_t>(totals[side][type]);
  }
  return true;
}

}  // namespace

bool ParseSfen(std::string_view sfen, Kyokumen& out, std::string* error) {
  if (sfen.substr(0, 5) == "sfen ") sfen.remove_prefix(5);
  const auto fields = SplitFields(sfen);
  if (fields.size() < 3 || fields.size() > 4) return Fail(error, "an SFEN has 3 or 4 fields: board side hands [move]");
  Kyokumen k;
  if (!ParseBoard(fields[0], k, error)) return false;
  if (fields[1] != "b" && fields[1] != "w") return Fail(error, "side to move must be 'b' or 'w'");
  k.teban = fields[1] == "b" ? 0 : 1;
  if (!ParseHands(fields[2], k, error)) return false;
  if (fields.size() == 4) {
    int number = 0;
    auto [p, ec] = std::from_chars(fields[3].data(), fields[3].data() + fields[3].size(), number);
    // The number must fill the whole field and be at least 1, so "12x" and "0" fail. It is only
    // checked and not stored in the position.
    if (ec != std::errc() || p != fields[3].data() + fields[3].size() || number < 1) {
      return Fail(error, "bad move number");
    }
  }
  k.RecountKomabako();
  for (int type = 1; type <= 8; ++type) {
    // The box at index 2 holds what the board and hands leave of a full set, so too many pieces
    // make it negative: three bishops against a set of two leave -1.
    if (k.mochigoma[2][type] < 0)
      return Fail(error, std::string("more ") + kPluralNames[type] + " than a full set has");
  }
  out = k;
  return true;
}

bool ParseLegalSfen(std::string_view sfen, Kyokumen& out, KingRule kings, std::string* error) {
  Kyokumen k;
  if (!ParseSfen(sfen, k, error)) return false;
  // PositionFault gives an empty text for a position without a fault.
  if (const std::string fault = PositionFault(k, kings); !fault.empty()) return Fail(error, fault);
  out = k;
  return true;
}

std::string ToSfen(const Kyokumen& k, int moveNumber) {
  std::string s;
  for (int rank = 1; rank <= 9; ++rank) {
    // Length of the current run of empty squares, written out before the next piece or at the end
    // of the rank: a lone king on file 5 gives "4K4".
    int empty = 0;
    for (int file = 9; file >= 1; --file) {
      const int piece = k.At(file, rank);
      if (!koma::IsPiece(piece)) {
        ++empty;
        continue;
      }
      if (empty) s += static_cast<char>('0' + empty);
      empty = 0;
      if (koma::IsPromoted(piece)) s += '+';
      // The '+' already tells of the promotion, so the letter is that of the unpromoted piece.
      const char letter = kLetters[koma::Unpromoted(piece)];
      s += koma::Side(piece) == 0 ? letter : static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    }
    if (empty) s += static_cast<char>('0' + empty);
    if (rank < 9) s += '/';
  }
  s += k.teban == 0 ? " b " : " w ";
  std::string hands;
  for (int side = 0; side < 2; ++side) {
    // Hands are written from rook down to pawn, the customary SFEN order; ParseHands accepts any
    // order.
    for (int type : {7, 6, 5, 4, 3, 2, 1}) {
      const int n = k.mochigoma[side][type];
      if (n <= 0) continue;
      // A single piece gets no number: one rook and two pawns give "R2P".
      if (n > 1) hands += std::to_string(n);
      hands += side == 0 ? kLetters[type] : static_cast<char>(std::tolower(static_cast<unsigned char>(kLetters[type])));
    }
  }
  s += hands.empty() ? "-" : hands;
  s += ' ' + std::to_string(moveNumber);
  return s;
}

}  // namespace devkit
