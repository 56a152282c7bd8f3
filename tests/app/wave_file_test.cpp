/*
 * Checks the wave header reader, the header built for samples in memory, and the cache of sound
 * sizes. Files are assembled as byte strings, altered at fixed offsets and read through string
 * streams. A header that cannot be used reads as size 0, and a cache that cannot be used as no
 * value.
 */
#include "app/wave_file.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/sound_size_cache.h"
#include "tests/app/sound_fixture.h"

namespace {

uint32_t HeaderOf(const std::string& file, WaveFormat* format = nullptr) {
  std::istringstream in(file);
  return ReadWaveHeader(in, format);
}

// Lowest byte first, as RIFF sizes are stored: 1036 is 0x40C and gives 0C 04 00 00.
std::string Le32(uint32_t v) {
  std::string out;
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
  return out;
}

// The fixture's clip with its format chunk grown by `extra` bytes.
std::string WithLongFormat(int extra) {
  std::string file = sound_fixture::WaveFile(7);
  // Offset 16 holds the format chunk's size and offset 36 is the end of its plain 16-byte record.
  // With extra = 5 the size says 21 but 6 bytes go in, because chunks are padded to an even
  // length. The overall RIFF size stays unadjusted.
  file.replace(16, 4, Le32(16 + extra));
  file.insert(36, std::string(extra + (extra & 1), '\x55'));
  return file;
}

TEST(WaveFileTest, HeaderGivesTheDataSizeAndLeavesTheStreamAtTheSamples) {
  const auto samples = sound_fixture::Samples(7);
  struct Case {
    const char* name;
    std::string file;
    uint16_t extraSize;  // zero-filled when the chunk holds none
  };
  const Case cases[] = {{"plain", sound_fixture::WaveFile(7), 0},
                        {"LIST chunk before data", sound_fixture::WaveFile(7, true), 0},
                        {"format chunk of 18 bytes", WithLongFormat(2), 0x5555},
                        {"format chunk of 21 bytes, padded", WithLongFormat(5), 0x5555}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream in(c.file);
    WaveFormat format;
    ASSERT_EQ(ReadWaveHeader(in, &format), samples.size());
    EXPECT_EQ(format, (WaveFormat{1, 1, 8000, 16000, 2, 16, c.extraSize}));
    // Reading on from the same stream shows that it stands exactly on the first sample.
    std::string rest(samples.size(), '\0');
    in.read(rest.data(), static_cast<std::streamsize>(rest.size()));
    EXPECT_EQ(rest, std::string(samples.begin(), samples.end()));
  }
}

TEST(WaveFileTest, BrokenFilesReadAsMissing) {
  const std::string good = sound_fixture::WaveFile(3, true);
  const std::string cases[] = {
      good.substr(0, good.size() - 1),  // samples cut short
      good.substr(0, 40),               // inside the LIST chunk
      "RIFX" + good.substr(4),          // wrong tags
      good.substr(0, 8) + "WAVf" + good.substr(12),
      good.substr(0, 12) + "fmt_" + good.substr(16),
      good.substr(0, 16) + Le32(12) + good.substr(20),  // a format record too short
      "",
  };
  for (const std::string& file : cases) EXPECT_EQ(HeaderOf(file), 0u) << file.size();
}

TEST(WaveFileTest, ImageHeaderDescribesTheSamples) {
  // The extra size of 9 goes in and comes back as 0, because the built header has only the plain
  // record. The RIFF size 1036 is the 1000 sample bytes plus the 36 header bytes after that field.
  const WaveFormat format{1, 2, 22050, 88200, 4, 16, 9};
  const std::vector<uint8_t> header = WaveImageHeader(format, 1000);
  ASSERT_EQ(header.size(), kWaveHeaderBytes);
  std::string image(header.begin(), header.end());
  image += std::string(1000, '\x11');
  EXPECT_EQ(image.substr(0, 4), "RIFF");
  EXPECT_EQ(image.substr(4, 4), Le32(1036));
  WaveFormat read;
  EXPECT_EQ(HeaderOf(image, &read), 1000u);
  EXPECT_EQ(read, (WaveFormat{1, 2, 22050, 88200, 4, 16, 0}));
}

TEST(SoundSizeCacheTest, RoundTripsAndRefusesShortOrImpossibleFiles) {
  SoundSizeCache cache;
  cache.format = WaveFormat{1, 1, 11025, 22050, 2, 16, 0};
  for (std::size_t i = 0; i < cache.sizes.size(); ++i) cache.sizes[i] = static_cast<int32_t>(i * 3);
  const std::vector<uint8_t> bytes = EncodeSoundSizeCache(cache);
  // An 18-byte format record and 449 sizes of 4 bytes: 18 + 1796 = 1814.
  ASSERT_EQ(bytes.size(), 1814u);
  const std::string file(bytes.begin(), bytes.end());
  std::istringstream in(file);
  const auto read = ReadSoundSizeCache(in);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->format, cache.format);
  EXPECT_EQ(read->sizes, cache.sizes);

  std::istringstream shortFile(file.substr(0, 1813));
  EXPECT_FALSE(ReadSoundSizeCache(shortFile));
  std::string negative = file;
  // Byte 421 is the highest byte of entry 100, so 0x80 sets the sign and makes that size negative.
  negative[18 + 4 * 100 + 3] = '\x80';
  std::istringstream impossible(negative);
  EXPECT_FALSE(ReadSoundSizeCache(impossible));
  std::string extra = file;
  extra[16] = '\x07';  // the extra-size field is not kept
  std::istringstream withExtra(extra);
  EXPECT_EQ(ReadSoundSizeCache(withExtra)->format.extraSize, 0);
}

}  // namespace
