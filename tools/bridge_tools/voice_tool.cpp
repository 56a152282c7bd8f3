// voice_tool: what the sound player says for one rule, from the clips of an
// install folder: the clip files of the request in order and the size of
// their samples, then the sound played or its WAV image written.
//
//   voice_tool [--data DIR] [--set 0|1] [--out FILE.wav] RULE ARGS
//   RULE: move TEXT [HANDICAP] | phrase G P | second S | byoyomi B K |
//         countdown E B X | period B C D
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/sound_player.h"
#include "app/voice_rules.h"
#include "platform/audio/sdl_audio_sink.h"
#include "platform/text_encoding.h"
#include "tools/bridge_tools/tool_options.h"

namespace {

constexpr char kTool[] = "voice_tool";
constexpr char kUsage[] =
    "usage: voice_tool [--data DIR] [--set 0|1] [--out FILE.wav] RULE ARGS\n"
    "  RULE: move TEXT [HANDICAP] | phrase G P | second S | byoyomi B K | countdown E B X | period B C D";

// Puts the usage under the message and returns the bad-argument status from Fail, so callers can
// return it directly as the exit status.
int Usage(const std::string& message) { return tool_options::Fail(kTool, message + "\n" + kUsage); }

// The argument limits count the words after the rule's name.
struct Rule {
  const char* name;
  std::size_t minArgs;
  std::size_t maxArgs;
};

// main checks a command against this table before Run. RuleClips relies on that, as it indexes its
// numbers without checking how many there are; a new rule needs a row here and a branch there.
constexpr Rule kRules[] = {{"move", 1, 2},    {"phrase", 2, 2},    {"second", 1, 1},
                           {"byoyomi", 2, 2}, {"countdown", 3, 3}, {"period", 3, 3}};

// The clips of the rule; nothing when an argument is no number.
std::optional<voice_rules::Clips> RuleClips(const std::vector<std::string>& words, int set) {
  const std::string& rule = words[0];
  std::vector<int> n;
  // The first argument of "move" is text, so its numbers start at word 2 and those of the others
  // at word 1: "byoyomi 30 1" gives n = {30, 1}, while "move TEXT 3" gives n = {3}.
  for (std::size_t i = rule == "move" ? 2 : 1; i < words.size(); ++i) {
    // The bounds keep the value well inside int, so the cast below loses nothing.
    const std::optional<long long> value = tool_options::Number(words[i], -100000, 100000);
    if (!value) return std::nullopt;
    n.push_back(static_cast<int>(*value));
  }
  // The text is converted to CP932 for the rules, and a handicap left out counts as 0.
  if (rule == "move") return voice_rules::MoveReading(set, Utf8ToCp932(words[1]), n.empty() ? 0 : n[0]);
  if (rule == "phrase") return voice_rules::Phrase(n[0], n[1]);
  if (rule == "second") return voice_rules::SecondCount(set, n[0]);
  if (rule == "byoyomi") return voice_rules::ByoyomiStart(set, n[0], n[1]);
  if (rule == "countdown") return voice_rules::Countdown(set, n[0], n[1], n[2]);
  // Only "period" gets this far, because main lets through no name outside the table.
  return voice_rules::PeriodCount(set, n[0], n[1], n[2]);
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Flushing before the test brings out errors that buffered output would otherwise hide until the
  // stream closes. A failed open also ends up here as false.
  return static_cast<bool>(out.flush());
}

// Returns 0 when the sound was played or written or there is nothing to say, 1 when the player or
// the output file fails, and the usage status for arguments that are not numbers.
int Run(const tool_options::CommandLine& line, const std::string& folder, int set) {
  const std::optional<voice_rules::Clips> clips = RuleClips(line.words, set);
  if (!clips) {
    return Usage("the arguments of " + line.words[0] + " are numbers");
  }
  if (clips->empty()) {
    std::printf("silent\n");
    return 0;
  }
  const auto out = line.options.find("out");
  const bool writing = out != line.options.end();
  // Declared before the player, which is given a reference to the sink, so that it is destroyed
  // after it.
  std::unique_ptr<AudioSink> sink;
  if (writing) {
    sink = std::make_unique<SilentAudioSink>();
  } else {
    sink = std::make_unique<SdlAudioSink>();
  }
  SoundPlayer player(folder, *sink);
  if (player.status() == SoundPlayer::kNoDevice) {
    std::fprintf(stderr, "%s: no sound output device\n", kTool);
    return 1;
  }
  if (player.status() == SoundPlayer::kClipsMissing) {
    std::fprintf(stderr, "%s: clips are missing under the wave folder\n", kTool);
    return 1;
  }
  const SoundPlayer::Utterance utterance = player.Prepare(*clips);
  // A second test for silence: the rule named clips, but Prepare may still leave no slots to play.
  if (utterance.slots.empty()) {
    std::printf("silent\n");
    return 0;
  }
  std::printf("clips");
  for (const int slot : utterance.slots) std::printf(" %s", sound_slots::FileName(slot).c_str());
  // The image starts with the WAV header, which is taken off so that the count covers the samples
  // alone.
  std::printf("\nbytes %zu\n", utterance.image.size() - kWaveHeaderBytes);
  if (writing) {
    if (!WriteFile(out->second, utterance.image)) {
      std::fprintf(stderr, "%s: cannot write %s\n", kTool, out->second.c_str());
      return 1;
    }
    return 0;
  }
  // PlayClips is followed by polling every 20 ms until the player is no longer busy, because
  // returning at once would destroy the player and its sink.
  player.PlayClips(*clips);
  while (player.Busy()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const std::optional<tool_options::CommandLine> line = tool_options::Parse(argc, argv, {"data", "set", "out"}, error);
  if (!line) return Usage(error);
  const Rule* rule = nullptr;
  for (const Rule& r : kRules) {
    if (!line->words.empty() && line->words[0] == r.name) rule = &r;
  }
  if (rule == nullptr) return Usage("no rule given");
  // A rule was found, so there is at least one word and the subtraction cannot wrap; "move TEXT"
  // gives 1.
  const std::size_t args = line->words.size() - 1;
  if (args < rule->minArgs || args > rule->maxArgs) {
    return Usage(std::string("wrong number of arguments for ") + rule->name);
  }
  // The set defaults to 0, and the range 0 to 1 makes the later cast to int exact.
  const std::optional<long long> set = tool_options::NumberOption(*line, "set", 0, 1, 0, error);
  if (!set) return Usage(error);
  const std::optional<std::string> folder = tool_options::InstallFolderOption(*line, error);
  if (!folder) return Usage(error);
  return Run(*line, *folder, static_cast<int>(*set));
}
