/*
 * Feeds arbitrary bytes to the book patcher as a patch file, next to a valid one-entry book under
 * the install folder. The result is ignored; the run only has to end normally.
 */
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/updater/fuzz/memory_files.h"
#include "updater/book_patch.h"

// A book patch of any bytes applied to a small book in memory.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Built once, then copied into each run's own file map, so a patch that alters the book cannot
  // influence the next input.
  static const std::string kBook = [] {
    MemoryFiles files;
    updater::JosekiTable table;
    table.Create(101);
    const uint16_t move = 0x0101;
    const uint32_t mask = 1;
    table.Insert(0x11, 0x1000, 1, &move, &mask);
    table.Save(files, "book");
    return files.files["book"];
  }();
  MemoryFiles files;
  files.files["install/joseki/f0_000.jdb"] = kBook;
  files.files["work/patch"] = std::string(reinterpret_cast<const char*>(data), size);
  const EditionRow row{"", "", "", "", "patch", "joseki", {}};
  ChangeJournal journal(files);
  UpdString list;
  ApplyBookPatch(files, "work/patch", "install/", list, row, journal);
  return 0;
}
