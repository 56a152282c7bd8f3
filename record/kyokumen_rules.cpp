/*
 * Works out how shogi pieces may move: it tests one given move, lists the moves of a side, and
 * builds the check, mate, entering-king and set-up tests on top. The direction masks and the step
 * and ray tables are written from sente's view and flipped for gote, so both sides share one set
 * of data. GenerateSashite does not ask whether the mover's own king is left attacked;
 * HasLegalSashite adds that by playing each move on a copy and calling IsOute. IsUchifuzume in
 * turn rests on HasLegalSashite. The Kyokumen methods here leave their own board unchanged.
 */
#include <cstdlib>

#include "record/kyokumen.h"

namespace {

using namespace koma;

// Movement bits seen from the piece's owner.
constexpr int kStepForward = 0x1, kStepDiagForward = 0x2, kStepSide = 0x4, kStepBack = 0x8, kStepDiagBack = 0x10;
// Ranging pieces carry step bits for their near squares too: the rook's 0x08D is 0x80 plus the
// forward, side and back steps. The range bits therefore only have to serve distances of two and
// more.
constexpr int kKnight = 0x20, kRangeForward = 0x40, kRangeOrthogonal = 0x80, kRangeDiagonal = 0x100;

// By type nibble: 歩 香 桂 銀 金 角 飛 玉 と 杏 圭 全 (13) 馬 龍.
constexpr int kDirectionMask[16] = {0,     0x001, 0x041, 0x020, 0x013, 0x00F, 0x112, 0x08D,
                                    0x01F, 0x00F, 0x00F, 0x00F, 0x00F, 0,     0x11F, 0x09F};

struct Step {
  int df;
  int dr;  // for sente; gote negates it
  int bit;
};
constexpr Step kSteps[] = {
    {-1, -2, kKnight},          {+1, -2, kKnight},       {-1, -1, kStepDiagForward}, {0, -1, kStepForward},
    {+1, -1, kStepDiagForward}, {-1, 0, kStepSide},      {+1, 0, kStepSide},         {-1, +1, kStepDiagBack},
    {0, +1, kStepBack},         {+1, +1, kStepDiagBack},
};

struct Ray {
  int df;
  int dr;
  int bits;  // ranging bits that allow this direction
};
// The straight-forward ray accepts two bits, because a lance ranges only that way while a rook
// ranges along all four orthogonal lines.
constexpr Ray kRays[] = {
    {-1, -1, kRangeDiagonal},  {0, -1, kRangeOrthogonal | kRangeForward},
    {+1, -1, kRangeDiagonal},  {-1, 0, kRangeOrthogonal},
    {+1, 0, kRangeOrthogonal}, {-1, +1, kRangeDiagonal},
    {0, +1, kRangeOrthogonal}, {+1, +1, kRangeDiagonal},
};

constexpr bool OnBoard(int file, int rank) { return file >= 1 && file <= 9 && rank >= 1 && rank <= 9; }
// The far three ranks as the side sees them: 1 to 3 for sente (side 0), 7 to 9 for gote (side 1).
constexpr bool InCamp(int side, int rank) { return side == 0 ? rank <= 3 : rank >= 7; }
constexpr bool IsEmptyCell(int cell) { return cell != kWall && !IsPiece(cell); }
constexpr bool IsEnemy(int cell, int side) { return IsPiece(cell) && Side(cell) != side; }

// Compares the whole cell value, so a promoted pawn or an enemy pawn on the file does not count.
bool HasUnpromotedFu(const Kyokumen& k, int file, int side) {
  for (int rank = 1; rank <= 9; ++rank) {
    if (k.At(file, rank) == (side == 0 ? kFu : kGote | kFu)) return true;
  }
  return false;
}

// Entering, leaving or moving within the camp each allow promotion, so one of the two ranks is
// enough. Golds, kings and pieces already promoted (type kOu and up) never qualify. Promotion is
// forced when HasFurtherMove fails for the target rank.
int PromotionClass(int koma, int fromRank, int toRank) {
  const int side = Side(koma);
  const int type = Type(koma);
  if (!InCamp(side, fromRank) && !InCamp(side, toRank)) return kCannotPromote;
  if (type == kKin || type >= kOu) return kCannotPromote;
  return HasFurtherMove(type, side, toRank) ? kMayPromote : kMustPromote;
}

bool Matches(int filter, int value) { return filter == kAnyFilter || filter == value; }

// Writes moves into a bounded list; stops accepting when full.
class SashiteWriter {
 public:
  explicit SashiteWriter(std::span<Sashite> out) : out_(out) {}
  bool Full() const { return count_ == out_.size(); }
  void Add(const Sashite& s) {
    if (!Full()) out_[count_++] = s;
  }
  int Count() const { return static_cast<int>(count_); }

 private:
  std::span<Sashite> out_;
  size_t count_ = 0;
};

struct GenFilter {
  int toFile, toRank, captured, promote;
};

// One step can yield two entries, the plain move first and then the promoting one. A pawn going
// from rank 4 to rank 3 gives both for sente; going from rank 2 to rank 1 it gives only the
// promoting one.
void AddBoardMove(SashiteWriter& out, const GenFilter& f, int side, int file, int rank, int piece, int toFile,
                  int toRank, int target) {
  if (!Matches(f.toFile, toFile) || !Matches(f.toRank, toRank)) return;
  if (f.captured != kAnyFilter && Type(target) != f.captured) return;
  const int type = Type(piece);
  // Only pawn, lance and knight (types up to kKei) can run out of squares, so other types skip the
  // test.
  if ((f.promote == kAnyFilter || f.promote == 0) && (type > kKei || HasFurtherMove(type, side, toRank))) {
    out.Add(Sashite(file, rank, toFile, toRank, piece, target, 0, kSashiteMove));
  }
  if ((f.promote == kAnyFilter || f.promote == 1) && type < kOu && type != kKin &&
      (InCamp(side, rank) || InCamp(side, toRank))) {
    out.Add(Sashite(file, rank, toFile, toRank, piece, target, 1, kSashiteMove));
  }
}

// Needs at least one piece of the type in hand. The hand goes into fromFile and the piece type
// into fromRank, the form that CheckSashite expects of a drop.
void GenerateDrops(const Kyokumen& k, SashiteWriter& out, const GenFilter& f, int piece, int side) {
  for (int type = kFu; type <= kHi; ++type) {
    if ((piece != kAnyPiece && piece != type) || k.mochigoma[side][type] < 1) continue;
    for (int rank = 1; rank <= 9; ++rank) {
      if (!Matches(f.toRank, rank) || !HasFurtherMove(type, side, rank)) continue;
      for (int file = 1; file <= 9; ++file) {
        if (!Matches(f.toFile, file) || !IsEmptyCell(k.At(file, rank))) continue;
        // A second unpromoted pawn of one side on a file is forbidden.
        if (type == kFu && HasUnpromotedFu(k, file, side)) continue;
        out.Add(Sashite(kFromSenteHand + side, type, file, rank, side * kGote + type, 0, 0, kSashiteMove));
      }
    }
  }
}

void GeneratePieceMoves(const Kyokumen& k, SashiteWriter& out, const GenFilter& f, int side, int file, int rank) {
  const int piece = k.At(file, rank);
  const int mask = kDirectionMask[Type(piece)];
  const int forward = side == 0 ? 1 : -1;
  for (const Step& step : kSteps) {
    if ((mask & step.bit) == 0) continue;
    // Only the rank change is flipped for gote; the step table is symmetric in files.
    const int tf = file + step.df, tr = rank + step.dr * forward;
    if (!OnBoard(tf, tr)) continue;
    const int target = k.At(tf, tr);
    if (IsPiece(target) && !IsEnemy(target, side)) continue;
    AddBoardMove(out, f, side, file, rank, piece, tf, tr, target);
  }
  for (const Ray& ray : kRays) {
    const bool forwardOnly = ray.df == 0 && ray.dr == -1;
    const int allowed = forwardOnly ? ray.bits : (ray.bits & ~kRangeForward);
    if ((mask & allowed) == 0) continue;
    const int dr = ray.dr * forward;
    // The neighbouring square was already handled as a step above. It must be empty for the ray to
    // go on, and the loop then starts at distance two so that no move is listed twice.
    if (!OnBoard(file + ray.df, rank + dr) || !IsEmptyCell(k.At(file + ray.df, rank + dr))) continue;
    for (int tf = file + 2 * ray.df, tr = rank + 2 * dr; OnBoard(tf, tr); tf += ray.df, tr += dr) {
      const int target = k.At(tf, tr);
      if (IsPiece(target) && !IsEnemy(target, side)) break;
      AddBoardMove(out, f, side, file, rank, piece, tf, tr, target);
      // An enemy piece can be taken, but nothing behind it can be reached.
      if (IsPiece(target)) break;
    }
  }
}

// Apply a generated move without checks, on a scratch copy.
void ApplyUnchecked(Kyokumen& k, const Sashite& s) {
  const int mover = Side(s.koma);
  if (s.IsDrop()) {
    --k.mochigoma[mover][Type(s.koma)];
  } else {
    k.At(s.fromFile, s.fromRank) = 0;
  }
  k.At(s.toFile, s.toRank) = static_cast<int8_t>(s.koma + (s.promote ? 8 : 0));
  // The low three bits drop the promotion, so a captured type 9 goes to hand as type 1 and a type
  // 15 as type 7.
  if (IsPiece(s.captured)) ++k.mochigoma[mover][s.captured & 7];
  k.teban = 1 - mover;
}

// When it returns false, file and rank have run past the board and must not be used.
bool FindKing(const Kyokumen& k, int side, int& file, int& rank) {
  const int king = side * kGote + kOu;
  for (rank = 1; rank <= 9; ++rank) {
    for (file = 1; file <= 9; ++file) {
      if (k.At(file, rank) == king) return true;
    }
  }
  return false;
}

// Builds a bit set with one bit per type, not a number of items: types 4 and 6 give 0x50.
int CountSet(std::initializer_list<int> types) {
  int set = 0;
  for (int t : types) set |= 1 << t;
  return set;
}

}  // namespace

// Returns kIllegal or the promotion class of the move. The moving and the captured piece are taken
// from the move itself, so the caller must fill them in to match the board. Without strict, a
// wrong promote flag is let through. Whether the mover's king ends up attacked is not tested here.
int Kyokumen::CheckSashite(const Sashite& s, bool strict) const {
  const bool drop = s.IsDrop();
  // For a drop, fromRank is a piece type from 1 to 7 rather than a rank.
  if (drop ? (s.fromRank < 1 || s.fromRank > 7) : !OnBoard(s.fromFile, s.fromRank)) return kIllegal;
  if (!OnBoard(s.toFile, s.toRank)) return kIllegal;
  const int side = Side(s.koma);
  if (side != teban) return kIllegal;
  const int type = Type(s.koma);

  if (drop) {
    if (type < 1 || type > kOu || IsPiece(s.captured)) return kIllegal;
    if (strict && s.promote) return kIllegal;
    if (!HasFurtherMove(type, side, s.toRank)) return kIllegal;
    for (int rank = 1; rank <= 9; ++rank) {
      if (type == kFu && rank != s.toRank && At(s.toFile, rank) == s.koma) return kIllegal;
    }
    return kCannotPromote;
  }

  if (type < 1 || type == 13) return kIllegal;
  if (IsPiece(s.captured) && Side(s.captured) == side) return kIllegal;
  const int promotion = PromotionClass(s.koma, s.fromRank, s.toRank);
  if (strict && ((s.promote && promotion == kCannotPromote) || (!s.promote && promotion == kMustPromote))) {
    return kIllegal;
  }

  const int df = std::abs(s.toFile - s.fromFile);
  // Turned to the mover's view, so forward is negative for both: sente from rank 7 to 6 and gote
  // from rank 3 to 4 both give -1.
  const int dr = side == 0 ? s.toRank - s.fromRank : s.fromRank - s.toRank;
  if (df == 0 && dr == 0) return kIllegal;
  const int mask = kDirectionMask[type];
  if (((mask & kStepForward) && df == 0 && dr == -1) || ((mask & kStepDiagForward) && df == 1 && dr == -1) ||
      ((mask & kStepSide) && df == 1 && dr == 0) || ((mask & kStepBack) && df == 0 && dr == 1) ||
      ((mask & kStepDiagBack) && df == 1 && dr == 1) || ((mask & kKnight) && df == 1 && dr == -2)) {
    return promotion;
  }
  // Moves to a neighbouring square have returned above, so what is left for a ranging piece is a
  // longer move whose path must be checked.
  const bool ranging = ((mask & kRangeForward) && df == 0 && dr < -1) ||
                       ((mask & kRangeOrthogonal) && (df == 0 || dr == 0)) ||
                       ((mask & kRangeDiagonal) && df == std::abs(dr));
  if (!ranging) return kIllegal;
  const int sf = (s.toFile > s.fromFile) - (s.toFile < s.fromFile);
  const int sr = (s.toRank > s.fromRank) - (s.toRank < s.fromRank);
  // Starts one square after the origin and stops before the target, whose piece may be captured.
  for (int f = s.fromFile + sf, r = s.fromRank + sr; f != s.toFile || r != s.toRank; f += sf, r += sr) {
    if (IsPiece(At(f, r))) return kIllegal;
  }
  return promotion;
}

// Writes drops first, then board moves, and returns how many fitted into out. A full list ends the
// search, so a span of one is enough to ask whether such a move exists. A side other than 0 or 1
// means the side to move.
int Kyokumen::GenerateSashite(std::span<Sashite> out, int fromFile, int fromRank, int toFile, int toRank, int piece,
                              int captured, int promote, int side) const {
  if (side != 0 && side != 1) side = teban;
  SashiteWriter writer(out);
  const GenFilter f{toFile, toRank, captured, promote};
  const bool capturedAllowsDrop = captured == kAnyFilter || captured == 0 || captured == 13;
  if ((fromFile == kAnyFilter || fromFile == kFromSenteHand + side) && capturedAllowsDrop &&
      (promote == kAnyFilter || promote == 0)) {
    GenerateDrops(*this, writer, f, piece, side);
  }
  // A hand given as origin asks for drops alone, so the board scan is skipped.
  if (fromFile != kAnyFilter && (fromFile < 1 || fromFile > 9)) return writer.Count();
  for (int rank = 1; rank <= 9 && !writer.Full(); ++rank) {
    if (!Matches(fromRank, rank)) continue;
    for (int file = 1; file <= 9; ++file) {
      if (!Matches(fromFile, file)) continue;
      const int cell = At(file, rank);
      if (!IsPiece(cell) || Side(cell) != side || (piece != kAnyPiece && Type(cell) != piece)) continue;
      GeneratePieceMoves(*this, writer, f, side, file, rank);
    }
  }
  return writer.Count();
}

// Looks outward from the king of the given side for enemy pieces that could reach it, instead of
// generating the enemy's moves. A side without a king is never in check.
bool Kyokumen::IsOute(int side) const {
  int kf, kr;
  if (!FindKing(*this, side, kf, kr)) return false;
  const int toward = side == 0 ? -1 : 1;
  struct StepAttack {
    int df, dr, types;
  };
  static const int kGolds = CountSet({kKin, kTo, kNariKyo, kNariKei, kNariGin});
  // Here a positive dr points from the king towards the enemy side, and df is tried both ways. A
  // sente king on file 5, rank 9 is attacked by a gote knight on rank 7, file 4 or 6.
  static const StepAttack kAttacks[] = {
      {1, 2, CountSet({kKei})},
      {0, 1, kGolds | CountSet({kFu, kKyo, kGin, kHi, kOu, kUma, kRyu})},
      {1, 1, kGolds | CountSet({kGin, kKaku, kOu, kUma, kRyu})},
      {1, 0, kGolds | CountSet({kHi, kOu, kUma, kRyu})},
      {0, -1, kGolds | CountSet({kHi, kOu, kUma, kRyu})},
      {1, -1, CountSet({kGin, kKaku, kOu, kUma, kRyu})},
  };
  for (const StepAttack& a : kAttacks) {
    for (int mirror : {1, -1}) {
      if (a.df == 0 && mirror == -1) continue;
      const int f = kf + a.df * mirror, r = kr + a.dr * toward;
      if (!OnBoard(f, r)) continue;
      const int cell = At(f, r);
      if (IsEnemy(cell, side) && (a.types & (1 << Type(cell)))) return true;
    }
  }
  // Rays are listed for sente; gote walks them with the rank change negated.
  for (const Ray& ray : kRays) {
    const int dr = side == 0 ? ray.dr : -ray.dr;
    int f = kf + ray.df, r = kr + dr;
    // Stops at the first piece met, which shields the king from anything behind it.
    while (OnBoard(f, r) && IsEmptyCell(At(f, r))) {
      f += ray.df;
      r += dr;
    }
    if (!OnBoard(f, r) || !IsEnemy(At(f, r), side)) continue;
    const int type = Type(At(f, r));
    const bool orthogonal = ray.df == 0 || ray.dr == 0;
    if (orthogonal && (type == kHi || type == kRyu)) return true;
    if (!orthogonal && (type == kKaku || type == kUma)) return true;
    // A lance only attacks forwards, so it counts only on the ray that runs from the king towards
    // the enemy side.
    if (type == kKyo && ray.df == 0 && ray.dr == -1) return true;
  }
  return false;
}

bool Kyokumen::HasLegalSashite() const {
  Sashite moves[kSashiteListCapacity];
  const int n =
      GenerateSashite(moves, kAnyFilter, kAnyFilter, kAnyFilter, kAnyFilter, kAnyPiece, kAnyFilter, kAnyFilter, teban);
  for (int i = 0; i < n; ++i) {
    Kyokumen next = *this;
    ApplyUnchecked(next, moves[i]);
    // ApplyUnchecked has passed the turn in next, while teban here is still the side that moved;
    // its own king is the one that must not be attacked.
    if (!next.IsOute(teban)) return true;
  }
  return false;
}

// Must be asked of the board after the pawn drop, with the turn already passed, since
// HasLegalSashite searches the replies of the side to move. A sente pawn dropped on rank 3 needs
// the gote king on rank 2.
bool Kyokumen::IsUchifuzume(const Sashite& s) const {
  if (s.kind != kSashiteMove) return false;
  const bool senteDrop = s.fromFile == kFromSenteHand && s.koma == kFu;
  const bool goteDrop = s.fromFile == kFromGoteHand && s.koma == (kGote | kFu);
  if (!senteDrop && !goteDrop) return false;
  const int kingRank = s.toRank + (senteDrop ? -1 : 1);
  if (!OnBoard(s.toFile, kingRank) || At(s.toFile, kingRank) != (senteDrop ? kGote | kOu : kOu)) return false;
  return !HasLegalSashite();
}

// Judges the side to move. points stays -1 unless its king is in the enemy camp, not in check, and
// more than ten of its pieces, king included, stand there; after that it holds the sum even when
// the threshold is missed.
int Kyokumen::NyugyokuPoints(int threshold, int* points) const {
  *points = -1;
  const int side = teban;
  int kf, kr;
  if (!FindKing(*this, side, kf, kr) || !InCamp(side, kr) || IsOute(side)) return kNyugyokuNone;

  int campPieces = 0, sum = 0;
  for (int rank = 1; rank <= 9; ++rank) {
    if (!InCamp(side, rank)) continue;
    for (int file = 1; file <= 9; ++file) {
      const int cell = At(file, rank);
      if (!IsPiece(cell) || Side(cell) != side) continue;
      ++campPieces;
      const int type = Unpromoted(cell);
      sum += type == kOu ? 0 : (type == kKaku || type == kHi) ? 5 : 1;
    }
  }
  if (campPieces <= 10) return kNyugyokuNone;
  auto addHand = [&](int row) {
    for (int type = kFu; type <= kHi; ++type) sum += mochigoma[row][type] * (type >= kKaku ? 5 : 1);
  };
  addHand(side);
  // Row 2 is the third store that CheckHaichi counts into the full set; its points go to gote
  // alone.
  if (side == 1) addHand(2);
  *points = sum;

  if (sum < threshold) return kNyugyokuNone;
  // A full set is worth 54: four major pieces at 5 and 34 others at 1. With threshold 24, 31
  // points win because the opponent can have at most 23, while 30 leave 24 and give a draw.
  if (54 - sum < threshold) return side == 0 ? kNyugyokuSenteWins : kNyugyokuGoteWins;
  // With threshold 27 there is no draw: at exactly 27 gote wins and sente is short, so sente needs
  // 28.
  if (threshold == 27) return side == 0 ? kNyugyokuShort : kNyugyokuGoteWins;
  return kNyugyokuDraw;
}

// Returns 1 for an acceptable set-up and 0 otherwise. Piece counts start from the three hand rows
// and grow with the board, promoted pieces counting as their base type.
int Kyokumen::CheckHaichi() const {
  int count[8];
  for (int type = kFu; type <= kHi; ++type) {
    count[type] = mochigoma[0][type] + mochigoma[1][type] + mochigoma[2][type];
    if (count[type] > kFullSet[type]) return 0;
  }
  if (mochigoma[0][kOu] > 0 || mochigoma[1][kOu] > 0) return 0;

  int kings[2] = {0, 0};
  for (int file = 1; file <= 9; ++file) {
    bool fu[2] = {false, false};
    for (int rank = 1; rank <= 9; ++rank) {
      const int cell = At(file, rank);
      if (!IsPiece(cell)) continue;
      const int side = Side(cell), type = Type(cell);
      if (type == kOu) {
        if (++kings[side] > 1) return 0;
        continue;
      }
      if (type == kFu) {
        if (fu[side]) return 0;
        fu[side] = true;
      }
      if (type <= kKei && !HasFurtherMove(type, side, rank)) return 0;
      if (++count[Unpromoted(cell)] > kFullSet[Unpromoted(cell)]) return 0;
    }
  }
  // A mate problem may lack a king, so the tests on both kings are skipped for it.
  if (teaiwari == teaiwari::kTsumeShogi) return 1;
  if (kings[0] == 0 || kings[1] == 0) return 0;

  Sashite capture[1];
  const bool senteTakes =
      GenerateSashite(capture, kAnyFilter, kAnyFilter, kAnyFilter, kAnyFilter, kAnyPiece, kOu, kAnyFilter, 0) > 0;
  const bool goteTakes =
      GenerateSashite(capture, kAnyFilter, kAnyFilter, kAnyFilter, kAnyFilter, kAnyPiece, kOu, kAnyFilter, 1) > 0;
  // One king open to capture is accepted; only both at once is refused.
  return senteTakes && goteTakes ? 0 : 1;
}
