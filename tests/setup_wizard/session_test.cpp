// The setup session as both front ends drive it: one table of packages and
// answers, each case run through the wizard (headless, the default answers
// clicked) and through `setup --silent`, which must end the same way with
// the same text.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <sstream>

#include "platform/cp1250.h"
#include "platform/files.h"
#include "setup/session/exit_status.h"
#include "setup/session/setup_ended.h"
#include "setup/session/setup_session.h"
#include "setup/wizard/silent_install.h"
#include "setup_program.h"

namespace setup::testing {
namespace {

namespace fs = std::filesystem;

enum class End { Installed, Failed, Refused, SpaceShort };

// What stands in the session's way.
enum class Obstacle {
  None,
  DamagedContainer,
  TempFolderInUse,
  FolderInPlaceOfAFile,
  NoTemporaryPath  // the system has none: the staging goes into the current folder
};

struct SessionCase {
  const char* name;
  const char* languages;  // offered: "EN", "CZ", "SKCZEN" ...
  const char* task18;
  // Free bytes: free_payloads * PayloadSize + free_add; total ten times that.
  int64_t free_payloads;
  int64_t free_add;
  Obstacle obstacle;
  End end;
  const char* language;  // the texts' language: "1", "2", "3"
  // The closing text; for SpaceShort the needed bytes shown, in payloads
  // and an addition.
  std::string SetupTexts::*text;
  int64_t needed_payloads = 0;
  int64_t needed_add = 0;
};

std::ostream& operator<<(std::ostream& out, const SessionCase& c) { return out << c.name; }

class SessionFrontEnds : public ::testing::TestWithParam<SessionCase> {
 protected:
  // Writes the case's package (the sample's files, no licence question) and
  // sets what stands in the way.
  void SetUp() override {
    const SessionCase& c = GetParam();
    auto in = SamplePackage(PayloadMethod::PowerArc);
    const std::string langs = c.languages;
    in.settings.SK = langs.find("SK") != std::string::npos;
    in.settings.CZ = langs.find("CZ") != std::string::npos;
    in.settings.EN = langs.find("EN") != std::string::npos;
    in.settings.Task18 = c.task18;
    setup_path_ = WritePackage(folders_, in, PackageSource::Embedded);
    const auto built = packbuilder::BuildEmbedded(in);
    payload_ = built.entries.back().AdrKon;
    if (c.obstacle == Obstacle::DamagedContainer) {
      std::string bytes = platform::ReadFileBytes(setup_path_);
      bytes[static_cast<size_t>(built.X + 20)] ^= 0x10;
      platform::WriteFileBytes(setup_path_, bytes);
    }
    if (c.obstacle == Obstacle::FolderInPlaceOfAFile)
      fs::create_directories(folders_.prefix + "drive_c/TIVRA 1.0/tivra.exe");
    const int64_t free = c.free_payloads * payload_ + c.free_add;
    space_ = free < 0 ? platform::DiskSpace{} : platform::DiskSpace{free, free * 10};
  }

  // Another setup's session holding the temporary folder, when the case
  // asks for one.
  std::unique_ptr<SetupSession> OtherRun(TestSystem& system) {
    if (GetParam().obstacle != Obstacle::TempFolderInUse) return nullptr;
    auto other = std::make_unique<SetupSession>(system, registry_, setup_path_);
    EXPECT_EQ(other->CheckPackage(), StartCheck::Passed);
    other->Stage();
    return other;
  }

  std::string Text() const {
    const SessionCase& c = GetParam();
    const SetupTexts& texts = TextsFor(c.language);
    if (c.end == End::SpaceShort)
    {
      // Thousands grouped: a comma in English, a no-break space otherwise.
      std::string digits = std::to_string(c.needed_payloads * payload_ + c.needed_add);
      for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<size_t>(at), 1, std::string(c.language) == "3" ? ',' : '\xA0');
      return texts.Label14 + " " + digits + " B";
    }
    return texts.*c.text;
  }

  void AnswerTemporaryPath(TestSystem& system) const {
    if (GetParam().obstacle == Obstacle::NoTemporaryPath) system.temp_path.clear();
  }
  // Nothing is left in the current folder, and no C:\Temp was made for the
  // staging.
  void ExpectNoStagingLeftElsewhere() const {
    EXPECT_TRUE(fs::is_empty(folders_.work));
    EXPECT_FALSE(fs::exists(folders_.prefix + "drive_c/Temp"));
  }

  bool InstalledFilesPresent() const {
    return platform::FileExists(folders_.prefix + "drive_c/TIVRA 1.0/uninstall.log");
  }

  WizardFolders folders_;
  ModuleRegistry registry_;
  std::string setup_path_;
  int64_t payload_ = 0;
  platform::DiskSpace space_;
};

TEST_P(SessionFrontEnds, WizardEndsAsTheTableSays) {
  const SessionCase& c = GetParam();
  SetupProgram program(folders_, setup_path_);
  program.system.space = space_;
  AnswerTemporaryPath(program.system);
  const auto other = OtherRun(program.system);
  program.Start();
  TForm1& w = program.Wizard();
  if (w.Panel10.Showing()) {
    w.ListBox1.ItemIndex = 0;  // the first offered: English when offered
    w.Button16.Click();
  }
  if (w.Panel3.Showing()) w.Button3.Click();
  if (w.Panel7.Showing()) w.Button12.Click();
  if (w.Panel4.Showing()) w.Button5.Click();

  const std::vector<std::string>& shown = program.backend->Messages;
  switch (c.end) {
    case End::SpaceShort:
      EXPECT_TRUE(w.Panel8.Showing());
      EXPECT_EQ(w.Label14.Caption + " " + w.Label15.Caption, Text());
      EXPECT_TRUE(shown.empty());
      EXPECT_FALSE(program.app.Terminated());
      break;
    case End::Installed:
    case End::Failed:
    case End::Refused:
      EXPECT_EQ(w.ExitStatus, c.end == End::Installed ? kExitInstalled
                              : c.end == End::Failed  ? kExitFailed
                                                      : kExitRefused);
      ASSERT_FALSE(shown.empty());
      EXPECT_EQ(shown.back().substr(0, Text().size()), Text());
      EXPECT_TRUE(program.app.Terminated());
      break;
  }
  EXPECT_EQ(InstalledFilesPresent(), c.end == End::Installed);
  // Only the other run's staging files remain.
  if (c.end != End::SpaceShort) {
    EXPECT_EQ(folders_.StagedFiles().empty(), c.obstacle != Obstacle::TempFolderInUse);
    ExpectNoStagingLeftElsewhere();
  }
}

TEST_P(SessionFrontEnds, SilentModeEndsAsTheTableSays) {
  const SessionCase& c = GetParam();
  TestSystem system(folders_.prefix);
  system.space = space_;
  AnswerTemporaryPath(system);
  const auto other = OtherRun(system);
  SetupOptions options;
  options.mode = SetupMode::Silent;
  std::atomic<int> stop{0};
  std::ostringstream messages;
  const int status = RunSilentInstall({options, system, registry_, setup_path_, messages, stop});

  EXPECT_EQ(status, c.end == End::Installed ? kExitInstalled
                    : c.end == End::Failed  ? kExitFailed
                                            : kExitRefused);
  EXPECT_NE(messages.str().find("setup: " + platform::Cp1250ToUtf8(Text())), std::string::npos)
      << messages.str();
  EXPECT_EQ(InstalledFilesPresent(), c.end == End::Installed);
  EXPECT_EQ(folders_.StagedFiles().empty(), c.obstacle != Obstacle::TempFolderInUse);
  ExpectNoStagingLeftElsewhere();
}

// Sizes: the sample payload P; Task18 "1" declares 1,000,000 bytes more.
constexpr int64_t kM = 1000000;

INSTANTIATE_TEST_SUITE_P(
    Packages, SessionFrontEnds,
    ::testing::Values(
        SessionCase{"DeclaredSpaceExactlyThere", "EN", "1", 2, kM, Obstacle::None, End::Installed,
                    "3", &SetupTexts::installation_done},
        SessionCase{"DeclaredSpaceOneByteShort", "EN", "1", 2, kM - 1, Obstacle::None,
                    End::SpaceShort, "3", nullptr, 1, kM},
        SessionCase{"Task18NotANumberCountsNothing", "EN", "x", 2, 0, Obstacle::None,
                    End::Installed, "3", &SetupTexts::installation_done},
        SessionCase{"DriveThatCannotBeQueried", "EN", "0", 0, -1, Obstacle::None,
                    End::SpaceShort, "3", nullptr, 1, 0},
        SessionCase{"CzechPackageInstallsInCzech", "CZ", "0", 100, 0, Obstacle::None,
                    End::Installed, "2", &SetupTexts::installation_done},
        SessionCase{"DamagedContainerInThePackagesLanguage", "SKCZEN", "0", 100, 0,
                    Obstacle::DamagedContainer, End::Refused, "1", &SetupTexts::damaged_package},
        SessionCase{"TemporaryFolderInUseByAnotherSetup", "EN", "0", 100, 0,
                    Obstacle::TempFolderInUse, End::Refused, "3", &SetupTexts::staging_in_use},
        SessionCase{"FileThatCannotBeWritten", "EN", "0", 100, 0, Obstacle::FolderInPlaceOfAFile,
                    End::Failed, "3", &SetupTexts::failure},
        SessionCase{"NoTemporaryPathStagesInTheCurrentFolder", "EN", "0", 100, 0,
                    Obstacle::NoTemporaryPath, End::Installed, "3",
                    &SetupTexts::installation_done}),
    [](const auto& info) { return std::string(info.param.name); });

// The language asked for on the command line is the language of every line,
// progress included, whatever the package offers first.
TEST(SilentLanguage, EveryLineFollowsTheChosenLanguage) {
  WizardFolders folders;
  auto in = SamplePackage(PayloadMethod::PowerArc);
  const std::string setup_path = WritePackage(folders, in, PackageSource::Embedded);
  for (const char* code : {"1", "3"}) {
    TestSystem system(folders.prefix);
    system.space = platform::DiskSpace{int64_t{1} << 40, int64_t{1} << 41};
    ModuleRegistry registry;
    SetupOptions options;
    options.mode = SetupMode::Silent;
    options.language_code = code;
    std::atomic<int> stop{0};
    std::ostringstream messages;
    ASSERT_EQ(RunSilentInstall({options, system, registry, setup_path, messages, stop}),
              kExitInstalled)
        << messages.str();
    const SetupTexts& chosen = TextsFor(code);
    const SetupTexts& other = TextsFor(code == std::string("1") ? "3" : "1");
    const std::string out = messages.str();
    for (const std::string* text : {&chosen.Label31, &chosen.Label29, &chosen.installation_done})
      EXPECT_NE(out.find(platform::Cp1250ToUtf8(*text)), std::string::npos) << code << "\n" << out;
    for (const std::string* text : {&other.Label31, &other.Label29, &other.installation_done})
      EXPECT_EQ(out.find(platform::Cp1250ToUtf8(*text)), std::string::npos) << code << "\n" << out;
  }
}

// A chosen folder takes the wizard's chosen-location rule: a Task18 that is
// not a number is an error there, not 0; nothing is made or installed.
TEST(SilentChosenFolder, Task18NotANumberFailsAsInTheWizard) {
  WizardFolders folders;
  auto in = SamplePackage(PayloadMethod::Stored);
  in.settings.Task18 = "x";
  const std::string setup_path = WritePackage(folders, in, PackageSource::Embedded);
  TestSystem system(folders.prefix);
  system.space = platform::DiskSpace{int64_t{1} << 40, int64_t{1} << 41};
  ModuleRegistry registry;
  SetupOptions options;
  options.mode = SetupMode::Silent;
  options.language_code = "3";
  options.dir = "C:\\Tivra";
  std::atomic<int> stop{0};
  std::ostringstream messages;
  EXPECT_EQ(RunSilentInstall({options, system, registry, setup_path, messages, stop}), kExitFailed)
      << messages.str();
  EXPECT_NE(messages.str().find("setup: Installation corrupted!"), std::string::npos);
  EXPECT_FALSE(fs::exists(folders.prefix + "drive_c/Tivra"));
  EXPECT_TRUE(folders.StagedFiles().empty());
}

// A run's hold on the temporary folder ends with its session: the next
// setup stages there as usual.
TEST(StagingLockTest, NextSetupStagesOnceTheFirstHasEnded) {
  WizardFolders folders;
  const std::string setup_path =
      WritePackage(folders, SamplePackage(PayloadMethod::Stored), PackageSource::Embedded);
  TestSystem system(folders.prefix);
  ModuleRegistry registry;
  auto first = std::make_unique<SetupSession>(system, registry, setup_path);
  ASSERT_EQ(first->CheckPackage(), StartCheck::Passed);
  first->Stage();
  const std::vector<std::string> staged = folders.StagedFiles();
  {
    SetupSession second(system, registry, setup_path);
    ASSERT_EQ(second.CheckPackage(), StartCheck::Passed);
    try {
      second.Stage();
      ADD_FAILURE() << "the second setup staged into a folder in use";
    } catch (const ESetupEnded& ended) {
      EXPECT_EQ(ended.ExitStatus(), kExitRefused);
    }
    EXPECT_EQ(folders.StagedFiles(), staged) << "the first run's files were touched";
  }
  first->CleanUp(std::cerr);
  first.reset();
  SetupSession third(system, registry, setup_path);
  ASSERT_EQ(third.CheckPackage(), StartCheck::Passed);
  EXPECT_NO_THROW(third.Stage());
  third.CleanUp(std::cerr);
}

}  // namespace
}  // namespace setup::testing
