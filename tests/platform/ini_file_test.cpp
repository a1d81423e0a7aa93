// The INI reader and writer: a write changes one line and keeps the rest.
#include <gtest/gtest.h>

#include "platform/cp1250.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "temp_folder.h"

namespace {

using platform::IniText;
using platform::W;

// Section and key names match regardless of case. The replaced line takes the key as spelled in
// the call, with no spaces around '='. Comments, blank lines and a line without '=' stay byte for
// byte.
TEST(IniText, WriteReplacesTheValueInPlaceAndKeepsEveryOtherLine) {
  IniText ini(
      "; note\r\n[Lang]\r\n  Type = EN \r\nOther=1\r\n\r\n[Next]\r\nType=keep\r\nloose line\r\n");
  ini.Write("lang", "TYPE", "SK");
  EXPECT_EQ(ini.Bytes(),
            "; note\r\n[Lang]\r\nTYPE=SK\r\nOther=1\r\n\r\n[Next]\r\nType=keep\r\nloose line\r\n");
  EXPECT_EQ(ini.ReadString("LANG", "type", "?"), "SK");
  EXPECT_EQ(ini.ReadString("next", "TYPE", "?"), "keep");
}

// The new key goes right after x=1, before the blank line, so the blank line that separates the
// sections stays in place.
TEST(IniText, NewKeyGoesAfterTheLastValueOfItsSection) {
  IniText ini("[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
  ini.Write("a", "z", "3");
  EXPECT_EQ(ini.Bytes(), "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n");
}

TEST(IniText, NewSectionGoesAtTheEnd) {
  IniText ini("[A]\nx=1");  // LF line ends and no last line end are read too
  ini.Write("Lang", "Type", "SK");
  // Output uses CR LF throughout. The missing last line end is added before the new section is
  // appended.
  EXPECT_EQ(ini.Bytes(), "[A]\r\nx=1\r\n[Lang]\r\nType=SK\r\n");
  EXPECT_TRUE(ini.SectionExists("LANG"));
}

// With a duplicate key the first value wins. A repeated section header is not merged: only the
// first [S] is searched.
TEST(IniText, FirstOccurrenceIsReadAndDefaultsStandForAbsentKeys) {
  const IniText ini("[S]\r\nk=first\r\nk=second\r\n[S]\r\nj=later\r\n");
  EXPECT_EQ(ini.ReadString("s", "K", "?"), "first");
  EXPECT_EQ(ini.ReadString("S", "j", "none"), "none");  // second [S] is not read
  EXPECT_EQ(ini.Read("T", "k"), std::nullopt);
}

// Bytes above 0x7F are neither converted nor escaped, on reading or on writing.
TEST(IniText, Windows1250BytesAreKeptAsTheyAre) {
  const std::string value = W("Tikety ľahko, Žilina");  // bytes above 0x7F
  IniText ini("[Names]\r\nCity=" + W("Košice") + "\r\n");
  ini.Write("Names", "Folder", value);
  EXPECT_EQ(ini.Bytes(), "[Names]\r\nCity=" + W("Košice") + "\r\nFolder=" + value + "\r\n");
  EXPECT_EQ(ini.ReadString("names", "folder", ""), value);
}

// Each WriteString rewrites the file at once, so a second IniFile on the same path already reads
// the value, regardless of case.
TEST(IniFile, WritesGoToTheFileAtOnceAndAMissingFileReadsAsDefaults) {
  const test_support::TempFolder folder;
  const std::string path = folder.File("lang.ini");
  platform::IniFile ini(path);
  EXPECT_EQ(ini.ReadString("Lang", "Type", "none"), "none");
  ini.WriteString("Lang", "Type", "SK");
  EXPECT_EQ(platform::ReadFileBytes(path), "[Lang]\r\nType=SK\r\n");
  EXPECT_EQ(platform::IniFile(path).ReadString("lang", "type", ""), "SK");
}

// A folder at the path makes the write fail with EInOutError. The object's own values stay as they
// were, so the later read still gives the default.
TEST(IniFile, AFailedWriteNamesTheFileAndKeepsTheValuesItHad) {
  const test_support::TempFolder folder;
  const std::string path = folder.File("lang.ini");
  ASSERT_TRUE(platform::CreateDir(path));  // a folder where the file should be
  platform::IniFile ini(path);
  try {
    ini.WriteString("Lang", "Type", "SK");
    FAIL() << "no error";
  } catch (const platform::EInOutError& e) {
    EXPECT_STREQ(e.what(), ("Unable to write to " + path).c_str());
  }
  EXPECT_EQ(ini.ReadString("Lang", "Type", "none"), "none");
}

}  // namespace
