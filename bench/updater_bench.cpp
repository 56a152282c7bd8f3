// Speed of the updater's book work and clip extraction: load, patch and save
// of the largest shipped book, and the extraction of the clips of a 10 MB
// container.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "updater/book_patch.h"
#include "updater/change_journal.h"
#include "updater/joseki_table.h"
#include "updater/voice_extraction.h"

namespace fs = std::filesystem;

namespace {

// Scratch folder for the two benchmarks that write files; each creates it before use, and they use
// different names inside it.
const fs::path kWork = fs::temp_directory_path() / "updater_bench";

std::string LargestBook() {
  fs::path largest;
  for (const auto& entry : fs::directory_iterator(JOSEKI_DIR)) {
    // The empty test must come first, because file_size throws for an empty path.
    if (largest.empty() || entry.file_size() > fs::file_size(largest)) largest = entry.path();
  }
  return largest.string();
}

void WriteFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

void BM_BookLoad(benchmark::State& state) {
  const std::string book = LargestBook();
  PosixFileSystem files;
  for (auto _ : state) {
    updater::JosekiTable table;
    if (table.Load(files, book) != 0) state.SkipWithError("the book does not load");
  }
}
BENCHMARK(BM_BookLoad);

void BM_BookPatchAndSave(benchmark::State& state) {
  PosixFileSystem files;
  updater::JosekiTable table;
  // The load is setup outside the timed loop, so the passes measure patching and saving alone, on
  // one table kept throughout.
  if (table.Load(files, LargestBook()) != 0) return state.SkipWithError("the book does not load");
  fs::create_directories(kWork);
  const std::string saved = (kWork / "saved.jdb").string();
  const uint16_t move = 0x0101;
  const uint32_t mask = 1;
  uint32_t key = 1;
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i, ++key) table.Insert(key, key * 2654435761u, 1, &move, &mask);
    // Takes out the 100 keys just inserted, so the table does not grow from pass to pass. The
    // first pass inserts 1 to 100, leaves key at 101 and removes 1 to 100; the second word is
    // recomputed by the same wrapping product.
    for (uint32_t k = key - 100; k < key; ++k) table.Remove(k, k * 2654435761u);
    if (table.Save(files, saved) != 0) state.SkipWithError("the book is not saved");
  }
}
BENCHMARK(BM_BookPatchAndSave);

void BM_ExtractClips(benchmark::State& state) {
  fs::create_directories(kWork / "wave");
  // 10485760 / 190 gives 55188 bytes of payload a clip; with 8 header bytes and 3 of padding, the
  // container comes to 10487810 bytes.
  const size_t clipBytes = 10 * 1024 * 1024 / 190;
  std::string clip = "RIFF";
  // The RIFF size field, low byte first: 55188 is 0xD794, stored as 94 D7 00 00.
  for (int b = 0; b < 4; ++b) clip.push_back(static_cast<char>(clipBytes >> (8 * b)));
  clip += std::string(clipBytes, 'x');
  std::string container;
  for (int i = 0; i < 190; ++i) container += "pad" + clip;
  WriteFile(kWork / "Sound.dll", container);
  PosixFileSystem files;
  for (auto _ : state) {
    ChangeJournal journal(files);
    if (ExtractRiffFiles(files, (kWork / "Sound.dll").string(), (kWork / "wave").string(), journal) != 0) {
      state.SkipWithError("the extraction fails");
    }
    // Emptying the folder is kept off the clock, and each pass extracts into an empty folder.
    state.PauseTiming();
    fs::remove_all(kWork / "wave");
    fs::create_directories(kWork / "wave");
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * container.size()));
}
BENCHMARK(BM_ExtractClips)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
