/*
 * Turns a byte stream into QVF token codes, one per call. Comment lines and bracketed names are
 * thrown away, a "$" is reported at once, and any other printable run is cut into a word that is
 * looked up in the table or read as a decimal number. A word that is neither is dropped and the
 * scan goes on. The reverse mapping, from piece to text, serves the writer. Between calls nothing
 * is kept but the stream's own position.
 */
#include "record/qvf_token.h"

#include <string>

#include "record/in_stream.h"
#include "record/koma.h"
#include "record/sj_string.h"

namespace {

constexpr int kMaxTokenLength = 255;

// clang-format off
constexpr struct {
  // A starred word is the promoted piece, type + 8, so "fu*" is 1 + 8 + 16 = 25, the same code as
  // "to".
  const char* text;
  int code;
} kWords[] = {
    {"<teban>", kQvfTeban},           {"</teban>", kQvfTebanEnd},           {"<mochi-sente>", kQvfMochiSente},
    {"</mochi-sente>", kQvfMochiSenteEnd}, {"<mochi-gote>", kQvfMochiGote}, {"</mochi-gote>", kQvfMochiGoteEnd},
    {"<ban>", kQvfBan},               {"</ban>", kQvfBanEnd},               {"sente", kQvfSente},
    {"gote", kQvfGote},               {"--", 0},
    {"FU", 1},  {"KY", 2},  {"KE", 3},  {"GI", 4},  {"KI", 5},  {"KA", 6},  {"HI", 7},  {"OU", 8},
    {"TO", 9},  {"NY", 10}, {"NK", 11}, {"NG", 12}, {"UM", 14}, {"RY", 15},
    {"FU*", 9}, {"KY*", 10}, {"KE*", 11}, {"GI*", 12}, {"KA*", 14}, {"HI*", 15},
    {"fu", 17},  {"ky", 18},  {"ke", 19},  {"gi", 20},  {"ki", 21},  {"ka", 22},  {"hi", 23},  {"ou", 24},
    {"to", 25},  {"ny", 26},  {"nk", 27},  {"ng", 28},  {"um", 30},  {"ry", 31},
    {"fu*", 25}, {"ky*", 26}, {"ke*", 27}, {"gi*", 28}, {"ka*", 30}, {"hi*", 31},
};
// clang-format on

constexpr const char* kWrittenCodes[2][16] = {
    {"--", "FU", "KY", "KE", "GI", "KI", "KA", "HI", "OU", "TO", "NY", "NK", "NG", "--", "UM", "RY"},
    {"--", "fu", "ky", "ke", "gi", "ki", "ka", "hi", "ou", "to", "ny", "nk", "ng", "--", "um", "ry"},
};

// The byte is read unsigned so that values from 0x80 up stay positive and cannot be taken for the
// -1 of the stream's end.
int GetByte(InStream& in) {
  unsigned char c = 0;
  return in.Read(&c, 1) == 1 ? c : -1;
}

bool IsPrintable(int c) { return c >= '!' && c <= '~'; }

// Skips up to and including the byte `end`.
void SkipPast(InStream& in, int end) {
  for (int c = GetByte(in); c >= 0 && c != end;) c = GetByte(in);
}

// The same over text, where a two-byte character is stepped over whole:
// its second byte may be the "]" that ends a name.
void SkipTextPast(InStream& in, int end) {
  for (int c = GetByte(in); c >= 0 && c != end; c = GetByte(in)) {
    if (IsSjLeadByte(static_cast<char>(c))) GetByte(in);
  }
}

// `first` has already been taken from the stream. The byte that ends the word is consumed too,
// except "<", which must go back because it opens the next tag: "sente</teban>" gives "sente",
// then "</teban>".
std::string ReadWord(InStream& in, int first) {
  std::string token(1, static_cast<char>(first));
  while (token.size() < kMaxTokenLength) {
    const int c = GetByte(in);
    if (!IsPrintable(c)) break;
    if (c == '<') {
      in.Unget(c);
      break;
    }
    token += static_cast<char>(c);
    // A tag ends at its own ">", so a word may follow it without a space.
    if (first == '<' && c == '>') break;
  }
  return token;
}

int Lookup(const std::string& token) {
  for (const auto& w : kWords) {
    if (token == w.text) return w.code;
  }
  if (token.find_first_not_of("0123456789") != std::string::npos) return kQvfEnd;
  int n = 0;
  // Growth stops once n reaches the limit, so it never exceeds 9999999 and cannot overflow before
  // it is clamped.
  for (char c : token) n = n < kQvfNumberMax ? n * 10 + (c - '0') : n;
  return kQvfNumber + (n < kQvfNumberMax ? n : kQvfNumberMax);
}

}  // namespace

int ReadQvfToken(InStream& in) {
  for (;;) {
    const int c = GetByte(in);
    if (c < 0) return kQvfEnd;
    if (c == '#') {
      SkipPast(in, '\n');
    } else if (c == '$') {
      return kQvfSectionMark;
    } else if (c == '[') {
      SkipTextPast(in, ']');
    } else if (IsPrintable(c)) {
      const int code = Lookup(ReadWord(in, c));
      // Here kQvfEnd means an unknown word, not the end of the stream.
      if (code != kQvfEnd) return code;
    }
  }
}

const char* QvfPieceCode(int piece) {
  if (!koma::IsPiece(piece)) return kWrittenCodes[0][0];
  return kWrittenCodes[koma::Side(piece)][koma::Type(piece)];
}
