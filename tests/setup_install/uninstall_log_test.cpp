// The uninstall log: format, order, merging, the header line and the
// all-or-nothing write.
#include "setup/install/uninstall_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "fake_windows.h"
#include "platform/cp1250.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/replace_file.h"
#include "setup/install/shortcuts.h"
#include "temp_folder.h"

namespace {

using platform::W;
using setup::UninstallLog;

std::string Lines(std::initializer_list<std::string> lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

// The package of the example run: three entries, two program-group slots,
// one desktop slot, the uninstaller shortcut and one [TMP] name.
setup::PackageConfig ExamplePackage() {
  setup::PackageConfig c;
  c.MenoTitul = "TIVRA 1.0";
  c.Task10 = "1";
  c.Pocet = 3;
  c.entries = {{0, "manual.html", 1, 10, "manual\\"},
               {1, "tivra.exe", 11, 20, ""},
               {2, "uninstaller.exe", 21, 30, ""}};
  c.ProgramFiles = {{1, "Tivra 1.0"}, {0, "Manual"}};
  c.PlochaFiles = {{1, "Tivra 1.0"}};
  c.TempFiles = {{0, "NAME"}};
  return c;
}

enum class Variant { DefaultLocation, ChosenLocation };

// Sets the keys of an installation run in the order the installation sets
// them: the target folder's manual\ folder is made by the run, the target
// itself exists already (made by "Vytvor a nastav" in the chosen variant).
void RunExample(Variant variant, UninstallLog& log) {
  const setup::PackageConfig c = ExamplePackage();
  const std::string target = variant == Variant::ChosenLocation ? "C:\\Programs\\Tivra\\"
                                                                : "C:\\TIVRA 1.0\\";
  FakeShellFolders shell;
  shell.values = {"C:\\Start\\Programs", "C:\\Desktop"};
  FakeWindowsFiles files;
  setup::LogOpened(log, "<CREATED 12.3.2004 10:11:12  width Pakset v 1.3>", c.MenoTitul);
  if (variant == Variant::ChosenLocation) setup::LogTargetFolder(log, "C:\\Programs\\Tivra");
  int32_t folders = 0;
  for (const setup::ZaznamProg& e : c.entries) {
    const std::string folder = target + e.folder;
    const std::string full = folder + e.file_name;
    if (variant == Variant::ChosenLocation && e.index == 0)
      setup::LogCreatedDir(log, "C:\\Programs\\Tivra");
    if (variant == Variant::DefaultLocation) setup::LogInstalledFile(log, e.index, full);
    if (!e.folder.empty()) setup::LogNewFolder(log, ++folders, folder);
    if (variant == Variant::ChosenLocation) setup::LogInstalledFile(log, e.index, full);
    setup::MakeShortcuts(c, {e.index, e.file_name, folder, full}, shell, files, log);
  }
  setup::LogClosingKeys(log, folders, static_cast<int32_t>(c.entries.size()), c.TempFiles);
}

TEST(UninstallLog, ChosenLocationRunGivesTheDocumentedLog) {
  UninstallLog log = UninstallLog::FromBytes("unused", "");
  RunExample(Variant::ChosenLocation, log);
  EXPECT_EQ(log.Bytes(), Lines({"[FROM]",
                                "ProgramDate=<CREATED 12.3.2004 10:11:12  width Pakset v 1.3>",
                                "ProgramName=TIVRA 1.0",
                                "",
                                "[DefDir]",
                                "Path=C:\\Programs\\Tivra",
                                "",
                                "[CreateDir]",
                                "NewDir=C:\\Programs\\Tivra",
                                "",
                                "[NewPath]",
                                "Path1=C:\\Programs\\Tivra\\manual\\",
                                "",
                                "[CopyPrg]",
                                "Path0=C:\\Programs\\Tivra\\manual\\manual.html",
                                "Path1=C:\\Programs\\Tivra\\tivra.exe",
                                "Path2=C:\\Programs\\Tivra\\uninstaller.exe",
                                "",
                                "[PRF]",
                                "1=\\Manual.lnk",
                                "0=\\Tivra 1.0.lnk",
                                "",
                                "[PRFF]",
                                "1=TIVRA 1.0",
                                "0=TIVRA 1.0",
                                "",
                                "[PRFP]",
                                "PC=2",
                                "",
                                "[PLFP]",
                                "PC=1",
                                "",
                                "[PLF]",
                                "0=\\Tivra 1.0.lnk",
                                "",
                                "[PRLG]",
                                "0=uninstaller.lnk",
                                "",
                                "[PRLFF]",
                                "0=TIVRA 1.0",
                                "",
                                "[PathCount]",
                                "Count=1",
                                "",
                                "[SUM]",
                                "All=3",
                                "",
                                "[TMP]",
                                "0=NAME",
                                ""}));
}

TEST(UninstallLog, DefaultLocationRunPutsCopyPrgBeforeNewPath) {
  UninstallLog log = UninstallLog::FromBytes("unused", "");
  RunExample(Variant::DefaultLocation, log);
  EXPECT_EQ(log.Bytes(), Lines({"[FROM]",
                                "ProgramDate=<CREATED 12.3.2004 10:11:12  width Pakset v 1.3>",
                                "ProgramName=TIVRA 1.0",
                                "",
                                "[CopyPrg]",
                                "Path0=C:\\TIVRA 1.0\\manual\\manual.html",
                                "Path1=C:\\TIVRA 1.0\\tivra.exe",
                                "Path2=C:\\TIVRA 1.0\\uninstaller.exe",
                                "",
                                "[NewPath]",
                                "Path1=C:\\TIVRA 1.0\\manual\\",
                                "",
                                "[PRF]",
                                "1=\\Manual.lnk",
                                "0=\\Tivra 1.0.lnk",
                                "",
                                "[PRFF]",
                                "1=TIVRA 1.0",
                                "0=TIVRA 1.0",
                                "",
                                "[PRFP]",
                                "PC=2",
                                "",
                                "[PLFP]",
                                "PC=1",
                                "",
                                "[PLF]",
                                "0=\\Tivra 1.0.lnk",
                                "",
                                "[PRLG]",
                                "0=uninstaller.lnk",
                                "",
                                "[PRLFF]",
                                "0=TIVRA 1.0",
                                "",
                                "[PathCount]",
                                "Count=1",
                                "",
                                "[SUM]",
                                "All=3",
                                "",
                                "[TMP]",
                                "0=NAME",
                                ""}));
}

TEST(UninstallLog, KeysMatchWithoutCaseAndKeepTheirFirstPlaceAndSpelling) {
  UninstallLog log = UninstallLog::FromBytes("unused", "");
  log.WriteString("CopyPrg", "Path0", "a");
  log.WriteString("NewPath", "Path1", "b");
  log.WriteString("copyprg", "Path1", "c");
  log.WriteString("COPYPRG", "PATH0", "d");
  // Windows-1250 letters fold too: "Č" (0xC8) and "č" (0xE8).
  log.WriteString(W("Čas"), "k", W("Žltý"));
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
  EXPECT_EQ(setup::LogHeaderLine(platform::DateTime{2004, 3, 12, 10, 11, 12}),
            "<CREATED 12.3.2004 10:11:12  width Pakset v 1.3>");
  EXPECT_EQ(setup::LogHeaderLine(platform::DateTime{2024, 11, 5, 9, 5, 3}),
            "<CREATED 5.11.2024 9:05:03  width Pakset v 1.3>");
}

TEST(UninstallLog, ProgramNameAndGroupTakeTheFirstThirtyCharacters) {
  const std::string title = "Generator cisel pre loterie 2024 Deluxe";
  EXPECT_EQ(setup::ProgramGroupName(title), "Generator cisel pre loterie 20");
  UninstallLog log = UninstallLog::FromBytes("unused", "");
  setup::LogOpened(log, "h", title);
  EXPECT_EQ(log.Bytes(), Lines({"[FROM]", "ProgramDate=h", "ProgramName=Generator cisel pre loterie 20", ""}));
}

class UninstallLogFile : public ::testing::Test {
 protected:
  TempFolder temp_;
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
  UninstallLog log(path_);
  setup::LogOpened(log, "<CREATED 12.3.2004 10:11:12  width Pakset v 1.3>", "TIVRA 1.0");
  setup::LogInstalledFile(log, 0, "C:\\TIVRA 1.0\\manual.html");
  setup::LogClosingKeys(log, 0, 1, {});
  EXPECT_EQ(platform::ReadFileBytes(path_), older_);

  log.WriteOut();
  EXPECT_EQ(platform::ReadFileBytes(path_),
            Lines({"[from]", "ProgramDate=<CREATED 12.3.2004 10:11:12  width Pakset v 1.3>",
                   "ProgramName=TIVRA 1.0", "", "[CopyPrg]", "path0=C:\\TIVRA 1.0\\manual.html",
                   "Path5=C:\\TIVRA 1.0\\extra.dat", "", "[Custom]", "Note=" + W("Žltý kôň"), "",
                   "[PathCount]", "Count=0", "", "[SUM]", "All=1", ""}));
  EXPECT_FALSE(platform::FileExists(platform::FileReplacer::NewFileName(path_)));
}

TEST_F(UninstallLogFile, FreshLogIsCreatedAndAReplacedOneKeepsItsPermissions) {
  UninstallLog fresh(path_);
  fresh.WriteString("SUM", "All", "0");
  fresh.WriteOut();
  EXPECT_EQ(platform::ReadFileBytes(path_), Lines({"[SUM]", "All=0", ""}));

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
  UninstallLog log(temp_.File("gone/uninstall.log"));
  log.WriteString("SUM", "All", "1");
  EXPECT_THROW(log.WriteOut(), platform::EInOutError);
  EXPECT_FALSE(std::filesystem::exists(temp_.File("gone")));
}

TEST_F(UninstallLogFile, ALogPathThatIsAFolderCannotBeOpened) {
  std::filesystem::create_directories(path_);
  EXPECT_THROW(UninstallLog log(path_), platform::EInOutError);
}

}  // namespace
