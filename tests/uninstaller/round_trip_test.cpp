// The round trip: a package installed with the real installation code of the
// headless setup into a fresh prefix, then removed by the uninstaller; the
// prefix and the launcher folders hold exactly what they held before.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/cp1250.h"
#include "platform/files.h"
#include "install_rules/launcher_names.h"
#include "setup_program.h"
#include "uninstaller/uninstall_run.h"

namespace uninstaller {
namespace {

namespace stdfs = std::filesystem;
using setup::testing::SetupProgram;
using setup::testing::WizardFolders;

// A file's bytes by its host path (UTF-8).
std::string HostFileBytes(const stdfs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Every name below a folder with its content ("<folder>" for folders, the
// target for links).
std::map<std::string, std::string> Tree(const std::string& folder) {
  std::map<std::string, std::string> tree;
  if (!stdfs::exists(folder)) return tree;
  for (const auto& e : stdfs::recursive_directory_iterator(folder)) {
    const std::string name = stdfs::relative(e.path(), folder).string();
    if (e.is_symlink()) tree[name] = "-> " + stdfs::read_symlink(e.path()).string();
    else if (e.is_directory()) tree[name] = "<folder>";
    else tree[name] = HostFileBytes(e.path());
  }
  return tree;
}

struct RoundTrip {
  const char* name;
  bool chosen;
  const char* language;  // "SK", "CZ" or "EN": the one language the package offers
  const char* home;      // the folder of the launcher folders, below the test's own
  bool prefix_in_home = false;  // the prefix lies in that folder too, as by default
};

class UninstallRoundTrip : public ::testing::TestWithParam<RoundTrip> {
 protected:
  std::map<std::string, std::string> Everything() const {
    std::map<std::string, std::string> all;
    for (const std::string part : {"prefix", "data", "desktop"}) {
      const std::string folder = part == "prefix" ? PrefixName() : Home() + part;
      for (const auto& [k, v] : Tree(folders_.root + folder)) all[folder + "/" + k] = v;
    }
    return all;
  }
  std::string Home() const { return GetParam().home; }
  std::string PrefixName() const { return GetParam().prefix_in_home ? Home() + "prefix" : "prefix"; }
  // Where the launchers go: the test's own data and desktop folders.
  setup::EnvironmentLookup LauncherFolders() const {
    const std::string home = folders_.root + Home();
    return [home](const std::string& name) -> std::optional<std::string> {
      if (name == "XDG_DATA_HOME") return home + "data";
      if (name == "XDG_DESKTOP_DIR") return home + "desktop";
      return std::nullopt;
    };
  }
  WizardFolders folders_{PrefixName()};
};

TEST_P(UninstallRoundTrip, LeavesThePrefixAndLauncherFoldersAsTheyWere) {
  const RoundTrip& c = GetParam();
  packbuilder::PackageInput in = setup::testing::SamplePackage(setup::PayloadMethod::PowerArc);
  in.settings.SK = std::string(c.language) == "SK";
  in.settings.CZ = std::string(c.language) == "CZ";
  in.settings.EN = std::string(c.language) == "EN";
  const std::string elf = std::string("\x7F" "ELF", 4);
  in.program_files = {{"manual\\en\\manual.html", "<html>manual</html>"},
                      {"tivra.exe", elf + std::string(40000, 't')},
                      {"uninstaller.exe", elf + "uninstaller"}};
  in.windows_files = {{"tivra.ini", "[x]"}};
  in.system_files = {{"tivra32.dll", "dll"}};
  in.settings.PF = {{1, "Tivra 1.0"}, {0, "Manual"}};
  in.settings.PL = {{1, "Tivra 1.0"}};
  in.settings.Task10 = "1";
  in.settings.TMP = {"lang.ini", ""};

  SetupProgram program(folders_, setup::testing::WritePackage(folders_, in,
                                                               setup::PackageSource::Embedded));
  setup::TForm1& w = program.Wizard();
  w.InstallEnvironment = LauncherFolders();
  if (c.chosen) stdfs::create_directories(folders_.prefix + "drive_c/Programs");
  // The user's menu and desktop folders exist, as on any desktop.
  stdfs::create_directories(folders_.root + Home() + "data/applications");
  stdfs::create_directories(folders_.root + Home() + "desktop");
  const auto before = Everything();

  program.Start();
  w.Button3.Click();
  if (w.Panel7.Showing()) w.Button12.Click();
  program.system.space = platform::DiskSpace{int64_t{1} << 40, int64_t{1} << 41};
  std::string target = folders_.prefix + "drive_c/TIVRA 1.0/";
  if (c.chosen) {
    w.Button6.Click();
    w.DirectoryListBox1.SetDirectory("C:\\Programs");
    w.Button8.Click();
    w.Edit1.Text = "Tivra";
    w.Button10.Click();
    w.Button7.Click();
    target = folders_.prefix + "drive_c/Programs/Tivra/";
  } else {
    w.Button5.Click();
  }
  ASSERT_EQ(program.backend->Messages.size(), 1u);
  ASSERT_TRUE(stdfs::is_regular_file(target + "uninstall.log"));
  // The uninstaller's launcher, named in the setup's language.
  const stdfs::path launcher =
      folders_.root + Home() + "data/applications/" +
      platform::Cp1250ToUtf8(setup::UninstallerLauncherName(w.LanguageCode, "TIVRA 1.0")) +
      ".desktop";
  ASSERT_TRUE(stdfs::is_regular_file(launcher)) << launcher;
  EXPECT_NE(HostFileBytes(launcher).find("uninstaller.exe"), std::string::npos);
  ASSERT_TRUE(stdfs::is_regular_file(folders_.root + Home() + "desktop/Tivra 1.0.desktop"));
  // tivra makes its [TMP] name when it first runs.
  std::ofstream(target + "lang.ini", std::ios::binary) << "[Lang]\r\nType=1\r\n";
  ASSERT_NE(Everything(), before);

  platform::WindowsFileSystem files(folders_.prefix);
  std::ostringstream err;
  const UninstallContext context =
      ContextFor(files, target + "uninstall.log", target + "uninstaller.exe", LauncherFolders());
  EXPECT_EQ(RunSilent(context, err), kAllGone) << err.str();
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(Everything(), before);
}

INSTANTIATE_TEST_SUITE_P(Installations, UninstallRoundTrip,
                         ::testing::Values(RoundTrip{"DefaultLocationSlovak", false, "SK", ""},
                                           RoundTrip{"ChosenLocationEnglish", true, "EN", ""},
                                           RoundTrip{"DefaultLocationCzech", false, "CZ", ""},
                                           // Launcher folders under a home named in Greek.
                                           RoundTrip{"GreekHomeSlovak", false, "SK",
                                                     "Ελληνικά/"},
                                           // The default prefix under such a home.
                                           RoundTrip{"GreekPrefixEnglish", true, "EN",
                                                     "Ελληνικά/", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace uninstaller
