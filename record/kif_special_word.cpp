/*
 * Turns the words that end a line of play into move kinds by a search through one table, and leads
 * back from a kind to its word and to the king its entry carries. The search takes the first word
 * that matches, so the order of the table is part of its logic.
 */
#include "record/kif_special_word.h"

#include <cstring>

#include "platform/sj_literal.h"
#include "record/koma.h"
#include "record/notation.h"
#include "record/sashite.h"

namespace {

// In the order they are tested: a longer word before any word it starts with.
constexpr struct {
  const char* word;
  int kind;
  bool foreign = false;  // another program's word, read as the nearest kind
} kWords[] = {
    {"中断"_sj, kSashiteChudan},
    {"詰み"_sj, kSashiteTsumi},
    {"投了"_sj, kSashiteToryo},
    {"切れ負け"_sj, kSashiteKireMake},
    {"反則負け"_sj, kSashiteHansokuMake},
    {"反則勝ち"_sj, kSashiteHansokuKachi},
    {"負け"_sj, kSashiteMake},
    {"勝ち"_sj, kSashiteKachi},
    {"千日手-後手連続王手"_sj, kSashiteSennichiteGote},
    {"千日手-先手連続王手"_sj, kSashiteSennichiteSente},
    {"千日手"_sj, kSashiteSennichite},
    {"引き分け"_sj, kSashiteJishogi},
    {"持将棋"_sj, kSashiteJishogi},
    {"待った"_sj, kSashiteMatta},
    {"再開"_sj, kSashiteSaikai},
    {"封じ手"_sj, kSashiteChudan, true},
    {"不詰"_sj, kSashiteChudan, true},
    {"入玉勝ち"_sj, kSashiteKachi, true},
    {"宣言勝ち"_sj, kSashiteKachi, true},
    {"不戦勝"_sj, kSashiteChudan, true},
    {"不戦敗"_sj, kSashiteChudan, true},
};

}  // namespace

int ParseKifSpecialWord(const char* text, int* length, bool* foreign) {
  for (const auto& w : kWords) {
    const size_t n = std::strlen(w.word);
    // Compares no further than the length of the word, so other text may follow it on the line.
    if (std::strncmp(text, w.word, n) == 0) {
      *length = static_cast<int>(n);
      if (foreign != nullptr) *foreign = w.foreign;
      return w.kind;
    }
  }
  *length = 0;
  // Without a match only the length is written; foreign keeps the value the caller gave it.
  return 0;
}

const char* KifSpecialWord(int kind) { return kind == kSashiteRoot ? nullptr : SashiteKindWord(kind); }

int KifSpecialKoma(int kind, int teban) {
  // The range test rests on the numeric order of the kinds: one added between kSashiteTsumi and
  // kSashiteKachi would get a king as well. With teban 0 the result is kOu, with 1 it is kGote +
  // kOu.
  const bool marked =
      (kind >= kSashiteTsumi && kind <= kSashiteKachi) || kind == kSashiteMatta || kind == kSashiteChudan;
  return marked ? teban * koma::kGote + koma::kOu : 0;
}
