// The folder of `setup --silent --dir`: what is refused at start, and the
// Windows path a taken folder resolves to (the one the log records). Then
// the silent runs that are refused before anything is staged or made: no
// prefix, no staging file.
#include "setup/session/chosen_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <sstream>

#include "platform/files.h"
#include "setup/session/exit_status.h"
#include "setup/session/setup_ended.h"
#include "setup/wizard/silent_install.h"
#include "setup_program.h"

namespace setup::testing {
namespace {

namespace fs = std::filesystem;

// A null target means the folder must be refused. In that case, refusal names the SetupTexts
// member the refusal message starts with, and exists is not checked.
struct FolderCase {
  const char* name;
  std::string dir;  // "{prefix}" stands for the prefix folder's host path
  const char* target;  // the resolved Windows path, or nullptr when refused
  bool exists;
  std::string SetupTexts::*refusal;
};

// Lets gtest print a case by its name.
std::ostream& operator<<(std::ostream& out, const FolderCase& c) { return out << c.name; }

class ChosenFolderCheck : public ::testing::TestWithParam<FolderCase> {
 protected:
  void SetUp() override {
    // drive_c holds a file, a folder, a link to the folder and a home.
    c_ = folders_.prefix + "drive_c/";
    platform::WriteFileBytes(c_ + "file.txt", "a file");
    fs::create_directories(c_ + "real");
    fs::create_directory_symlink(c_ + "real", c_ + "link");
    fs::create_directories(c_ + "home");
    if (const char* home = std::getenv("HOME")) saved_home_ = home;
    // HOME points inside drive C, so C:\home is the user's home in the TheUsersHome case. TearDown
    // restores the old value, or unsets HOME if there was none.
    setenv("HOME", (c_ + "home").c_str(), 1);
  }
  void TearDown() override {
    if (saved_home_) setenv("HOME", saved_home_->c_str(), 1);
    else unsetenv("HOME");
  }

  WizardFolders folders_;
  std::string c_;
  std::optional<std::string> saved_home_;
};

TEST_P(ChosenFolderCheck, IsTakenAsTheUninstallerWillSeeItOrRefused) {
  const FolderCase& c = GetParam();
  TestSystem system(folders_.prefix);
  std::string dir = c.dir;
  if (const size_t at = dir.find("{prefix}"); at != std::string::npos)
    dir.replace(at, 8, system.Files().PrefixFolder());
  // Refusal texts are taken in language "3", and the expected prefix is looked up in the same
  // texts.
  const SetupTexts& texts = TextsFor("3");
  if (c.target) {
    const ChosenFolder chosen = ResolveChosenFolder(dir, system.Files(), texts);
    EXPECT_EQ(chosen.target, c.target);
    EXPECT_EQ(chosen.exists, c.exists);
    return;
  }
  try {
    ResolveChosenFolder(dir, system.Files(), texts);
    ADD_FAILURE() << dir << " was taken";
  } catch (const ESetupEnded& ended) {
    EXPECT_EQ(ended.ExitStatus(), kExitRefused);
    const std::string message = ended.what();
    // Only the start of the message is compared, so text appended after the refusal does not
    // matter.
    EXPECT_EQ(message.substr(0, (texts.*c.refusal).size()), texts.*c.refusal) << message;
  }
}

// Taken folders come out as C: paths with an upper-case drive letter, ".." resolved and symlinks
// followed, including a host path inside drive_c. For a new folder, its parent must exist.
// C:\a\b\c\t, with three levels missing, is refused.
INSTANTIATE_TEST_SUITE_P(
    Dirs, ChosenFolderCheck,
    ::testing::Values(
        FolderCase{"NewFolderOnDriveC", "C:\\Tivra", "C:\\Tivra", false, nullptr},
        FolderCase{"ExistingFolder", "c:\\real", "C:\\real", true, nullptr},
        FolderCase{"DotsAreResolved", "C:\\real\\..\\Tivra", "C:\\Tivra", false, nullptr},
        FolderCase{"HostPathInsideADrive", "{prefix}/drive_c/real/Tivra", "C:\\real\\Tivra",
                   false, nullptr},
        FolderCase{"ThroughALinkToItsFolder", "C:\\link\\Tivra", "C:\\real\\Tivra", false,
                   nullptr},
        FolderCase{"ALinkItself", "C:\\link", "C:\\real", true, nullptr},
        FolderCase{"Relative", "Hry\\Tivra", nullptr, false, &SetupTexts::dir_not_absolute},
        FolderCase{"DriveRelative", "C:Hry", nullptr, false, &SetupTexts::dir_not_absolute},
        FolderCase{"RelativeHostPath", "hry/tivra", nullptr, false,
                   &SetupTexts::dir_not_absolute},
        FolderCase{"NameWindows1250CannotHold", "C:\\\xCE\x95\xCE\xBB\xCE\xBB", nullptr, false,
                   &SetupTexts::dir_unheld_name},
        FolderCase{"HostNameWindows1250CannotHold", "{prefix}/drive_c/\xCE\x95\xCE\xBB", nullptr,
                   false, &SetupTexts::dir_unheld_name},
        FolderCase{"AnExistingFile", "C:\\file.txt", nullptr, false, &SetupTexts::dir_is_file},
        FolderCase{"HostRoot", "Z:\\", nullptr, false, &SetupTexts::dir_protected},
        FolderCase{"HostRootAsHostPath", "/", nullptr, false, &SetupTexts::dir_protected},
        FolderCase{"HostSystemTree", "/usr/lib/tivra", nullptr, false,
                   &SetupTexts::dir_protected},
        FolderCase{"DriveCRoot", "C:\\", nullptr, false, &SetupTexts::dir_protected},
        FolderCase{"WindowsFolder", "C:\\Windows\\Tivra", nullptr, false,
                   &SetupTexts::dir_protected},
        FolderCase{"ProfilesFolder", "C:\\Users", nullptr, false, &SetupTexts::dir_protected},
        FolderCase{"TheUsersHome", "C:\\home", nullptr, false, &SetupTexts::dir_protected},
        FolderCase{"ThePrefix", "{prefix}", nullptr, false, &SetupTexts::dir_protected},
        FolderCase{"ParentMissing", "C:\\a\\b\\c\\t", nullptr, false,
                   &SetupTexts::dir_parent_missing}),
    [](const auto& info) { return std::string(info.param.name); });

// The platform's Windows side with its prefix not made yet, as the setup
// program opens it, staging in a host folder of its own.
class FreshSystem : public WizardSystem {
 public:
  // PrefixMaking::Later keeps the prefix folder from being created when the system is built, which
  // the test relies on.
  FreshSystem(const std::string& prefix, const std::string& temp)
      : WizardSystem(files_), files_(prefix, platform::PrefixMaking::Later), temp_(temp) {}
  // Staging goes to the host temp folder, given as a Windows path ending in a backslash, so
  // leftovers show up in the is_empty check.
  std::string TempPath() const override { return files_.ToWindowsPath(temp_) + "\\"; }
  platform::DiskSpace DiskSpace(const std::string&) const override {
    // Returns 1 TiB free of 2 TiB, so disk space never causes the refusal.
    return {int64_t{1} << 40, int64_t{1} << 41};
  }

 private:
  platform::WindowsFileSystem files_;
  std::string temp_;
};

struct RefusedCase {
  const char* name;
  const char* dir;
  bool damage_container;
  int status;
};

class RefusedAtStart : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedAtStart, LeavesNoPrefixAndNoStagingFile) {
  const RefusedCase& c = GetParam();
  WizardFolders folders;
  const std::string prefix = folders.root + "fresh_prefix";
  const std::string temp = folders.root + "tmp";
  // The temp folder is made first so that is_empty can check it; the prefix is deliberately left
  // unmade.
  fs::create_directories(temp);
  auto in = SamplePackage(PayloadMethod::PowerArc);
  const std::string setup_path = WritePackage(folders, in, PackageSource::Embedded);
  if (c.damage_container) {
    const auto built = packbuilder::BuildEmbedded(in);
    std::string bytes = platform::ReadFileBytes(setup_path);
    // Flips one bit of the written package at an offset taken from the built layout, so the
    // container no longer reads back intact.
    bytes[static_cast<size_t>(built.X + 20)] ^= 0x10;
    platform::WriteFileBytes(setup_path, bytes);
  }
  FreshSystem system(prefix, temp);
  ModuleRegistry registry;
  SetupOptions options;
  options.mode = SetupMode::Silent;
  options.dir = c.dir;
  std::atomic<int> stop{0};
  std::ostringstream messages;
  // RunSilentInstall returns the exit status; the messages it printed are shown when the status
  // differs.
  EXPECT_EQ(RunSilentInstall({options, system, registry, setup_path, messages, stop}), c.status)
      << messages.str();
  // Refusal must come before anything exists: no prefix folder and nothing staged in temp.
  EXPECT_FALSE(fs::exists(prefix)) << messages.str();
  EXPECT_TRUE(fs::is_empty(temp));
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RefusedAtStart,
    ::testing::Values(RefusedCase{"RelativeDir", "Hry", false, kExitRefused},
                      RefusedCase{"DirWithMissingParent", "C:\\Hry\\Tivra", false, kExitRefused},
                      RefusedCase{"HostRoot", "/", false, kExitRefused},
                      RefusedCase{"DamagedContainer", "", true, kExitRefused}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace setup::testing
