/*
 * Maps handicap bit sets to Shift-JIS names and back by searching one table from the top.
 */
#include <cstring>

#include "platform/sj_literal.h"
#include "record/kyokumen.h"

namespace teaiwari {
namespace {

struct NamedSet {
  int bits;
  const char* name;
};

constexpr NamedSet kNamedSets[] = {
    {kHirate, "平手"_sj},         {kKyoOchi, "香落ち"_sj},       {kKakuOchi, "角落ち"_sj},
    {kHishaOchi, "飛車落ち"_sj},  {kHiKyoOchi, "飛香落ち"_sj},   {kNimaiOchi, "二枚落ち"_sj},
    {kYonmaiOchi, "四枚落ち"_sj}, {kRokumaiOchi, "六枚落ち"_sj}, {kHachimaiOchi, "八枚落ち"_sj},
    {kJumaiOchi, "十枚落ち"_sj},  {kTsumeShogi, "詰将棋"_sj},    {kSonota, "その他"_sj},
};

}  // namespace

// The whole value must match a row; a combination without its own row gives null.
const char* Name(int bits) {
  for (const NamedSet& set : kNamedSets) {
    if (set.bits == bits) return set.name;
  }
  return nullptr;
}

// Compares bytes, so name must be non-null Shift-JIS text that matches a whole name.
int FromName(const char* name) {
  for (const NamedSet& set : kNamedSets) {
    if (std::strcmp(set.name, name) == 0) return set.bits;
  }
  return -1;
}

bool IsNamedSet(int bits) { return Name(bits) != nullptr; }

}  // namespace teaiwari
