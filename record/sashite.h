#pragma once

#include <cstdint>

class SjString;

// Move kinds of a record entry.
enum SashiteKind : int8_t {
  kSashiteMove = 0,
  kSashiteTsumi = 1,             // 詰み
  kSashiteToryo = 2,             // 投了
  kSashiteKireMake = 3,          // 切れ負け
  kSashiteMake = 4,              // 負け
  kSashiteHansokuMake = 5,       // 反則負け
  kSashiteHansokuKachi = 6,      // 反則勝ち
  kSashiteKachi = 7,             // 勝ち
  kSashiteJishogi = 8,           // 持将棋
  kSashiteSennichite = 9,        // 千日手
  kSashiteSennichiteGote = 10,   // 千日手-後手連続王手
  kSashiteSennichiteSente = 11,  // 千日手-先手連続王手
  kSashiteRoot = 12,             // == 対局開始 ==
  kSashiteMatta = 13,            // 待った
  kSashiteChudan = 14,           // 中断
  kSashiteSaikai = 15,           // 再開
};

// Source file codes for drops and the position editor's hands and box.
constexpr int kFromSenteHand = 11;
constexpr int kFromGoteHand = 12;
constexpr int kFromKomabako = 13;

// One move or special entry of a record: eight signed bytes in this order.
struct Sashite {
  int8_t fromFile = 0;  // 1-9, or 11/12 drop from sente's/gote's hand (13 box, editor only)
  int8_t fromRank = 0;  // 1-9, or the piece type of a drop
  int8_t toFile = 0;
  int8_t toRank = 0;
  int8_t koma = 0;      // moving piece before the move, with its side bit
  int8_t captured = 0;  // target's former content
  int8_t promote = 0;
  int8_t kind = 0;  // SashiteKind

  constexpr Sashite() = default;
  constexpr Sashite(int ff, int fr, int tf, int tr, int k, int c, int p, int kd) { Set(ff, fr, tf, tr, k, c, p, kd); }
  constexpr void Set(int ff, int fr, int tf, int tr, int k, int c, int p, int kd) {
    fromFile = static_cast<int8_t>(ff);
    fromRank = static_cast<int8_t>(fr);
    toFile = static_cast<int8_t>(tf);
    toRank = static_cast<int8_t>(tr);
    koma = static_cast<int8_t>(k);
    captured = static_cast<int8_t>(c);
    promote = static_cast<int8_t>(p);
    kind = static_cast<int8_t>(kd);
  }
  constexpr bool IsDrop() const { return fromFile == kFromSenteHand || fromFile == kFromGoteHand; }
  friend constexpr bool operator==(const Sashite&, const Sashite&) = default;

  // Notation (record/sashite_text.cpp).
  // The record text of the entry into out: 同 when the target is the previous
  // target; `words` is a set of the relative-word flags of record/notation.h.
  // 0, or -1 for an unknown kind.
  int FormatText(int prevFile, int prevRank, SjString& out, int words) const;
};
static_assert(sizeof(Sashite) == 8);
