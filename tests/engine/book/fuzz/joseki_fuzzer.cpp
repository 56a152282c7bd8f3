// The book reader on arbitrary bytes; a book that loads is then looked up
// and chosen from, and every stored move is matched against two positions.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "engine/book/joseki_book.h"
#include "engine/book/joseki_select.h"
#include "engine/eval/senkei.h"
#include "engine/interface/board_conversion.h"
#include "engine/position/position_key.h"
#include "tools/devkit/sfen.h"

namespace {

// The positions are fixed, so a failure here is a fault of the set-up and not of the fuzzed input;
// aborting makes it visible at once.
EnginePosition PositionOf(const char* sfen) {
  Kyokumen k;
  if (!devkit::ParseSfen(sfen, k)) std::abort();
  uint8_t board[kEngineBanSize];
  k.ToEngineBan(board);
  EnginePosition pos;
  if (SetupEnginePosition(pos, board, k.teban) != 0) std::abort();
  return pos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Built on the first call only and reused for every later input.
  static EnginePosition positions[] = {
      PositionOf("lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1"),
      PositionOf("lnsgkg1nl/1r5s1/pppppp1pp/6p2/9/2P6/PP1PPPPPP/7R1/LNSGKGSNL b Bb 1"),
  };
  JosekiFile file = JosekiFileFromBytes(std::span(data, size));
  std::unique_ptr<JosekiBook> book;
  const int result = JosekiParse(file, book);
  // A book must exist exactly when the result says loaded; either one without the other is
  // reported as a crash.
  if ((result == kJosekiLoaded) != (book != nullptr)) std::abort();
  if (!book) return 0;
  // Seeding from the input size makes the same input choose the same moves when it is replayed.
  SetRandomSeed(static_cast<uint32_t>(size));
  constexpr int kWeights[4] = {20, 10, 1, 0};
  for (EnginePosition& pos : positions) {
    EngineMove move;
    uint32_t lineMask = 0;
    for (uint32_t mask : {kAllSenkeiMask, 0x4000F801u, 0x8FAD3u})
      JosekiSelect(*book, pos, kWeights, move, lineMask, mask);
    // The cap bounds the time spent on one large book.
    const size_t moves = std::min<size_t>(book->moves.size(), 512);
    for (size_t i = 0; i < moves; ++i) JosekiMatchMove(pos, book->moves[i], move);
  }
  JosekiFree(book);
  // The second call exercises freeing a book that is already gone.
  JosekiFree(book);
  return 0;
}
