/*
 * Holds the notation's fixed words in tables and hands them out by index, with nullptr for an
 * index outside the table.
 */
#include "record/notation.h"

#include "platform/sj_literal.h"

namespace {

// Indexed by bit number, not mask, so the order must follow RelativeWord: 打 is 0x100, bit 8.
constexpr const char* kRelativeWords[kRelativeWordCount] = {
    "右"_sj, "左"_sj, "中"_sj, "寄"_sj, "上"_sj, "引"_sj, "直"_sj, "行"_sj, "打"_sj,
};

// The empty slot 0 lets a kind serve directly as the index.
constexpr const char* kKindWords[] = {
    nullptr,
    "詰み"_sj,
    "投了"_sj,
    "切れ負け"_sj,
    "負け"_sj,
    "反則負け"_sj,
    "反則勝ち"_sj,
    "勝ち"_sj,
    "持将棋"_sj,
    "千日手"_sj,
    "千日手-後手連続王手"_sj,
    "千日手-先手連続王手"_sj,
    "== 対局開始 =="_sj,
    "待った"_sj,
    "中断"_sj,
    "再開"_sj,
};

}  // namespace

const char* RelativeWordText(int bit) { return bit >= 0 && bit < kRelativeWordCount ? kRelativeWords[bit] : nullptr; }

const char* SashiteKindWord(int kind) {
  return kind >= 1 && kind < static_cast<int>(std::size(kKindWords)) ? kKindWords[kind] : nullptr;
}

const char* SideMark(int side) { return side == 0 ? "▲"_sj : "△"_sj; }
