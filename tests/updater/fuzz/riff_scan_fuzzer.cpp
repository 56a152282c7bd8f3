/*
 * Hands arbitrary bytes to the clip extractor as a file in memory, with output kept there too;
 * only a crash or hang counts as failure.
 */
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/updater/fuzz/memory_files.h"
#include "updater/voice_extraction.h"

// The clip container's scan on any bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MemoryFiles files;
  files.files["Sound.dll"] = std::string(reinterpret_cast<const char*>(data), size);
  ChangeJournal journal(files);
  ExtractRiffFiles(files, "Sound.dll", "wave", journal);
  return 0;
}
