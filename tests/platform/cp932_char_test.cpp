#include "platform/cp932_char.h"

#include <gtest/gtest.h>

#include "platform/sj_literal.h"

namespace {

// The stepping test agrees with iconv's CP932 table (the table the _sj
// literals are made with): every two-byte code starts with a lead byte and
// ends with a trail byte, no single-byte code is a lead byte, and the
// half-width katakana are single bytes.
TEST(Cp932Char, AgreesWithIconvsTable) {
  int katakana = 0;
  for (const sj_detail::Cp932Entry& e : sj_detail::kCp932Table) {
    if (e.code < 0x100) {
      EXPECT_FALSE(IsCp932LeadByte(static_cast<char>(e.code))) << std::hex << e.code;
      katakana += e.code >= 0xA1 && e.code <= 0xDF ? 1 : 0;
    } else {
      EXPECT_TRUE(IsCp932LeadByte(static_cast<char>(e.code >> 8))) << std::hex << e.code;
      EXPECT_TRUE(IsCp932TrailByte(static_cast<char>(e.code & 0xFF))) << std::hex << e.code;
    }
  }
  EXPECT_EQ(katakana, 0xDF - 0xA1 + 1);
  for (int byte = 0; byte < 0x81; ++byte) EXPECT_FALSE(IsCp932LeadByte(static_cast<char>(byte))) << byte;
  for (const int byte : {0xA0, 0xA1, 0xDF, 0xFD, 0xFE, 0xFF}) EXPECT_FALSE(IsCp932LeadByte(static_cast<char>(byte)));
  for (const int byte : {0x81, 0x9F, 0xE0, 0xFC}) EXPECT_TRUE(IsCp932LeadByte(static_cast<char>(byte)));
}

}  // namespace
