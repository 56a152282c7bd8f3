#include "platform/sj_literal.h"
#include "record/koma.h"
#include "record/notation.h"
#include "record/numerals.h"
#include "record/sashite.h"
#include "record/sj_string.h"

namespace {

// Kinds whose word stands without a side mark.
bool IsUnmarkedKind(int kind) { return (kind >= kSashiteJishogi && kind <= kSashiteRoot) || kind >= kSashiteChudan; }

bool InEnemyCamp(int side, int rank) { return side == 0 ? rank >= 1 && rank <= 3 : rank >= 7 && rank <= 9; }

// A board move of a piece that has a promoted form, into, out of or inside
// the enemy camp: written 不成 when it does not promote.
bool CouldPromote(const Sashite& s) {
  const int side = koma::Side(s.koma);
  return s.fromFile >= 1 && s.fromFile <= 9 && koma::CanPromote(s.koma) &&
         (InEnemyCamp(side, s.fromRank) || InEnemyCamp(side, s.toRank));
}

}  // namespace

int Sashite::FormatText(int prevFile, int prevRank, SjString& out, int words) const {
  const char* mark = SideMark(koma >= 1 && koma <= 15 ? 0 : 1);
  if (kind < kSashiteMove || kind > kSashiteSaikai) {
    out.Assign(mark);
    return -1;
  }
  if (IsUnmarkedKind(kind)) {
    out.Assign(SashiteKindWord(kind));
    return 0;
  }
  out.Assign(mark);
  if (kind != kSashiteMove) {
    out.Append(SashiteKindWord(kind));
    return 0;
  }
  if (toFile == prevFile && toRank == prevRank) {
    out.Append("同　"_sj);
  } else {
    out.Append(ZenkakuDigit(toFile));
    out.Append(KanjiDigit(toRank));
  }
  out.Append(Koma(koma).Name(1));
  for (int bit = 0; bit < kRelativeWordCount; ++bit) {
    if (words & (1 << bit)) out.Append(RelativeWordText(bit));
  }
  if (promote) {
    out.Append("成"_sj);
  } else if (CouldPromote(*this)) {
    out.Append("不成"_sj);
  }
  return 0;
}
