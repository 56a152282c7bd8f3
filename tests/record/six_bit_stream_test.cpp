/*
 * Checks the streams that store bytes as printable text, six bits to a character, by writing and
 * reading real files in a temporary folder. Wrap and Unwrap carry bytes out and back, and the
 * other tests drive a stream directly for refills, lines, put-back bytes and return values.
 */
#include <gtest/gtest.h>

#include <string>

#include "record/in_six_bit_stream.h"
#include "record/out_six_bit_stream.h"
#include "record/sj_string.h"
#include "temp_folder.h"

namespace {

class SixBitStreamTest : public testing::Test {
 protected:
  TempFolder folder_{"six_bit_stream_test"};

  std::string Wrap(const std::string& bytes) {
    OutSixBitStream out;
    EXPECT_EQ(out.Open(folder_.System("out.ckf").c_str()), 0);
    // One or two bytes left over from a group of three are only known to be the last at Close, so
    // the file is read after it.
    for (char c : bytes) out.Putc(c);
    EXPECT_EQ(out.Close(), 0);
    return folder_.Read("out.ckf");
  }

  std::string Unwrap(const std::string& chars) {
    folder_.Write("in.ckf", chars);
    InSixBitStream in;
    EXPECT_EQ(in.Open(folder_.System("in.ckf").c_str()), 0);
    std::string bytes;
    char buffer[100];
    // 100 does not divide the 768 bytes of a refill, so long data makes single reads run across
    // refills.
    for (int n; (n = in.Read(buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<size_t>(n));
    EXPECT_TRUE(in.Eof());
    return bytes;
  }
};

TEST_F(SixBitStreamTest, WrapsThreeBytesInFourPrintableCharacters) {
  const std::pair<std::string, std::string> cases[] = {
      {"ABC", "PTIC"},
      {"\xFF", "?0"},        // one pending byte: two characters
      {"\xFF\xFF", "?\?<"},  // two pending bytes: three characters
      {"", ""},
  };
  for (const auto& [bytes, chars] : cases) {
    EXPECT_EQ(Wrap(bytes), chars);
    EXPECT_EQ(Unwrap(chars), bytes);
  }
}

TEST_F(SixBitStreamTest, EveryByteValueAndLineEndSurvivesTheRoundTrip) {
  std::string bytes;
  // 7 shares no factor with 256, so every byte value turns up within the first 256 steps.
  for (int i = 0; i < 3000; ++i) bytes += static_cast<char>(i * 7 % 256);
  bytes += "line\nend\r\n";
  const std::string chars = Wrap(bytes);
  for (char c : chars) EXPECT_TRUE(c >= 48 && c <= 111) << static_cast<int>(c);
  EXPECT_EQ(Unwrap(chars), bytes);
}

TEST_F(SixBitStreamTest, AFullRefillIs768BytesAndALoneCharacterEndsTheData) {
  // 1024 characters make 768 bytes. The last one holds just six bits, too few for a byte, so after
  // 767 bytes a single one remains.
  folder_.Write("in.ckf", std::string(1025, '0'));
  InSixBitStream in;
  ASSERT_EQ(in.Open(folder_.System("in.ckf").c_str()), 0);
  char buffer[1000];
  EXPECT_EQ(in.Read(buffer, 767), 767);
  EXPECT_FALSE(in.Eof());
  EXPECT_EQ(in.Read(buffer, 1000), 1);
  EXPECT_TRUE(in.Eof());
}

TEST_F(SixBitStreamTest, ReadsLinesAndPutsBytesBack) {
  const std::string text = std::string(600, 'a') + "\nlast";
  folder_.Write("in.ckf", Wrap(text));
  InSixBitStream in;
  ASSERT_EQ(in.Open(folder_.System("in.ckf").c_str()), 0);
  SjString line;
  ASSERT_EQ(in.ReadLine(line), 0);
  // The line keeps its newline: 600 + 1.
  EXPECT_EQ(line.Length(), 601);
  in.Unget('X');
  ASSERT_EQ(in.ReadLine(line), 0);
  EXPECT_STREQ(line.Text(), "Xlast");
  EXPECT_EQ(in.ReadLine(line), -1);
  in.Rewind();
  ASSERT_EQ(in.ReadLine(line), 0);
  EXPECT_EQ(line.Length(), 601);
}

TEST_F(SixBitStreamTest, PutsCountsTheBytesTaken) {
  OutSixBitStream out;
  EXPECT_EQ(out.Puts("abc"), -1);
  ASSERT_EQ(out.Open(folder_.System("out.ckf").c_str()), 0);
  // Before Open the same call gave -1 and took nothing.
  EXPECT_EQ(out.Puts("abcd"), 4);
  out.SetFormat(OutStream::kFormatWidth, 3);
  out.PutNumber(7);
  EXPECT_EQ(out.Close(), 0);
  EXPECT_EQ(Unwrap(folder_.Read("out.ckf")), "abcd  7");
}

}  // namespace
