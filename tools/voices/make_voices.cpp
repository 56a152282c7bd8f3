// make_voices WORDING INSTALL | make_voices --check WORDING INSTALL
// Makes the program's voice under INSTALL/wave/ from the wording table
// WORDING (data/voices/wording.txt, see wording_table.h): every clip it
// lists, the certificate fanfare tada.wav, and the size cache 0cache.dat,
// which the sound player's own scan writes. The build is deterministic on
// the same espeak-ng and sox. --check makes everything again in a temporary
// folder and fails when a file differs from INSTALL/wave/, or when a clip's
// sound is at fault: silent where speech is expected, clipped, too long.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/sound_player.h"
#include "app/wave_file.h"
#include "platform/audio_sink.h"
#include "platform/native_path.h"
#include "tools/content/content_tool.h"
#include "tools/voices/clip_synth.h"
#include "tools/voices/wording_table.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kCacheFile = "0cache.dat";
constexpr const char* kFanfareFile = "tada.wav";
constexpr unsigned kWorkers = 4;
constexpr uint32_t kLongestClip = 5;  // seconds
constexpr int kSpeechPeak = 8000;     // well below the normalised peak

constexpr char kTool[] = "make_voices";

bool MakeClip(const ClipWording& clip, const fs::path& wave, std::string& error) {
  const fs::path out = wave / clip.file;
  if (clip.reading == "-") return clip_synth::MakeClick(clip.file == "k001.wav" ? 1 : 0, out, error);
  return clip_synth::MakeSpeech(clip.reading, SecondVoice(clip.file) ? 1 : 0, wave, out, error);
}

// Makes the clips on a few workers; the first failure is reported.
bool MakeClips(const std::vector<const ClipWording*>& clips, const fs::path& wave, std::string& error) {
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::vector<std::string> errors(kWorkers);
  std::vector<std::thread> workers;
  for (unsigned w = 0; w < kWorkers; ++w) {
    workers.emplace_back([&, w] {
      for (std::size_t i = next++; i < clips.size() && !failed; i = next++) {
        if (!MakeClip(*clips[i], wave, errors[w])) failed = true;
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  for (const std::string& e : errors) {
    if (!e.empty()) error = e;
  }
  return !failed;
}

// The sound player's start-up over the install folder: without a cache it
// reads every clip's header and writes 0cache.dat.
bool ScanClips(const fs::path& install, std::string& error) {
  const std::optional<std::string> folder = SystemPath(fs::absolute(install).string() + "/");
  if (!folder) {
    error = install.string() + " has no system form";
    return false;
  }
  SilentAudioSink sink;
  SoundPlayer player(*folder, sink);
  if (player.status() != SoundPlayer::kReady) {
    error = "the sound player finds clips missing";
    return false;
  }
  return true;
}

bool MakeVoice(const std::vector<ClipWording>& table, const fs::path& install, std::string& error) {
  const fs::path wave = install / "wave";
  std::error_code ec;
  fs::create_directories(wave, ec);
  fs::remove(wave / kCacheFile, ec);
  std::vector<const ClipWording*> clips;
  for (const ClipWording& clip : table) clips.push_back(&clip);
  if (!MakeClips(clips, wave, error) || !clip_synth::MakeFanfare(wave, wave / kFanfareFile, error)) return false;
  if (!ScanClips(install, error)) return false;
  if (!fs::exists(wave / kCacheFile)) {
    error = "the sound player wrote no " + std::string(kCacheFile);
    return false;
  }
  return true;
}

// What is wrong with a clip's sound: a spoken clip that is silent, any clip
// that reaches full scale (clipped) or lasts longer than kLongestClip.
std::string SoundFault(const ClipWording& clip, const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  WaveFormat format;
  const uint32_t bytes = ReadWaveHeader(in, &format);
  if (bytes == 0 || format.blockAlign != 2 || format.samplesPerSec == 0) return "no 16-bit mono clip";
  std::vector<int16_t> samples(bytes / 2);
  in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
  int peak = 0;
  for (int16_t sample : samples) peak = std::max(peak, std::abs(static_cast<int>(sample)));
  if (samples.size() > kLongestClip * format.samplesPerSec) return "longer than " + std::to_string(kLongestClip) + " s";
  if (peak >= 32767) return "clipped";
  if (clip.reading != "-" && peak < kSpeechPeak) return "silent";
  return {};
}

int Check(const std::vector<ClipWording>& table, const fs::path& install) {
  std::vector<std::string> compared = {kFanfareFile, kCacheFile};
  for (const ClipWording& clip : table) compared.push_back(clip.file);
  int faults = 0;
  {
    const content_tool::ScratchFolder scratch(kTool);
    if (!scratch.Made()) return content_tool::Fail(kTool, "cannot make a temporary folder");
    std::string error;
    if (!MakeVoice(table, scratch.path(), error)) return content_tool::Fail(kTool, error);
    for (const std::string& file : compared) {
      if (!content_tool::SameFile(scratch.path() / "wave" / file, install / "wave" / file)) {
        std::printf("differs: wave/%s\n", file.c_str());
        ++faults;
      }
    }
  }
  for (const ClipWording& clip : table) {
    const std::string fault = SoundFault(clip, install / "wave" / clip.file);
    if (!fault.empty()) {
      std::printf("bad sound: wave/%s: %s\n", clip.file.c_str(), fault.c_str());
      ++faults;
    }
  }
  std::printf("%zu files compared, %d faults\n", compared.size(), faults);
  return faults == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<content_tool::CommandLine> command = content_tool::ReadCommandLine(kTool, "WORDING", argc, argv);
  if (!command) return 2;
  std::string error;
  const auto table = ReadWordingTable(command->source.string(), error);
  if (!table) return content_tool::Fail(kTool, error);
  if (command->check) return Check(*table, command->install);
  return MakeVoice(*table, command->install, error) ? 0 : content_tool::Fail(kTool, error);
}
