#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/updater/fuzz/memory_files.h"
#include "updater/payload.h"

// A payload of any bytes applied to an install folder in memory: nothing is
// written outside the folder.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MemoryFiles files;
  files.files["work/payload"] = std::string(reinterpret_cast<const char*>(data), size);
  ChangeJournal journal(files);
  UpdString list;
  ApplyPayload(files, "work/payload", "install/", list, journal);
  for (const auto& [path, bytes] : files.files) {
    if (!path.starts_with("install/") && path != "work/payload") __builtin_trap();
  }
  journal.RollBack();
  return 0;
}
