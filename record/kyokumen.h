#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "record/koma.h"
#include "record/sashite.h"

class SjString;

// Handicap bits: one bit per piece removed from gote's standard set into the box.
namespace teaiwari {
constexpr int kHirate = 0x000;
constexpr int kKyoOchi = 0x001;
constexpr int kKakuOchi = 0x100;
constexpr int kHishaOchi = 0x200;
constexpr int kHiKyoOchi = 0x201;
constexpr int kNimaiOchi = 0x300;
constexpr int kYonmaiOchi = 0x303;
constexpr int kRokumaiOchi = 0x30F;
constexpr int kHachimaiOchi = 0x33F;
constexpr int kJumaiOchi = 0x3FF;
constexpr int kTsumeShogi = 0x400;  // sente's king removed
constexpr int kSonota = 0x800;      // no named set
// The handicap's name as used in headers and dialogs ("平手" ...), or nullptr
// for a bit set that is not one of the named sets.
const char* Name(int bits);
// The bit set of a name, or -1.
int FromName(const char* name);
bool IsNamedSet(int bits);
}  // namespace teaiwari

// Results of the entering-king declaration test.
enum NyugyokuResult {
  kNyugyokuNone = 0,
  kNyugyokuShort = 1,
  kNyugyokuSenteWins = 2,
  kNyugyokuGoteWins = 3,
  kNyugyokuDraw = 4
};

// Promotion classes returned by CheckSashite.
enum SashiteCheck { kIllegal = 0, kCannotPromote = 1, kMustPromote = 2, kMayPromote = 3 };

constexpr int kAnyFilter = -1;
constexpr int kAnyPiece = 0xFF;
constexpr int kEngineBanSize = 176;
constexpr int kSashiteListCapacity = 600;

// The application board: 11 x 11 cells with a border, the three hands
// (sente, gote, piece box) by piece type, the side to move and the handicap bits.
class Kyokumen {
 public:
  int8_t ban[121];         // rank * 11 + file; rank/file 0 and 10 hold 0xFF
  int8_t mochigoma[3][9];  // [sente, gote, box][type]; slot 0 counts a captured king
  int32_t teban = 0;       // 0 sente, 1 gote
  int32_t teaiwari = 0;

  Kyokumen() { Clear(); }

  // Empty board with borders, empty hands, sente to move.
  void Clear();
  void Init(int handicap);
  void CopyFrom(const Kyokumen& other) { *this = other; }
  bool Equals(const Kyokumen& other) const;
  bool Differs(const Kyokumen& other) const { return !Equals(other); }

  static constexpr int Index(int file, int rank) { return rank * 11 + file; }
  int8_t At(int file, int rank) const { return ban[Index(file, rank)]; }
  int8_t& At(int file, int rank) { return ban[Index(file, rank)]; }
  int Mochigoma(int side, int type) const { return mochigoma[side][type & 0xF]; }
  int8_t& MochigomaSlot(int side, int type) { return mochigoma[side][type & 0xF]; }

  // Makes a checked move; 0 and no change when the move does not fit the board.
  int Move(const Sashite& s);
  int Unmove(const Sashite& s);
  bool CompleteSashite(Sashite& s) const;

  // The record's 64-bit position hash as {low, high}.
  std::array<uint32_t, 2> Hash() const;
  uint64_t Hash64() const {
    auto h = Hash();
    return (static_cast<uint64_t>(h[1]) << 32) | h[0];
  }
  void ToEngineBan(uint8_t out[kEngineBanSize]) const;

  // Position editor.
  bool EditDrop(const Sashite& s);
  void Reverse();
  void AllToMochigoma(int side);
  void MoveMochigoma(int side);
  void RecountKomabako();

  // Rules.
  int CheckSashite(const Sashite& s, bool strict) const;
  // Writes pseudo-legal moves into `out` (stopping when it is full) and returns
  // their number. Filters take kAnyFilter; the piece filter takes kAnyPiece.
  int GenerateSashite(std::span<Sashite> out, int fromFile, int fromRank, int toFile, int toRank, int piece,
                      int captured, int promote, int side) const;
  bool IsOute(int side) const;
  bool IsUchifuzume(const Sashite& s) const;
  bool HasLegalSashite() const;
  int NyugyokuPoints(int threshold, int* points) const;
  int CheckHaichi() const;

  // Notation (record/format_sashite.cpp).
  // The move's text on this board (before the move), with the relative words
  // that tell it from every other move of the same piece to the same square.
  int FormatSashite(const Sashite& s, int prevFile, int prevRank, SjString& out) const;
};
