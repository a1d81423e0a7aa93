// Windows-1250 text and UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "platform/cp1250.h"

namespace {

using platform::Cp1250ToUtf8;
using platform::Utf8ToCp1250;

TEST(Cp1250, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp1250(Cp1250ToUtf8(all)), all);
}

TEST(Cp1250, SlovakLettersMapBothWays) {
  const std::string utf8 = "Tikety ľahko: čšťžýáíéúäôň ĽŠČŤŽ €";
  const std::string cp1250 = "Tikety \xBE" "ahko: \xE8\x9A\x9D\x9E\xFD\xE1\xED\xE9\xFA\xE4\xF4\xF2 "
                             "\xBC\x8A\xC8\x8D\x8E \x80";
  EXPECT_EQ(Utf8ToCp1250(utf8), cp1250);
  EXPECT_EQ(Cp1250ToUtf8(cp1250), utf8);
}

TEST(Cp1250, BytesWithNoCharacterBecomeTheControlOfTheSameValue) {
  for (unsigned char b : {0x81, 0x83, 0x88, 0x90, 0x98}) {
    const std::string byte(1, static_cast<char>(b));
    const std::string control = {static_cast<char>(0xC2), static_cast<char>(b)};  // U+0081 ...
    EXPECT_EQ(Cp1250ToUtf8(byte), control) << int(b);
    EXPECT_EQ(Utf8ToCp1250(control), byte) << int(b);
  }
}

TEST(Cp1250, CharactersTheCodePageLacksBecomeAQuestionMark) {
  EXPECT_EQ(Utf8ToCp1250("a\xE2\x9C\x93" "b"), "a?b");         // U+2713 check mark
  EXPECT_EQ(Utf8ToCp1250("\xF0\x9F\x98\x80"), "?");             // outside the BMP
  EXPECT_EQ(Utf8ToCp1250("\xC3\xA6"), "?");                     // U+00E6 ae
  EXPECT_EQ(Utf8ToCp1250("x\xBEy"), "x\xBEy");                  // a stray byte stays
}

}  // namespace
