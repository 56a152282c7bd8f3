/*
 * Checks that the streams take CR LF on disk as a plain LF when reading lines and write LF as CR
 * LF, and how they act in binary mode, without a file and after a failed write. The fixture gives
 * each test a folder, whose helpers write and read raw bytes, so the expected line ends are
 * exactly those on disk. Line-splitting cases go through one helper that stores the bytes, opens
 * the file and reads to its end. Writing cases look at the file only after Close has succeeded.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/sj_literal.h"
#include "record/in_file_stream.h"
#include "record/out_file_stream.h"
#include "record/sj_string.h"
#include "temp_folder.h"

namespace {

class TextStreamTest : public testing::Test {
 protected:
  TempFolder folder_{"text_stream_test"};

  // Rewrites in.txt on every call, so one test can try many inputs. The loop stops at the first
  // nonzero ReadLine, and the Eof check then ties that stop to the end of the file.
  std::vector<std::string> Lines(const std::string& bytes) {
    folder_.Write("in.txt", bytes);
    InFileStream in;
    EXPECT_EQ(in.Open(folder_.System("in.txt").c_str()), 0);
    std::vector<std::string> lines;
    SjString line;
    while (in.ReadLine(line) == 0) lines.emplace_back(line.Text(), static_cast<size_t>(line.Length()));
    EXPECT_TRUE(in.Eof());
    return lines;
  }
};

TEST_F(TextStreamTest, ReadsLinesWithEitherLineEndAsLf) {
  using Lines_ = std::vector<std::string>;
  EXPECT_EQ(Lines("a\r\nb\nc"), (Lines_{"a\n", "b\n", "c"}));
  // A CR belongs to the line end only directly before an LF: the first CR stays in the text, the
  // second goes, and the bare CR LF after it is a line of its own.
  EXPECT_EQ(Lines("lone\rcr\r\n\r\n"), (Lines_{"lone\rcr\n", "\n"}));
  EXPECT_EQ(Lines("ends in cr\r"), (Lines_{"ends in cr\r"}));
  EXPECT_EQ(Lines(""), Lines_{});
}

TEST_F(TextStreamTest, ReadsLongLinesWhole) {
  // With pieces of 255 bytes this line needs three, 255 + 255 + 90, so joining has to work more
  // than once.
  const std::string longLine(600, 'x');
  const std::string exact(255, 'y');  // exactly one piece without its newline
  EXPECT_EQ(Lines(longLine + "\r\n" + exact + "\n" + longLine),
            (std::vector<std::string>{longLine + "\n", exact + "\n", longLine}));
}

TEST_F(TextStreamTest, LineTextEndsAtANulByte) {
  // The length 11 is needed because a string built from the bare literal would stop at the NUL.
  // The rest of that line, "cd", is dropped and reading resumes after its LF.
  EXPECT_EQ(Lines(std::string("ab\0cd\nnext\n", 11)), (std::vector<std::string>{"ab", "next\n"}));
}

TEST_F(TextStreamTest, UngetRewindAndBinaryMode) {
  folder_.Write("in.txt", "xy\r\nz");
  InFileStream in;
  ASSERT_EQ(in.Open(folder_.System("in.txt").c_str(), InFileStream::kBinary), 0);
  char bytes[8] = {};
  EXPECT_EQ(in.Read(bytes, 2), 2);
  // The byte pushed back differs from the 'y' just read, which proves that it is the one returned.
  // The next read gets it plus the three bytes left, 4 of the 8 asked for, and so meets the end.
  in.Unget('q');
  EXPECT_EQ(in.Read(bytes, 8), 4);
  EXPECT_EQ(std::string(bytes, 4), "q\r\nz");
  EXPECT_TRUE(in.Eof());
  in.Rewind();
  EXPECT_FALSE(in.Eof());
  // Room for two characters and the closing NUL, so "xy" fills the buffer and the CR LF, kept in
  // binary mode, comes with the next call.
  char line[3];
  EXPECT_STREQ(in.Gets(line, sizeof line), "xy");
  EXPECT_STREQ(in.Gets(line, sizeof line), "\r\n");
}

TEST_F(TextStreamTest, WithoutAFileNothingIsRead) {
  InFileStream in;
  // Starts with old text to show that a failed ReadLine empties the line.
  SjString line("old");
  EXPECT_EQ(in.ReadLine(line), -1);
  EXPECT_TRUE(line.IsEmpty());
  EXPECT_TRUE(in.Eof());
  EXPECT_EQ(in.Open(folder_.System("missing.txt").c_str()), -1);
  char buffer[4];
  EXPECT_EQ(in.Gets(buffer, sizeof buffer), nullptr);
}

TEST_F(TextStreamTest, WritesCrLfLineEnds) {
  OutFileStream out;
  ASSERT_EQ(out.Open(folder_.System("out.txt").c_str()), 0);
  // The result counts the characters passed in, 3, not the 4 bytes that reach the file.
  EXPECT_EQ(out.Puts("a\nb"), 3);
  EXPECT_EQ(out.Putc('\n'), '\n');
  EXPECT_EQ(out.Puts("\n"), 1);
  EXPECT_EQ(out.Close(), 0);
  EXPECT_EQ(folder_.Read("out.txt"), "a\r\nb\r\n\r\n");
  EXPECT_EQ(out.Puts("x"), -1);
  EXPECT_EQ(out.Putc('x'), -1);
}

TEST_F(TextStreamTest, NumbersInEveryStyle) {
  OutFileStream out;
  ASSERT_EQ(out.Open(folder_.System("out.txt").c_str()), 0);
  out.SetFormat(OutStream::kFormatWidth, 4);
  out.PutNumber(12);
  out.SetFormat(OutStream::kFormatStyle, OutStream::kZenkakuDigits);
  out.PutNumber(12);
  out.SetFormat(OutStream::kFormatStyle, OutStream::kKanjiNumerals);
  out.PutNumber(12);
  out.SetFormat(OutStream::kFormatStyle, OutStream::kAsciiDigits);
  // Takes the width of 4 back; with it still set, -5 would come out padded like the first 12.
  out.SetFormat(OutStream::kFormatWidth, -1);
  out.SetFormat(7, 3);  // no such setting
  out.PutNumber(-5);
  ASSERT_EQ(out.Close(), 0);
  EXPECT_EQ(folder_.Read("out.txt"), "  12" + std::string("１２十二"_sj) + "-5");
}

TEST_F(TextStreamTest, DashWritesToStandardOutputAndLeavesItOpen) {
  testing::internal::CaptureStdout();
  {
    OutFileStream out;
    ASSERT_EQ(out.Open("-"), 0);
    out.Puts("to stdout\n");
    EXPECT_EQ(out.Close(), 0);
  }
  std::fputs("still open", stdout);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "to stdout\r\nstill open");
}

TEST_F(TextStreamTest, CloseReportsAWriteThatFailed) {
  OutFileStream out;
  ASSERT_EQ(out.Open("\\dev\\full"), 0);
  // The device opens normally but refuses the data. The result of Puts is not checked, since
  // buffering decides when the failure shows; Close has to report it in any case.
  out.Puts(std::string(1 << 16, 'x').c_str());
  EXPECT_EQ(out.Close(), -1);
  EXPECT_EQ(out.Open(folder_.System("no-such-folder/out.txt").c_str()), -1);
}

}  // namespace
