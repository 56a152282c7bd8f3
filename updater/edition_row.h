#pragma once

#include <cstdint>
#include <span>

// One book file of an edition with its expected byte sums before and after
// the update (the 32-bit sum of its bytes as unsigned values).
struct BookSumRecord {
  char name[20];  // relative to the install folder, NUL-terminated
  uint32_t sum100;
  uint32_t sum101;
};

// One edition the update pack may cover. Texts are CP932.
struct EditionRow {
  const char* displayName;
  const char* executable;       // the name of its desktop entry and of the file to pick
  const char* executableUpper;  // compared with the picked file's name in upper case
  const char* payload;          // the payload file's name in the pack
  const char* bookPatch;        // the book-patch file's name in the pack, or null
  const char* bookFolder;       // the books' folder in the install folder; null without a patch
  std::span<const BookSumRecord> books;
};
