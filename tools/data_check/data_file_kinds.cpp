/*
 * Finds the reader for a data file by asking the kinds in one table, in order, whether they take
 * its lower-case name, and words the reason for readers that stop early.
 */
#include "tools/data_check/data_file_kind.h"

#include <iterator>

#include "tools/data_check/design_kind.h"
#include "tools/data_check/kifu_index_kind.h"
#include "tools/data_check/training_kinds.h"

namespace {

const DataFileKind* const kKinds[] = {
    &kAkgDatKind, &kJosekiDatKind, &kTsumeDatKind, &kDesignFileKind, &kKifuIndexKind,
};

}  // namespace

const DataFileKind* FindDataFileKind(std::string_view lowerName) {
  for (const DataFileKind* kind : kKinds) {
    if (kind->takes(lowerName)) return kind;
  }
  // The caller must test for null: a name that no kind takes has no reader.
  return nullptr;
}

std::string StoppedReason(int line, const std::string& expected) {
  return (line == 0 ? std::string("end of file") : "line " + std::to_string(line)) + ": expected " + expected;
}
