// The uninstall log: format, merging, the header line and the all-or-nothing
// write (the order of a whole run's keys: installer_test.cpp).
#include "install_rules/uninstall_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/cp1250.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/replace_file.h"
#include "temp_folder.h"

namespace {

using test_support::TempFolder;

using platform::W;
using setup::UninstallLog;

// Ends every line, including the last, with CRLF. An empty string therefore gives the blank line
// that closes each section.
std::string Lines(std::initializer_list<std::string> lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

TEST(UninstallLog, KeysMatchWithoutCaseAndKeepTheirFirstPlaceAndSpelling) {
  // Section and key names match without regard to case, the first spelling is kept, and a later
  // write replaces only the value. Path1 written to CopyPrg after NewPath exists still lands under
  // CopyPrg.
  UninstallLog log = UninstallLog::FromBytes("unused", "");
  log.WriteString("CopyPrg", "Path0", "a");
  log.WriteString("NewPath", "Path1", "b");
  log.WriteString("copyprg", "Path1", "c");
  log.WriteString("COPYPRG", "PATH0", "d");
  // Windows-1250 letters fold too: "Č" (0xC8) and "č" (0xE8).
  log.WriteString(W("Čas"), "k", W("Žltý"));
  // The same case folding applies to Windows-1250 letters: the section keeps "Čas" while the value
  // becomes the last one written.
  log.WriteString(W("čAS"), "K", W("žltý"));
  EXPECT_EQ(log.Bytes(), Lines({"[CopyPrg]", "Path0=d", "Path1=c", "", "[NewPath]", "Path1=b", "",
                                W("[Čas]"), W("k=žltý"), ""}));
}

TEST(UninstallLog, TmpKeysAreSlotNumbersAndEmptySlotsKeepTheirKey) {
  UninstallLog log = UninstallLog::FromBytes("unused", "");
  // A slot the package left empty holds index 0 and no name.
  setup::LogClosingKeys(log, 0, 0, {{0, "a.ini"}, {0, ""}, {2, "c.dat"}});
  EXPECT_EQ(log.Bytes(), Lines({"[PathCount]", "Count=0", "", "[SUM]", "All=0", "", "[TMP]",
                                "0=a.ini", "1=", "2=c.dat", ""}));
}

TEST(UninstallLog, HeaderLineHasTwoSpacesBeforeWidth) {
  // Day, month and hour are not zero-padded, while minutes and seconds always take two digits. For
  // example, 9:05:03.
  EXPECT_EQ(setup::LogHeaderLine(platform::DateTime{2004, 3, 12, 10, 11, 12}),
            "<CREATED 12.3.2004 10:11:12  width Pakset v 1.3>");
  EXPECT_EQ(setup::LogHeaderLine(platform::DateTime{2024, 11, 5, 9, 5, 3}),
            "<CREATED 5.11.2024 9:05:03  width Pakset v 1.3>");
}

TEST(UninstallLog, ProgramNameAndGroupTakeTheFirstThirtyCharacters) {
  const std::string title = "Generator cisel pre loterie 2024 Deluxe";
  // The 39-character title is cut to its first 30 characters. LogOpened writes the same cut into
  // ProgramName.
  EXPECT_EQ(setup::ProgramGroupName(title), "Generator cisel pre loterie 20");
  UninstallLog log = UninstallLog::FromBytes("unused", "");
  setup::LogOpened(log, "h", title);
  EXPECT_EQ(log.Bytes(), Lines({"[FROM]", "ProgramDate=h", "ProgramName=Generator cisel pre loterie 20", ""}));
}

class UninstallLogFile : public ::testing::Test {
 protected:
  TempFolder temp_;
  // Declared after temp_, so the folder exists when the path is built.
  std::string path_ = temp_.File("uninstall.log");
  // An older installation's log, with LF line ends, other spellings, an
  // empty section and a key outside any section.
  std::string older_ = "stray=1\n[from]\nProgramDate=<CREATED 1.1.2003 9:00:00  width Pakset v 1.3>\n"
                       "ProgramName=TIVRA 0.9\n\n[CopyPrg]\npath0=C:\\TIVRA 1.0\\old.html\n"
                       "Path5=C:\\TIVRA 1.0\\extra.dat\n\n[Empty]\n\n[Custom]\nNote=" +
                       W("Žltý kôň") + "\n";
};

TEST_F(UninstallLogFile, ReinstallMergesIntoTheOlderLogOnlyWhenWrittenOut) {
  platform::WriteFileBytes(path_, older_);
  // Opening reads the older log. Writes stay in memory until WriteOut, which is why the file is
  // unchanged at the first check.
  UninstallLog log(path_);
  setup::LogOpened(log, "<CREATED 12.3.2004 10:11:12  width Pakset v 1.3>", "TIVRA 1.0");
  setup::LogInstalledFile(log, 0, "C:\\TIVRA 1.0\\manual.html");
  setup::LogClosingKeys(log, 0, 1, {});
  EXPECT_EQ(platform::ReadFileBytes(path_), older_);

  log.WriteOut();
  // The merged output uses CRLF, drops the stray key and the empty section, keeps the older
  // spellings of "from" and "path0" with their new values, and keeps untouched keys and sections.
  // New sections go at the end.
  EXPECT_EQ(platform::ReadFileBytes(path_),
            Lines({"[from]", "ProgramDate=<CREATED 12.3.2004 10:11:12  width Pakset v 1.3>",
                   "ProgramName=TIVRA 1.0", "", "[CopyPrg]", "path0=C:\\TIVRA 1.0\\manual.html",
                   "Path5=C:\\TIVRA 1.0\\extra.dat", "", "[Custom]", "Note=" + W("Žltý kôň"), "",
                   "[PathCount]", "Count=0", "", "[SUM]", "All=1", ""}));
  // The staging file next to the log is gone after a successful write.
  EXPECT_FALSE(platform::FileExists(platform::FileReplacer::NewFileName(path_)));
}

TEST_F(UninstallLogFile, FreshLogIsCreatedAndAReplacedOneKeepsItsPermissions) {
  // There is no file at the path yet, so the log starts empty and WriteOut creates it.
  UninstallLog fresh(path_);
  fresh.WriteString("SUM", "All", "0");
  fresh.WriteOut();
  EXPECT_EQ(platform::ReadFileBytes(path_), Lines({"[SUM]", "All=0", ""}));

  // After the second WriteOut replaces the file, its permission bits must still be 0640.
  chmod(path_.c_str(), 0640);
  UninstallLog again(path_);
  again.WriteString("SUM", "All", "2");
  again.WriteOut();
  struct stat st {};
  ASSERT_EQ(stat(path_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(platform::ReadFileBytes(path_), Lines({"[SUM]", "All=2", ""}));
}

TEST_F(UninstallLogFile, FailedWriteLeavesTheOlderLogAsItWas) {
  platform::WriteFileBytes(path_, older_);
  UninstallLog log(path_);
  log.WriteString("SUM", "All", "3");
  // The new file cannot be made: a folder stands in its place.
  std::filesystem::create_directories(platform::FileReplacer::NewFileName(path_) + "/inside");
  EXPECT_THROW(log.WriteOut(), platform::EInOutError);
  EXPECT_EQ(platform::ReadFileBytes(path_), older_);
}

TEST_F(UninstallLogFile, FailedReplaceRemovesTheNewFile) {
  UninstallLog log(path_);
  log.WriteString("SUM", "All", "3");
  // The old "file" turned into a folder that the new file cannot replace.
  std::filesystem::create_directories(path_ + "/inside");
  EXPECT_THROW(log.WriteOut(), platform::EInOutError);
  EXPECT_FALSE(std::filesystem::exists(platform::FileReplacer::NewFileName(path_)));
  EXPECT_TRUE(platform::DirectoryExists(path_ + "/inside"));
}

TEST_F(UninstallLogFile, MissingFolderFailsTheWrite) {
  // WriteOut must not create a missing parent folder.
  UninstallLog log(temp_.File("gone/uninstall.log"));
  log.WriteString("SUM", "All", "1");
  EXPECT_THROW(log.WriteOut(), platform::EInOutError);
  EXPECT_FALSE(std::filesystem::exists(temp_.File("gone")));
}

TEST_F(UninstallLogFile, ALogPathThatIsAFolderCannotBeOpened) {
  std::filesystem::create_directories(path_);
  // The constructor itself throws when the log path is a folder.
  EXPECT_THROW(UninstallLog log(path_), platform::EInOutError);
}

}  // namespace
