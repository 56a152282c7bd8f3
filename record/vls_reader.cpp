#include "record/vls_reader.h"

#include <cstdint>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

#include "platform/sj_literal.h"
#include "record/in_stream.h"
#include "record/kif_header.h"
#include "record/kif_special_word.h"
#include "record/kifu.h"
#include "record/kifu_graph.h"

namespace {

constexpr int kHeaderSize = 46;
constexpr int kPlayersOffset = 32;
constexpr int kTebanOffset = 42;
constexpr int kTeaiwariOffset = 44;
constexpr int kPlayedPadding = 8;
constexpr int kRecordSize = 16;
constexpr int kBanColumns = 16;
constexpr int kHandColumn = 11;  // sente's; gote's and the box's follow

int Le16(const uint8_t* p) { return p[0] | (p[1] << 8); }
int32_t Le32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                              (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

bool ReadBytes(InStream& in, uint8_t* bytes, int n) { return in.Read(bytes, n) == n; }

bool ReadInt(InStream& in, int32_t& value) {
  uint8_t bytes[4];
  if (!ReadBytes(in, bytes, 4)) return false;
  value = Le32(bytes);
  return true;
}

bool IsBoardByte(int byte) { return byte == 0 || ((byte & ~0x1F) == 0 && koma::IsPiece(byte)); }

// The position of the image: every square a piece or empty, the hands and
// the box what a game can hold, and the box the pieces that are nowhere else.
bool ReadPosition(const uint8_t* image, int handicap, int teban, Kyokumen& board) {
  board.Init(handicap & 0xFFF);
  for (int rank = 1; rank <= 9; ++rank) {
    for (int file = 1; file <= 9; ++file) {
      const int byte = image[rank * kBanColumns + file];
      if (!IsBoardByte(byte)) return false;
      board.At(file, rank) = static_cast<int8_t>(byte);
    }
  }
  int8_t box[9] = {};
  for (int type = koma::kFu; type <= koma::kOu; ++type) {
    for (int s = 0; s < 3; ++s) {
      const int count = image[type * kBanColumns + kHandColumn + s];
      if (count > 18) return false;
      (s < 2 ? board.mochigoma[s][type] : box[type]) = static_cast<int8_t>(count);
    }
  }
  board.teban = teban != 0 ? 1 : 0;
  board.RecountKomabako();
  if (!IsPossibleKomaCount(board)) return false;
  for (int type = koma::kFu; type <= koma::kOu; ++type) {
    if (board.Mochigoma(2, type) != box[type]) return false;
  }
  return true;
}

struct VlsRecord {
  Sashite sashite;
  int seconds = 0;
  bool IsSpecial() const { return sashite.kind != kSashiteMove; }
};

struct VlsGame {
  Kyokumen start;
  bool program[2] = {};  // the player of each side is the program, not a human
  std::vector<VlsRecord> records;
};

// One 16-byte move record: the move's seven bytes, its code and its seconds.
// A special record keeps only its kind; the side it belongs to is the side
// to move where it stands.
bool ReadRecord(InStream& in, VlsRecord& record) {
  uint8_t bytes[kRecordSize];
  if (!ReadBytes(in, bytes, kRecordSize)) return false;
  const auto at = [&bytes](int i) { return static_cast<int8_t>(bytes[i]); };
  static constexpr int kKinds[] = {kSashiteMove,        kSashiteToryo, kSashiteChudan,
                                   kSashiteMatta,       kSashiteKachi, kSashiteKireMake,
                                   kSashiteHansokuMake, kSashiteMake,  kSashiteSennichite};
  const int code = bytes[7];
  int kind = code < static_cast<int>(std::size(kKinds)) ? kKinds[code] : kSashiteMove;
  if (code == 9) kind = koma::Side(at(4)) != 0 ? kSashiteSennichiteGote : kSashiteSennichiteSente;
  record.sashite = kind == kSashiteMove ? Sashite(at(0), at(1), at(2), at(3), at(4), at(5), at(6), kSashiteMove)
                                        : Sashite(0, 0, 0, 0, 0, 0, 0, kind);
  record.seconds = Le16(bytes + 8);
  return true;
}

// Takes the played records back from the stored position, each checked by
// playing it again onto exactly the position it was taken back from. A
// special record may only be the last of them.
bool TakeBack(std::span<const VlsRecord> played, Kyokumen& board) {
  for (size_t i = played.size(); i-- > 0;) {
    const VlsRecord& record = played[i];
    if (record.IsSpecial()) {
      if (i + 1 != played.size()) return false;
      continue;
    }
    // What a move takes back onto its target must be a square's content.
    const int captured = record.sashite.captured;
    if (!IsBoardByte(captured) || (captured != 0 && koma::Side(captured) == koma::Side(record.sashite.koma))) {
      return false;
    }
    const Kyokumen after = board;
    if (!board.Unmove(record.sashite)) return false;
    Kyokumen again = board;
    if (!again.Move(record.sashite) || !again.Equals(after)) return false;
  }
  return true;
}

bool ReadGame(InStream& in, VlsGame& game) {
  uint8_t header[kHeaderSize];
  uint8_t image[kEngineBanSize];
  uint8_t padding[kPlayedPadding];
  int32_t played = 0;
  int32_t total = 0;
  if (!ReadBytes(in, header, kHeaderSize) || !ReadBytes(in, image, kEngineBanSize) || !ReadInt(in, played) ||
      !ReadBytes(in, padding, kPlayedPadding) || !ReadInt(in, total)) {
    return false;
  }
  if (played < 0 || total < played) return false;
  if (!ReadPosition(image, Le16(header + kTeaiwariOffset), Le16(header + kTebanOffset), game.start)) return false;
  for (int side = 0; side < 2; ++side) game.program[side] = Le16(header + kPlayersOffset + 2 * side) != 0;
  // Records are read as far as the file goes, so a count beyond the data
  // costs no memory.
  for (int32_t i = 0; i < total; ++i) {
    VlsRecord record;
    if (!ReadRecord(in, record)) return false;
    game.records.push_back(record);
  }
  return TakeBack(std::span(game.records).first(static_cast<size_t>(played)), game.start);
}

// The records in order from the start: each move legal where it stands,
// nothing after a special record.
bool BuildGraph(const VlsGame& game, KifuGraph& graph) {
  Kyokumen board = game.start;
  SashiteNode* current = graph.Root();
  for (size_t i = 0; i < game.records.size(); ++i) {
    Sashite entry = game.records[i].sashite;
    if (entry.kind != kSashiteMove) {
      if (i + 1 != game.records.size()) return false;
      entry.koma = static_cast<int8_t>(KifSpecialKoma(entry.kind, board.teban));
    } else {
      Kyokumen next = board;
      if (!next.Move(entry)) return false;
      board = next;
    }
    current = current->to->AddSashite(entry, game.records[i].seconds, nullptr, 0, &graph.Table(), nullptr, true);
  }
  return true;
}

}  // namespace

KifuReadResult ReadVls(Kifu& kifu, InStream& in, bool merge) {
  VlsGame game;
  if (!ReadGame(in, game)) return {kKifuReadRefused, 0};
  KifuGraph graph(game.start);
  if (!BuildGraph(game, graph)) return {kKifuReadRefused, 0};
  SjString names[2];
  for (int side = 0; side < 2; ++side) names[side] = game.program[side] ? "翠嶺将棋"_sj : "人間"_sj;
  if (kifu.Install(std::move(graph), nullptr, names, SjString(), SjString(), SjString(), merge) < 0) {
    return {kKifuReadRefused, 0};
  }
  return {};
}
