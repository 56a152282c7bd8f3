/*
 * Cuts the RIFF blocks out of Sound.dll and stores them as clips in the wave folder. ExtractVoices
 * prepares the paths and the folder, and ExtractRiffFiles gives each slot the next block found.
 * FindRiff and ExtractClip share one ByteReader, so each goes on where the other stopped. Replaced
 * clips and a newly made folder are entered in the caller's journal.
 */
#include "updater/voice_extraction.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "platform/sj_literal.h"
#include "updater/file_words.h"
#include "updater/payload.h"
#include "updater/update_codes.h"

namespace {

constexpr std::string_view kRiff = "RIFF";

// The container read byte by byte, with bytes given back to be read again.
class ByteReader {
 public:
  explicit ByteReader(InFile& in) : in_(in) {}

  // -1 at the end.
  int Next() {
    if (!back_.empty()) {
      const int c = back_.back();
      back_.pop_back();
      return c;
    }
    if (pos_ == size_) {
      size_ = in_.Read(buffer_, sizeof buffer_);
      pos_ = 0;
      if (size_ == 0) return -1;
    }
    // The buffer is unsigned, so a byte FF comes out as 255 and is not taken for the -1 of the
    // end.
    return buffer_[pos_++];
  }
  void GiveBack(unsigned char c) { back_.push_back(c); }
  // Moves the next n bytes to the file; false when fewer are left or the
  // write fails (written tells which).
  bool CopyTo(OutFile& out, size_t n, bool& written) {
    written = true;
    // Takes the bytes in stream order: those given back, then the rest of the buffer, then the
    // file itself. With 40000 bytes buffered and n = 100000, CopyBytes moves the last 60000 and
    // may read past the buffer only because that is used up.
    for (; n > 0 && !back_.empty(); --n) {
      const unsigned char c = static_cast<unsigned char>(Next());
      if (!out.Write(&c, 1)) return written = false;
    }
    const size_t buffered = std::min(n, size_ - pos_);
    if (!out.Write(buffer_ + pos_, buffered)) return written = false;
    pos_ += buffered;
    n -= buffered;
    if (n == 0) return true;
    const CopyResult result = CopyBytes(in_, out, n);
    // A short read leaves written true, which tells a cut block from a failed write.
    written = result != CopyResult::kWriteFailed;
    return result == CopyResult::kCopied;
  }

 private:
  InFile& in_;
  unsigned char buffer_[64 * 1024];
  size_t pos_ = 0;
  size_t size_ = 0;
  std::string back_;  // read next from its end
};

// Moves past the next "RIFF"; false at the end of the container. After a
// mismatch the search goes on one byte after the start of the candidate, so
// "RRIFF" is found.
bool FindRiff(ByteReader& reader) {
  for (int c; (c = reader.Next()) >= 0;) {
    if (c != 'R') continue;
    std::string candidate;
    for (size_t i = 1; i < kRiff.size(); ++i) {
      const int next = reader.Next();
      if (next < 0) break;
      candidate.push_back(static_cast<char>(next));
    }
    if (candidate == kRiff.substr(1)) return true;
    // Given back last byte first, since Next takes from the end. In "RRIFF" the candidate "RIF"
    // goes back as F, I, R and is read again as R, I, F.
    for (auto it = candidate.rbegin(); it != candidate.rend(); ++it) reader.GiveBack(static_cast<unsigned char>(*it));
  }
  return false;
}

// One block after its "RIFF", written to a new file that then replaces the
// clip.
int ExtractClip(FileSystem& files, ByteReader& reader, const std::string& clip, ChangeJournal& journal) {
  unsigned char sizeBytes[4];
  for (unsigned char& b : sizeBytes) {
    const int c = reader.Next();
    if (c < 0) return kUpdateNoVoices;
    b = static_cast<unsigned char>(c);
  }
  // Little-endian; the top byte is made unsigned before the shift, which could overflow an int.
  // Four bytes FF give -1, refused below.
  const int32_t size = static_cast<int32_t>(sizeBytes[0] | sizeBytes[1] << 8 | sizeBytes[2] << 16 |
                                            static_cast<uint32_t>(sizeBytes[3]) << 24);
  if (size < 0 || size > kMaxClipBytes) return kUpdateNoVoices;
  const std::string part = clip + ".part";
  const auto out = files.OpenWrite(part);
  if (!out) return kUpdateAccessDenied;
  // The reader is already past these 8 bytes, so they are written again to make the clip a whole
  // RIFF file: size 1000 gives 1008 bytes.
  bool written = out->Write(kRiff.data(), kRiff.size()) && out->Write(sizeBytes, sizeof sizeBytes);
  const bool copied = written && reader.CopyTo(*out, static_cast<size_t>(size), written);
  const bool closed = out->Close();
  // A failed write or close goes before a short block, as 16 rather than 15.
  int code = !written || !closed ? kUpdateAccessDenied : !copied ? kUpdateNoVoices : kUpdateDone;
  // The old clip is touched only once the new one is complete and closed, so a cut block leaves it
  // as it was.
  if (code == kUpdateDone) code = journal.Replace(clip);
  if (code == kUpdateDone && !files.Rename(part, clip)) code = kUpdateAccessDenied;
  if (code != kUpdateDone) files.Remove(part);
  return code;
}

}  // namespace

std::string VoiceClipName(int slot) {
  char name[32];
  // Slots 0-1 are k, 2-129 are b in two groups of 64, the rest s: slot 66 gives "b01000.wav", slot
  // 190 "s00060.wav".
  if (slot < 2) {
    std::snprintf(name, sizeof name, "k%03d.wav", slot);
  } else if (slot < 130) {
    std::snprintf(name, sizeof name, "b%02d%03d.wav", (slot - 2) / 64, (slot - 2) % 64);
  } else {
    std::snprintf(name, sizeof name, "s%02d%03d.wav", (slot - 130) / 116, (slot - 130) % 116);
  }
  return name;
}

int ExtractRiffFiles(FileSystem& files, const std::string& container, const std::string& waveFolder,
                     ChangeJournal& journal) {
  const auto in = files.OpenRead(container);
  if (!in) return kUpdateAccessDenied;
  ByteReader reader(*in);
  for (int slot = 0; slot < kVoiceSlots; ++slot) {
    // Skipped before the search, so no block is used up: slot 34 gets the 35th block and slot 36
    // the 36th.
    if (slot == kSkippedVoiceSlot) continue;
    // Running out of blocks is no error; the slots left keep the clips they have.
    if (!FindRiff(reader)) break;
    UpdString clip;
    if (clip.Append(waveFolder) != 0 || clip.AppendPath(VoiceClipName(slot)) != 0) return kUpdateNoMemory;
    const int code = ExtractClip(files, reader, clip.Text(), journal);
    if (code != kUpdateDone) return code;
  }
  return kUpdateDone;
}

int ExtractVoices(FileSystem& files, const std::string& folder, UpdString& list, ChangeJournal& journal) {
  UpdString wave, container;
  if (wave.Append(folder) != 0 || wave.AppendPath("wave") != 0 || container.Append(folder) != 0 ||
      container.AppendPath("Sound.dll") != 0) {
    return kUpdateNoMemory;
  }
  // Opened only to see whether the container exists; without it no wave folder is made.
  if (!files.OpenRead(container.Text())) return kUpdateDone;
  bool created = false;
  if (!files.CreateFolder(wave.Text(), created)) return kUpdateNoVoices;
  // Only a folder made here is entered; one that was there before is not the journal's to undo.
  if (created) journal.FolderCreated(wave.Text());
  // Whatever the cause, even lack of memory or denied access, the caller sees kUpdateNoVoices.
  if (ExtractRiffFiles(files, container.Text(), wave.Text(), journal) != kUpdateDone) return kUpdateNoVoices;
  return list.Append("\r\n\t音声ファイル"_sjv) == 0 ? kUpdateDone : kUpdateNoMemory;
}
