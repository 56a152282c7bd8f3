/*
 * Translates the application's 16-wide board image and record moves into the engine's numbered
 * pieces, and piece bytes both ways. Set-up gives out piece numbers to the board first and then to
 * the hands, with one running count per kind, and derives pawn files, hand stacks and attacks
 * last. Moves are converted against the position they have already been made on, because the piece
 * numbers are read from there.
 */
#include "engine/interface/board_conversion.h"

namespace {

// By the application byte's type nibble (promotion included).
constexpr uint8_t KindMapAppToEngine[16] = {0, FU, KY, KE, GI, KI, KA, HI, OU, TO, NY, NK, NG, 0, UM, RY};

uint8_t ReadCount(const uint8_t board[kEngineBanSize], int type, int side) { return board[type * 16 + 11 + side]; }

}  // namespace

uint8_t KomaAppToEngine(int appByte) {
  // The low nibble picks the kind and 0x10 the owner: 0x19 gives TO for side 1. Nibbles 0 and 13
  // map to no piece, whatever the owner bit says.
  const uint8_t kind = KindMapAppToEngine[appByte & 15];
  if (kind == 0) return 0;
  return static_cast<uint8_t>(kind | kOwnerBit[(appByte & 0x10) ? 1 : 0]);
}

int KomaEngineToApp(uint8_t code) {
  int type = 0;
  // The mask drops bits 0x60, so a code matches with or without an owner. Only 0x40 then adds 16:
  // FU with it gives 17, a bare FU gives 1.
  switch (code & 0x9F) {
    case HI: type = 7; break;
    case KA: type = 6; break;
    case KI: type = 5; break;
    case GI: type = 4; break;
    case KE: type = 3; break;
    case KY: type = 2; break;
    case FU: type = 1; break;
    case OU: type = 8; break;
    case RY: type = 15; break;
    case UM: type = 14; break;
    case NG: type = 12; break;
    case NK: type = 11; break;
    case NY: type = 10; break;
    case TO: type = 9; break;
    default: return 0;
  }
  return (code & 0x40) ? type + 16 : type;
}

int SetupEnginePosition(EnginePosition& pos, const uint8_t board[kEngineBanSize], int teban) {
  if (teban != 0 && teban != 1) return -1;
  InitPosition(pos);
  int used[9] = {};
  // x tells where a piece is: -1 not in the game, 0 in a hand, 1 to 9 on the board. The test for a
  // second king relies on this start value.
  for (int n = 0; n < kPieceCount; ++n) pos.koma[n].x = -1;

  // Board pieces take the lowest numbers of their kind, rank 1 to 9, file 1 to 9.
  for (int y = 1; y <= 9; ++y) {
    for (int x = 1; x <= 9; ++x) {
      const uint8_t code = KomaAppToEngine(board[y * 16 + x]);
      int number = kEmptyPiece;
      if (code != 0) {
        const int kind = BaseKind(code);
        if (kind == OU) {
          number = SideOf(code) == 0 ? kSenteKing : kGoteKing;
          if (pos.koma[number].x != -1) return -1;
        } else {
          // Tested before the count goes up, so a number never runs into the next kind's range.
          if (used[kind] == KindPieceCount[kind]) return -1;
          number = KindFirstPiece[kind] + used[kind]++;
        }
        pos.koma[number] = {static_cast<int8_t>(x), static_cast<int8_t>(y), code};
      }
      pos.ban[x][y] = static_cast<int8_t>(number);
    }
  }

  // Then sente's hand pieces, then gote's; the rest of each kind is not in the game.
  for (int type = 1; type <= 7; ++type) {
    const int kind = KindMapAppToEngine[type];
    const int sente = ReadCount(board, type, 0);
    const int gote = ReadCount(board, type, 1);
    // With 3 on the board and 1 and 2 in the hands, offsets 3 to 5 become hand pieces and those
    // from 6 on keep x at -1.
    if (sente + gote + used[kind] > KindPieceCount[kind]) return -1;
    pos.mochigoma[0][kind] = static_cast<int8_t>(sente);
    pos.mochigoma[1][kind] = static_cast<int8_t>(gote);
    for (int i = 0; i < sente + gote; ++i) pos.koma[KindFirstPiece[kind] + used[kind]++].x = 0;
    for (int i = used[kind]; i < KindPieceCount[kind]; ++i) {
      pos.koma[KindFirstPiece[kind] + i].code = static_cast<uint8_t>(kind | kOwnerBit[1]);
    }
  }
  // A missing king is accepted here: it stays off the board but still gets its code.
  if (pos.koma[kSenteKing].x == -1) pos.koma[kSenteKing].code = OU | kOwnerBit[0];
  if (pos.koma[kGoteKing].x == -1) pos.koma[kGoteKing].code = OU | kOwnerBit[1];

  pos.teban = static_cast<int8_t>(teban);
  InitPawnFiles(pos);
  InitHandStacks(pos);
  InitAttacks(pos);
  return 0;
}

int SashiteToEngineMove(const EnginePosition& pos, const RecordMove& move, EngineMove& out) {
  out = {};
  out.from_x = move.fromFile;
  out.from_y = move.fromRank;
  out.to_x = move.toFile;
  out.to_y = move.toRank;
  out.my_koma = KomaAppToEngine(move.koma);
  out.his_koma = KomaAppToEngine(move.captured);
  out.naru = move.promote;
  // The move is already on the board, so the moving piece stands on the destination square.
  out.my_number = static_cast<int8_t>(CellAt(pos, move.toFile, move.toRank));
  out.his_Number = kEmptyPiece;
  if (out.his_koma != KomaNASHI) {
    const int kind = BaseKind(out.his_koma);
    out.his_Number = pos.HandStack[HandStackTop(pos, kind)];
  }
  return 0;
}

bool BoardOfEngineBan(const uint8_t board[kEngineBanSize], int teban, Kyokumen& out) {
  constexpr int kMaxHandCount = 18;
  Kyokumen k;
  for (int rank = 1; rank <= 9; ++rank) {
    for (int file = 1; file <= 9; ++file) {
      const int piece = board[rank * 16 + file] & 0x1F;
      k.At(file, rank) = static_cast<int8_t>(koma::IsPiece(piece) ? piece : 0);
    }
  }
  for (int type = koma::kFu; type < koma::kOu; ++type) {
    for (int side = 0; side < 2; ++side) {
      const int count = board[type * 16 + 11 + side];
      // Tested before the narrowing: a count of 200 would turn negative in an int8_t.
      if (count > kMaxHandCount) return false;
      k.mochigoma[side][type] = static_cast<int8_t>(count);
    }
  }
  k.teban = teban;
  out = k;
  return true;
}
