// The log reader: what the setup writes is read section by section; anything
// else refuses the whole log.
#include "uninstaller/log_reader.h"

#include <gtest/gtest.h>

namespace uninstaller {
namespace {

// Gives ParseLog hand-written logs. An accepted log checks that sections and keys are found
// regardless of case, that a repeated key keeps its first value, that a value is split at the
// first '=' only, and that LF line ends read like CRLF. Each malformed log in a table must make
// ParseLog throw ELogRefused, and ReadLog is refused on a missing path and on a folder. kHeader is
// the opening used by the accepted and malformed logs.
const std::string kHeader = "[FROM]\r\nProgramDate=<CREATED 1.2.2026 10:11:12  width Pakset v 1.3>\r\n";

TEST(LogReader, ReadsSectionsAndKeysAsTheSetupWritesThem) {
  const LogText log = ParseLog(kHeader +
                               "ProgramName=TIVRA 1.0\r\n\r\n[CopyPrg]\r\nPath0=C:\\T\\a.exe\r\n"
                               "path0=C:\\T\\other\r\nPath1=C:\\T\\b=c.txt\r\n\r\n[copyprg]\r\n"
                               "Path2=C:\\T\\c\r\n\r\n[TMP]\r\n0=\r\n\r\n"
                               "[PathCount]\r\nCount=0\r\n\r\n[SUM]\r\nAll=3\r\n\r\n");
  // Five sections: FROM, CopyPrg, TMP, PathCount and SUM; the lower-case [copyprg] adds its key to
  // the earlier section instead of making a sixth.
  ASSERT_EQ(log.sections.size(), 5u);
  const LogSection* files = log.Find("COPYPRG");
  ASSERT_NE(files, nullptr);
  ASSERT_EQ(files->keys.size(), 3u);  // the first of equal keys counts
  EXPECT_EQ(files->keys[0].value, "C:\\T\\a.exe");
  // The split happens at the first '=', so the second '=' stays part of the file name.
  EXPECT_EQ(files->keys[1].value, "C:\\T\\b=c.txt");
  EXPECT_EQ(files->keys[2].name, "Path2");
  // Both the section name and the key name are matched without regard to case.
  EXPECT_EQ(log.Value("from", "programname"), "TIVRA 1.0");
  EXPECT_EQ(log.Value("TMP", "0"), "");
  // LF line ends read the same.
  EXPECT_EQ(ParseLog("[FROM]\nProgramDate=<CREATED x  width Pakset v 1.3>\nProgramName=\n\n"
                     "[PathCount]\nCount=0\n\n[SUM]\nAll=0\n\n")
                .Value("FROM", "ProgramDate"),
            "<CREATED x  width Pakset v 1.3>");
}

struct Refused {
  const char* name;
  std::string bytes;
};

class RefusedLog : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedLog, IsRefusedWhole) { EXPECT_THROW(ParseLog(GetParam().bytes), ELogRefused); }

// Each case breaks the accepted form in one way; in TooLarge the key name alone is kMaxLogBytes
// long, so the header pushes the log past the limit.
INSTANTIATE_TEST_SUITE_P(
    Logs, RefusedLog,
    ::testing::Values(
        Refused{"Empty", ""},
        Refused{"NoHeader", "[CopyPrg]\r\nPath0=C:\\T\\a\r\n"},
        Refused{"HeaderOfAnotherProgram", "[FROM]\r\nProgramDate=yesterday\r\n"},
        Refused{"ClosingCountIsNoNumber",
                kHeader + "ProgramName=T\r\n\r\n[PathCount]\r\nCount=x\r\n\r\n[SUM]\r\nAll=1\r\n\r\n"},
        Refused{"KeyBeforeFirstSection", "Path0=C:\\x\r\n" + kHeader},
        Refused{"LineWithoutEquals", kHeader + "[CopyPrg]\r\nC:\\T\\a\r\n"},
        Refused{"KeyWithoutName", kHeader + "=C:\\x\r\n"},
        Refused{"UnclosedSection", kHeader + "[CopyPrg\r\n"},
        Refused{"EmptySectionName", kHeader + "[]\r\n"},
        Refused{"NulByte", kHeader + std::string("[CopyPrg]\r\nPath0=C:\\a\0b\r\n", 24)},
        Refused{"LoneCarriageReturn", kHeader + "[CopyPrg]\r\nPath0=C:\\a\rPath1=C:\\b\r\n"},
        Refused{"TooLarge", kHeader + "[CopyPrg]\r\n" +
                                std::string(static_cast<size_t>(kMaxLogBytes), 'x') + "=1\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LogReader, MissingOrFolderLogIsRefused) {
  EXPECT_THROW(ReadLog("/nonexistent/uninstall.log"), ELogRefused);
  // "/" exists but is a folder, so it is refused like a missing file.
  EXPECT_THROW(ReadLog("/"), ELogRefused);
}

}  // namespace
}  // namespace uninstaller
