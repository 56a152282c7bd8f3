#include "record/qvf_reader.h"

#include <utility>

#include "record/in_stream.h"
#include "record/kif_header.h"
#include "record/kifu.h"
#include "record/kifu_graph.h"
#include "record/qvf_token.h"

namespace {

// No type has more pieces than the 18 歩; the position check after the
// read holds each type to its own set.
constexpr int kMaxHandCount = 18;

bool IsPieceCode(int token) { return token >= 0 && token < 32; }

// "<teban>" was read: "sente" or "gote", then "</teban>".
bool ReadTeban(InStream& in, Kyokumen& board) {
  const int side = ReadQvfToken(in);
  if (side != kQvfSente && side != kQvfGote) return false;
  board.teban = side == kQvfGote ? 1 : 0;
  return ReadQvfToken(in) == kQvfTebanEnd;
}

// A hand tag was read: pairs of an unpromoted type 歩 to 飛 (either case)
// and its count, up to the side's closing tag.
bool ReadMochigoma(InStream& in, Kyokumen& board, int side) {
  const int closing = side == 0 ? kQvfMochiSenteEnd : kQvfMochiGoteEnd;
  for (int token = ReadQvfToken(in); token != closing; token = ReadQvfToken(in)) {
    const int type = koma::Type(token);
    if (!IsPieceCode(token) || type < koma::kFu || type > koma::kHi) return false;
    const int count = ReadQvfToken(in) - kQvfNumber;
    if (count < 0 || count > kMaxHandCount) return false;
    board.MochigomaSlot(side, type) = static_cast<int8_t>(count);
  }
  return true;
}

// "<ban>" was read: 81 piece codes, ranks 1 to 9 and files 9 to 1 in each,
// then "</ban>".
bool ReadBan(InStream& in, Kyokumen& board) {
  for (int rank = 1; rank <= 9; ++rank) {
    for (int file = 9; file >= 1; --file) {
      const int token = ReadQvfToken(in);
      if (!IsPieceCode(token)) return false;
      board.At(file, rank) = static_cast<int8_t>(koma::IsPiece(token) ? token : 0);
    }
  }
  return ReadQvfToken(in) == kQvfBanEnd;
}

bool ReadPosition(InStream& in, Kyokumen& board) {
  for (int token = ReadQvfToken(in); token != kQvfEnd; token = ReadQvfToken(in)) {
    bool read = false;
    switch (token) {
      case kQvfTeban: read = ReadTeban(in, board); break;
      case kQvfMochiSente: read = ReadMochigoma(in, board, 0); break;
      case kQvfMochiGote: read = ReadMochigoma(in, board, 1); break;
      case kQvfBan: read = ReadBan(in, board); break;
      default: break;
    }
    if (!read) return false;
  }
  board.RecountKomabako();
  return IsPossibleKomaCount(board);
}

}  // namespace

KifuReadResult ReadQvf(Kifu& kifu, InStream& in, bool merge) {
  Kyokumen start;
  start.Init(teaiwari::kHirate);
  if (!ReadPosition(in, start)) return {kKifuReadRefused, in.LineNumber()};
  const SjString names[2] = {"sente", "gote"};
  if (kifu.Install(KifuGraph(start), nullptr, names, SjString(), "CSA Format", SjString(), merge) < 0) {
    return {kKifuReadRefused, 0};
  }
  return {};
}
