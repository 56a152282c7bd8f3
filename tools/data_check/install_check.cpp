/*
 * Checks an install folder by running the files it should hold through the reader that fits their
 * kind and printing a verdict for each. CheckInstallTree turns the folder into the system's form,
 * loads the sound size cache into the shared InstallTree, then extends the list from
 * InstallFiles() with the records and pictures that other files name. Each file is read whole and
 * handed to CheckFile, which picks the check by kind. A check returns an empty string for a good
 * file and the reason for a bad one. The cache must be loaded before that loop, because the clip
 * checks compare against it.
 */
#include "tools/data_check/install_check.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include "app/board_design.h"
#include "app/install_files.h"
#include "app/picture_names.h"
#include "app/sound_size_cache.h"
#include "app/sound_slots.h"
#include "app/training_data.h"
#include "app/wave_file.h"
#include "engine/book/joseki_book.h"
#include "platform/native_path.h"
#include "record/kifu_session.h"
#include "tools/data_check/data_file_kind.h"
#include "tools/kifu_files.h"
#include "tools/mate_line_check.h"
#include "view/dib.h"

namespace {

// What the checks of single files share: the install folder and the clips'
// format and sizes as the size cache gives them.
struct InstallTree {
  // Kept in the system's form with its closing separator, since file paths are appended to it
  // directly.
  std::string systemFolder;
  // Empty when the cache did not read; CheckClip then fails every clip, as it has nothing to
  // compare with.
  std::optional<SoundSizeCache> cache;
  std::map<std::string, int> cacheIndex;  // clip path -> entry of the cache
};

// Standard streams and std::filesystem get their paths through here, while JosekiInit, CDib and
// BoardDesign are given the system form itself.
std::string Native(const InstallTree& tree, const std::string& path) { return NativePath(tree.systemFolder + path); }

std::string LowerFileName(const std::string& path) {
  // Without a backslash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
  // taken as the name.
  std::string name = path.substr(path.find_last_of('\\') + 1);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
  return name;
}

// Every lesson of both strategies has its summary: a "%data S L" header
// followed by a line of text.
std::string CheckSummaries(const std::string& bytes) {
  std::istringstream in(bytes);
  std::string line;
  std::map<std::pair<int, int>, bool> found;
  // The header whose text is awaited; strategy 0 means that none is open.
  std::pair<int, int> open{0, 0};
  while (std::getline(in, line)) {
    // A line read from a CR LF file keeps its '\r'. Left in place, it would make a blank line look
    // like summary text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    int strategy = 0, lesson = 0;
    // Both numbers must parse: "%data 1 3" opens strategy 1, lesson 3, and the next line that is
    // not empty marks that lesson as found.
    if (line.starts_with("%data") && std::sscanf(line.c_str() + 5, "%d %d", &strategy, &lesson) == 2) {
      open = {strategy, lesson};
    } else if (!line.empty() && open.first != 0) {
      found[open] = true;
    } else {
      // A blank line closes the header, so text after it no longer counts for that lesson.
      open = {0, 0};
    }
  }
  for (int strategy = 1; strategy <= kJosekiStrategies; ++strategy) {
    for (int lesson = 1; lesson <= kJosekiLessonCount; ++lesson) {
      // operator[] adds a false entry for a pair that was never seen, so a missing lesson reads as
      // not found. Strategies and lessons count from 1 here.
      if (!found[{strategy, lesson}]) {
        return "no summary for strategy " + std::to_string(strategy) + " lesson " + std::to_string(lesson);
      }
    }
  }
  return {};
}

std::string CheckClip(const InstallTree& tree, const std::string& path) {
  std::ifstream in(Native(tree, path), std::ios::binary);
  WaveFormat format;
  // The returned size doubles as the verdict: 0 means that no usable WAVE header was read, and
  // format is not looked at then.
  const uint32_t size = ReadWaveHeader(in, &format);
  if (size == 0) return "not a WAVE file";
  if (!tree.cache) return "no size cache to compare with";
  // Cleared before the comparison so that the extra size in the clip's own header has no say in
  // whether the formats match.
  format.extraSize = 0;
  if (!(format == tree.cache->format)) return "not in the format of k000.wav";
  const auto entry = tree.cacheIndex.find(path);
  // A clip that belongs to no sound slot has no entry in the cache, so only its format is checked.
  if (entry != tree.cacheIndex.end() &&
      tree.cache->sizes[static_cast<std::size_t>(entry->second)] != static_cast<int32_t>(size)) {
    return "its size differs from the size cache";
  }
  return {};
}

std::string CheckRecord(const InstallTree& tree, const std::string& path) {
  KifuSession session;
  std::string error;
  if (!LoadKifuFile(Native(tree, path), session, error)) return error;
  // A file can load and still hold no move on its main line; such a record counts as bad.
  if (session.kifu.MainLineTesuu() == 0) return "no moves";
  return {};
}

// The record file names of a record index file: the second field of each
// "%leaf" line, after the title and a tab.
std::vector<std::string> IndexedRecords(const std::string& bytes) {
  std::vector<std::string> names;
  std::istringstream in(bytes);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.starts_with("%leaf")) continue;
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    // Skips repeated tabs and spaces after the title: "%leaf A", two tabs and "x.kif" give
    // "x.kif". A line with nothing after them is passed over.
    const std::size_t start = line.find_first_not_of(" \t", tab);
    if (start == std::string::npos) continue;
    // The name ends at the next tab or '\r'. With neither, the length comes out larger than the
    // rest of the line and substr stops at its end.
    names.push_back(line.substr(start, line.find_first_of("\t\r", start) - start));
  }
  return names;
}

// Asks only whether the index names something; the records themselves are entries of their own,
// added by AddNamedRecords.
std::string CheckIndex(const std::string& bytes) { return IndexedRecords(bytes).empty() ? "names no record" : ""; }

// A mate problem: its solution, the main line, mates by the game rules.
std::string CheckMateProblem(const InstallTree& tree, const std::string& path) {
  KifuSession session;
  std::string error;
  if (!LoadKifuFile(Native(tree, path), session, error)) return error;
  const Kifu& kifu = session.kifu;
  std::vector<Sashite> line;
  // Plies count from 1, so the loop includes MainLineTesuu() itself, and the first move is the one
  // played from StartKyokumen().
  for (int ply = 1; ply <= kifu.MainLineTesuu(); ++ply) line.push_back(kifu.SashiteAt(ply)->sashite);
  if (line.empty()) return "no solution";
  const mate_check::Verdict verdict = mate_check::CheckMateLine(kifu.StartKyokumen()->kyokumen, line);
  return verdict.valid ? "" : "the solution is no mate: " + verdict.reason;
}

// Some kinds are judged from the bytes already in memory, while others open the file again by path
// because their reader works on a file or stream. An empty result means the file is good.
std::string CheckFile(const InstallTree& tree, const InstallFile& file, const std::string& bytes) {
  switch (file.kind) {
    case InstallFileKind::kTrainingTable:
    case InstallFileKind::kBoardDesign: {
      // The kind is found again from the file name and used at once, so each path listed as a
      // training table or board design must have a name that an entry of the kind table takes.
      const DataCheckResult result = FindDataFileKind(LowerFileName(file.path))->check(Native(tree, file.path), bytes);
      return result.ok ? std::string() : result.reason;
    }
    case InstallFileKind::kLessonSummaries: return CheckSummaries(bytes);
    case InstallFileKind::kEvaluationTable: return bytes.empty() ? "empty" : "";
    case InstallFileKind::kBook: {
      std::unique_ptr<JosekiBook> book;
      return JosekiInit(tree.systemFolder + file.path, book) == kJosekiLoaded ? "" : "not a book the engine loads";
    }
    case InstallFileKind::kRecord: return CheckRecord(tree, file.path);
    case InstallFileKind::kRecordIndex:
    case InstallFileKind::kMateIndex: return CheckIndex(bytes);
    case InstallFileKind::kMateProblem: return CheckMateProblem(tree, file.path);
    case InstallFileKind::kClip: return CheckClip(tree, file.path);
    // LoadSizeCache has already tried to read this file, so its outcome is the verdict here.
    case InstallFileKind::kClipSizeCache: return tree.cache ? "" : "not a size cache";
    case InstallFileKind::kHelpPage:
      return bytes.find("charset=\"Shift_JIS\"") == std::string::npos ? "no Shift_JIS page" : "";
    case InstallFileKind::kPicture: {
      CDib picture(32);
      return picture.Load(tree.systemFolder + file.path) ? "" : "not a picture the program reads";
    }
    case InstallFileKind::kFanfare: {
      std::ifstream in(Native(tree, file.path), std::ios::binary);
      // Only the header is judged: a fanfare may have a different format from the clips, and its
      // size is compared with nothing.
      return ReadWaveHeader(in, nullptr) == 0 ? "not a WAVE file" : "";
    }
  }
  // Reached only by a value that no case handles. With no default in the switch, a compiler can
  // warn when a new kind lacks its case.
  return "unknown kind";
}

void LoadSizeCache(InstallTree& tree) {
  std::ifstream in(Native(tree, "wave\\0cache.dat"), std::ios::binary);
  tree.cache = ReadSoundSizeCache(in);
  const auto& slots = sound_slots::FileSlots();
  // The place of a slot in FileSlots() is also its place in the cache's sizes, so the two orders
  // must agree. The keys must be spelled like the clip paths of the file list, or CheckClip finds
  // no entry and skips the size.
  for (std::size_t i = 0; i < slots.size(); ++i) {
    tree.cacheIndex["wave\\" + sound_slots::FileName(slots[i])] = static_cast<int>(i);
  }
}

// The records that the lesson lists and the index files name, as far as
// those read.
void AddNamedRecords(const InstallTree& tree, std::vector<InstallFile>& files) {
  for (int strategy = 0; strategy < kJosekiStrategies; ++strategy) {
    std::string bytes;
    JosekiLessons lessons;
    // Strategies count from 0 here, unlike in the summary headers. A list that cannot be read adds
    // no records and does not end the run.
    if (!ReadWholeFile(Native(tree, JosekiLessonListPath(strategy)), bytes)) continue;
    ReadJosekiLessons(bytes, lessons);
    for (const std::string& name : lessons.fileNames) {
      // An empty name would yield the path of the folder itself, so it is skipped.
      if (!name.empty()) files.push_back({kJosekiLessonFolder + name, InstallFileKind::kRecord});
    }
  }
  // Walks InstallFiles() and not the growing list, so the push_back below cannot disturb the loop.
  for (const InstallFile& index : InstallFiles()) {
    const bool mates = index.kind == InstallFileKind::kMateIndex;
    std::string bytes;
    if ((!mates && index.kind != InstallFileKind::kRecordIndex) || !ReadWholeFile(Native(tree, index.path), bytes)) {
      continue;
    }
    for (const std::string& name : IndexedRecords(bytes)) {
      // The kind of the index decides how its records are judged: those of a mate index must also
      // prove to be mates. A record named twice is added, checked and counted twice.
      files.push_back({kRecordIndexFolder + name, mates ? InstallFileKind::kMateProblem : InstallFileKind::kRecord});
    }
  }
}

// The first of the depth folders that holds the picture, else the first
// folder tried.
std::string FoundPicture(const InstallTree& tree, const std::vector<int>& depths,
                         const std::function<std::string(int)>& name) {
  for (int depth : depths) {
    if (std::filesystem::exists(Native(tree, name(depth)))) return name(depth);
  }
  // The path that is returned here does not exist, so the main loop reports it as missing. The
  // list of depths must not be empty.
  return name(depths.front());
}

// The pictures that the board design names, as a display of 32 bits looks
// for them: at the piece size of each layout the backgrounds, the piece
// sets and the accessories; and the start menu's two pictures.
void AddDesignPictures(const InstallTree& tree, std::vector<InstallFile>& files) {
  BoardDesign design;
  // A design that does not load names no pictures, so none are added for it.
  if (!design.Load(tree.systemFolder + kBoardDesignPath)) return;
  // A set, because layouts can share a piece size and its pictures should be listed once.
  std::set<int> pieceSizes;
  for (const DesignBackground& background : design.backgrounds.backgrounds) {
    for (const DesignLayout& layout : background.layouts) pieceSizes.insert(layout[DesignLayout::kPieceSize]);
  }
  const std::vector<int> depths = picture_names::BoardDepthFolders(32);
  // The naming functions passed in capture their loop variables by reference; that holds because
  // FoundPicture calls them before add returns.
  auto add = [&](const std::function<std::string(int)>& name) {
    files.push_back({FoundPicture(tree, depths, name), InstallFileKind::kPicture});
  };
  // With 2 piece sizes, 3 backgrounds and 4 piece sets this adds 2 * (3 + 4 + 1) = 16 pictures,
  // and the menu below 2 more.
  for (int size : pieceSizes) {
    for (int n = 0; n < design.backgrounds.Count(); ++n) {
      add([&](int depth) { return picture_names::BoardPicture(depth, "bg", size, n); });
    }
    for (int n = 0; n < design.komaList.Count(); ++n) {
      add([&](int depth) { return picture_names::BoardPicture(depth, "km", size, n); });
    }
    files.push_back({picture_names::AccessoryPicture(size), InstallFileKind::kPicture});
  }
  const std::vector<int> menuDepths(std::begin(picture_names::kMenuDepthFolders),
                                    std::end(picture_names::kMenuDepthFolders));
  for (int index : {0, 1}) {
    files.push_back(
        {FoundPicture(tree, menuDepths, [&](int depth) { return picture_names::MenuPicture(depth, index); }),
         InstallFileKind::kPicture});
  }
}

}  // namespace

int CheckInstallTree(const std::string& nativeFolder) {
  // The slash is added before the conversion so that the result can be joined directly with the
  // paths of the list.
  const std::optional<std::string> folder =
      SystemPath(std::filesystem::absolute(nativeFolder).lexically_normal().string() + "/");
  if (!folder) {
    std::fprintf(stderr, "data_check: %s cannot be used as a folder\n", nativeFolder.c_str());
    // Status 2 marks a folder argument that cannot be used, apart from status 1 for files that
    // fail.
    return 2;
  }
  InstallTree tree{*folder, std::nullopt, {}};
  LoadSizeCache(tree);
  std::vector<InstallFile> files = InstallFiles();
  AddNamedRecords(tree, files);
  AddDesignPictures(tree, files);
  int ok = 0;
  for (const InstallFile& file : files) {
    std::string bytes;
    // Reading comes first for every kind, so a file that cannot be read is reported as missing and
    // no check sees it.
    if (!ReadWholeFile(Native(tree, file.path), bytes)) {
      std::printf("missing %s\n", file.path.c_str());
      continue;
    }
    const std::string reason = CheckFile(tree, file, bytes);
    if (reason.empty()) {
      std::printf("ok %s\n", file.path.c_str());
      ++ok;
    } else {
      std::printf("bad %s: %s\n", file.path.c_str(), reason.c_str());
    }
  }
  std::printf("files %zu ok %d\n", files.size(), ok);
  // Missing files stay in the total without raising ok, so they fail the run as bad ones do: 300
  // files with 299 ok give 1.
  return ok == static_cast<int>(files.size()) ? 0 : 1;
}
