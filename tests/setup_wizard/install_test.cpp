// The installation run through the headless wizard: files byte for byte in
// their folders, the uninstall log of both variants, shortcuts and
// launchers, reinstalling, and the runs that must fail before or while
// writing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>

#include "platform/files.h"
#include "example_log_tail.h"
#include "setup_program.h"

namespace setup::testing {
namespace {

using platform::W;

// Fills n bytes where byte i is seed + 7*i, wrapped to a char. The pattern therefore repeats every
// 256 bytes, and each seed gives different contents: Bytes(3, 1) is the bytes 1, 8 and 15. This
// lets the size tests tell one file's bytes from another's.
std::string Bytes(size_t n, char seed) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(seed + i * 7);
  return s;
}

// The log with its header line's date and time replaced by "DATE TIME".
std::string MaskedLog(const std::string& host_path) {
  // The pattern needs dots and digits, one space, colons and digits, then two spaces and "width".
  // If the header is written any other way, nothing is replaced and the exact log comparison
  // fails, showing the real header.
  const std::string text = platform::ReadFileBytes(host_path);
  return std::regex_replace(text, std::regex("<CREATED [0-9.]+ [0-9:]+  width"),
                            "<CREATED DATE TIME  width");
}

// Each entry gets CRLF, the last one included. An empty entry becomes a bare CRLF, which is the
// blank line between the log's sections in the expected texts.
std::string Lines(std::initializer_list<const char*> lines) {
  std::string out;
  for (const char* l : lines) out += std::string(l) + "\r\n";
  return out;
}

// Runs the wizard up to the location panel, then installs either to the default folder or to one
// made in the folder dialog. W() dereferences program_, which is null until Start, so wizard
// access belongs after Start. C() only needs folders_ and works at any time.
class Install : public ::testing::Test {
 protected:
  // An English package (no language step) of the given files.
  packbuilder::PackageInput Package() {
    packbuilder::PackageInput in = SamplePackage(PayloadMethod::PowerArc);
    // Clearing both flags leaves English as the only language offered.
    in.settings.SK = in.settings.CZ = false;
    return in;
  }
  void Start(const packbuilder::PackageInput& in,
             PackageSource source = PackageSource::Embedded) {
    // Each Start call replaces program_ with a program built on a freshly written package.
    program_ = std::make_unique<SetupProgram>(folders_, WritePackage(folders_, in, source));
    // Points the desktop-entry folders into the test root, where the launcher checks read them.
    // Every other name returns nullopt. The hook is installed after program_ exists because W()
    // needs it, but before Start runs.
    W().InstallEnvironment = [this](const std::string& name) -> std::optional<std::string> {
      if (name == "XDG_DATA_HOME") return folders_.root + "data";
      if (name == "XDG_DESKTOP_DIR") return folders_.root + "desktop";
      return std::nullopt;
    };
    program_->Start();
    W().Button3.Click();
    // Only some packages show Panel7, so its button is pressed only when the panel is there.
    if (W().Panel7.Showing()) W().Button12.Click();
    // An ASSERT failure in a helper returns from Start only; the calling test goes on.
    ASSERT_TRUE(W().Panel4.Showing());
    // 2^40 bytes free of 2^41 total, so the space check cannot stop these runs.
    program_->system.space = platform::DiskSpace{int64_t{1} << 40, int64_t{1} << 41};
  }
  // Default location: C:\TIVRA 1.0\.
  void InstallDefault(const packbuilder::PackageInput& in) {
    Start(in);
    W().Button5.Click();
  }
  // Chosen location: C:\Programs\Tivra made with "Vytvor a nastav".
  void InstallChosen(const packbuilder::PackageInput& in) {
    Start(in);
    // The folder must exist on the host before the list can be set to it.
    std::filesystem::create_directories(C("Programs"));
    W().Button6.Click();
    // Button8 opens the name entry and Button10 creates the typed folder under the listed one. The
    // ASSERT confirms it was made before Button7 installs into it.
    W().DirectoryListBox1.SetDirectory("C:\\Programs");
    W().Button8.Click();
    W().Edit1.Text = "Tivra";
    W().Button10.Click();
    ASSERT_EQ(W().CreatedDir, "C:\\Programs\\Tivra");
    W().Button7.Click();
  }
  TForm1& W() { return program_->Wizard(); }
  std::string C(const std::string& rest) const { return folders_.prefix + "drive_c/" + rest; }
  // The messages the wizard showed, in the order shown.
  const std::vector<std::string>& Messages() const { return program_->backend->Messages; }

  WizardFolders folders_;
  std::unique_ptr<SetupProgram> program_;
};

TEST_F(Install, EntriesOfEverySizeLandInTheirFoldersByteForByte) {
  auto in = Package();
  in.licence = "L";
  // The sizes cover empty, one byte, exactly one 32720-byte copy block, and one block plus a
  // single byte. The last two sit two folders deep, so both a and a\b must be made.
  in.program_files = {{"empty.txt", ""},
                      {"one.bin", "x"},
                      {"a\\b\\block.bin", Bytes(32720, 1)},
                      {"a\\b\\block_and_one.bin", Bytes(32721, 2)}};
  // The folder part of a Windows entry is dropped: "ignored\win.ini" lands directly in C:\Windows.
  in.windows_files = {{"ignored\\win.ini", "[w]\r\n"}};
  in.system_files = {{"sys.dll", Bytes(5, 3)}};
  InstallDefault(in);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Setup completed successfully"});
  EXPECT_EQ(W().ExitStatus, kExitInstalled);
  for (const auto& f : in.program_files) {
    std::string host = f.payload_path;
    // Payload paths use backslashes, and the host needs slashes.
    std::replace(host.begin(), host.end(), '\\', '/');
    EXPECT_EQ(platform::ReadFileBytes(C("TIVRA 1.0/" + host)), f.bytes) << host;
  }
  EXPECT_EQ(platform::ReadFileBytes(C("Windows/win.ini")), "[w]\r\n");
  // No "system" folder: the Windows side has "System32".
  EXPECT_EQ(platform::ReadFileBytes(C("Windows/System32/sys.dll")), Bytes(5, 3));
  EXPECT_EQ(W().ProgressBar1.Position, 100) << "the last entry's one block fills the bar";
  EXPECT_EQ(W().Gauge2.Progress, 100);
  const std::string log = MaskedLog(C("TIVRA 1.0/uninstall.log"));
  EXPECT_EQ(log,
            Lines({"[FROM]", "ProgramDate=<CREATED DATE TIME  width Pakset v 1.3>",
                   "ProgramName=TIVRA 1.0", "",
                   // The run made the default folder, yet this variant
                   // logs no target and no made folder.
                   "[CopyPrg]", "Path0=C:\\TIVRA 1.0\\empty.txt", "Path1=C:\\TIVRA 1.0\\one.bin",
                   "Path2=C:\\TIVRA 1.0\\a\\b\\block.bin",
                   "Path3=C:\\TIVRA 1.0\\a\\b\\block_and_one.bin", "Path4=C:\\Windows\\win.ini",
                   "Path5=C:\\Windows\\system32\\sys.dll", "",
                   "[PRFP]", "PC=0", "", "[PLFP]", "PC=0", "",
                   "[NewPath]", "Path1=C:\\TIVRA 1.0\\a\\", "Path2=C:\\TIVRA 1.0\\a\\b\\", "",
                   "[PathCount]", "Count=2", "", "[SUM]", "All=6", ""}));
  // rfind with position 0 can only match at the start, so this is a prefix test.
  EXPECT_EQ(W().Caption.rfind("<CREATED ", 0), 0u) << "the default variant's caption is the header";
  // The staging files are removed on success, too.
  EXPECT_TRUE(folders_.StagedFiles().empty());
}

TEST_F(Install, SystemFilesGoToASystemFolderWhenThereIsOne) {
  // The presence of Windows\System decides the folder. The log names it in lowercase, as system.
  std::filesystem::create_directories(folders_.prefix + "drive_c/Windows/System");
  auto in = Package();
  in.system_files = {{"sys.dll", "dll"}};
  InstallDefault(in);
  EXPECT_EQ(platform::ReadFileBytes(C("Windows/System/sys.dll")), "dll");
  // The sample package's three program files take Path0 to Path2, so the system file is Path3.
  EXPECT_NE(platform::ReadFileBytes(C("TIVRA 1.0/uninstall.log"))
                .find("Path3=C:\\Windows\\system\\sys.dll\r\n"),
            std::string::npos);
}

// The example package: manual, program and uninstaller, two program-group
// shortcuts, one desktop shortcut, the uninstaller shortcut and one [TMP] name.
packbuilder::PackageInput ExamplePackage(packbuilder::PackageInput in) {
  // The literal is split so that \x7F does not swallow the hex digits E and F that follow. These
  // four bytes are the ELF magic, which makes tivra.exe the program run on this system.
  // uninstaller.exe, which starts with "MZ", stays non-executable.
  in.program_files = {{"manual\\manual.html", "<html>manual</html>"},
                      {"tivra.exe", std::string("\x7F" "ELF", 4) + Bytes(40000, 5)},
                      {"uninstaller.exe", "MZ uninstaller"}};
  in.settings.PF = {{1, "Tivra 1.0"}, {0, "Manual"}};
  in.settings.PL = {{1, "Tivra 1.0"}};
  in.settings.Task10 = "1";
  in.settings.TMP = {"NAME"};
  return in;
}

using test_support::ExampleLogTail;

TEST_F(Install, ChosenLocationGivesTheExampleLogShortcutsAndLaunchers) {
  // The chosen-folder variant writes DefDir, CreateDir and NewPath before CopyPrg. The sections
  // after those come from ExampleLogTail in both variants.
  InstallChosen(ExamplePackage(Package()));
  ASSERT_EQ(Messages(), std::vector<std::string>{"Setup completed successfully"});
  EXPECT_EQ(MaskedLog(C("Programs/Tivra/uninstall.log")),
            Lines({"[FROM]", "ProgramDate=<CREATED DATE TIME  width Pakset v 1.3>",
                   "ProgramName=TIVRA 1.0", "", "[DefDir]", "Path=C:\\Programs\\Tivra", "",
                   "[CreateDir]", "NewDir=C:\\Programs\\Tivra", "",
                   "[NewPath]", "Path1=C:\\Programs\\Tivra\\manual\\", "",
                   "[CopyPrg]", "Path0=C:\\Programs\\Tivra\\manual\\manual.html",
                   "Path1=C:\\Programs\\Tivra\\tivra.exe",
                   "Path2=C:\\Programs\\Tivra\\uninstaller.exe", ""}) +
                ExampleLogTail());
  // The shortcut files in the user's program group and on the desktop.
  const std::string profile = C("Users/") + platform::WindowsFileSystem(folders_.prefix).UserName();
  for (const char* link : {"/Start Menu/Programs/TIVRA 1.0/Tivra 1.0.lnk",
                           "/Start Menu/Programs/TIVRA 1.0/Manual.lnk",
                           "/Start Menu/Programs/TIVRA 1.0/uninstaller.lnk",
                           "/Desktop/Tivra 1.0.lnk"})
    EXPECT_TRUE(platform::FileExists(profile + link)) << link;
  // Only the program for this system is executable.
  struct stat st {};
  ASSERT_EQ(stat(C("Programs/Tivra/tivra.exe").c_str(), &st), 0);
  EXPECT_NE(st.st_mode & S_IXUSR, 0u);
  ASSERT_EQ(stat(C("Programs/Tivra/uninstaller.exe").c_str(), &st), 0);
  // 0111 covers the execute bits for user, group and others, so none of them may be set.
  EXPECT_EQ(st.st_mode & 0111, 0u);
  // Launchers: the program starts itself, the manual opens in its viewer.
  const std::string menu = platform::ReadFileBytes(folders_.root + "data/applications/Tivra 1.0.desktop");
  EXPECT_NE(menu.find("Exec=" + C("Programs/Tivra/tivra.exe") + "\n"), std::string::npos) << menu;
  EXPECT_NE(menu.find("Path=" + C("Programs/Tivra") + "\n"), std::string::npos) << menu;
  EXPECT_NE(platform::ReadFileBytes(folders_.root + "data/applications/Manual.desktop")
                .find("Exec=xdg-open "),
            std::string::npos);
  EXPECT_TRUE(platform::FileExists(folders_.root + "desktop/Tivra 1.0.desktop"));
  // The uninstaller gets a .lnk shortcut but no launcher.
  EXPECT_FALSE(platform::FileExists(folders_.root + "data/applications/uninstaller.desktop"));
}

TEST_F(Install, DefaultLocationGivesTheExampleWithoutTargetKeysAndFileKeyFirst) {
  // The default folder already exists here, so the default variant has nothing to record as made.
  // Its log has CopyPrg before NewPath and no DefDir or CreateDir.
  std::filesystem::create_directories(C("TIVRA 1.0"));
  InstallDefault(ExamplePackage(Package()));
  ASSERT_EQ(Messages(), std::vector<std::string>{"Setup completed successfully"});
  EXPECT_EQ(MaskedLog(C("TIVRA 1.0/uninstall.log")),
            Lines({"[FROM]", "ProgramDate=<CREATED DATE TIME  width Pakset v 1.3>",
                   "ProgramName=TIVRA 1.0", "",
                   "[CopyPrg]", "Path0=C:\\TIVRA 1.0\\manual\\manual.html",
                   "Path1=C:\\TIVRA 1.0\\tivra.exe", "Path2=C:\\TIVRA 1.0\\uninstaller.exe", "",
                   "[NewPath]", "Path1=C:\\TIVRA 1.0\\manual\\", ""}) +
                ExampleLogTail());
}

TEST_F(Install, ReinstallMergesIntoTheOlderLogAndReplacesTheFiles) {
  std::filesystem::create_directories(C("TIVRA 1.0"));
  // The older log carries a key the new run does not write (Extra) and a file key the new run does
  // not reach (Path7).
  platform::WriteFileBytes(C("TIVRA 1.0/uninstall.log"),
                           Lines({"[FROM]", "ProgramDate=old", "Extra=kept", "", "[CopyPrg]",
                                  "Path0=old", "Path7=C:\\TIVRA 1.0\\old.txt", ""}));
  // The old lang.ini is longer than the new one, so an exact match shows the file was truncated
  // rather than overwritten in place.
  platform::WriteFileBytes(C("TIVRA 1.0/lang.ini"), "older content, longer than the new one");
  auto in = Package();
  InstallDefault(in);
  ASSERT_EQ(Messages(), std::vector<std::string>{"Setup completed successfully"});
  EXPECT_EQ(platform::ReadFileBytes(C("TIVRA 1.0/lang.ini")), "[Lang]\r\nType=1\r\n");
  const std::string log = MaskedLog(C("TIVRA 1.0/uninstall.log"));
  // The merge keeps Extra, replaces ProgramDate and appends ProgramName to [FROM]. In [CopyPrg],
  // Path0 is overwritten in place, Path7 stays where it was, and new keys go at the end. Only the
  // text before [PRFP] is compared.
  EXPECT_EQ(log.substr(0, log.find("[PRFP]")),
            Lines({"[FROM]", "ProgramDate=<CREATED DATE TIME  width Pakset v 1.3>", "Extra=kept",
                   "ProgramName=TIVRA 1.0", "", "[CopyPrg]",
                   "Path0=C:\\TIVRA 1.0\\tivra.exe", "Path7=C:\\TIVRA 1.0\\old.txt",
                   "Path1=C:\\TIVRA 1.0\\manual\\manual.html", "Path2=C:\\TIVRA 1.0\\lang.ini", ""}));
}

TEST_F(Install, FailingDestinationKeepsTheOlderLogAndCleansUp) {
  std::filesystem::create_directories(C("TIVRA 1.0"));
  const std::string old_log = Lines({"[FROM]", "ProgramDate=old", ""});
  platform::WriteFileBytes(C("TIVRA 1.0/uninstall.log"), old_log);
  // The second entry cannot be written: a folder stands in its place.
  std::filesystem::create_directories(C("TIVRA 1.0/manual/manual.html"));
  InstallDefault(Package());
  EXPECT_EQ(Messages(), std::vector<std::string>{"Installation corrupted!"});
  EXPECT_EQ(W().ExitStatus, kExitFailed);
  // The older log is left byte for byte as it was.
  EXPECT_EQ(platform::ReadFileBytes(C("TIVRA 1.0/uninstall.log")), old_log);
  // What was made before the failure stays.
  EXPECT_TRUE(platform::FileExists(C("TIVRA 1.0/tivra.exe")));
  EXPECT_TRUE(folders_.StagedFiles().empty());
}

struct RefusedCase {
  const char* name;
  const char* payload_path;
};

class RefusedEntry : public Install, public ::testing::WithParamInterface<RefusedCase> {};

// The bad entry is appended after the sample's files. Because tivra.exe must still be absent,
// every name is checked before anything is written.
TEST_P(RefusedEntry, FailsBeforeTheFirstFileIsWritten) {
  auto in = Package();
  in.program_files.push_back({GetParam().payload_path, "evil"});
  InstallDefault(in);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Installation corrupted!"});
  EXPECT_FALSE(platform::FileExists(C("TIVRA 1.0/tivra.exe")));
  // evil.txt at the root of C: is where the parent and absolute names would resolve to.
  EXPECT_FALSE(platform::FileExists(C("evil.txt")));
  EXPECT_FALSE(platform::FileExists(C("TIVRA 1.0/uninstall.log")));
  EXPECT_TRUE(folders_.StagedFiles().empty());
}

// The cases are a parent step, a name rooted at the drive, a drive-relative name, and slashes that
// are only separators on the host.
INSTANTIATE_TEST_SUITE_P(Names, RefusedEntry,
                         ::testing::Values(RefusedCase{"DotDot", "..\\evil.txt"},
                                           RefusedCase{"Absolute", "\\evil.txt"},
                                           RefusedCase{"Drive", "C:evil.txt"},
                                           RefusedCase{"HostSeparator", "a/../../evil.txt"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Install, PayloadShorterThanItsEntriesFailsBeforeTheFirstFile) {
  auto in = Package();
  in.method = PayloadMethod::Stored;
  in.settings.Lic.clear();
  in.settings.write_crc32 = false;  // a key would refuse it at start
  // The package is built by hand instead of through WritePackage, so data.cab can be cut short
  // before the program starts.
  packbuilder::WriteSideFiles(in, folders_.work);
  platform::WriteFileBytes(folders_.work + "setup", in.image);
  // The side payload loses its last byte.
  std::string payload = platform::ReadFileBytes(folders_.work + "data.cab");
  payload.pop_back();
  platform::WriteFileBytes(folders_.work + "data.cab", payload);
  program_ = std::make_unique<SetupProgram>(folders_, folders_.work + "setup");
  program_->Start();
  // Unlike Start, no Panel7 step is handled here.
  W().Button3.Click();
  ASSERT_TRUE(W().Panel4.Showing());
  program_->system.space = platform::DiskSpace{int64_t{1} << 40, int64_t{1} << 41};
  // The missing byte must be noticed before any file is written, because tivra.exe stays absent.
  W().Button5.Click();
  EXPECT_EQ(Messages(), std::vector<std::string>{"Installation corrupted!"});
  EXPECT_FALSE(platform::FileExists(C("TIVRA 1.0/tivra.exe")));
}

// "Vytvor a nastav" with ".." or the name of an existing folder made no
// folder: the log records none.
struct ExistingFolderCase {
  const char* name;
  const char* shown;  // the folder the list shows when the name is typed
  const char* typed;
};

class ExistingFolderInstall : public Install,
                              public ::testing::WithParamInterface<ExistingFolderCase> {};

TEST_P(ExistingFolderInstall, LogsNoMadeFolder) {
  Start(Package());
  std::filesystem::create_directories(C("Programs"));
  W().Button6.Click();
  W().DirectoryListBox1.SetDirectory(GetParam().shown);
  W().Button8.Click();
  W().Edit1.Text = GetParam().typed;
  // No CreatedDir check here: for these names Button10 makes no folder, and the list is left
  // showing an existing one.
  W().Button10.Click();
  W().Button7.Click();
  ASSERT_EQ(Messages(), std::vector<std::string>{"Setup completed successfully"});
  const std::string target = W().DirectoryListBox1.Directory();
  // Drops the three characters "C:\". For example, "C:\Programs" gives "Programs", and "C:\" gives
  // "", so the log is read from drive_c//uninstall.log.
  std::string host = target.substr(3);
  std::replace(host.begin(), host.end(), '\\', '/');
  const std::string log = platform::ReadFileBytes(C(host + "/uninstall.log"));
  EXPECT_NE(log.find("[DefDir]\r\nPath=" + target + "\r\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("[CreateDir]"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Names, ExistingFolderInstall,
                         ::testing::Values(ExistingFolderCase{"Parent", "C:\\Programs", ".."},
                                           ExistingFolderCase{"Windows", "C:\\", "Windows"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Install, FolderThatCannotBeMadeShowsBothMessagesAndFails) {
  Start(Package());
  // Only Tivra exists and no name is typed, so the install goes into an existing folder. Only the
  // manual's subfolder has to be made.
  std::filesystem::create_directories(C("Programs/Tivra"));
  // A file stands where the manual's folder must go.
  platform::WriteFileBytes(C("Programs/Tivra/manual"), "in the way");
  W().Button6.Click();
  W().DirectoryListBox1.SetDirectory("C:\\Programs\\Tivra");
  W().Button7.Click();
  // The failing folder yields two messages, one with the full path and one without, before the
  // general failure message.
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "Failed to create directory C:\\Programs\\Tivra\\manual\\",
                            "Failed to create directory", "Installation corrupted!"}));
  EXPECT_FALSE(platform::FileExists(C("Programs/Tivra/uninstall.log")));
  EXPECT_TRUE(folders_.StagedFiles().empty());
}

// A stop while the files are copied: the close box or a stop signal. The
// run ends after the block in hand, with no message and no log, and the
// staging files are gone.
class StopDuringCopy : public Install, public ::testing::WithParamInterface<bool> {};

TEST_P(StopDuringCopy, EndsQuietlyWithoutALog) {
  auto in = Package();
  // At 40000 bytes, first.bin needs two copy blocks. Stopping after the first leaves 32720 bytes
  // on disk.
  in.program_files = {{"first.bin", Bytes(40000, 1)}, {"second.bin", "after the stop"}};
  Start(in);
  const bool close_box = GetParam();
  // Button5's handler pumps once before the space check; the post runs at
  // the pump after the first block.
  program_->backend->Post(
      [this, close_box] {
        // The close box and SIGTERM are the two ways to stop, chosen by the test parameter.
        if (close_box) W().UserClose();
        else W().StopOnSignal(SIGTERM);
      },
      1);
  W().Button5.Click();
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(platform::FileSize(C("TIVRA 1.0/first.bin")), 32720) << "stopped after one block";
  EXPECT_FALSE(platform::FileExists(C("TIVRA 1.0/second.bin")));
  EXPECT_FALSE(platform::FileExists(C("TIVRA 1.0/uninstall.log")));
  EXPECT_TRUE(folders_.StagedFiles().empty());
  // The wizard window is hidden at the end of a stopped run.
  EXPECT_FALSE(W().Visible());
}

INSTANTIATE_TEST_SUITE_P(Ways, StopDuringCopy, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "CloseBox" : "Signal"); });

TEST_F(Install, Task4ShowsTheGaugePanelDuringTheCopy) {
  auto in = Package();
  in.settings.Task4 = "1";
  Start(in);
  // Smaller numbers than Start's, so that Gauge1 shows a disk usage that can be checked below.
  program_->system.space = platform::DiskSpace{1000000, 4000000};
  // panel_seen starts false, so the test fails unless the post runs while Panel6 is showing.
  bool panel_seen = false;
  program_->backend->Post([this, &panel_seen] { panel_seen = W().Panel6.Showing(); }, 1);
  W().Button5.Click();
  ASSERT_EQ(Messages(), std::vector<std::string>{"Setup completed successfully"});
  EXPECT_TRUE(panel_seen);
  EXPECT_EQ(W().Panel6.Left, 30);
  // Panel6 is placed 270 pixels above the wizard's outer height.
  EXPECT_EQ(W().Panel6.Top, kWizardOuterHeight - 270);
  EXPECT_EQ(W().Panel6.Width, 100);
  EXPECT_EQ(W().GroupBox6.Width, 89);
  EXPECT_EQ(W().Gauge1.ForeColor, 0x0000FF);
  EXPECT_TRUE(W().Gauge2.Visible);
  EXPECT_EQ(W().Gauge2.Progress, 100);
  // 1000000 free less the payload, of 4000000: about 75 % in use.
  EXPECT_EQ(W().Gauge1.Progress, 76);
}

TEST_F(Install, WithoutTask4NoGaugePanelIsShown) {
  auto in = Package();
  in.settings.Task4 = "0";
  Start(in);
  // panel_seen starts true, so the test fails if the post never runs, and not only when the panel
  // shows.
  bool panel_seen = true;
  program_->backend->Post([this, &panel_seen] { panel_seen = W().Panel6.Showing(); }, 1);
  W().Button5.Click();
  ASSERT_EQ(Messages(), std::vector<std::string>{"Setup completed successfully"});
  EXPECT_FALSE(panel_seen);
}

// Folders whose names Windows-1250 cannot hold: the prefix under a home
// folder named in Greek, with staging outside it (as /tmp) or inside it (in
// C:\tmp\, as when the temporary path falls back to C:\Temp\); or the setup
// started from such a folder (a file manager starts it in the user's download
// folder), which is reached through its host path.
struct ForeignFolderCase {
  const char* name;
  std::string prefix_name;  // below the test's folder
  std::string start_name;   // the current folder at start, "" for the usual one
  bool staging_inside;
};

// The test builds its own WizardFolders with the case's prefix name, so it does not use the
// Install fixture.
class InstallWithForeignFolders : public ::testing::TestWithParam<ForeignFolderCase> {};

TEST_P(InstallWithForeignFolders, InstallsEveryFileAndTheLog) {
  const ForeignFolderCase& c = GetParam();
  WizardFolders folders(c.prefix_name);
  if (!c.start_name.empty()) {
    std::filesystem::create_directories(folders.root + c.start_name);
    // Changes the process's current folder, so the setup starts from that folder.
    std::filesystem::current_path(folders.root + c.start_name);
  }
  // Inside: the staging folder from folders.Staging(). Outside: a host folder beside the prefix,
  // which the program only learns about through temp_path below.
  const std::string staging = c.staging_inside ? folders.Staging() : folders.root + "staging";
  std::filesystem::create_directories(staging);
  auto in = SamplePackage(PayloadMethod::PowerArc);
  in.settings.SK = in.settings.CZ = false;
  SetupProgram program(folders, WritePackage(folders, in, PackageSource::Embedded));
  if (!c.staging_inside)
    program.system.temp_path = program.system.Files().ToWindowsPath(staging) + "\\";
  program.Start();
  program.Wizard().Button3.Click();
  program.Wizard().Button12.Click();
  program.system.space = platform::DiskSpace{int64_t{1} << 40, int64_t{1} << 41};
  program.Wizard().Button5.Click();
  EXPECT_EQ(program.backend->Messages, std::vector<std::string>{"Setup completed successfully"});
  const std::string target = folders.prefix + "drive_c/TIVRA 1.0/";
  for (const auto& f : in.program_files) {
    std::string host = f.payload_path;
    std::replace(host.begin(), host.end(), '\\', '/');
    std::ifstream file(target + host, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), f.bytes) << host;
  }
  EXPECT_TRUE(std::filesystem::exists(target + "uninstall.log"));
  // The staging folder must be left empty after a successful run.
  EXPECT_TRUE(std::filesystem::is_empty(staging));
}

// Kept as escaped UTF-8 bytes so that the test does not depend on how this source file is encoded.
const std::string kGreekHome = "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC";
const std::string kGreekDownloads = "\xCE\x9B\xCE\xAE\xCF\x88\xCE\xB5\xCE\xB9\xCF\x82";

INSTANTIATE_TEST_SUITE_P(
    Folders, InstallWithForeignFolders,
    ::testing::Values(ForeignFolderCase{"PrefixWithStagingInside", kGreekHome + "/prefix", "", true},
                      ForeignFolderCase{"PrefixWithStagingOutside", kGreekHome + "/prefix", "", false},
                      ForeignFolderCase{"StartedFromADownloadFolder", "prefix", kGreekDownloads, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace setup::testing
