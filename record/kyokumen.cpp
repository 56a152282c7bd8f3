/*
 * Sets up, changes, compares and hashes the shogi board with its hands. Move and Unmove make their
 * tests before the first change, so a result of 0 leaves the position as it was. CompleteSashite
 * fills in the piece and capture of a move known only by its squares, the form that Move and
 * EditDrop expect. The editor methods shift pieces without regard to the side to move, and
 * RecountKomabako then derives the box and the handicap from what the board and hands hold.
 */
#include "record/kyokumen.h"

#include <cassert>
#include <cstring>

#include "record/joseki_key_table.h"

namespace {

using namespace koma;

constexpr bool OnBoard(int file, int rank) { return file >= 1 && file <= 9 && rank >= 1 && rank <= 9; }

// Where each handicap bit takes its piece from (gote's set, plus sente's king).
struct HandicapRemoval {
  int bit;
  int file;
  int rank;
};
constexpr HandicapRemoval kHandicapRemovals[] = {
    {0x001, 1, 1}, {0x002, 9, 1}, {0x004, 2, 1}, {0x008, 8, 1}, {0x010, 3, 1}, {0x020, 7, 1},
    {0x040, 4, 1}, {0x080, 6, 1}, {0x100, 2, 2}, {0x200, 8, 2}, {0x400, 5, 9},
};

Kyokumen BuildStartBoard() {
  Kyokumen k;
  // Indexed by file; the row reads the same from both ends, so one table serves both sides.
  constexpr int kBackRank[10] = {0, kKyo, kKei, kGin, kKin, kOu, kKin, kGin, kKei, kKyo};
  for (int file = 1; file <= 9; ++file) {
    k.At(file, 1) = static_cast<int8_t>(kGote | kBackRank[file]);
    k.At(file, 3) = static_cast<int8_t>(kGote | kFu);
    k.At(file, 7) = static_cast<int8_t>(kFu);
    k.At(file, 9) = static_cast<int8_t>(kBackRank[file]);
  }
  k.At(2, 2) = static_cast<int8_t>(kGote | kKaku);
  k.At(8, 2) = static_cast<int8_t>(kGote | kHi);
  k.At(8, 8) = static_cast<int8_t>(kKaku);
  k.At(2, 8) = static_cast<int8_t>(kHi);
  return k;
}

// Hash kind of a type nibble; -1 for the nibbles that hold no piece.
constexpr int kHashKind[16] = {-1, 6, 5, 4, 3, 2, 1, 0, 7, 13, 12, 11, 10, -1, 9, 8};

void XorKey(std::array<uint32_t, 2>& hash, int index) {
  hash[0] ^= JosekiKeyTable[index].low;
  hash[1] ^= JosekiKeyTable[index].high;
}

}  // namespace

void Kyokumen::Clear() {
  std::memset(ban, 0, sizeof ban);
  for (int i = 0; i < 11; ++i) {
    ban[Index(i, 0)] = ban[Index(i, 10)] = ban[Index(0, i)] = ban[Index(10, i)] = kWall;
  }
  std::memset(mochigoma, 0, sizeof mochigoma);
  teban = 0;
  teaiwari = 0;
}

void Kyokumen::Init(int handicap) {
  // The start board is built once and copied on later calls.
  static const Kyokumen start = BuildStartBoard();
  *this = start;
  for (const HandicapRemoval& r : kHandicapRemovals) {
    if ((handicap & r.bit) == 0) continue;
    int8_t& cell = At(r.file, r.rank);
    // The piece is counted into the box before its cell is cleared; 0x300 puts one 角 and one 飛
    // there. A bit without a row in the table, such as kSonota, removes nothing.
    ++mochigoma[2][Unpromoted(cell)];
    cell = 0;
  }
  teaiwari = handicap;
  // In a handicap game gote, who gives the pieces, moves first.
  teban = (handicap == teaiwari::kHirate || handicap == teaiwari::kTsumeShogi) ? 0 : 1;
}

// The box counts take part in the comparison, but the handicap bits do not.
bool Kyokumen::Equals(const Kyokumen& other) const {
  return std::memcmp(ban, other.ban, sizeof ban) == 0 &&
         std::memcmp(mochigoma, other.mochigoma, sizeof mochigoma) == 0 && teban == other.teban;
}

int Kyokumen::Move(const Sashite& s) {
  if (CheckSashite(s, true) == kIllegal) return 0;
  // A move read from a file names its piece and capture: they must be what the
  // board holds, or the move would create or destroy pieces.
  if (At(s.toFile, s.toRank) != s.captured) return 0;
  const int mover = Side(s.koma);
  if (s.IsDrop()) {
    // A drop names its hand in fromFile and its piece type in fromRank; both must agree with koma,
    // and the hand must hold such a piece.
    if (s.fromFile - kFromSenteHand != mover || Type(s.koma) != s.fromRank || mochigoma[mover][s.fromRank] < 1)
      return 0;
    --mochigoma[mover][s.fromRank];
  } else {
    if (At(s.fromFile, s.fromRank) != s.koma) return 0;
    At(s.fromFile, s.fromRank) = 0;
  }
  // Adding 8 promotes and keeps the side bit: a gote 銀 0x14 becomes 0x1C. CanPromote keeps a stray
  // promote flag from altering 金, 玉 or a piece already promoted.
  At(s.toFile, s.toRank) = static_cast<int8_t>(s.koma + (s.promote && CanPromote(s.koma) ? 8 : 0));
  // The mask strips side and promotion, so 龍 15 counts as 飛 7; a captured 玉 8 lands in slot 0.
  if (IsPiece(s.captured)) ++mochigoma[mover][s.captured & 7];
  teban = 1 - mover;
  return 1;
}

int Kyokumen::Unmove(const Sashite& s) {
  if (!OnBoard(s.toFile, s.toRank)) return 0;
  const int mover = Side(s.koma);
  if (s.IsDrop()) {
    if (s.fromFile != kFromSenteHand + mover || s.fromRank != Type(s.koma)) return 0;
  } else if (!OnBoard(s.fromFile, s.fromRank) || IsPiece(At(s.fromFile, s.fromRank))) {
    // The source must be free again, or taking the move back would overwrite a piece.
    return 0;
  }
  // koma is the piece before promotion, so a 歩 that promoted has to stand here as 9 although it
  // goes back as 1.
  if (At(s.toFile, s.toRank) != static_cast<int8_t>(s.koma + (s.promote && CanPromote(s.koma) ? 8 : 0))) return 0;
  // The captured piece must still be in the mover's hand, or its count would fall below zero.
  if (IsPiece(s.captured) && mochigoma[mover][s.captured & 7] < 1) return 0;

  At(s.toFile, s.toRank) = s.captured;
  if (IsPiece(s.captured)) --mochigoma[mover][s.captured & 7];
  if (s.IsDrop()) {
    ++mochigoma[mover][s.koma & 7];
  } else {
    At(s.fromFile, s.fromRank) = s.koma;
  }
  teban = 1 - teban;
  return 1;
}

// Looks up the source only and does not test whether the move is legal. When it returns false, s
// is unchanged.
bool Kyokumen::CompleteSashite(Sashite& s) const {
  if (s.fromFile > 9) {
    if (s.fromFile > kFromKomabako || s.fromRank < 1 || s.fromRank > 8) return false;
    if (mochigoma[s.fromFile - kFromSenteHand][s.fromRank] < 1) return false;
    // A piece from the box gets no side bit, so it enters the board as sente's.
    s.koma = static_cast<int8_t>(s.fromRank | (s.fromFile == kFromGoteHand ? kGote : 0));
  } else {
    if (!OnBoard(s.fromFile, s.fromRank) || !IsPiece(At(s.fromFile, s.fromRank))) return false;
    s.koma = At(s.fromFile, s.fromRank);
  }
  if (s.toFile > 9) {
    s.captured = 0;
    // For a hand or the box toRank is the type slot, so 龍 15 goes to slot 7.
    s.toRank = static_cast<int8_t>(Unpromoted(s.koma));
  } else {
    s.captured = OnBoard(s.toFile, s.toRank) ? At(s.toFile, s.toRank) : 0;
  }
  s.kind = kSashiteMove;
  return true;
}

// Hashes the position as the side to move sees it, so a position and its half turn with the other
// side to move get the same value. The box, the handicap and slot 0 of the hands are left out.
std::array<uint32_t, 2> Kyokumen::Hash() const {
  std::array<uint32_t, 2> hash = {0, 0};
  for (int rank = 1; rank <= 9; ++rank) {
    for (int file = 1; file <= 9; ++file) {
      const int piece = At(file, rank);
      if (!IsPiece(piece)) continue;
      int kind = kHashKind[Type(piece)];
      if (Side(piece) != teban) kind += 14;
      // With sente to move, a sente 歩 on file 7, rank 7 has kind 6 and square 60, giving key 546.
      // With gote to move, a gote 歩 on file 3, rank 3 gives the same 546.
      const int square = teban == 0 ? 9 * (rank - 1) + (file - 1) : 9 * (9 - rank) + (9 - file);
      XorKey(hash, 81 * kind + square);
    }
  }
  for (int a = 0; a < 2; ++a) {
    const int side = a == 0 ? teban : 1 - teban;
    for (int type = kFu; type <= kHi; ++type) {
      int n = mochigoma[side][type];
      if (n <= 0) continue;
      // Counts beyond a full set belong to a position the readers refuse.
      assert(n <= kJosekiHandMax[type]);
      // Where assertions are compiled out, this keeps the index within the keys of this type.
      if (n > kJosekiHandMax[type]) n = kJosekiHandMax[type];
      // One key stands for the whole count: three 歩 use the base plus 2, not three keys.
      XorKey(hash, kJosekiHandBase[a][type] + n - 1);
    }
  }
  return hash;
}

void Kyokumen::ToEngineBan(uint8_t out[kEngineBanSize]) const {
  // Cells that hold neither a square nor a hand count keep 0xFF.
  std::memset(out, 0xFF, kEngineBanSize);
  for (int rank = 1; rank <= 9; ++rank) {
    // Rows are 16 bytes wide, so file 7, rank 6 is byte 103.
    for (int file = 1; file <= 9; ++file) out[rank * 16 + file] = static_cast<uint8_t>(At(file, rank));
  }
  for (int type = 1; type <= 8; ++type) {
    // Hand counts sit to the right of the board, in columns 11 to 13 of the row numbered by type:
    // gote's 歩 count is byte 28.
    for (int s = 0; s < 3; ++s) out[type * 16 + 11 + s] = static_cast<uint8_t>(mochigoma[s][type]);
  }
}

// Moves a piece between board, hands and box, or turns it over in place. koma is written as given,
// so it must match the source, as CompleteSashite leaves it. The refusals come before the first
// change.
bool Kyokumen::EditDrop(const Sashite& s) {
  const bool toHand = s.toFile > 9;
  const bool fromHand = s.fromFile > 9;
  // A 玉 may go into the box but not into a player's hand.
  if ((s.toFile == kFromSenteHand || s.toFile == kFromGoteHand) && Type(s.koma) == kOu) return false;
  if ((toHand && (s.toFile > kFromKomabako || s.toRank < 1 || s.toRank > 8)) ||
      (!toHand && !OnBoard(s.toFile, s.toRank))) {
    return false;
  }
  if (fromHand ? (s.fromFile > kFromKomabako || s.fromRank < 1 || s.fromRank > 8) : !OnBoard(s.fromFile, s.fromRank)) {
    return false;
  }
  if (s.fromFile == s.toFile && (fromHand || s.fromRank == s.toRank)) {
    if (fromHand || !s.promote) return false;
    int8_t& cell = At(s.fromFile, s.fromRank);
    if (!IsPiece(cell)) return false;
    const int type = Type(cell);
    // Steps through the forms of a piece: 歩 goes 1, 9, 0x11, 0x19 and back to 1. 金 and 玉 have no
    // promoted form, so they add 16 and only change sides.
    cell = static_cast<int8_t>((cell + (type == kKin || type == kOu ? 16 : 8)) & 0x1F);
    return true;
  }
  const int8_t target = toHand ? 0 : At(s.toFile, s.toRank);
  if (fromHand) {
    int8_t* source = mochigoma[s.fromFile - kFromSenteHand];
    if (source[s.fromRank] < 1) return false;
    // A 玉 on the target would be pushed into the source hand, which only the box may take.
    if (Type(target) == kOu && s.fromFile != kFromKomabako) return false;
    --source[s.fromRank];
    if (IsPiece(target)) ++source[Unpromoted(target)];
  } else {
    // Between two squares the pieces change places; when the piece goes to a hand, target is 0 and
    // the square empties.
    At(s.fromFile, s.fromRank) = target;
  }
  if (toHand) {
    ++mochigoma[s.toFile - kFromSenteHand][s.toRank];
  } else {
    At(s.toFile, s.toRank) = s.koma;
  }
  return true;
}

void Kyokumen::Reverse() {
  // Cells are read from the old board and written to a copy, since turning in place would
  // overwrite cells still to be read. The copy also carries over the box and the side to move
  // unchanged.
  Kyokumen turned = *this;
  for (int rank = 1; rank <= 9; ++rank) {
    for (int file = 1; file <= 9; ++file) {
      int8_t piece = At(10 - file, 10 - rank);
      // Only pieces swap sides; flipping the bit of an empty cell would leave 0x10 there.
      if (IsPiece(piece)) piece ^= kGote;
      turned.At(file, rank) = piece;
    }
  }
  std::memcpy(turned.mochigoma[0], mochigoma[1], sizeof mochigoma[0]);
  std::memcpy(turned.mochigoma[1], mochigoma[0], sizeof mochigoma[0]);
  *this = turned;
}

void Kyokumen::AllToMochigoma(int side) {
  for (int rank = 1; rank <= 9; ++rank) {
    for (int file = 1; file <= 9; ++file) {
      int8_t& cell = At(file, rank);
      // Kings stay on the board.
      if (!IsPiece(cell) || Type(cell) == kOu) continue;
      ++mochigoma[side][Unpromoted(cell)];
      cell = 0;
    }
  }
}

// side must be 0 or 1, because the giving hand is found as 1 - side. The loop ends at 飛, so slot 0
// stays where it is.
void Kyokumen::MoveMochigoma(int side) {
  int8_t* other = mochigoma[1 - side];
  for (int type = kFu; type <= kHi; ++type) {
    mochigoma[side][type] = static_cast<int8_t>(mochigoma[side][type] + other[type]);
    other[type] = 0;
  }
}

// The old box counts are ignored: the box becomes the full set less both hands and the board. A
// type present too often gives a negative count, which ends up as kSonota.
void Kyokumen::RecountKomabako() {
  int8_t* box = mochigoma[2];
  for (int type = kFu; type <= kOu; ++type)
    box[type] = static_cast<int8_t>(kFullSet[type] - mochigoma[0][type] - mochigoma[1][type]);
  for (int rank = 1; rank <= 9; ++rank) {
    for (int file = 1; file <= 9; ++file) {
      const int piece = At(file, rank);
      if (IsPiece(piece)) --box[Unpromoted(piece)];
    }
  }
  // The handicap bits that one or two pieces of a type in the box stand for.
  struct BoxBits {
    int type;
    int one;
    int two;
  };
  constexpr BoxBits kBoxBits[] = {
      {kKyo, 0x001, 0x003}, {kKei, 0x004, 0x00C}, {kGin, 0x010, 0x030}, {kKin, 0x040, 0x0C0},
      {kKaku, 0x100, 0},    {kHi, 0x200, 0},      {kOu, 0x400, 0},
  };
  // No handicap bit stands for a 歩, so one in the box already rules out a named set.
  int bits = box[kFu] != 0 ? teaiwari::kSonota : 0;
  for (const BoxBits& b : kBoxBits) {
    const int n = box[b.type];
    if (n == 0) continue;
    if (n == 1) {
      bits |= b.one;
    } else if (n == 2 && b.two != 0) {
      bits |= b.two;
    } else {
      bits |= teaiwari::kSonota;
    }
  }
  // Two 香, one 角 and one 飛 in the box give 0x003, 0x100 and 0x200, together 0x303, which is
  // kYonmaiOchi. Only counts matter here, not where the remaining pieces stand.
  teaiwari = teaiwari::IsNamedSet(bits) ? bits : teaiwari::kSonota;
}
