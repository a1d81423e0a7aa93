// The shortcut step: which links are saved where, what they point to, and
// the log keys they leave.
#include "setup/install/shortcuts.h"

#include <gtest/gtest.h>

#include "fake_shortcut_system.h"
#include "setup/install/shell_link.h"
#include "setup/package/package_errors.h"

namespace {

using setup::InstalledEntry;
using setup::MakeShortcuts;
using setup::ShortcutKind;

constexpr const char* kPrograms = "C:\\Start\\Programs";
constexpr const char* kDesktop = "C:\\Users\\Jano\\Desktop";
// This is the programs folder plus MenoTitul with a trailing backslash. kDesktop has no trailing
// backslash, so desktop link paths below add one.
constexpr const char* kGroup = "C:\\Start\\Programs\\TIVRA 1.0\\";

class ShortcutStep : public ::testing::Test {
 protected:
  ShortcutStep() {
    // The fake answers with these two folders, programs first and desktop second, as the expected
    // link paths in the tests show.
    shell_.values = {kPrograms, kDesktop};
    config_.MenoTitul = "TIVRA 1.0";
  }

  // Runs the shortcut step for one entry against the fixture's fakes. Log keys accumulate in log_
  // across calls.
  std::vector<setup::MadeShortcut> Make(const InstalledEntry& e) {
    return MakeShortcuts(config_, e, shell_, files_, log_);
  }

  setup::PackageConfig config_;
  FakeShellFolders shell_;
  FakeShortcutFiles files_;
  // The log is made from empty bytes and is never written out; only Bytes() is inspected.
  setup::UninstallLog log_ = setup::UninstallLog::FromBytes("unused", "");
  // Fields are the entry index, file name, folder with trailing backslash, and full path. Slots in
  // ProgramFiles and PlochaFiles name an entry by this index, so index 1 is what makes a slot pick
  // tivra_.
  InstalledEntry tivra_{1, "tivra.exe", "C:\\TIVRA 1.0\\", "C:\\TIVRA 1.0\\tivra.exe"};
  InstalledEntry uninstaller_{2, "uninstaller.exe", "C:\\TIVRA 1.0\\",
                              "C:\\TIVRA 1.0\\uninstaller.exe"};
};

TEST_F(ShortcutStep, LinksPointAtTheFileAndStartInItsFolder) {
  config_.ProgramFiles = {{1, "Tivra 1.0"}};
  config_.PlochaFiles = {{1, "Tivra"}};
  // A program-group slot and a desktop slot for entry 1 each give one link with identical bytes:
  // the full path as target and the entry's folder as the working folder.
  const auto made = Make(tivra_);
  const std::string link = setup::ShellLinkBytes(tivra_.full_path, tivra_.folder);
  ASSERT_EQ(files_.files.size(), 2u);
  EXPECT_EQ(files_.files.at(std::string(kGroup) + "Tivra 1.0.lnk"), link);
  EXPECT_EQ(files_.files.at(std::string(kDesktop) + "\\Tivra.lnk"), link);
  // Only the group folder is created; the desktop folder is used as it is.
  EXPECT_EQ(files_.created, std::vector<std::string>{kGroup});
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0].kind, ShortcutKind::ProgramGroup);
  EXPECT_EQ(made[1].kind, ShortcutKind::Desktop);
  EXPECT_EQ(made[1].link_path, std::string(kDesktop) + "\\Tivra.lnk");
  EXPECT_TRUE(made[0].saved && made[1].saved);
  // The shell folders are read once per call, however many links are made.
  EXPECT_EQ(shell_.reads, 1);
}

TEST_F(ShortcutStep, TwoSlotsForOneEntryAndASharedNameAreAllLogged) {
  // Slot 1 points at entry 0, so it makes nothing for tivra_ but still counts toward PC=4. Log
  // keys are slot positions, values are paths relative to the group folder (starting with a
  // backslash), and PRFF repeats the group name for each logged slot.
  config_.ProgramFiles = {{1, "Tivra"}, {0, "Manual"}, {1, "Tivra"}, {1, "Generator"}};
  Make(tivra_);
  // Slots 0 and 2 save the same file (the later replaces it); slot 3 its own.
  EXPECT_EQ(files_.files.size(), 2u);
  EXPECT_EQ(files_.files.count(std::string(kGroup) + "Generator.lnk"), 1u);
  EXPECT_EQ(log_.Bytes(),
            "[PRF]\r\n0=\\Tivra.lnk\r\n2=\\Tivra.lnk\r\n3=\\Generator.lnk\r\n\r\n"
            "[PRFF]\r\n0=TIVRA 1.0\r\n2=TIVRA 1.0\r\n3=TIVRA 1.0\r\n\r\n"
            "[PRFP]\r\nPC=4\r\n\r\n[PLFP]\r\nPC=0\r\n\r\n");
}

TEST_F(ShortcutStep, EmptySlotsMakeNoShortcutButCount) {
  // Slots whose keys were missing: entry 0, no name.
  config_.ProgramFiles = {{0, ""}, {0, ""}};
  config_.PlochaFiles = {{0, ""}};
  const auto made = Make({0, "manual.html", "C:\\TIVRA 1.0\\", "C:\\TIVRA 1.0\\manual.html"});
  EXPECT_TRUE(made.empty());
  EXPECT_TRUE(files_.files.empty());
  EXPECT_TRUE(files_.created.empty());
  EXPECT_EQ(log_.Bytes(), "[PRFP]\r\nPC=2\r\n\r\n[PLFP]\r\nPC=1\r\n\r\n");
}

struct UninstallerCase {
  const char* name;
  // The config value compared against "1".
  std::string task10;
  std::string file_name;
  bool made;
};

class UninstallerShortcut : public ShortcutStep,
                            public ::testing::WithParamInterface<UninstallerCase> {};

// The uninstaller link is made only when Task10 is "1" and the file name is exactly
// "uninstaller.exe", case included. Its keys, PRLG and PRLFF, are logged after the two counters.
TEST_P(UninstallerShortcut, OnlyForTheExactNameWithTask10) {
  const UninstallerCase& c = GetParam();
  config_.Task10 = c.task10;
  uninstaller_.file_name = c.file_name;
  const auto made = Make(uninstaller_);
  const std::string link = std::string(kGroup) + "uninstaller.lnk";
  if (c.made) {
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].kind, ShortcutKind::Uninstaller);
    EXPECT_EQ(files_.files.at(link),
              setup::ShellLinkBytes(uninstaller_.full_path, uninstaller_.folder));
    EXPECT_EQ(log_.Bytes(),
              "[PRFP]\r\nPC=0\r\n\r\n[PLFP]\r\nPC=0\r\n\r\n"
              "[PRLG]\r\n0=uninstaller.lnk\r\n\r\n[PRLFF]\r\n0=TIVRA 1.0\r\n\r\n");
  } else {
    EXPECT_TRUE(made.empty());
    EXPECT_TRUE(files_.files.empty());
    EXPECT_EQ(log_.Bytes(), "[PRFP]\r\nPC=0\r\n\r\n[PLFP]\r\nPC=0\r\n\r\n");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Names, UninstallerShortcut,
    ::testing::Values(UninstallerCase{"ExactNameTask10On", "1", "uninstaller.exe", true},
                      UninstallerCase{"CapitalU", "1", "Uninstaller.exe", false},
                      UninstallerCase{"UpperCaseExtension", "1", "uninstaller.EXE", false},
                      UninstallerCase{"LongerName", "1", "uninstaller.exe.bak", false},
                      UninstallerCase{"Task10Off", "0", "uninstaller.exe", false},
                      UninstallerCase{"Task10Empty", "", "uninstaller.exe", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShortcutStep, UninstallerUsesAnExistingGroupFolder) {
  config_.Task10 = "1";
  // The group folder is marked as existing in the fake, so the step must not ask to create it.
  files_.folders.insert(kGroup);
  Make(uninstaller_);
  EXPECT_TRUE(files_.created.empty());
  EXPECT_EQ(files_.files.count(std::string(kGroup) + "uninstaller.lnk"), 1u);
}

TEST_F(ShortcutStep, LongTitleNamesTheGroupWithItsFirstThirtyCharacters) {
  config_.MenoTitul = "TIVRA 1.0 Generator ciselnych loterii";
  config_.ProgramFiles = {{1, "Tivra"}};
  Make(tivra_);
  // The first 30 characters of the title end in a space. That space is kept both in the folder
  // name and in the PRFF value.
  const std::string group = "C:\\Start\\Programs\\TIVRA 1.0 Generator ciselnych \\";
  EXPECT_EQ(files_.files.count(group + "Tivra.lnk"), 1u);
  EXPECT_NE(log_.Bytes().find("[PRFF]\r\n0=TIVRA 1.0 Generator ciselnych \r\n"), std::string::npos);
}

TEST_F(ShortcutStep, MissingShellFolderValuesGiveRootFolders) {
  // Empty shell folder values are not refused. The links land under paths that start at the root
  // backslash, "\TIVRA 1.0\" for the group and "\" for the desktop.
  shell_.values = {"", ""};
  config_.ProgramFiles = {{1, "Tivra"}};
  config_.PlochaFiles = {{1, "Tivra"}};
  Make(tivra_);
  EXPECT_EQ(files_.files.count("\\TIVRA 1.0\\Tivra.lnk"), 1u);
  EXPECT_EQ(files_.files.count("\\Tivra.lnk"), 1u);
}

TEST_F(ShortcutStep, ALinkThatCannotBeSavedIsSkippedAndStillLogged) {
  config_.PlochaFiles = {{1, "Tivra"}, {1, "Druhy"}};
  // The fake refuses this one path, so only the first desktop link fails. Its MadeShortcut is
  // still returned with saved false, and it is still logged under PLF.
  files_.refused_writes.insert(std::string(kDesktop) + "\\Tivra.lnk");
  const auto made = Make(tivra_);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_FALSE(made[0].saved);
  EXPECT_TRUE(made[1].saved);
  EXPECT_EQ(log_.Bytes(),
            "[PRFP]\r\nPC=0\r\n\r\n[PLF]\r\n0=\\Tivra.lnk\r\n1=\\Druhy.lnk\r\n\r\n"
            "[PLFP]\r\nPC=2\r\n\r\n");
}

TEST_F(ShortcutStep, RegistryFailureEndsTheStep) {
  shell_.fail = true;
  // A failing shell folder read throws EInOutError before any key reaches the log.
  EXPECT_THROW(Make(tivra_), platform::EInOutError);
  EXPECT_TRUE(log_.Bytes().empty());
}

TEST_F(ShortcutStep, NameThatLeavesItsFolderIsRefusedBeforeAnythingIsMade) {
  config_.ProgramFiles = {{1, "Tivra"}};
  // The desktop name climbs out of the desktop folder. All names are checked before any link is
  // made, so the valid program-group slot is not saved either.
  config_.PlochaFiles = {{1, "..\\..\\Windows\\evil"}};
  EXPECT_THROW(Make(tivra_), setup::EPackageError);
  EXPECT_TRUE(files_.files.empty());
  EXPECT_TRUE(files_.created.empty());
  EXPECT_TRUE(log_.Bytes().empty());
}

}  // namespace
