#pragma once

// The record index files of the kifu folder (kansho.dir, edotsume.dir): a
// tree of folders and records that the record choice dialog shows.
//
// A line "%node TITLE<TAB>COUNT" opens a folder holding the next COUNT
// entries (at least 1); a line "%leaf TITLE<TAB>FILE" is a record, its file
// named relative to the kifu folder. A finished folder counts as one entry of
// its parent; every other line is ignored.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct KifuIndexEntry {
  std::string title;
  int parent = -1;  // the folder entry holding it, -1 at the top level
  int file = -1;    // position in KifuIndex::files; -1 for a folder
  int count = 0;    // a folder's entry count (at least 1)
  bool IsFolder() const { return file < 0; }
};

struct KifuIndex {
  std::vector<KifuIndexEntry> entries;  // in file order
  std::vector<std::string> files;
  // The record whose path equals the previous choice, -1 when none does.
  int preselected = -1;

  // The folders to open when the dialog shows: those holding the preselected
  // record, outermost first, or without one the first top-level entry when it
  // is a folder.
  std::vector<int> FoldersToExpand() const;
  // The path of a chosen entry: the kifu folder followed by its file name;
  // nothing for a folder or no entry.
  std::optional<std::string> ChosenPath(int entry, std::string_view kifuFolder) const;
};

// Folders nested deeper than this are read as entries of the deepest one.
inline constexpr int kKifuIndexMaxDepth = 31;

// Reads the index text. kifuFolder is the folder the file names are relative
// to (with its trailing '\\'); previousPath the last record chosen.
KifuIndex ParseKifuIndex(std::string_view text, std::string_view kifuFolder, std::string_view previousPath);

// The index file named indexName of the kifu folder below the install folder
// (the system's form, with its trailing '\\'); a missing file gives an empty
// index.
KifuIndex LoadKifuIndex(std::string_view installFolder, std::string_view indexName, std::string_view previousPath);

// The kifu folder below the install folder.
std::string KifuFolderOf(std::string_view installFolder);
