/*
 * Converts between USI move text and Sashite and filters generated moves down to the legal ones.
 * ParseUsiMove reads squares or a drop and lets the position complete the move. LegalMoves
 * generates candidates for the side to move and keeps those that IsLegal accepts after trying them
 * on a copy.
 */
#include "tools/devkit/usi_move.h"

namespace devkit {
namespace {

// The index is the piece type; the king is left out because it can never be in hand.
constexpr char kDropLetters[] = " PLNSGBR";

// Returns 0 for a character outside the board, which no real file or rank uses; RankOf does the
// same.
int FileOf(char c) { return c >= '1' && c <= '9' ? c - '0' : 0; }
int RankOf(char c) { return c >= 'a' && c <= 'i' ? c - 'a' + 1 : 0; }

}  // namespace

bool ParseUsiMove(const Kyokumen& k, std::string_view text, Sashite& s) {
  Sashite m;
  if (text.size() == 4 && text[1] == '*') {
    int type = 0;
    for (int t = 1; t <= 7; ++t) {
      if (text[0] == kDropLetters[t]) type = t;
    }
    if (type == 0) return false;
    // A drop has no source square: the file field says whose hand it comes from and the rank field
    // the piece type, so "P*5e" gets rank 1.
    m.fromFile = static_cast<int8_t>(kFromSenteHand + k.teban);
    m.fromRank = static_cast<int8_t>(type);
  } else if (text.size() == 4 || (text.size() == 5 && text[4] == '+')) {
    m.fromFile = static_cast<int8_t>(FileOf(text[0]));
    m.fromRank = static_cast<int8_t>(RankOf(text[1]));
    if (m.fromFile == 0 || m.fromRank == 0) return false;
    m.promote = text.size() == 5;
  } else {
    return false;
  }
  m.toFile = static_cast<int8_t>(FileOf(text[2]));
  m.toRank = static_cast<int8_t>(RankOf(text[3]));
  // CompleteSashite runs only once both target numbers are valid. Since m is local, a failure
  // leaves the caller's move as it was.
  if (m.toFile == 0 || m.toRank == 0 || !k.CompleteSashite(m)) return false;
  s = m;
  return true;
}

std::string FormatUsiMove(const Sashite& s) {
  // The mask keeps the index within the eight entries of the letter table.
  const char dropLetter = s.IsDrop() ? kDropLetters[koma::Type(s.koma) & 7] : 0;
  return UsiMoveText(dropLetter, s.fromFile, s.fromRank, s.toFile, s.toRank, s.promote != 0);
}

std::string UsiMoveText(char dropLetter, int fromFile, int fromRank, int toFile, int toRank, bool promote) {
  std::string text;
  if (dropLetter != 0) {
    text += dropLetter;
    text += '*';
  } else {
    text += static_cast<char>('0' + fromFile);
    // Ranks count from 1 at 'a', so rank 7 becomes 'g'.
    text += static_cast<char>('a' + fromRank - 1);
  }
  text += static_cast<char>('0' + toFile);
  text += static_cast<char>('a' + toRank - 1);
  if (promote) text += '+';
  return text;
}

bool IsLegal(const Kyokumen& k, const Sashite& s) {
  Kyokumen next = k;
  // Asks about the side that moved, whose turn is still in k: its king must not be attacked after
  // the move.
  if (!next.Move(s) || next.IsOute(k.teban)) return false;
  return !next.IsUchifuzume(s);
}

int LegalMoves(const Kyokumen& k, std::span<Sashite> out) {
  Sashite moves[kSashiteListCapacity];
  const int n = k.GenerateSashite(moves, kAnyFilter, kAnyFilter, kAnyFilter, kAnyFilter, kAnyPiece, kAnyFilter,
                                  kAnyFilter, k.teban);
  size_t count = 0;
  // Stops when `out` is full, so a short buffer gives a cut list and the count of moves stored.
  for (int i = 0; i < n && count < out.size(); ++i) {
    if (IsLegal(k, moves[i])) out[count++] = moves[i];
  }
  return static_cast<int>(count);
}

}  // namespace devkit
