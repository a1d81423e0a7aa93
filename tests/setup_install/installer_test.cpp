// The installation library driven headless over a real Windows side in a
// temporary prefix: the example logs of both variants, block progress, folders
// that cannot be made, a stop during the copy, launchers that cannot be
// written, and a prefix whose host name Windows-1250 cannot hold.
#include "setup/install/installer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "desktop_entry_exec.h"
#include "example_log_tail.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/windows_paths.h"
#include "setup/package/package_errors.h"
#include "setup/progress/setup_stopped.h"
#include "temp_folder.h"

namespace {

using test_support::TempFolder;

using setup::InstallTarget;

// Every line, the last one included, gets its own CRLF, the line ending the log uses.
std::string Lines(std::initializer_list<std::string> lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

// Binary mode keeps the log's CRLF bytes; an unopenable file yields "<missing>", so a comparison
// fails with readable text.
std::string ReadHost(const std::string& utf8_path) {
  std::string bytes;
  std::FILE* f = std::fopen(utf8_path.c_str(), "rb");
  if (f == nullptr) return "<missing>";
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  std::fclose(f);
  return bytes;
}

void WriteHost(const std::string& utf8_path, const std::string& bytes) {
  std::FILE* f = std::fopen(utf8_path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << utf8_path;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// The log with its header line's date and time replaced by "DATE TIME".
std::string Masked(const std::string& log) {
  // The pattern keeps the two spaces before "width", so only the date and time change.
  return std::regex_replace(log, std::regex("<CREATED [0-9.]+ [0-9:]+  width"),
                            "<CREATED DATE TIME  width");
}

// Every report of the installer as a line of text; Pump raises SetupStopped
// at the pump numbered stop_at (from 1; 0 never).
class RecordingProgress : public setup::InstallProgress {
 public:
  std::vector<std::string> events;
  std::vector<setup::BlockProgress> blocks;
  // Counts every Pump call, including the one that throws.
  int pumps = 0;
  int stop_at = 0;

  void GaugesPrepared(bool show) override { events.push_back(show ? "gauges" : "no gauges"); }
  void LogOpened(const std::string&) override { events.push_back("log"); }
  void EntryStarted(const setup::EntryStart& e) override {
    events.push_back("entry " + std::to_string(e.index) + "/" + std::to_string(e.count) + " " +
                     e.label);
  }
  void BlockCopied(const setup::BlockProgress& b) override { blocks.push_back(b); }
  void FolderNotMade(const std::string& folder) override {
    events.push_back("folder not made " + folder);
  }
  void LastFolderNotMade() override { events.push_back("last folder not made"); }
  void Pump() override {
    // The count is raised before the comparison, so the first pump is number 1 and a stop_at of 0
    // never matches.
    if (++pumps == stop_at) throw setup::SetupStopped{};
  }
};

class InstallerRun : public ::testing::Test {
 protected:
  // The prefix name may hold a slash, as the Greek fixture's does, and create_directories makes
  // every level; files_ is emplaced only after the prefix folder exists, which is why it is an
  // optional.
  explicit InstallerRun(const std::string& prefix_name = "prefix")
      : prefix_(temp_.File(prefix_name)) {
    std::filesystem::create_directories(prefix_);
    files_.emplace(prefix_);
    request_.working_payload = temp_.File("payload.dat");
    request_.start_dir = files_->ToWindowsPath(temp_.Path());
    // The pair is free bytes and drive size: the block test reaches its free counts by subtracting
    // copied bytes from 1000000.
    request_.space = {1000000, 2000000};
  }

  // The example package: a manual, the program and the uninstaller, two
  // program-group slots, one desktop slot, the uninstaller shortcut and one
  // [TMP] name; the payload holds the three files one after another.
  void ExamplePackage() {
    config_.MenoTitul = "TIVRA 1.0";
    config_.Task10 = "1";
    config_.Pocet = 3;
    // The three entries lie back to back in the 30-byte payload: 1..10, 11..20 and 21..30.
    config_.entries = {{0, "manual.html", 1, 10, "manual\\"},
                       {1, "tivra.exe", 11, 20, ""},
                       {2, "uninstaller.exe", 21, 30, ""}};
    config_.ProgramFiles = {{1, "Tivra 1.0"}, {0, "Manual"}};
    config_.PlochaFiles = {{1, "Tivra 1.0"}};
    config_.TempFiles = {{0, "NAME"}};
    config_.PayloadSize = 30;
    // The literal is split after "\x7F" so that the hex escape ends there and does not take the E
    // and F that follow; each piece is ten bytes, and only tivra.exe starts with the ELF magic
    // that makes a file a program for this system.
    WriteHost(request_.working_payload, "<manual/>.\x7F" "ELF-prog.MZ-uninst.");
  }
  // Each call builds a new Installer over the fixture's config, file system and recorder.
  void Run() { setup::Installer(config_, *files_, progress_).Run(request_); }
  // A host path under drive C.
  std::string C(const std::string& rest) const { return prefix_ + "/drive_c/" + rest; }

  // temp_ is declared first, so it already exists when prefix_ is initialized from temp_.File.
  TempFolder temp_;
  std::string prefix_;
  std::optional<platform::WindowsFileSystem> files_;
  setup::PackageConfig config_;
  setup::InstallRequest request_;
  RecordingProgress progress_;
};

using test_support::ExampleLogTail;

// In the chosen-location variant the log holds DefDir, CreateDir with the handed-in folder, and
// NewPath before CopyPrg, and the entry reports carry full Windows paths.
TEST_F(InstallerRun, ChosenLocationRunGivesTheExampleLog) {
  ExamplePackage();
  std::filesystem::create_directories(C("Programs/Tivra"));
  request_.variant = InstallTarget::ChosenLocation;
  request_.target = "C:\\Programs\\Tivra";
  request_.created_dir = "C:\\Programs\\Tivra";
  Run();
  EXPECT_EQ(Masked(ReadHost(C("Programs/Tivra/uninstall.log"))),
            Lines({"[FROM]", "ProgramDate=<CREATED DATE TIME  width Pakset v 1.3>",
                   "ProgramName=TIVRA 1.0", "", "[DefDir]", "Path=C:\\Programs\\Tivra", "",
                   "[CreateDir]", "NewDir=C:\\Programs\\Tivra", "", "[NewPath]",
                   "Path1=C:\\Programs\\Tivra\\manual\\", "", "[CopyPrg]",
                   "Path0=C:\\Programs\\Tivra\\manual\\manual.html",
                   "Path1=C:\\Programs\\Tivra\\tivra.exe",
                   "Path2=C:\\Programs\\Tivra\\uninstaller.exe", ""}) +
                ExampleLogTail());
  EXPECT_EQ(ReadHost(C("Programs/Tivra/tivra.exe")), "\x7F" "ELF-prog.");
  EXPECT_EQ(progress_.events,
            (std::vector<std::string>{"no gauges", "log",
                                      "entry 0/3 C:\\Programs\\Tivra\\manual\\manual.html",
                                      "entry 1/3 C:\\Programs\\Tivra\\tivra.exe",
                                      "entry 2/3 C:\\Programs\\Tivra\\uninstaller.exe"}));
}

// The default-location target ends in a backslash; its log has no DefDir or CreateDir, and CopyPrg
// comes before NewPath.
TEST_F(InstallerRun, DefaultLocationRunPutsCopyPrgBeforeNewPathAndNoTargetKeys) {
  ExamplePackage();
  std::filesystem::create_directories(C("TIVRA 1.0"));
  request_.target = "C:\\TIVRA 1.0\\";
  // Even a made folder handed in: the default-location log never records one.
  request_.created_dir = "C:\\TIVRA 1.0";
  Run();
  EXPECT_EQ(Masked(ReadHost(C("TIVRA 1.0/uninstall.log"))),
            Lines({"[FROM]", "ProgramDate=<CREATED DATE TIME  width Pakset v 1.3>",
                   "ProgramName=TIVRA 1.0", "", "[CopyPrg]",
                   "Path0=C:\\TIVRA 1.0\\manual\\manual.html", "Path1=C:\\TIVRA 1.0\\tivra.exe",
                   "Path2=C:\\TIVRA 1.0\\uninstaller.exe", "", "[NewPath]",
                   "Path1=C:\\TIVRA 1.0\\manual\\", ""}) +
                ExampleLogTail());
  EXPECT_EQ(progress_.events[2], "entry 0/3 manual.html") << "the default variant shows the name";
}

// A target folder shared with others, or a reinstall over names that have
// become links: a link at an entry's name, at a folder step inside the
// target or at a shortcut's name is replaced, and what it pointed at keeps
// its bytes.
TEST_F(InstallerRun, LinksInsideTheTargetAreReplacedNeverWrittenThrough) {
  // The links point at files in a folder outside the prefix; a write through a link would change
  // "their manual" or "their file".
  ExamplePackage();
  namespace stdfs = std::filesystem;
  stdfs::create_directories(C("T"));
  stdfs::create_directories(temp_.File("outside"));
  WriteHost(temp_.File("outside/manual.html"), "their manual");
  WriteHost(temp_.File("outside/victim"), "their file");
  stdfs::create_directory_symlink(temp_.File("outside"), C("T/manual"));
  stdfs::create_symlink(temp_.File("outside/victim"), C("T/tivra.exe"));
  // The desktop shortcut's host path is built from the same user name the installer uses, so the
  // link sits exactly where the shortcut goes.
  const std::string desktop_link = files_->ToHostPath(
      "C:\\Users\\" + files_->UserName() + "\\Desktop\\Tivra 1.0.lnk");
  stdfs::create_symlink(temp_.File("outside/victim"), desktop_link);
  request_.target = "C:\\T\\";
  Run();
  EXPECT_FALSE(stdfs::is_symlink(stdfs::symlink_status(desktop_link)));
  EXPECT_EQ(ReadHost(temp_.File("outside/manual.html")), "their manual");
  EXPECT_EQ(ReadHost(temp_.File("outside/victim")), "their file");
  EXPECT_FALSE(stdfs::is_symlink(stdfs::symlink_status(C("T/manual"))));
  EXPECT_FALSE(stdfs::is_symlink(stdfs::symlink_status(C("T/tivra.exe"))));
  EXPECT_EQ(ReadHost(C("T/manual/manual.html")), "<manual/>.");
  EXPECT_EQ(ReadHost(C("T/tivra.exe")), "\x7F" "ELF-prog.");
  // The folder made in the link's place is the installation's.
  EXPECT_NE(ReadHost(C("T/uninstall.log")).find("[NewPath]\r\nPath1=C:\\T\\manual\\\r\n"),
            std::string::npos);
}

// Task4 "1" turns the gauges on, as the first event shows; every other run here reports "no
// gauges".
TEST_F(InstallerRun, BlocksReportEntryDriveAndOverallProgress) {
  // One entry of 65439 bytes: two blocks, 32720 and 32719 bytes.
  config_.Pocet = 1;
  config_.Task4 = "1";
  config_.entries = {{0, "big.bin", 1, 65439, ""}};
  config_.PayloadSize = 65439;
  WriteHost(request_.working_payload, std::string(65439, 'b'));
  request_.target = "C:\\T\\";
  Run();
  ASSERT_EQ(progress_.blocks.size(), 2u);
  // 32720 of 65439 is 50.0008 %; free 967280 of 2000000 leaves 51.6 % in use.
  EXPECT_EQ(progress_.blocks[0].entry_percent, 50);
  EXPECT_EQ(progress_.blocks[0].overall_percent, 50);
  EXPECT_EQ(progress_.blocks[0].drive_in_use, 52);
  EXPECT_EQ(progress_.blocks[1].entry_percent, 100);
  EXPECT_EQ(progress_.blocks[1].overall_percent, 100);
  // free 934561 of 2000000: 53.27 % in use.
  EXPECT_EQ(progress_.blocks[1].drive_in_use, 53);
  EXPECT_EQ(progress_.events.front(), "gauges");
  EXPECT_EQ(ReadHost(C("T/big.bin")), std::string(65439, 'b'));
}

struct FolderCase {
  const char* name;
  InstallTarget variant;
  std::vector<std::string> events;
};

class FolderNotMade : public InstallerRun, public ::testing::WithParamInterface<FolderCase> {};

// The folder failure is reported before the entry's start, the old log keeps its bytes, and the
// run ends with EInOutError; only the chosen variant adds the "last folder not made" report.
TEST_P(FolderNotMade, IsReportedAndTheEntryFailsWithoutALog) {
  ExamplePackage();
  // A file stands where the entry's folder must go.
  std::filesystem::create_directories(C("T"));
  WriteHost(C("T/manual"), "in the way");
  const std::string old_log = Lines({"[FROM]", "ProgramDate=old", ""});
  WriteHost(C("T/uninstall.log"), old_log);
  request_.variant = GetParam().variant;
  // The chosen target has no trailing backslash and the default one has, as in the example-log
  // tests.
  request_.target = GetParam().variant == InstallTarget::ChosenLocation ? "C:\\T" : "C:\\T\\";
  EXPECT_THROW(Run(), platform::EInOutError);
  EXPECT_EQ(progress_.events, GetParam().events);
  EXPECT_EQ(ReadHost(C("T/uninstall.log")), old_log);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, FolderNotMade,
    ::testing::Values(FolderCase{"Chosen",
                                 InstallTarget::ChosenLocation,
                                 {"no gauges", "log", "folder not made C:\\T\\manual\\",
                                  "last folder not made",
                                  "entry 0/3 C:\\T\\manual\\manual.html"}},
                      FolderCase{"Default",
                                 InstallTarget::DefaultLocation,
                                 {"no gauges", "log", "folder not made C:\\T\\manual\\",
                                  "entry 0/3 manual.html"}}),
    [](const auto& info) { return std::string(info.param.name); });

// 65441 bytes is two blocks of 32720 and one byte, and after.bin is the one byte at 65442.
TEST_F(InstallerRun, StopDuringTheCopyEndsTheRunWithoutALog) {
  config_.Pocet = 2;
  config_.entries = {{0, "big.bin", 1, 65441, ""}, {1, "after.bin", 65442, 65442, ""}};
  config_.PayloadSize = 65442;
  WriteHost(request_.working_payload, std::string(65442, 'b'));
  request_.target = "C:\\T\\";
  // Pump throws on its first call, which comes after the first block is written and reported.
  progress_.stop_at = 1;  // after the first block
  EXPECT_THROW(Run(), setup::SetupStopped);
  EXPECT_EQ(progress_.blocks.size(), 1u);
  EXPECT_EQ(ReadHost(C("T/big.bin")).size(), 32720u) << "the stop comes between blocks";
  EXPECT_FALSE(std::filesystem::exists(C("T/after.bin")));
  EXPECT_FALSE(std::filesystem::exists(C("T/uninstall.log")));
}

TEST_F(InstallerRun, LauncherThatCannotBeWrittenIsLeftOutAndTheRunGoesOn) {
  ExamplePackage();
  // The menu's folder cannot be made: a file holds its place.
  WriteHost(temp_.File("data"), "not a folder");
  // XDG_DATA_HOME names a file, so the menu's applications folder cannot be made there; every
  // other name yields no value.
  request_.environment = [this](const std::string& name) -> std::optional<std::string> {
    if (name == "XDG_DATA_HOME") return temp_.File("data");
    if (name == "XDG_DESKTOP_DIR") return temp_.File("desktop");
    return std::nullopt;
  };
  request_.target = "C:\\TIVRA 1.0\\";
  Run();
  // The [SUM] count of 3 in the log shows the run went on to its end after the menu launchers were
  // left out.
  EXPECT_NE(ReadHost(C("TIVRA 1.0/uninstall.log")).find("[SUM]\r\nAll=3\r\n"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(temp_.File("desktop/Tivra 1.0.desktop")));
  EXPECT_FALSE(std::filesystem::exists(temp_.File("data/applications")));
}

// A ".." folder step is refused before any report or folder, so not even the target folder is
// made.
TEST_F(InstallerRun, RefusedEntryNameWritesNothing) {
  ExamplePackage();
  config_.entries[1].folder = "..\\";
  request_.target = "C:\\T\\";
  EXPECT_ANY_THROW(Run());
  EXPECT_TRUE(progress_.events.empty());
  EXPECT_FALSE(std::filesystem::exists(C("T")));
}

// "tivra.exe" and "TIVRA.EXE" name the same Windows file, so the package is refused before
// anything is written.
TEST_F(InstallerRun, EntriesThatDifferOnlyInCaseWriteNothing) {
  ExamplePackage();
  config_.entries[2] = {2, "TIVRA.EXE", 21, 30, ""};
  request_.target = "C:\\T\\";
  try {
    Run();
    ADD_FAILURE() << "installed";
  } catch (const setup::EPackageError& e) {
    EXPECT_NE(std::string(e.what()).find("are one file to Windows"), std::string::npos)
        << e.what();
  }
  EXPECT_TRUE(progress_.events.empty());
  EXPECT_FALSE(std::filesystem::exists(C("T")));
}

// Three hundred "a\\" steps give 301 NewPath keys: Path1 is the target folder itself, made by this
// run, and Path301 is the deepest level.
TEST_F(InstallerRun, DeepEntryFolderIsMadeAndLoggedLevelByLevel) {
  std::string folder;
  for (int i = 0; i < 300; ++i) folder += "a\\";
  config_.Pocet = 1;
  config_.entries = {{0, "deep.txt", 1, 4, folder}};
  config_.PayloadSize = 4;
  WriteHost(request_.working_payload, "deep");
  request_.target = "C:\\T\\";
  Run();
  std::string host = C("T");
  for (int i = 0; i < 300; ++i) host += "/a";
  EXPECT_EQ(ReadHost(host + "/deep.txt"), "deep");
  const std::string log = ReadHost(C("T/uninstall.log"));
  EXPECT_NE(log.find("Path1=C:\\T\\\r\n"), std::string::npos);
  EXPECT_NE(log.find("Path301=C:\\T\\" + folder + "\r\n"), std::string::npos);
  EXPECT_EQ(log.find("Path302="), std::string::npos);
}

// The prefix lies under a folder named in Greek, as under such a home folder.
class GreekPrefixInstall : public InstallerRun {
 protected:
  GreekPrefixInstall() : InstallerRun("\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC/prefix") {}
};

// tivra.exe gets the owner's execute bit because its bytes start with the ELF magic.
TEST_F(GreekPrefixInstall, InstallsFilesLogAndPermissions) {
  ExamplePackage();
  request_.target = "C:\\TIVRA 1.0\\";
  Run();
  EXPECT_EQ(ReadHost(C("TIVRA 1.0/manual/manual.html")), "<manual/>.");
  EXPECT_NE(ReadHost(C("TIVRA 1.0/uninstall.log")).find("Path1=C:\\TIVRA 1.0\\tivra.exe\r\n"),
            std::string::npos);
  struct stat st {};
  ASSERT_EQ(stat(C("TIVRA 1.0/tivra.exe").c_str(), &st), 0);
  EXPECT_NE(st.st_mode & S_IXUSR, 0u);
}

// The menu and desktop folders under a home folder named in Greek: the
// launchers are written there, and their Exec lines name the installed files
// by their real host paths.
TEST_F(GreekPrefixInstall, WritesLaunchersIntoXdgFoldersNamedInGreek) {
  ExamplePackage();
  const std::string home = temp_.File("Ελληνικά");
  request_.environment = [home](const std::string& name) -> std::optional<std::string> {
    if (name == "HOME") return home;
    if (name == "XDG_DESKTOP_DIR") return home + "/Επιφάνεια εργασίας";
    return std::nullopt;
  };
  request_.target = "C:\\TIVRA 1.0\\";
  Run();
  const std::string apps = home + "/.local/share/applications/";
  const std::string program = C("TIVRA 1.0/tivra.exe");
  const std::string manual = C("TIVRA 1.0/manual/manual.html");
  for (const std::string& launcher :
       {apps + "Tivra 1.0.desktop", home + "/Επιφάνεια εργασίας/Tivra 1.0.desktop"}) {
    const std::string text = ReadHost(launcher);
    ASSERT_NE(text, "<missing>") << launcher;
    EXPECT_EQ(ExecArguments(text), std::vector<std::string>{program}) << text;
    EXPECT_NE(text.find("\nPath=" + C("TIVRA 1.0") + "\n"), std::string::npos) << text;
  }
  EXPECT_EQ(ExecArguments(ReadHost(apps + "Manual.desktop")),
            (std::vector<std::string>{"xdg-open", manual}));
  EXPECT_TRUE(std::filesystem::is_regular_file(program));
  EXPECT_TRUE(std::filesystem::is_regular_file(manual));
}

}  // namespace
