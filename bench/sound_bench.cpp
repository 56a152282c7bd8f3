// The sound player's start over a full clip set, with its size cache and
// without (every clip's header read and the cache written), and the time
// to build the image of a move reading.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/sound_player.h"
#include "app/voice_rules.h"
#include "platform/sj_literal.h"
#include "tests/app/sound_fixture.h"

namespace {

const TempFolder& Clips() {
  static const TempFolder folder("sound_bench");
  static const bool written = (sound_fixture::WriteClips(folder), true);
  (void)written;
  return folder;
}

void BM_StartWithCache(benchmark::State& state) {
  SilentAudioSink sink;
  { SoundPlayer first(Clips().System(""), sink); }
  for (auto _ : state) {
    SoundPlayer player(Clips().System(""), sink);
    benchmark::DoNotOptimize(player.status());
  }
}
BENCHMARK(BM_StartWithCache)->Unit(benchmark::kMillisecond);

void BM_StartWithoutCache(benchmark::State& state) {
  SilentAudioSink sink;
  for (auto _ : state) {
    std::filesystem::remove(Clips().Native("wave/0cache.dat"));
    SoundPlayer player(Clips().System(""), sink);
    benchmark::DoNotOptimize(player.status());
  }
}
BENCHMARK(BM_StartWithoutCache)->Unit(benchmark::kMillisecond);

void BM_MoveReadingImage(benchmark::State& state) {
  SilentAudioSink sink;
  SoundPlayer player(Clips().System(""), sink);
  const voice_rules::Clips clips = voice_rules::MoveReading(0, "▲２三歩不成"_sjv, 0);
  for (auto _ : state) benchmark::DoNotOptimize(player.Prepare(clips).image.data());
}
BENCHMARK(BM_MoveReadingImage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
