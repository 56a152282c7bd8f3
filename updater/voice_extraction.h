#pragma once

#include <cstdint>
#include <string>

#include "updater/change_journal.h"
#include "updater/file_system.h"
#include "updater/upd_string.h"

// The voice clips of the install's Sound.dll: RIFF blocks ("RIFF", a u32
// size, size bytes) with any bytes between them. The blocks fill the clip
// slots 0-190 in order, slot 35 left out; a slot's clip is written under the
// game's own name for it in the wave folder.

constexpr int kVoiceSlots = 191;
constexpr int kSkippedVoiceSlot = 35;
constexpr int32_t kMaxClipBytes = 1048576;

// "k000.wav", "b00033.wav", "s00060.wav", ...
std::string VoiceClipName(int slot);

// Extracts the clips of folder/Sound.dll into folder/wave/ (created when
// missing) and appends "\r\n\t音声ファイル" to the list. 0 also when there is
// no container; 3 no memory; 15 when the extraction fails.
int ExtractVoices(FileSystem& files, const std::string& folder, UpdString& list, ChangeJournal& journal);

// 0 when every block up to the container's end was written (each clip
// completely before it replaces the old one, which stays as .bak); 16 when
// the container cannot be opened or a clip cannot be written; 15 for a block
// cut short or of a size below 0 or above kMaxClipBytes.
int ExtractRiffFiles(FileSystem& files, const std::string& container, const std::string& waveFolder,
                     ChangeJournal& journal);
