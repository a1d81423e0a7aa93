// The staging files in a shared temporary folder: a payload name that would
// leave the folder, links and strangers' files planted under the staging
// names, and staging in the current folder while the folder list moves it.
// None of them may write or delete anything but this run's own files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "hostile_names.h"
#include "platform/files.h"
#include "setup_program.h"

namespace setup::testing {
namespace {

namespace fs = std::filesystem;

// An English PowerArc package: no language list, "Yes" answers at once.
packbuilder::PackageInput EnglishPackage() {
  auto in = SamplePackage(PayloadMethod::PowerArc);
  in.settings.SK = in.settings.CZ = false;
  return in;
}

class PayloadName : public ::testing::TestWithParam<test_support::HostileName> {};

// The user's file victim.dat lies beside the staging folder.
TEST_P(PayloadName, NameLeavingTheStagingFolderIsRefusedAsCorrupted) {
  WizardFolders folders;
  const std::string victim = folders.prefix + "drive_c/victim.dat";
  platform::WriteFileBytes(victim, "the user's own file");
  auto in = EnglishPackage();
  in.settings.Meno = GetParam().text;
  SetupProgram program(folders, WritePackage(folders, in, PackageSource::Embedded));
  program.Start();
  TForm1& w = program.Wizard();
  ASSERT_TRUE(w.Panel3.Showing());
  w.Button3.Click();

  EXPECT_EQ(program.backend->Messages, std::vector<std::string>{"Installation corrupted!"});
  EXPECT_TRUE(program.app.Terminated());
  EXPECT_FALSE(w.Panel7.Showing());
  EXPECT_EQ(platform::ReadFileBytes(victim), "the user's own file");
  EXPECT_TRUE(folders.StagedFiles().empty());
  // Nothing new beside the staging folder either (no "..\victim.dat").
  std::vector<std::string> beside;
  for (const auto& e : fs::directory_iterator(folders.prefix + "drive_c"))
    beside.push_back(e.path().filename().string());
  std::sort(beside.begin(), beside.end());
  EXPECT_EQ(beside, (std::vector<std::string>{"Users", "Windows", "tmp", "victim.dat"}));
}

INSTANTIATE_TEST_SUITE_P(Setup, PayloadName, ::testing::ValuesIn(test_support::HostileNames()),
                         [](const ::testing::TestParamInfo<test_support::HostileName>& info) {
                           return std::string(info.param.name);
                         });

// What lies under a staging name before the setup starts.
enum class Planted { LinkToVictim, LinkToMissingFile, Folder, OwnLeftoverFile };

struct PlantCase {
  const char* name;
  const char* staging_name;
  Planted planted;
};

class PlantedStagingName : public ::testing::TestWithParam<PlantCase> {};

TEST_P(PlantedStagingName, NothingIsWrittenThroughItNorRemoved) {
  const PlantCase& c = GetParam();
  WizardFolders folders;
  const std::string victim = folders.root + "victim";
  const std::string missing = folders.root + "missing";
  const std::string planted = folders.Staging() + c.staging_name;
  platform::WriteFileBytes(victim, "the user's own file");
  switch (c.planted) {
    case Planted::LinkToVictim: fs::create_symlink(victim, planted); break;
    case Planted::LinkToMissingFile: fs::create_symlink(missing, planted); break;
    case Planted::Folder: fs::create_directory(planted); break;
    case Planted::OwnLeftoverFile: platform::WriteFileBytes(planted, "left by an earlier run"); break;
  }
  SetupProgram program(folders, WritePackage(folders, EnglishPackage(), PackageSource::Embedded));
  program.Start();
  TForm1& w = program.Wizard();
  if (w.Panel3.Showing()) w.Button3.Click();

  EXPECT_EQ(platform::ReadFileBytes(victim), "the user's own file");
  EXPECT_FALSE(fs::exists(fs::symlink_status(missing)));
  if (c.planted == Planted::OwnLeftoverFile) {
    // A leftover plain file of the same user is simply replaced.
    EXPECT_TRUE(program.backend->Messages.empty());
    ASSERT_TRUE(w.Panel7.Showing());
    EXPECT_EQ(w.Memo1.Lines[0], platform::W("Licenčná zmluva"));
    w.Button13.Click();
    EXPECT_TRUE(folders.StagedFiles().empty());
    return;
  }
  EXPECT_EQ(program.backend->Messages, std::vector<std::string>{"Installation corrupted!"});
  EXPECT_TRUE(program.app.Terminated());
  // The planted entry stays as it was; the run's own files are gone.
  EXPECT_EQ(folders.StagedFiles(), std::vector<std::string>{c.staging_name});
  if (c.planted == Planted::Folder) EXPECT_TRUE(fs::is_directory(planted));
  else EXPECT_TRUE(fs::is_symlink(planted));
}

INSTANTIATE_TEST_SUITE_P(
    Setup, PlantedStagingName,
    ::testing::Values(
        PlantCase{"ConfigurationLink", "install.dat", Planted::LinkToVictim},
        PlantCase{"ContainerLink", "data.cab.datt", Planted::LinkToVictim},
        PlantCase{"WorkingPayloadLink", "data.cab.dat", Planted::LinkToVictim},
        PlantCase{"LicenceLink", "Licencia.txt", Planted::LinkToVictim},
        PlantCase{"WorkingPayloadLinkToMissingFile", "data.cab.dat", Planted::LinkToMissingFile},
        PlantCase{"ConfigurationFolder", "install.dat", Planted::Folder},
        PlantCase{"LeftoverConfiguration", "install.dat", Planted::OwnLeftoverFile},
        PlantCase{"LeftoverWorkingPayload", "data.cab.dat", Planted::OwnLeftoverFile}),
    [](const ::testing::TestParamInfo<PlantCase>& info) { return std::string(info.param.name); });

// The container copy is gone once decoded; a file that appears under its
// name afterwards is not this run's, and clean-up leaves it.
TEST(StagingCleanUp, RemovesOnlyTheFilesThisRunCreated) {
  WizardFolders folders;
  SetupProgram program(folders, WritePackage(folders, EnglishPackage(), PackageSource::Embedded));
  program.Start();
  program.Wizard().Button3.Click();
  ASSERT_TRUE(program.Wizard().Panel7.Showing());
  ASSERT_EQ(folders.StagedFiles(), (std::vector<std::string>{"data.cab.dat", "install.dat"}));
  platform::WriteFileBytes(folders.Staging() + "data.cab.datt", "another program's file");
  program.Wizard().Button13.Click();
  EXPECT_EQ(folders.StagedFiles(), std::vector<std::string>{"data.cab.datt"});
}

// Without a temporary path the staging files go into the current folder; the
// folder list moves the current folder to drive C before the installation,
// which must still find the working payload and remove it afterwards.
TEST(StagingInCurrentFolder, InstallationFindsAndRemovesTheStagingFiles) {
  WizardFolders folders;
  SetupProgram program(folders, WritePackage(folders, EnglishPackage(), PackageSource::Embedded));
  program.system.temp_path = "";
  program.Start();
  TForm1& w = program.Wizard();
  w.Button3.Click();
  ASSERT_TRUE(w.Panel7.Showing());
  EXPECT_TRUE(platform::FileExists(folders.work + "data.cab.dat"));
  w.Button12.Click();
  ASSERT_TRUE(w.Panel4.Showing());
  program.system.space = platform::DiskSpace{int64_t{1} << 40, int64_t{1} << 41};
  ASSERT_NE(fs::current_path().string() + "/", folders.work) << "the folder list moved it";
  w.Button5.Click();

  EXPECT_EQ(program.backend->Messages, std::vector<std::string>{"Setup completed successfully"});
  EXPECT_EQ(platform::ReadFileBytes(folders.prefix + "drive_c/TIVRA 1.0/lang.ini"),
            "[Lang]\r\nType=1\r\n");
  EXPECT_TRUE(fs::is_empty(folders.work));
}

}  // namespace
}  // namespace setup::testing
