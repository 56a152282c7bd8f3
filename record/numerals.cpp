#include "record/numerals.h"

#include <climits>
#include <cstring>

#include "platform/sj_literal.h"

namespace {

constexpr const char* kKanjiDigits[] = {
    "〇"_sj, "一"_sj, "二"_sj, "三"_sj, "四"_sj, "五"_sj, "六"_sj, "七"_sj, "八"_sj, "九"_sj,
};
constexpr const char* kZenkakuDigits[] = {
    "０"_sj, "１"_sj, "２"_sj, "３"_sj, "４"_sj, "５"_sj, "６"_sj, "７"_sj, "８"_sj, "９"_sj,
};

// The index of the two-byte character at the start of text in table, or -1.
int MatchDigit(const char* text, const char* const (&table)[10]) {
  for (int d = 0; d < 10; ++d) {
    if (std::strncmp(text, table[d], 2) == 0) return d;
  }
  return -1;
}

}  // namespace

const char* KanjiDigit(int digit) { return digit >= 0 && digit <= 9 ? kKanjiDigits[digit] : nullptr; }

const char* ZenkakuDigit(int digit) { return digit >= 0 && digit <= 9 ? kZenkakuDigits[digit] : nullptr; }

int ParseZenkakuDigit(const char* text, int* value) {
  const int d = MatchDigit(text, kZenkakuDigits);
  *value = d < 0 ? 0 : d;
  return d < 0 ? 0 : 2;
}

int ParseKanjiNumber(const char* text, int* value) {
  // A run of 十 is read in a loop: each adds ten, so hostile input cannot
  // deepen the stack, and the sum stops growing before it could overflow.
  int total = 0;
  int used = 0;
  while (std::strncmp(text + used, "十"_sj, 2) == 0 && total <= INT_MAX - 20) {
    total += 10;
    used += 2;
  }
  const int d = MatchDigit(text + used, kKanjiDigits);
  if (d >= 0) {
    total += d;
    used += 2;
  }
  *value = total;
  return used;
}
