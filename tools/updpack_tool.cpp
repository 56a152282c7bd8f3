// updpack_tool payload OUT NAME=FILE...   a payload file: each FILE under NAME
//                                         ('/' or '\' between folders)
// updpack_tool patch OUT SOURCE           a book-patch file from its readable
//                                         source (tools/book_patch_source.h)
// updpack_tool pack OUT FILE...           an update pack of the files
// updpack_tool list FILE                  a pack's or payload's records as
//                                         "NAME LENGTH", a patch's sections as
//                                         "book NAME deletions D insertions I"
// Builds and reads the files of an update; the output is deterministic.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/book_patch_source.h"
#include "updater/file_words.h"
#include "updater/update_names.h"
#include "updater/update_pack.h"

namespace {

// Prints the message to stderr and hands back 1, so callers can return it directly as the exit
// status.
int Fail(const std::string& message) {
  std::fprintf(stderr, "updpack_tool: %s\n", message.c_str());
  return 1;
}

bool ReadBytes(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Opening truncates an existing file. The stream is closed before it is tested, because buffered
// bytes may reach the disk only then and a failed close shows up in the stream state.
int WriteOut(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  out.close();
  return out ? 0 : Fail(path + ": cannot be written");
}

int MakePayload(const std::string& out, const std::vector<std::string>& args) {
  std::vector<PayloadRecord> records;
  for (const std::string& arg : args) {
    // The split is at the first '=', so FILE may contain one but NAME may not: "a/b.txt=x=y"
    // stores file "x=y" under "a\b.txt".
    const size_t eq = arg.find('=');
    if (eq == std::string::npos) return Fail(arg + ": NAME=FILE expected");
    PayloadRecord record{arg.substr(0, eq), {}};
    std::replace(record.name.begin(), record.name.end(), '/', '\\');
    std::string field = record.name;
    // The name is tested at the full width of the header's field, padded with NULs, not at its
    // typed length.
    field.resize(sizeof(PayloadHeader::name), '\0');
    if (!InstallRelativeName(field)) return Fail(record.name + ": not a name inside the install folder");
    if (!ReadBytes(arg.substr(eq + 1), record.content)) return Fail(arg.substr(eq + 1) + ": cannot be read");
    records.push_back(std::move(record));
  }
  // OUT is opened only after every input has been read and accepted, so a bad argument leaves an
  // existing OUT as it was.
  return WriteOut(out, PayloadImage(records));
}

int MakePatch(const std::string& out, const std::string& source) {
  std::string text, error;
  if (!ReadBytes(source, text)) return Fail(source + ": cannot be read");
  const auto sections = patch_source::Parse(text, error);
  if (!sections) return Fail(source + ":" + error);
  return WriteOut(out, BookPatchImage(*sections));
}

int MakePack(const std::string& out, const std::vector<std::string>& files) {
  std::vector<PackRecord> records;
  for (const std::string& file : files) {
    // Only the last path component is stored: "build/x.dat" becomes "x.dat".
    PackRecord record{std::filesystem::path(file).filename().string(), {}};
    if (!ReadBytes(file, record.content)) return Fail(file + ": cannot be read");
    records.push_back(std::move(record));
  }
  const std::string image = PackImage(records);
  // The image is parsed back before it is written, since names that the format can't hold show
  // only as an image that doesn't parse.
  if (!ParsePack(image)) return Fail("the file names cannot be held by a pack");
  return WriteOut(out, image);
}

// The lines of a payload whose records fill the file exactly.
bool ListPayload(InFile& in, std::string& lines) {
  PayloadHeader header;
  while (in.Remaining() > 0) {
    // The length is checked against the bytes left before it sizes the buffer below, so a length
    // of 500 with 300 bytes left returns false instead of allocating. Zero is accepted as an empty
    // record.
    if (!ReadPayloadHeader(in, header) || !InstallRelativeName(header.name) || header.length < 0 ||
        static_cast<uint64_t>(header.length) > in.Remaining()) {
      return false;
    }
    // The content is read only to move on to the next header.
    std::string skipped(static_cast<size_t>(header.length), '\0');
    in.Read(skipped.data(), skipped.size());
    lines += std::string(header.name) + " " + std::to_string(header.length) + "\n";
  }
  return in.Remaining() == 0;
}

// The lines of a book patch whose sections fill the file exactly.
bool ListPatch(InFile& in, std::string& lines) {
  char name[kBookNameBytes];
  while (in.Remaining() > 0) {
    if (in.Read(name, sizeof name) != sizeof name || !FieldText(name)) return false;
    int counts[2] = {0, 0};
    // List 0 holds the deletions and list 1 the insertions. Each ends at a pair of zeros, which
    // the break leaves uncounted: (5,0), (7,0), (0,0) counts 2.
    for (int list = 0; list < 2; ++list) {
      for (uint32_t low, high;; ++counts[list]) {
        if (!FileReadU32(in, low) || !FileReadU32(in, high)) return false;
        if (low == 0 && high == 0) break;
        uint8_t n;
        // Only insertions carry a tail: a count byte, then that many 6-byte moves, so n = 3 takes
        // 1 + 18 bytes. For deletions n stays unset, and the list test in the loop condition keeps
        // it from being read.
        if (list == 1 && !FileReadU8(in, n)) return false;
        for (int i = 0; list == 1 && i < n; ++i) {
          uint16_t move;
          uint32_t mask;
          if (!FileReadU16(in, move) || !FileReadU32(in, mask)) return false;
        }
      }
    }
    lines += "book " + std::string(name) + " deletions " + std::to_string(counts[0]) + " insertions " +
             std::to_string(counts[1]) + "\n";
  }
  return in.Remaining() == 0;
}

// Finds the format by trying each reader in turn: pack, payload, then patch. Text is gathered in
// lines and printed only once a reader has accepted the file, so a failure puts no partial listing
// on stdout.
int List(const std::string& path) {
  PosixFileSystem files;
  std::string lines;
  if (const auto records = ReadPack(files, path)) {
    for (const PackRecord& r : *records) lines += r.name + " " + std::to_string(r.content.size()) + "\n";
  } else {
    auto in = files.OpenRead(path);
    if (!in) return Fail(path + ": cannot be read");
    if (!ListPayload(*in, lines)) {
      // ListPayload may have added lines and consumed input before giving up, so both the text and
      // the read position must start afresh.
      lines.clear();
      in = files.OpenRead(path);
      if (!in || !ListPatch(*in, lines)) return Fail(path + ": neither a pack, a payload nor a book patch");
    }
  }
  std::fputs(lines.c_str(), stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // payload and pack accept an empty input list, while patch and list need an exact argument
  // count. Anything else ends in the usage text and status 2, distinct from the 1 of a failed job.
  if (args.size() >= 2 && args[0] == "payload") return MakePayload(args[1], {args.begin() + 2, args.end()});
  if (args.size() == 3 && args[0] == "patch") return MakePatch(args[1], args[2]);
  if (args.size() >= 2 && args[0] == "pack") return MakePack(args[1], {args.begin() + 2, args.end()});
  if (args.size() == 2 && args[0] == "list") return List(args[1]);
  std::fprintf(stderr,
               "usage: updpack_tool payload OUT NAME=FILE... | patch OUT SOURCE | pack OUT FILE... | list FILE\n");
  return 2;
}
