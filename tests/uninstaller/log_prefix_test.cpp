// The prefix a log belongs to is the one whose drive holds it, whatever the
// environment says; the launcher's --prefix names it for a log on no drive;
// a log that no prefix agrees with is refused, and no prefix is ever made.
#include "uninstaller/log_prefix.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "prepared_prefix.h"
#include "temp_folder.h"

namespace uninstaller {
namespace {

namespace stdfs = std::filesystem;
using test_support::TempFolder;

const std::string kClosing = "[PathCount]\r\nCount=0\r\n\r\n[SUM]\r\nAll=1\r\n\r\n";

LogText LogOf(const std::string& body) { return ParseLog(testing::kHeader + body + kClosing); }

class LogPrefix : public ::testing::Test {
 protected:
  LogPrefix() {
    for (const char* drive : {"a/drive_c/T", "b/drive_c/T", "a/drive_d/Games/T", "a/drive_c/b2/drive_c/T"})
      stdfs::create_directories(temp_.File(drive));
  }
  std::string Real(const std::string& name) const {
    return stdfs::weakly_canonical(temp_.File(name)).string();
  }
  TempFolder temp_;
};

TEST_F(LogPrefix, IsThePrefixWhoseDriveHoldsTheLog) {
  const LogText log = LogOf("[CopyPrg]\r\nPath0=C:\\T\\tivra.exe\r\n\r\n");
  EXPECT_EQ(PrefixOfLog(log, temp_.File("a/drive_c/T/uninstall.log"), ""), Real("a"));
  // A named prefix does not overrule the log's own place.
  EXPECT_EQ(PrefixOfLog(log, temp_.File("b/drive_c/T/uninstall.log"), temp_.File("a")), Real("b"));
  const LogText on_d = LogOf("[CopyPrg]\r\nPath0=D:\\Games\\T\\tivra.exe\r\n\r\n");
  EXPECT_EQ(PrefixOfLog(on_d, temp_.File("a/drive_d/Games/T/uninstall.log"), ""), Real("a"));
}

TEST_F(LogPrefix, OfTwoNestedPrefixesTheOneTheLogAgreesWith) {
  const std::string log_path = temp_.File("a/drive_c/b2/drive_c/T/uninstall.log");
  EXPECT_EQ(PrefixOfLog(LogOf("[CopyPrg]\r\nPath0=C:\\T\\tivra.exe\r\n\r\n"), log_path, ""),
            Real("a/drive_c/b2"));
  EXPECT_EQ(PrefixOfLog(LogOf("[DefDir]\r\nPath=C:\\b2\\drive_c\\T\r\n\r\n"), log_path, ""),
            Real("a"));
}

TEST_F(LogPrefix, ALogOnNoDriveNeedsTheNamedPrefix) {
  stdfs::create_directories(temp_.File("loose"));
  const std::string log_path = temp_.File("loose/uninstall.log");
  platform::WindowsFileSystem any(temp_.File("a"), platform::PrefixMaking::Later);
  const LogText log =
      LogOf("[CopyPrg]\r\nPath0=" + any.ToWindowsPath(temp_.File("loose/tivra.exe")) + "\r\n\r\n");
  EXPECT_THROW(PrefixOfLog(log, log_path, ""), ELogRefused);
  EXPECT_EQ(PrefixOfLog(log, log_path, temp_.File("a")), Real("a"));
  // A folder that is no prefix (no drive C) is none, and is not made one.
  EXPECT_THROW(PrefixOfLog(log, log_path, temp_.File("nothing")), ELogRefused);
  EXPECT_FALSE(stdfs::exists(temp_.File("nothing")));
}

TEST_F(LogPrefix, ALogThatDisagreesWithItsDriveIsRefused) {
  // The files it names lie elsewhere than the log on every candidate map.
  const LogText log = LogOf("[CopyPrg]\r\nPath0=C:\\Other\\tivra.exe\r\n\r\n");
  try {
    PrefixOfLog(log, temp_.File("a/drive_c/T/uninstall.log"), "");
    FAIL() << "not refused";
  } catch (const ELogRefused& e) {
    EXPECT_STREQ(e.what(), "no prefix the log lies in agrees with the folders the log names");
  }
}

}  // namespace
}  // namespace uninstaller
