// Program text meets the wide-character API: Windows-1250 paths convert to
// UTF-16 through our own table, characters the code page lacks travel as
// escapes that still reach their files, and long absolute paths get the
// "\\?\" prefix.
#include "platform/win/wide_text.h"

#include "platform/win/windows_api.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/cp1250.h"
#include "platform/host_path.h"

namespace {

using platform::W;

struct WideCase {
  const char* name;
  std::string program;  // program text
  std::wstring wide;    // what the wide API gets
};

class WidePathCases : public ::testing::TestWithParam<WideCase> {};

TEST_P(WidePathCases, ConvertsBothWaysExactly) {
  const WideCase& c = GetParam();
  EXPECT_EQ(platform::WidePath(c.program), c.wide);
  EXPECT_EQ(platform::FromWidePath(c.wide), c.program);
}

const std::string kEscape(1, platform::kWideEscape);

INSTANTIATE_TEST_SUITE_P(
    Paths, WidePathCases,
    ::testing::Values(
        WideCase{"Ascii", "C:\\Tikety\\a.txt", L"C:\\Tikety\\a.txt"},
        WideCase{"SlovakLetters", W("C:\\Používatelia\\Ľuboš\\ťažké.txt"),
                 L"C:\\Pou\u017E\u00EDvatelia\\\u013Dubo\u0161\\\u0165a\u017Ek\u00E9.txt"},
        WideCase{"GreekProfileFolder",
                 "C:\\Users\\" + kEscape + "039D" + kEscape + "03AF" + kEscape + "03BA" + kEscape +
                     "03BF" + kEscape + "03C2\\AppData",
                 L"C:\\Users\\\u039D\u03AF\u03BA\u03BF\u03C2\\AppData"},
        WideCase{"JapaneseName", "C:\\" + kEscape + "65E5" + kEscape + "672C\\x.ini",
                 L"C:\\\u65E5\u672C\\x.ini"},
        WideCase{"CharacterOutsideTheBasicPlane",
                 "C:\\" + kEscape + "D83D" + kEscape + "DE00", L"C:\\\U0001F600"},
        WideCase{"TheEscapeByteItselfIsEscaped", "C:\\" + kEscape + "0081",
                 std::wstring(L"C:\\") + wchar_t{0x81}},
        WideCase{"EuroSignAndQuotes", "C:\\\x80 \x84x\x93", L"C:\\\u20AC \u201Ex\u201C"}),
    [](const ::testing::TestParamInfo<WideCase>& info) { return std::string(info.param.name); });

TEST(WidePath, LongAbsolutePathsGetThePrefixAndBackslashes) {
  const std::string folder(250, 'a');
  EXPECT_EQ(platform::WidePath("C:/" + folder + "/b.txt"),
            L"\\\\?\\C:\\" + std::wstring(250, L'a') + L"\\b.txt");
  EXPECT_EQ(platform::WidePath("C:\\x\\..\\" + folder), L"\\\\?\\C:\\" + std::wstring(250, L'a'));
  EXPECT_EQ(platform::WidePath("\\\\server\\share\\" + folder),
            L"\\\\?\\UNC\\server\\share\\" + std::wstring(250, L'a'));
  // A relative path is left as it is: only an absolute one can take the prefix.
  EXPECT_EQ(platform::WidePath(folder + "/b"), std::wstring(250, L'a') + L"/b");
  // The prefix is ours to add: program text never holds it.
  EXPECT_EQ(platform::FromWidePath(L"\\\\?\\C:\\" + std::wstring(250, L'a')), "C:\\" + folder);
  EXPECT_EQ(platform::FromWidePath(L"\\\\?\\UNC\\server\\share\\x"), "\\\\server\\share\\x");
}

TEST(WideText, CharactersTheCodePageLacksShowAsQuestionMarks) {
  EXPECT_EQ(platform::FromWideText(L"\u017Dl\u00FA\u0165 \u039D \U0001F600!"), W("Žlúť ? ?!"));
  EXPECT_EQ(platform::ToWideText(W("Žlúť €")), L"\u017Dl\u00FA\u0165 \u20AC");
  // A text is no path: an escape in it stays as its bytes.
  EXPECT_EQ(platform::ToWideText(kEscape + "039D").size(), 5u);
}

TEST(WideText, MessagesShowEscapedCharactersAsQuestionMarks) {
  EXPECT_EQ(platform::PathForMessage("C:\\Users\\" + kEscape + "039D" + kEscape + "03AF\\a.txt"),
            "C:\\Users\\??\\a.txt");
  // A lone escape byte without its four digits is shown as it is.
  EXPECT_EQ(platform::PathForMessage("C:\\" + kEscape + "12"), "C:\\" + kEscape + "12");
}

TEST(WideText, SystemErrorsHaveText) {
  EXPECT_FALSE(platform::SystemErrorText(ERROR_FILE_NOT_FOUND).empty());
  EXPECT_NE(platform::SystemErrorText(ERROR_FILE_NOT_FOUND), platform::SystemErrorText(ERROR_ACCESS_DENIED));
}

}  // namespace
