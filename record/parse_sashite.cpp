#include "record/parse_sashite.h"

#include <cstring>

#include "platform/sj_literal.h"
#include "record/notation.h"
#include "record/numerals.h"
#include "record/sj_string.h"

namespace {

bool Consume(const char*& p, const char* word) {
  const size_t length = std::strlen(word);
  if (std::strncmp(p, word, length) != 0) return false;
  p += length;
  return true;
}

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// A file as an ASCII or full-width digit, a rank as an ASCII digit or a kanji
// numeral; 0 when neither is there.
int ReadFile(const char*& p) {
  if (IsAsciiDigit(*p)) return *p++ - '0';
  int value = 0;
  p += ParseZenkakuDigit(p, &value);
  return value;
}

int ReadRank(const char*& p) {
  if (IsAsciiDigit(*p)) return *p++ - '0';
  int value = 0;
  p += ParseKanjiNumber(p, &value);
  return value;
}

struct Suffix {
  bool promote = false;
  bool drop = false;
  int words = 0;
};

// The words after the piece name, as long as they are two-byte characters.
Suffix ReadSuffix(const char*& p, Koma piece) {
  static constexpr struct {
    const char* text;
    int word;
  } kWords[] = {
      {"右"_sj, kWordMigi}, {"左"_sj, kWordHidari}, {"直"_sj, kWordSugu}, {"行"_sj, kWordYuku},
      {"中"_sj, kWordNaka}, {"上"_sj, kWordAgaru},  {"引"_sj, kWordHiku}, {"寄"_sj, kWordYoru},
  };
  Suffix suffix;
  while (IsSjLeadByte(*p)) {
    if (Consume(p, "不成"_sj)) {
      suffix.promote = false;
    } else if (Consume(p, "成"_sj)) {
      suffix.promote = true;
    } else if (std::strncmp(p, "打"_sj, 2) == 0) {
      if (koma::IsPromoted(piece) || piece.Type() == koma::kOu) break;
      suffix.drop = true;
      p += 2;
    } else {
      int word = 0;
      for (const auto& w : kWords) {
        if (Consume(p, w.text)) {
          word = w.word;
          break;
        }
      }
      if (word == 0) break;
      suffix.words |= word;
    }
  }
  return suffix;
}

// Keeps the candidates that pass keep; returns their number.
template <typename Keep>
int Filter(Sashite* moves, int n, Keep keep) {
  int kept = 0;
  for (int i = 0; i < n; ++i) {
    if (keep(moves[i])) moves[kept++] = moves[i];
  }
  return kept;
}

bool IsRyuOrUma(int piece) { return koma::Type(piece) == koma::kRyu || koma::Type(piece) == koma::kUma; }

// Narrows several candidates by the relative words, with s = 1 for sente and
// -1 for gote so that every comparison is seen from the mover. A word tells
// where a piece comes from on the board, so it leaves no drop standing.
int FilterByWords(Sashite* moves, int n, int words, int side, int toFile, int toRank) {
  const int s = side == 0 ? 1 : -1;
  const auto keep = [&](auto test) { n = Filter(moves, n, [&](const Sashite& m) { return !m.IsDrop() && test(m); }); };
  if (words & kWordAgaru) keep([&](const Sashite& m) { return s * m.fromRank > s * toRank; });
  if (words & kWordHiku) keep([&](const Sashite& m) { return s * m.fromRank < s * toRank; });
  if (words & kWordYoru) keep([&](const Sashite& m) { return m.fromRank == toRank; });
  if (words & (kWordSugu | kWordYuku | kWordNaka)) keep([&](const Sashite& m) { return m.fromFile == toFile; });
  // 直 is the piece that goes straight forward, when a piece on each side of
  // the target on its file could go there.
  if ((words & kWordSugu) && n > 1) keep([&](const Sashite& m) { return s * m.fromRank > s * toRank; });
  if (!(words & (kWordMigi | kWordHidari)) || n == 0) return n;
  if (IsRyuOrUma(moves[0].koma)) {
    // Two 龍 or 馬: 右 is the one on the mover's right of the other, wherever
    // the target lies.
    if (n != 2 || moves[0].fromFile == moves[1].fromFile) return n;
    if ((words & kWordMigi) && (words & kWordHidari)) return 0;
    const int right = s * moves[0].fromFile < s * moves[1].fromFile ? 0 : 1;
    moves[0] = moves[(words & kWordMigi) ? right : 1 - right];
    return 1;
  }
  if (words & kWordMigi) keep([&](const Sashite& m) { return s * m.fromFile < s * toFile; });
  if (words & kWordHidari) keep([&](const Sashite& m) { return s * m.fromFile > s * toFile; });
  return n;
}

// "(123:45": a move of 100 minutes or more, whose minutes field is wider
// than the two places of the fixed form; -1 for any other text.
int ReadLongSeconds(const char* p) {
  constexpr int kMostMinuteDigits = 6;
  int minutes = 0;
  int digits = 0;
  for (; IsAsciiDigit(p[1 + digits]); ++digits) {
    if (digits == kMostMinuteDigits) return -1;
    minutes = minutes * 10 + (p[1 + digits] - '0');
  }
  const char* s = p + 1 + digits;
  if (digits <= 2 || s[0] != ':' || !IsAsciiDigit(s[1]) || !IsAsciiDigit(s[2])) return -1;
  return minutes * 60 + (s[1] - '0') * 10 + (s[2] - '0');
}

}  // namespace

int ReadSeconds(const char* p) {
  const int longSeconds = ReadLongSeconds(p);
  if (longSeconds >= 0) return longSeconds;
  static constexpr int kOffsets[] = {1, 2, 4, 5};
  static constexpr int kWeights[] = {600, 60, 10, 1};
  int seconds = 0;
  int reached = 0;
  for (int i = 0; i < 4; ++i) {
    while (reached < kOffsets[i]) {
      if (p[reached] == '\0') return seconds;
      ++reached;
    }
    if (IsAsciiDigit(p[reached])) seconds += (p[reached] - '0') * kWeights[i];
  }
  return seconds;
}

bool ParseSashiteText(Sashite& out, const Kyokumen& board, int prevFile, int prevRank, const char* text, int& position,
                      int& seconds) {
  const char* p = text + position;
  int side;
  if (Consume(p, "▲"_sj)) {
    side = 0;
  } else if (Consume(p, "△"_sj)) {
    side = 1;
  } else {
    return false;
  }
  if (side != board.teban) return false;

  int toFile = prevFile;
  int toRank = prevRank;
  if (!Consume(p, "同　"_sj) && !Consume(p, "同"_sj)) {
    toFile = ReadFile(p);
    toRank = ReadRank(p);
  }
  if (toFile < 1 || toFile > 9 || toRank < 1 || toRank > 9) return false;

  Koma piece(side * koma::kGote);
  const int nameLength = piece.Parse(p);
  if (nameLength == 0 || !koma::IsPiece(piece)) return false;
  p += nameLength;
  const Suffix suffix = ReadSuffix(p, piece);

  Sashite moves[kSashiteListCapacity];
  int n = board.GenerateSashite(moves, suffix.drop ? kFromSenteHand + side : kAnyFilter, kAnyFilter, toFile, toRank,
                                piece.Type(), kAnyFilter, suffix.promote ? 1 : 0, side);
  if (n > 1) n = FilterByWords(moves, n, suffix.words, side, toFile, toRank);
  if (n > 1 && !suffix.drop) n = Filter(moves, n, [](const Sashite& m) { return !m.IsDrop(); });
  if (n != 1) return false;

  while (*p == ' ' || *p == '\t') ++p;
  seconds = *p == '(' ? ReadSeconds(p) : 0;
  position = static_cast<int>(p - text);
  out = moves[0];
  return true;
}
