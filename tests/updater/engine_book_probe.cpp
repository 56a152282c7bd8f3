/*
 * Loads the book anew for each lookup and returns a separate copy of the moves, keeping nullopt
 * for a failed load.
 */
#include "tests/updater/engine_book_probe.h"

#include "engine/book/joseki_book.h"

std::optional<std::vector<uint16_t>> EngineBookMoves(const std::string& path, uint32_t low, uint32_t high) {
  std::unique_ptr<JosekiBook> book;
  if (JosekiInit(path, book) != kJosekiLoaded) return std::nullopt;
  const JosekiLine line = JosekiLookupKey(*book, {low, high});
  return std::vector<uint16_t>(line.moves.begin(), line.moves.end());
}
