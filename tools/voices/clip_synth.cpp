#include "tools/voices/clip_synth.h"

#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <vector>

extern char** environ;

namespace clip_synth {
namespace {

// The output format of every sox step, with dithering off so that the
// samples depend on the input alone.
const std::vector<std::string> kOutFormat = {"-r", "22050", "-b", "16", "-c", "1", "-e", "signed-integer"};

struct Voice {
  const char* name;
  const char* pitch;
  const char* speed;
};
constexpr Voice kVoices[2] = {{"ja", "38", "160"}, {"ja+f3", "62", "165"}};

// Runs a program with its arguments, no shell between; true when it exits 0.
bool Run(std::vector<std::string> argv, std::string& error) {
  std::vector<char*> args;
  for (std::string& word : argv) args.push_back(word.data());
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) {
    error = "cannot run " + argv[0];
    return false;
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = argv[0] + " failed";
    return false;
  }
  return true;
}

std::vector<std::string> Sox(std::vector<std::string> inputs, const std::filesystem::path& out,
                             std::vector<std::string> effects) {
  std::vector<std::string> argv = {"sox", "-D", "-R", "-V1"};
  argv.insert(argv.end(), inputs.begin(), inputs.end());
  argv.insert(argv.end(), kOutFormat.begin(), kOutFormat.end());
  argv.push_back(out.string());
  argv.insert(argv.end(), effects.begin(), effects.end());
  return argv;
}

// A note of `seconds` at `hertz` with a soft attack and a decay.
std::vector<std::string> Note(const std::filesystem::path& out, const std::string& seconds, const std::string& hertz) {
  return Sox({"-n"}, out, {"synth", seconds, "sine", hertz, "fade", "q", "0.01", seconds, "0.08", "gain", "-8"});
}

}  // namespace

bool MakeSpeech(const std::string& reading, int voice, const std::filesystem::path& work,
                const std::filesystem::path& out, std::string& error) {
  // The text goes in a file so that no reading can act as an option.
  const std::filesystem::path text = work / (out.stem().string() + ".txt");
  const std::filesystem::path raw = work / (out.stem().string() + ".raw.wav");
  {
    std::ofstream file(text, std::ios::binary | std::ios::trunc);
    file << reading << '\n';
    if (!file.flush()) {
      error = "cannot write " + text.string();
      return false;
    }
  }
  const Voice& v = kVoices[voice];
  if (!Run({"espeak-ng", "-v", v.name, "-p", v.pitch, "-s", v.speed, "-w", raw.string(), "-f", text.string()}, error)) {
    return false;
  }
  const bool made = Run(Sox({raw.string()}, out,
                            {"silence", "1", "0.02", "0.5%", "reverse", "silence", "1", "0.02", "0.5%", "reverse",
                             "gain", "-n", "-3", "pad", "0.02", "0.05"}),
                        error);
  std::filesystem::remove(text);
  std::filesystem::remove(raw);
  return made;
}

bool MakeClick(int index, const std::filesystem::path& out, std::string& error) {
  // Two partials per click, the second click lower and a little longer.
  const char* low = index == 0 ? "1250" : "820";
  const char* high = index == 0 ? "2950" : "2100";
  const char* seconds = index == 0 ? "0.05" : "0.07";
  return Run(Sox({"-n"}, out,
                 {"synth", seconds, "sine", low, "synth", seconds, "sine", "mix", high, "fade", "q", "0.001", seconds,
                  seconds, "gain", "-n", "-4"}),
             error);
}

bool MakeFanfare(const std::filesystem::path& work, const std::filesystem::path& out, std::string& error) {
  // C5 E5 G5, then C6 held.
  const std::vector<std::pair<const char*, const char*>> notes = {
      {"0.16", "523.25"}, {"0.16", "659.25"}, {"0.16", "783.99"}, {"0.70", "1046.50"}};
  std::vector<std::string> parts;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const std::filesystem::path part = work / ("tada" + std::to_string(i) + ".wav");
    if (!Run(Note(part, notes[i].first, notes[i].second), error)) return false;
    parts.push_back(part.string());
  }
  const bool made = Run(Sox(parts, out, {"gain", "-n", "-3"}), error);
  for (const std::string& part : parts) std::filesystem::remove(part);
  return made;
}

}  // namespace clip_synth
