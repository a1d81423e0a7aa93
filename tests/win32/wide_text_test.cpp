// Windows-1250 program text to UTF-16 and back.
#include <gtest/gtest.h>

#include <string>

#include "forms/win32/wide_text.h"
#include "platform/cp1250.h"
#include "platform/host_path.h"

namespace forms::win32 {
namespace {

using platform::W;

TEST(WideText, SlovakLettersGoBothWays) {
  const std::string text = W("Žiadny tiket: čísla ôsmich ťahov, Ľ Ĺ Ŕ ä");
  EXPECT_EQ(Wide(text), L"Žiadny tiket: čísla ôsmich ťahov, Ľ Ĺ Ŕ ä");
  EXPECT_EQ(Narrow(Wide(text)), text);
  EXPECT_EQ(NarrowPath(Wide(text)), text);
}

TEST(WideText, CharactersTheCodePageCannotHold) {
  // Greek alpha and a letter with no close look-alike allowed (no best fit).
  EXPECT_EQ(Narrow(L"a\x03B1" L"b\x0101"), "a?b?");
  const std::string path = NarrowPath(L"C:\\\x03B1\\t.txt");
  EXPECT_EQ(path, std::string("C:\\") + platform::kUnheldCharacter + "\\t.txt");
}

}  // namespace
}  // namespace forms::win32
