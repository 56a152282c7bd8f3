/*
 * Runs SoundPlayer against a temporary install folder and compares the bytes that reach the output
 * with the fixture's samples. Most tests use a recording sink, which can be held so that requests
 * pile up behind a playing image; the last ones use SDL's dummy and disk drivers. Constructing a
 * player scans the clips or reads wave/0cache.dat, so tests edit the cache or remove clips first
 * and then construct a new player to see the effect.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/sound_player.h"
#include "app/sound_size_cache.h"
#include "platform/audio/sdl_audio_sink.h"
#include "platform/sj_literal.h"
#include "tests/app/recording_sink.h"
#include "tests/app/sound_fixture.h"

namespace {

using sound_slots::Byoyomi;
using sound_slots::Koma;
using sound_slots::Phrase;
using sound_slots::Reading;
using Bytes = std::vector<uint8_t>;

Bytes Joined(std::initializer_list<int> slots) {
  Bytes out;
  for (const int slot : slots) {
    const Bytes samples = sound_fixture::Samples(slot);
    out.insert(out.end(), samples.begin(), samples.end());
  }
  return out;
}

// Polls every 10 ms for about 5 seconds at most, so a player that stays busy fails the test
// instead of hanging it.
bool WaitUntilIdle(const SoundPlayer& player) {
  for (int i = 0; i < 500 && player.Busy(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return !player.Busy();
}

// Each test gets its own folder with every clip in it but no size cache; the first player
// constructed on a full set writes that.
class SoundPlayerTest : public ::testing::Test {
 protected:
  SoundPlayerTest() : folder("sound_player") { sound_fixture::WriteClips(folder); }
  std::string Install() const { return folder.System(""); }
  std::string CachePath() const { return folder.Native("wave/0cache.dat"); }
  void RemoveClip(int slot) const { std::filesystem::remove(sound_fixture::ClipPath(folder, slot)); }
  // value() throws if the cache cannot be decoded, which fails the test.
  SoundSizeCache ReadCache() const {
    std::ifstream in(CachePath(), std::ios::binary);
    return ReadSoundSizeCache(in).value();
  }
  void WriteCache(const SoundSizeCache& cache) const {
    const Bytes bytes = EncodeSoundSizeCache(cache);
    folder.Write("wave/0cache.dat", std::string(bytes.begin(), bytes.end()));
  }
  // The slot must have a clip file: for others the search ends at slots.size(), which is no valid
  // index.
  static std::size_t CacheIndex(int slot) {
    const auto& slots = sound_slots::FileSlots();
    return static_cast<std::size_t>(std::find(slots.begin(), slots.end(), slot) - slots.begin());
  }

  TempFolder folder;
  RecordingSink sink;
};

TEST_F(SoundPlayerTest, StatusTellsDeviceAndClips) {
  sink.device = false;
  EXPECT_EQ(SoundPlayer(Install(), sink).status(), SoundPlayer::kNoDevice);
  sink.device = true;
  RemoveClip(Reading(1, 40));
  EXPECT_EQ(SoundPlayer(Install(), sink).status(), SoundPlayer::kClipsMissing);
  // A scan that finds a clip missing must not leave a cache, or the next start would report
  // kReady.
  EXPECT_FALSE(std::filesystem::exists(CachePath()));
  folder.Write("wave/" + sound_slots::FileName(Reading(1, 40)), sound_fixture::WaveFile(Reading(1, 40)));
  EXPECT_EQ(SoundPlayer(Install(), sink).status(), SoundPlayer::kReady);
  // The length fits an 18-byte format and 449 four-byte sizes: 18 + 449 * 4 = 1814.
  EXPECT_EQ(std::filesystem::file_size(CachePath()), 1814u);
  // With the cache a deleted clip goes unnoticed at the start ...
  RemoveClip(Byoyomi(0, 30));
  EXPECT_EQ(SoundPlayer(Install(), sink).status(), SoundPlayer::kReady);
  // ... without it, it is missing.
  std::filesystem::remove(CachePath());
  EXPECT_EQ(SoundPlayer(Install(), sink).status(), SoundPlayer::kClipsMissing);
}

TEST_F(SoundPlayerTest, TheCacheHoldsTheFormatAndTheSizesInSlotOrder) {
  { SoundPlayer scan(Install(), sink); }
  const SoundSizeCache cache = ReadCache();
  EXPECT_EQ(cache.format, (WaveFormat{1, 1, 8000, 16000, 2, 16, 0}));
  const auto size = [](int slot) { return static_cast<int32_t>(sound_fixture::Samples(slot).size()); };
  // The phrase groups keep only their phrases that have files.
  const std::pair<std::size_t, int> entries[] = {
      {0, Koma(0)},        {2, Byoyomi(0, 0)},   {129, Byoyomi(1, 63)}, {130, Reading(0, 0)}, {361, Reading(1, 115)},
      {362, Phrase(0, 0)}, {376, Phrase(0, 14)}, {377, Phrase(1, 0)},   {400, Phrase(2, 0)},  {448, Phrase(8, 6)}};
  // The two Koma clips come first, then 2 * 64 Byoyomi and 2 * 116 Reading clips, so Reading(1,
  // 115) is at 2 + 128 + 116 + 115 = 361.
  for (const auto& [index, slot] : entries) EXPECT_EQ(cache.sizes[index], size(slot)) << index;

  // Read from the cache the player knows the same sizes without the clips' headers.
  std::filesystem::remove(sound_fixture::ClipPath(folder, Phrase(8, 6)));
  SoundPlayer cached(Install(), sink);
  EXPECT_EQ(cached.ClipSize(Phrase(8, 6)), size(Phrase(8, 6)));
  EXPECT_EQ(cached.Format(), cache.format);
}

TEST_F(SoundPlayerTest, AClipThatDoesNotMatchTheCacheIsLeftOut) {
  { SoundPlayer scan(Install(), sink); }
  SoundSizeCache cache = ReadCache();
  // The file is unchanged but its cached size is now 2 bytes too large, so the clip is dropped
  // when it is loaded, not at the start.
  cache.sizes[CacheIndex(Reading(0, 8))] += 2;
  WriteCache(cache);
  RemoveClip(Reading(0, 15));
  RemoveClip(Koma(1));  // preloaded clips are checked as well
  SoundPlayer player(Install(), sink);
  ASSERT_EQ(player.status(), SoundPlayer::kReady);
  const int slots[] = {Reading(0, 0), Reading(0, 8), Reading(0, 15), Koma(1), Reading(0, 36)};
  const SoundPlayer::Utterance utterance = player.Prepare(slots);
  EXPECT_EQ(utterance.slots, (std::vector<int>{Reading(0, 0), Reading(0, 36)}));
  EXPECT_EQ(Bytes(utterance.image.begin() + kWaveHeaderBytes, utterance.image.end()),
            Joined({Reading(0, 0), Reading(0, 36)}));
  // If this click reached the sink, it would be the first image and the comparison below would
  // fail.
  player.PlayKomaOto(1);  // nothing left to play
  player.PlayClip(Reading(0, 0));
  EXPECT_EQ(sink.Played(1), std::vector<Bytes>{Joined({Reading(0, 0)})});
}

TEST_F(SoundPlayerTest, ACacheWithImpossibleSizesIsScannedAgain) {
  { SoundPlayer scan(Install(), sink); }
  const SoundSizeCache good = ReadCache();
  SoundSizeCache bad = good;
  // One negative size rejects the whole cache; the new scan must also write the correct sizes
  // back.
  bad.sizes[10] = -4;
  WriteCache(bad);
  EXPECT_EQ(SoundPlayer(Install(), sink).status(), SoundPlayer::kReady);
  EXPECT_EQ(ReadCache().sizes, good.sizes);
}

TEST_F(SoundPlayerTest, MissingClipsAreReplacedByTheirStandIns) {
  { SoundPlayer scan(Install(), sink); }
  SoundSizeCache cache = ReadCache();
  for (const int slot : {Reading(1, 15), Byoyomi(1, 46), Reading(0, 9), Koma(0)}) cache.sizes[CacheIndex(slot)] = 0;
  WriteCache(cache);
  SoundPlayer player(Install(), sink);
  struct Case {
    int requested;
    int played;  // -1 nothing
  };
  const Case cases[] = {{Reading(1, 15), Reading(0, 15)},
                        {Byoyomi(1, 46), Byoyomi(0, 46)},
                        {Reading(0, 9), Reading(1, 9)},
                        {Phrase(3, 10), Phrase(0, 10)},
                        {Phrase(4, 20), Phrase(1, 20)},
                        {Phrase(2, 6), Phrase(2, 6)},
                        {Koma(0), -1}};
  for (const Case& c : cases) {
    const int slot[] = {c.requested};
    const std::vector<int> expected = c.played < 0 ? std::vector<int>{} : std::vector<int>{c.played};
    EXPECT_EQ(player.Prepare(slot).slots, expected) << c.requested;
  }
}

TEST_F(SoundPlayerTest, ImagesPlayOldestFirstAndStopAllEmptiesTheQueue) {
  SoundPlayer player(Install(), sink);
  sink.Hold(true);
  player.PlayClip(Byoyomi(0, 1));
  // The result is not needed here: the call makes sure that the first image is at the sink before
  // more requests arrive.
  sink.Played(1);
  EXPECT_TRUE(player.Busy());
  // Busy: a click and a countdown tick are dropped, a move reading queues.
  player.PlayKomaOto(0);
  player.PlayCountdown(0, 25, 30, 0);
  player.PlaySecondCount(0, 5);
  player.ReadMoveAloud(0, "▲７六歩"_sjv, 0);
  player.PlayPhrase(1, 2);
  sink.Hold(false);
  ASSERT_TRUE(WaitUntilIdle(player));
  // Square 7六 is reading 35 + 9 * (7 - 1) + (6 - 1) = 94, between the side mark (0) and the piece
  // (15). The three parts of the move form one image, not three.
  EXPECT_EQ(sink.Played(3), (std::vector<Bytes>{Joined({Byoyomi(0, 1)}),
                                                Joined({Reading(0, 0), Reading(0, 35 + 9 * 6 + 5), Reading(0, 15)}),
                                                Joined({Phrase(1, 2)})}));

  sink.Hold(true);
  player.PlayClip(Byoyomi(0, 2));
  sink.Played(4);
  player.PlayClip(Byoyomi(0, 3));
  player.PlayClip(Byoyomi(0, 4));
  player.StopAll();
  ASSERT_TRUE(WaitUntilIdle(player));
  // Three images came from the first half and the held one is the fourth; the two queued behind it
  // must be gone.
  EXPECT_EQ(sink.Played(4).size(), 4u);
}

TEST_F(SoundPlayerTest, AWaveFilePlaysWholeInItsOwnFormatAfterWhatIsQueued) {
  // A stereo frame is 2 channels * 2 bytes = 4, and 22050 * 4 = 88200 bytes a second. The 56 bytes
  // of slot 7 make 14 whole frames.
  const WaveFormat stereo{1, 2, 22050, 88200, 4, 16, 0};
  const Bytes samples = sound_fixture::Samples(7);
  Bytes file = WaveImageHeader(stereo, static_cast<uint32_t>(samples.size()));
  file.insert(file.end(), samples.begin(), samples.end());
  folder.Write("wave/tada.wav", std::string(file.begin(), file.end()));
  folder.Write("wave/cut.wav", std::string(file.begin(), file.end() - 2));  // shorter than its data chunk
  SoundPlayer player(Install(), sink);
  sink.Hold(true);
  player.PlayClip(Koma(0));
  sink.Played(1);
  // Neither the cut nor the missing file may reach the sink or block the file queued after them.
  player.PlayWaveFile("cut.wav");
  player.PlayWaveFile("missing.wav");
  player.PlayWaveFile("tada.wav");
  sink.Hold(false);
  ASSERT_TRUE(WaitUntilIdle(player));
  EXPECT_EQ(sink.Played(2), (std::vector<Bytes>{Joined({Koma(0)}), samples}));
  EXPECT_EQ(sink.Formats().back(), stereo);
}

// SDL's drivers are chosen by the environment when its audio starts.
void UseSdlDriver(const char* driver, const std::string& diskFile = {}) {
  // Call this before constructing SdlAudioSink. The variables stay set for the rest of the
  // process, so each SDL test chooses its own driver.
  setenv("SDL_AUDIODRIVER", driver, 1);
  if (!diskFile.empty()) setenv("SDL_DISKAUDIOFILE", diskFile.c_str(), 1);
  // A delay of 1 ms per buffer keeps the disk driver from writing at playback speed.
  setenv("SDL_DISKAUDIODELAY", "1", 1);
}

TEST_F(SoundPlayerTest, TheDummyDeviceOfSdlPlaysAndStops) {
  UseSdlDriver("dummy");
  SdlAudioSink sdl;
  SoundPlayer player(Install(), sdl);
  ASSERT_EQ(player.status(), SoundPlayer::kReady);
  player.PlayPeriodCount(0, 2, 5, 0);
  ASSERT_TRUE(WaitUntilIdle(player));
  // StopAll follows at once, so the count may be queued or already playing; the player must become
  // idle either way.
  player.PlayByoyomiStart(1, 30, 3);
  player.StopAll();
  EXPECT_TRUE(WaitUntilIdle(player));
}

// SDL took SIGTERM for its own quit event: the window then ignored kill.
TEST_F(SoundPlayerTest, SdlLeavesTheStopSignalsToTheProgram) {
  UseSdlDriver("dummy");
  SdlAudioSink sdl;
  for (int signal : {SIGINT, SIGTERM}) {
    struct sigaction action {};
    // With a null new action the call only reads the current handler.
    ASSERT_EQ(sigaction(signal, nullptr, &action), 0);
    // With SA_SIGINFO set the handler is in another member, so sa_handler counts only when the
    // flag is clear. SIG_IGN is accepted because a process can inherit it from its parent.
    const bool programs =
        (action.sa_flags & SA_SIGINFO) == 0 && (action.sa_handler == SIG_DFL || action.sa_handler == SIG_IGN);
    EXPECT_TRUE(programs) << "signal " << signal << " caught by SDL";
  }
}

TEST_F(SoundPlayerTest, TheDiskDeviceOfSdlWritesTheClipsInRequestOrder) {
  const std::string output = folder.Native("played.raw");
  UseSdlDriver("disk", output);
  {
    // The player uses the sink and so is declared after it and destroyed first. Both are gone
    // before the file is read below.
    SdlAudioSink sdl;
    SoundPlayer player(Install(), sdl);
    ASSERT_EQ(player.status(), SoundPlayer::kReady);
    player.ReadMoveAloud(1, "△同　歩"_sjv, 0);
    player.PlayClip(Koma(1));
    ASSERT_TRUE(WaitUntilIdle(player));
  }
  const std::string raw = folder.Read("played.raw");
  Bytes sound;  // without the silence the device adds around each image
  for (std::size_t i = 0; i + 1 < raw.size(); i += 2) {
    // Whole samples are tested, not bytes: 256 is stored as 00 01, and dropping its zero byte
    // would shift everything after it.
    if (raw[i] != 0 || raw[i + 1] != 0) sound.insert(sound.end(), {uint8_t(raw[i]), uint8_t(raw[i + 1])});
  }
  EXPECT_EQ(sound, Joined({Reading(1, 1), Reading(1, 23), Reading(1, 15), Koma(1)}));
}

}  // namespace
