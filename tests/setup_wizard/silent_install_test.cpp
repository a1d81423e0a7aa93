// The silent install (setup --silent): its exit status for every outcome,
// the files and log it leaves, what it tells on its message stream, and the
// command line that selects it.
#include "setup/wizard/silent_install.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/files.h"
#include "setup/session/exit_status.h"
#include "setup/package/package_trailer.h"
#include "setup_program.h"

namespace setup::testing {
namespace {

// Each outcome picks what the test breaks or stubs before the run: Corrupted drops the file's last
// byte, ContainerDamaged flips one container bit, Failed puts a folder where tivra.exe must go,
// NoSpace leaves 100 free bytes, Stopped starts with the stop flag at 15, and
// InstalledInChosenFolder sets a folder and a language.
enum class Outcome {
  Installed,
  InstalledInChosenFolder,
  Failed,
  Corrupted,
  ContainerDamaged,
  NoSpace,
  Stopped
};

// The status is the exact exit code expected. The message is only searched for as a substring, so
// short pieces such as "damaged" or " B\n" are enough.
struct SilentCase {
  const char* name;
  Outcome outcome;
  int status;
  const char* message;  // a line the run must write
};

class SilentInstall : public ::testing::TestWithParam<SilentCase> {
 protected:
  WizardFolders folders_;
};

// The package, the stubbed space and the options are all rebuilt per case inside the test's own
// folders, so no case sees another's files.
TEST_P(SilentInstall, EndsWithItsStatusAndCleansUp) {
  const SilentCase& c = GetParam();
  auto in = SamplePackage(PayloadMethod::PowerArc);
  in.settings.Task4 = "1";
  std::string setup_path = WritePackage(folders_, in, PackageSource::Embedded);
  if (c.outcome == Outcome::Corrupted) {
    // A download cut short by one byte: the trailer's marks are off.
    std::string bytes = platform::ReadFileBytes(setup_path);
    bytes.pop_back();
    platform::WriteFileBytes(setup_path, bytes);
  }
  if (c.outcome == Outcome::ContainerDamaged) {
    // One byte of the container changes: the integrity key refuses it.
    const auto built = packbuilder::BuildEmbedded(in);
    std::string bytes = platform::ReadFileBytes(setup_path);
    bytes[static_cast<size_t>(built.X + 20)] ^= 0x10;
    platform::WriteFileBytes(setup_path, bytes);
  }
  if (c.outcome == Outcome::Failed)
    std::filesystem::create_directories(folders_.prefix + "drive_c/TIVRA 1.0/tivra.exe");
  TestSystem system(folders_.prefix);
  // 100 free bytes is far below the payload of more than 30,000 bytes. Every other case gets 1 TiB
  // free of 2 TiB total (1 << 40 and 1 << 41), so space never decides it.
  system.space = c.outcome == Outcome::NoSpace ? platform::DiskSpace{100, 1000}
                                               : platform::DiskSpace{int64_t{1} << 40,
                                                                     int64_t{1} << 41};
  ModuleRegistry registry;
  SetupOptions options;
  options.mode = SetupMode::Silent;
  if (c.outcome == Outcome::InstalledInChosenFolder) {
    // The chosen folder is made one level deep: its parent is there.
    std::filesystem::create_directories(folders_.prefix + "drive_c/Programs");
    options.dir = "C:\\Programs\\Tivra";
    // Code "1" is Slovak, the package's own language, so the expected line is the same as in the
    // default Installed case.
    options.language_code = "1";
  }
  // A stop value already set before the run ends it as a signal would: the expected status is
  // kExitSignalBase + 15.
  std::atomic<int> stop{c.outcome == Outcome::Stopped ? 15 : 0};
  std::ostringstream messages;
  EXPECT_EQ(RunSilentInstall({options, system, registry, setup_path, messages, stop}), c.status);
  EXPECT_NE(messages.str().find(c.message), std::string::npos) << messages.str();
  // The staging folder must be empty after every outcome, the refused and stopped ones included.
  EXPECT_TRUE(folders_.StagedFiles().empty());
  const std::string installed = c.outcome == Outcome::InstalledInChosenFolder
                                    ? folders_.prefix + "drive_c/Programs/Tivra/"
                                    : folders_.prefix + "drive_c/TIVRA 1.0/";
  // Whether files are expected is taken from the expected status, so only the two installed cases
  // check the log and the copied manual.
  const bool installs = c.status == kExitInstalled;
  EXPECT_EQ(platform::FileExists(installed + "uninstall.log"), installs);
  if (installs) {
    // The package names this file manual\manual.html; it must arrive under the host path
    // manual/manual.html with its bytes unchanged.
    EXPECT_EQ(platform::ReadFileBytes(installed + "manual/manual.html"),
              in.program_files[1].bytes);
  }
  // Both folders were missing and made: only the chosen one is logged as
  // made; the default-location log has neither target nor made folder.
  if (installs) {
    const std::string log = platform::ReadFileBytes(installed + "uninstall.log");
    if (c.outcome == Outcome::InstalledInChosenFolder) {
      EXPECT_NE(log.find("[CreateDir]\r\nNewDir=C:\\Programs\\Tivra\r\n"), std::string::npos)
          << log;
    } else {
      EXPECT_EQ(log.find("[CreateDir]"), std::string::npos) << log;
      EXPECT_EQ(log.find("[DefDir]"), std::string::npos) << log;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, SilentInstall,
    ::testing::Values(
        // The package offers all three languages: Slovak is its own.
        SilentCase{"Installed", Outcome::Installed, kExitInstalled,
                   "setup: Inštalácia bola úspešná!\n"},
        SilentCase{"InstalledInChosenFolder", Outcome::InstalledInChosenFolder, kExitInstalled,
                   "setup: Inštalácia bola úspešná!\n"},
        SilentCase{"Failed", Outcome::Failed, kExitFailed, "setup: Inštalácia sa nepodarila!\n"},
        SilentCase{"Corrupted", Outcome::Corrupted, kExitRefused, "damaged"},
        SilentCase{"ContainerDamaged", Outcome::ContainerDamaged, kExitRefused,
                   "Stiahnite ho znova."},
        SilentCase{"NotEnoughSpace", Outcome::NoSpace, kExitRefused, " B\n"},
        SilentCase{"StoppedBySignal", Outcome::Stopped, kExitSignalBase + 15,
                   "setup: Inštalácia bola prerušená.\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The expected mode, language code and folder are compared field by field with what
// ParseSetupOptions returns.
struct OptionCase {
  const char* name;
  std::vector<std::string> arguments;
  SetupMode mode;
  const char* language_code;
  const char* dir;
};

class SetupOptionsParsing : public ::testing::TestWithParam<OptionCase> {};

TEST_P(SetupOptionsParsing, SelectsTheMode) {
  const OptionCase& c = GetParam();
  const SetupOptions options = ParseSetupOptions(c.arguments);
  EXPECT_EQ(options.mode, c.mode) << options.problem;
  EXPECT_EQ(options.language_code, c.language_code);
  EXPECT_EQ(options.dir, c.dir);
  // The problem text must be non-empty for BadOption and empty for every other mode. It is also
  // printed when the mode check fails.
  EXPECT_EQ(options.problem.empty(), c.mode != SetupMode::BadOption);
}

// Unknown switches like /S leave the wizard mode, "--lang cs" becomes code "2", and --help after
// --silent gives Help. An unknown language, a --dir without a value, or a --dir without --silent
// is a BadOption.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, SetupOptionsParsing,
    ::testing::Values(
        OptionCase{"None", {}, SetupMode::Wizard, "", ""},
        OptionCase{"UnknownIsIgnored", {"/S", "-x"}, SetupMode::Wizard, "", ""},
        OptionCase{"Silent", {"--silent"}, SetupMode::Silent, "", ""},
        OptionCase{"SilentCzechInFolder",
                   {"--silent", "--lang", "cs", "--dir", "/opt/t"},
                   SetupMode::Silent, "2", "/opt/t"},
        OptionCase{"Help", {"--silent", "--help"}, SetupMode::Help, "", ""},
        OptionCase{"UnknownLanguage", {"--silent", "--lang", "de"}, SetupMode::BadOption, "", ""},
        OptionCase{"DirWithoutValue", {"--silent", "--dir"}, SetupMode::BadOption, "", ""},
        OptionCase{"DirWithoutSilent", {"--dir", "C:\\x"}, SetupMode::BadOption, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace setup::testing
