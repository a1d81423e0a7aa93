// Windows-1250 text and UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "platform/cp1250.h"

namespace {

using platform::Cp1250ToUtf8;
using platform::Utf8ToCp1250;

// All 256 bytes, zero included, go to UTF-8 and come back unchanged, so no two bytes decode to the
// same character.
TEST(Cp1250, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp1250(Cp1250ToUtf8(all)), all);
}

// The two strings must match byte for byte in both directions, for lower- and upper-case Slovak
// letters and the euro sign.
TEST(Cp1250, SlovakLettersMapBothWays) {
  const std::string utf8 = "Tikety ľahko: čšťžýáíéúäôň ĽŠČŤŽ €";
  const std::string cp1250 = "Tikety \xBE" "ahko: \xE8\x9A\x9D\x9E\xFD\xE1\xED\xE9\xFA\xE4\xF4\xF2 "
                             "\xBC\x8A\xC8\x8D\x8E \x80";
  EXPECT_EQ(Utf8ToCp1250(utf8), cp1250);
  EXPECT_EQ(Cp1250ToUtf8(cp1250), utf8);
}

// These bytes have no character in the code page. Each decodes to the control character of the
// same number, which UTF-8 writes as 0xC2 followed by the byte, and that is what keeps the round
// trip of every byte whole.
TEST(Cp1250, BytesWithNoCharacterBecomeTheControlOfTheSameValue) {
  for (unsigned char b : {0x81, 0x83, 0x88, 0x90, 0x98}) {
    const std::string byte(1, static_cast<char>(b));
    const std::string control = {static_cast<char>(0xC2), static_cast<char>(b)};  // U+0081 ...
    EXPECT_EQ(Cp1250ToUtf8(byte), control) << int(b);
    EXPECT_EQ(Utf8ToCp1250(control), byte) << int(b);
  }
}

// Each character the code page lacks becomes a single '?', however many UTF-8 bytes it spans. A
// lone byte that is not valid UTF-8 is copied through as it is.
TEST(Cp1250, CharactersTheCodePageLacksBecomeAQuestionMark) {
  EXPECT_EQ(Utf8ToCp1250("a\xE2\x9C\x93" "b"), "a?b");         // U+2713 check mark
  EXPECT_EQ(Utf8ToCp1250("\xF0\x9F\x98\x80"), "?");             // outside the BMP
  EXPECT_EQ(Utf8ToCp1250("\xC3\xA6"), "?");                     // U+00E6 ae
  EXPECT_EQ(Utf8ToCp1250("x\xBEy"), "x\xBEy");                  // a stray byte stays
}

}  // namespace

// Letter case as Windows-1250 names ignore it: every letter of the code page
// meets its other case, and nothing else meets anything.
struct FoldCase {
  // Becomes the suffix of the instantiated test's name, through the lambda passed to
  // INSTANTIATE_TEST_SUITE_P.
  const char* name;
  const char* a;  // UTF-8
  const char* b;
  // Whether the pair must compare equal, both through SameTextCp1250 and through equal FoldCp1250
  // results.
  bool same;
};

class Cp1250Fold : public ::testing::TestWithParam<FoldCase> {};

// Both checks run on every pair, so the comparison and the fold can never disagree. Each side is
// passed through W before either call.
TEST_P(Cp1250Fold, ComparesWithoutRegardToCase) {
  const FoldCase& c = GetParam();
  const std::string a = platform::W(c.a), b = platform::W(c.b);
  EXPECT_EQ(platform::SameTextCp1250(a, b), c.same);
  EXPECT_EQ(platform::FoldCp1250(a) == platform::FoldCp1250(b), c.same);
}

// '@' and '`', and '[' and '{', are each 0x20 apart, as upper- and lower-case ASCII letters are.
// The same holds for × (0xD7) and ÷ (0xF7). Flipping that bit for any byte would wrongly match
// these signs.
INSTANTIATE_TEST_SUITE_P(
    Pairs, Cp1250Fold,
    ::testing::Values(FoldCase{"Ascii", "Program Files", "PROGRAM files", true},
                      FoldCase{"SlovakWords", "Žltý kôň úpäl ďábelské ódy",
                               "ŽLTÝ KÔŇ ÚPÄL ĎÁBELSKÉ ÓDY", true},
                      FoldCase{"ScatteredPairs", "šśťžźłąşľż", "ŠŚŤŽŹŁĄŞĽŻ", true},
                      FoldCase{"AccentMatters", "cesta", "česta", false},
                      FoldCase{"LengthMatters", "abc", "ab", false},
                      FoldCase{"SignsAreNoLetters", "×", "÷", false},
                      FoldCase{"NoCaseAcrossSigns", "@[`{", "`{@[", false}),
    [](const ::testing::TestParamInfo<FoldCase>& info) { return std::string(info.param.name); });

// Letters without another case in the code page and signs fold to themselves. "čaj" becoming "ČAJ"
// shows that the fold goes to upper case.
TEST(Cp1250Fold, SignsAndCaselessLettersStayAsTheyAre) {
  const std::string kept = platform::W("ß×÷˙@[`{0");
  EXPECT_EQ(platform::FoldCp1250(kept), kept);
  EXPECT_EQ(platform::FoldCp1250(platform::W("čaj")), platform::W("ČAJ"));
}
