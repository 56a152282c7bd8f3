#pragma once

#include <filesystem>
#include <string>

// The clips' sound, made by espeak-ng and sox with fixed parameters so that
// the same sources give the same bytes. Every clip is 22,050 Hz, 16-bit
// signed PCM, mono, in a plain 44-byte WAVE file.
namespace clip_synth {

// Speaks `reading` (UTF-8 kana) in voice 0 or 1 into `out`: trimmed of
// leading and trailing silence, normalised to the same peak level and padded
// with a short fixed silence. `work` is a folder for the intermediate files.
bool MakeSpeech(const std::string& reading, int voice, const std::filesystem::path& work,
                const std::filesystem::path& out, std::string& error);

// Piece click 0 or 1: a short knock of two decaying partials.
bool MakeClick(int index, const std::filesystem::path& out, std::string& error);

// The certificate fanfare: a rising arpeggio and a held chord.
bool MakeFanfare(const std::filesystem::path& work, const std::filesystem::path& out, std::string& error);

}  // namespace clip_synth
