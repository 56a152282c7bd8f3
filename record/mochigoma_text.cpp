/*
 * Converts one side's hand between its text form and the counts on the board, and maps header keys
 * to sides. The parser takes a piece name and then an optional count on each pass, storing each
 * entry at once; the writer skips empty types and leaves out a count of one. Both treat "なし" as
 * the empty hand.
 */
#include "record/mochigoma_text.h"

#include <cstring>

#include "platform/sj_literal.h"
#include "record/kyokumen.h"
#include "record/numerals.h"
#include "record/out_stream.h"
#include "record/sj_string.h"

namespace {

// No piece type has more than 18 pieces; the recount of the whole position
// bounds every type to its own set.
constexpr int kMaxHandCount = 18;

}  // namespace

int ParseMochigomaText(const char* text, Kyokumen& board, int side) {
  SjString rest(text);
  rest.TrimLeft();
  rest.TrimRight();
  if (std::strcmp(rest.Text(), "なし"_sj) == 0) {
    // Only this word clears the hand. A list leaves types it does not mention at their earlier
    // counts, and empty text changes nothing.
    for (int type = koma::kFu; type <= koma::kOu; ++type) board.MochigomaSlot(side, type) = 0;
    return 0;
  }
  while (!rest.IsEmpty()) {
    Koma piece;
    const int nameLength = piece.Parse(rest.Text());
    if (nameLength == 0 || piece.Type() < koma::kFu || piece.Type() > koma::kOu) return -1;
    rest.Delete(nameLength);
    int count = 0;
    const int countLength = ParseKanjiNumber(rest.Text(), &count);
    // The length, not the value, tells a missing numeral from a written "〇", which stays 0.
    if (countLength == 0) count = 1;
    if (count > kMaxHandCount) return -1;
    rest.Delete(countLength);
    // Assignment, not addition: a type listed twice keeps its last count. Entries stored before a
    // later one fails stay on the board.
    board.MochigomaSlot(side, piece.Type()) = static_cast<int8_t>(count);
    rest.TrimLeft();
  }
  return 0;
}

void WriteMochigomaText(OutStream& out, const Kyokumen& board, int side) {
  static constexpr int kOrder[] = {koma::kHi, koma::kKaku, koma::kKin, koma::kGin, koma::kKei, koma::kKyo, koma::kFu};
  bool any = false;
  for (int type : kOrder) {
    const int count = board.Mochigoma(side, type);
    if (count <= 0) continue;
    any = true;
    out.Puts(Koma(type).Name(0));
    if (count > 1) {
      SjString numeral;
      numeral.SetKanjiNumber(count);
      out.Puts(numeral.Text());
    }
    out.Puts("　"_sj);
  }
  if (!any) out.Puts("なし"_sj);
}

int MochigomaKeySide(const SjString& key) {
  static constexpr struct {
    const char* key;
    int side;
  } kKeys[] = {
      {"先手の持駒"_sj, 0}, {"先手持駒"_sj, 0}, {"持駒"_sj, 0},       {"下手の持駒"_sj, 0}, {"下手持駒"_sj, 0},
      {"後手の持駒"_sj, 1}, {"後手持駒"_sj, 1}, {"上手の持駒"_sj, 1}, {"上手持駒"_sj, 1},
  };
  for (const auto& k : kKeys) {
    if (std::strcmp(key.Text(), k.key) == 0) return k.side;
  }
  return -1;
}
