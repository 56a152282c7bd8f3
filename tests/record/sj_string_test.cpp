#include "record/sj_string.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/sj_literal.h"
#include "record/sj_string_list.h"

namespace {

std::string Bytes(const SjString& s) { return std::string(s.Text(), static_cast<size_t>(s.Length())); }

TEST(SjString, EmptyStringsShareOneBufferAndOwnNothing) {
  const SjString none;
  SjString copied(none);
  SjString assigned("abc");
  assigned.Assign(none);
  SjString fromNull(static_cast<const char*>(nullptr));
  SjString allocated("x");
  allocated.Alloc(0);
  for (const SjString* s : {&none, static_cast<const SjString*>(&copied), static_cast<const SjString*>(&assigned),
                            static_cast<const SjString*>(&fromNull), static_cast<const SjString*>(&allocated)}) {
    EXPECT_EQ(s->Text(), none.Text());
    EXPECT_FALSE(s->OwnsBuffer());
    EXPECT_EQ(s->Length(), 0);
    EXPECT_STREQ(s->Text(), "");
  }
}

TEST(SjString, AssignAppendAndReserveKeepTheInvariant) {
  SjString s("ab");
  EXPECT_EQ(s.Capacity(), 3);
  s.Append("cd");
  s.AppendInt(-42);
  EXPECT_STREQ(s.Text(), "abcd-42");
  EXPECT_LT(s.Length(), s.Capacity());

  SjString big;
  big.Reserve(64);
  big.Assign(s);  // fits: the buffer stays
  EXPECT_EQ(big.Capacity(), 64);
  EXPECT_STREQ(big.Text(), "abcd-42");

  s.Append(s.Text());  // its own text, through a reallocation
  EXPECT_STREQ(s.Text(), "abcd-42abcd-42");
  big.Append(big.Text());  // its own text, in place
  EXPECT_STREQ(big.Text(), "abcd-42abcd-42");

  s.Alloc(10);
  EXPECT_STREQ(s.Text(), "");
  EXPECT_EQ(s.Capacity(), 10);
  s.Alloc(-1);
  EXPECT_EQ(s.Capacity(), 10);
}

TEST(SjString, TrimStepsOverTwoByteCharacters) {
  SjString a((std::string("abc") + "　"_sj + " ").c_str());
  EXPECT_TRUE(a.TrimRight());
  EXPECT_STREQ(a.Text(), "abc");
  EXPECT_FALSE(a.TrimRight());

  // ァ is 0x83 0x40: its trail byte is '@', and 0x81 0x40 would be a blank.
  const std::string katakana = std::string("x") + "ァ"_sj;
  SjString b(katakana.c_str());
  EXPECT_FALSE(b.TrimRight());
  EXPECT_EQ(Bytes(b), katakana);
  // A trail byte 0x20 (an ASCII blank) is not cut either.
  SjString c("a\x81\x20");
  EXPECT_FALSE(c.TrimRight());
  EXPECT_EQ(c.Length(), 3);
  // A lone lead byte at the end stands for itself.
  SjString d("ab\x81");
  EXPECT_FALSE(d.TrimRight());

  SjString e((std::string("　　"_sj) + "x").c_str());
  EXPECT_TRUE(e.TrimLeft());
  EXPECT_STREQ(e.Text(), "x");
  SjString f((std::string(" \t\x7F") + "　"_sj).c_str());
  EXPECT_TRUE(f.TrimLeft());
  EXPECT_TRUE(f.IsEmpty());
  SjString g;
  EXPECT_FALSE(g.TrimLeft());
  EXPECT_FALSE(g.TrimRight());
}

// Half-width katakana (0xA1-0xDF) are characters of one byte: the byte
// after one is a character of its own, and one at the end is kept whole.
TEST(SjString, HalfWidthKatakanaAreSingleBytes) {
  const std::string cancel = "ｷｬﾝｾﾙ"_sj;
  ASSERT_EQ(cancel.size(), 5u);
  SjString blank((cancel + " ").c_str());
  EXPECT_TRUE(blank.TrimRight());
  EXPECT_EQ(Bytes(blank), cancel);
  SjString lead((" " + cancel).c_str());
  EXPECT_TRUE(lead.TrimLeft());
  EXPECT_EQ(Bytes(lead), cancel);
  const SjString find((std::string("ｱ"_sj) + ",x").c_str());
  EXPECT_EQ(find.Find(','), 1);
  SjString split((std::string("ｺﾏ"_sj) + ",x").c_str());
  SjString rest;
  EXPECT_EQ(split.SplitSj(",", rest), 0);
  EXPECT_EQ(Bytes(split), "ｺﾏ"_sjv);
  // ﾟ (0xDF) before a blank is no lead byte that would hide the blank.
  SjString trail((std::string("ﾟ"_sj) + " ").c_str());
  EXPECT_TRUE(trail.TrimRight());
  EXPECT_EQ(trail.Length(), 1);
}

TEST(SjString, DeleteClipsToTheLength) {
  SjString s("abcdef");
  EXPECT_EQ(s.Delete(2), 2);
  EXPECT_STREQ(s.Text(), "cdef");
  EXPECT_EQ(s.Delete(10), 4);
  EXPECT_STREQ(s.Text(), "");
  EXPECT_EQ(s.Delete(-1), 0);
}

TEST(SjString, SplitAndSplitSj) {
  SjString rest("old");
  SjString s("a,b");
  EXPECT_EQ(s.Split(";", rest), -1);
  EXPECT_STREQ(s.Text(), "a,b");
  EXPECT_TRUE(rest.IsEmpty());
  EXPECT_EQ(s.Split(nullptr, rest), -1);
  EXPECT_EQ(s.Split("", rest), -1);

  SjString colon((std::string("a") + "："_sj + "b").c_str());
  EXPECT_EQ(colon.Split("："_sj, rest), 0);
  EXPECT_STREQ(colon.Text(), "a");
  EXPECT_STREQ(rest.Text(), "b");

  // ソ is 0x83 0x5C: its trail byte is a backslash.
  const std::string path = "ソ"_sj + std::string("\\x");
  SjString plain(path.c_str());
  EXPECT_EQ(plain.Split("\\", rest), 0);
  EXPECT_EQ(plain.Length(), 1);  // cut inside the character
  SjString aware(path.c_str());
  EXPECT_EQ(aware.SplitSj("\\", rest), 0);
  EXPECT_EQ(Bytes(aware), "ソ"_sjv);
  EXPECT_STREQ(rest.Text(), "x");
}

TEST(SjString, FindLooksAtCharacterStartsOnly) {
  const std::string text = "ソ"_sj + std::string("a\\");
  const SjString s(text.c_str());
  EXPECT_EQ(s.Find('\\'), 3);
  EXPECT_EQ(s.Find('\\', 3), 3);
  EXPECT_EQ(s.Find('a', 3), -1);
  EXPECT_EQ(s.Find('a', 4), -1);  // start not below the length
  const SjString onlyTrail("ソ"_sj);
  EXPECT_EQ(onlyTrail.Find('\\'), -1);
}

TEST(SjString, KanjiAndZenkakuNumbers) {
  struct Case {
    int n;
    const char* kanji;
    const char* zenkaku;
  } cases[] = {
      {0, "〇"_sj, "０"_sj},
      {-3, "－三"_sj, "－３"_sj},
      {-12, "－十二"_sj, "－１２"_sj},
      {10, "十"_sj, "１０"_sj},
      {11, "十一"_sj, "１１"_sj},
      {20, "二十"_sj, "２０"_sj},
      {105, "百五"_sj, "１０５"_sj},
      {1000, "千"_sj, "１０００"_sj},
      {1999, "千九百九十九"_sj, "１９９９"_sj},
      {20000, "二万"_sj, "２００００"_sj},
  };
  for (const Case& c : cases) {
    SjString s("junk");
    s.SetKanjiNumber(c.n);
    EXPECT_STREQ(s.Text(), c.kanji) << c.n;
    s.SetZenkakuNumber(c.n);
    EXPECT_STREQ(s.Text(), c.zenkaku) << c.n;
  }
  SjString s("x");
  s.AppendKanjiNumber(18);
  EXPECT_EQ(Bytes(s), std::string("x") + "十八"_sj);
  s.SetKanjiNumber(-2147483647 - 1);  // no overflow on the most negative int
  EXPECT_EQ(std::string(s.Text(), 2), "－"_sjv);
}

TEST(SjStringList, ChainsBlocksOfSixteen) {
  SjStringList list;
  EXPECT_EQ(list.Count(), 0);
  EXPECT_TRUE(list.Get(0).IsEmpty());
  for (int i = 0; i < 17; ++i) {
    SjString s;
    s.AppendInt(i);
    list.Append(s);
  }
  EXPECT_EQ(list.Count(), 17);
  EXPECT_STREQ(list.Get(15).Text(), "15");
  EXPECT_STREQ(list.Get(16).Text(), "16");
  EXPECT_TRUE(list.Get(17).IsEmpty());
  EXPECT_TRUE(list.Get(-1).IsEmpty());
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  list.Append("again");
  EXPECT_STREQ(list.Get(0).Text(), "again");
}

}  // namespace
