/*
 * Tests the text form of a profile tree in both directions. Trees built by hand go through
 * FormatProfile and ParseProfile and must come back with the same content, and one tree is also
 * compared with its exact text. Names and strings are CP932 bytes in the tree and readable UTF-8
 * in the text, so the samples include bytes that have no character. The remaining tests feed the
 * parser hand-written text, to pin down what it refuses, at which line, and what it skips.
 */
#include "platform/profile_text.h"

#include <gtest/gtest.h>

#include "platform/sj_literal.h"

namespace {

// Returns a value, so it can use EXPECT but not ASSERT. After a failed parse the caller's
// comparison therefore still runs, on whatever tree came back.
ProfileSection RoundTrip(const ProfileSection& root) {
  ProfileSection back;
  ProfileParseError error;
  EXPECT_TRUE(ParseProfile(FormatProfile(root), back, error)) << error.line << ": " << error.expected;
  return back;
}

// The sample name goes on a child because the root has no name of its own: its line in the text is
// a bare "section".
ProfileSection WithChild(std::string name) {
  ProfileSection root;
  root.children.push_back(std::make_unique<ProfileSection>());
  root.children[0]->name = std::move(name);
  return root;
}

TEST(ProfileText, KeepsEveryNameAndStringByteForByte) {
  const std::string texts[] = {
      "",
      "plain",
      "\x87\x9A",                     // ∵ in its second code (the first is 0x81E6)
      "\x81\xE6",                     // ∵ in its first code
      "ソ表"_sj,                      // trail bytes 0x5C, the backslash
      "a\"b\\c]=#",                   // the file's own special characters
      "\x01\t\n\r\x7F",               // control bytes
      "\xFF\x80\xA0",                 // bytes that are no character
      std::string("ｱｲ"_sj) + "\x83",  // half-width kana, then a lead byte at the end
      "\\@\\",                        // the user list's separator
  };
  for (const std::string& text : texts) {
    ProfileSection root = WithChild(text);
    // The same bytes serve as section name, value name and string data, so each place that needs
    // quoting meets every sample.
    root.children[0]->values.push_back({text, ProfileValueType::kString, 0, text});
    // The added "#" keeps the two value names apart, since the parser refuses a name given twice
    // in one section. 4294967295 is the largest value a dword can hold.
    root.children[0]->values.push_back({text + "#", ProfileValueType::kDword, 4294967295u, {}});
    EXPECT_TRUE(SameContent(RoundTrip(root), root)) << FormatProfile(root);
  }
}

TEST(ProfileText, IsReadableUtf8InTreeOrder) {
  ProfileSection root = WithChild("User");
  root.values.push_back({"top", ProfileValueType::kDword, 1, {}});
  ProfileSection& user = *root.children[0];
  user.values.push_back({"LastUser", ProfileValueType::kString, 0, "翠嶺"_sj});
  user.children.push_back(std::make_unique<ProfileSection>());
  user.children[0]->name = "通常対局"_sj;
  user.children.push_back(std::make_unique<ProfileSection>());
  user.children[1]->name = "empty";
  // Each section line repeats the full path from the root, and a section's values come before its
  // children. The casts are needed because u8 literals are char8_t in C++20, which does not
  // convert to std::string.
  const std::string expected =
      "# profile 1\n"
      "section\n"
      "  \"top\" dword 1\n"
      "section \"User\"\n"
      "  \"LastUser\" string \"" +
      std::string(reinterpret_cast<const char*>(u8"翠嶺")) +
      "\"\n"
      "section \"User\" \"" +
      std::string(reinterpret_cast<const char*>(u8"通常対局")) +
      "\"\n"
      "section \"User\" \"empty\"\n";
  EXPECT_EQ(FormatProfile(root), expected);
  EXPECT_TRUE(SameContent(RoundTrip(root), root));
}

TEST(ProfileText, RefusesWhatItDoesNotWriteSayingWhere) {
  const std::pair<std::string, int> cases[] = {
      {"", 1},
      {"profile 1\n", 1},
      {"# profile 1\n  \"v\" dword 1\n", 2},  // a value before any section
      {"# profile 1\nsection \"A\"\n  \"v\" number 1\n", 3},
      {"# profile 1\nsection \"A\"\n  \"v\" dword -1\n", 3},
      {"# profile 1\nsection \"A\"\n  \"v\" dword 4294967296\n", 3},
      {"# profile 1\nsection \"A\"\n  \"v\" dword 1 x\n", 3},
      {"# profile 1\nsection \"A\"\n  \"v\" dword 1\n  \"v\" dword 2\n", 4},
      {"# profile 1\nsection \"A\"\nsection \"A\"\n", 3},
      {"# profile 1\nsection \"A\" \"B\"\n", 2},  // parent not named before
      {"# profile 1\nsection \"A\n", 2},
      {"# profile 1\nsection \"A\\q\"\n", 2},
      {"# profile 1\nsection \"A\\x4\"\n", 2},
      {"# profile 1\nsection \"A\tB\"\n", 2},
      {"# profile 1\nsection \"\xE3\x81\"\n", 2},          // broken UTF-8
      {"# profile 1\nsection \"\xF0\x9F\x98\x80\"\n", 2},  // no CP932 character
      {"# profile 1\nsectio \"A\"\n", 2},
  };
  for (const auto& [text, line] : cases) {
    ProfileSection root;
    ProfileParseError error;
    EXPECT_FALSE(ParseProfile(text, root, error)) << text;
    EXPECT_EQ(error.line, line) << text;
    EXPECT_FALSE(error.expected.empty());
    // Holds even when good lines came before the bad one: in the repeated "v" case, section A and
    // its first value were already read, and none of it may remain.
    EXPECT_TRUE(root.Empty());
  }
}

TEST(ProfileText, SkipsCommentsAndBlankLinesAndTakesCrLf) {
  ProfileSection root;
  ProfileParseError error;
  // The indented comment stands between the section and its value and must not end the section:
  // "v" still belongs to A.
  ASSERT_TRUE(ParseProfile("# profile 1\r\n\r\n# note\r\nsection \"A\"\r\n  # x\r\n  \"v\" dword 5\r\n", root, error));
  ASSERT_EQ(root.children.size(), 1u);
  EXPECT_EQ(root.children[0]->values, (std::vector<ProfileValue>{{"v", ProfileValueType::kDword, 5, {}}}));
}

}  // namespace
