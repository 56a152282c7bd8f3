#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/updater/fuzz/memory_files.h"
#include "updater/joseki_table.h"

// The book table's reader on any bytes; a book it loads saves and loads again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MemoryFiles files;
  files.files["book.jdb"] = std::string(reinterpret_cast<const char*>(data), size);
  updater::JosekiTable table;
  if (table.Load(files, "book.jdb") != 0) return 0;
  if (table.Save(files, "saved.jdb") != 0) __builtin_trap();
  updater::JosekiTable again;
  if (again.Load(files, "saved.jdb") != 0) __builtin_trap();
  return 0;
}
