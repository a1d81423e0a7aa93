// The target-folder panels: the free-space checks on a stubbed drive, the
// new-folder entry, going back, and the drive box.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/convert.h"
#include "platform/files.h"
#include "setup_program.h"

namespace setup::testing {
namespace {

// The wizard on the folder-setting panel of an English Stored package
// without licence, with Task18 as given.
class DirectoryPanel : public ::testing::Test {
 protected:
  void Open(const std::string& task18) {
    auto in = SamplePackage(PayloadMethod::Stored);
    in.settings.SK = in.settings.CZ = false;
    in.settings.Lic.clear();
    in.settings.Task18 = task18;
    program_ = std::make_unique<SetupProgram>(
        folders_, WritePackage(folders_, in, PackageSource::Embedded));
    program_->Start();
    W().Button3.Click();
    ASSERT_TRUE(W().Panel4.Showing());
    payload_ = W().Config.PayloadSize;
  }
  TForm1& W() { return program_->Wizard(); }
  // The installation ran to its end.
  bool Installed() const {
    const auto& m = program_->backend->Messages;
    return std::find(m.begin(), m.end(), "Setup completed successfully") != m.end();
  }

  WizardFolders folders_;
  std::unique_ptr<SetupProgram> program_;
  int64_t payload_ = 0;
};

struct SpaceCase {
  const char* name;
  const char* task18;
  bool chosen;          // Button7 on the folder choice, else Button5
  int64_t free_n;       // free bytes = free_n * PayloadSize + free_add
  int64_t free_add;
  int64_t total;        // 0: ten times the free bytes
  bool passes;
  int64_t needed_n;     // Label15 = needed_n * PayloadSize + needed_add " B"
  int64_t needed_add;
  int gauge;
};

class SpaceCheck : public DirectoryPanel,
                       public ::testing::WithParamInterface<SpaceCase> {};

TEST_P(SpaceCheck, ComparesNeededWithAvailable) {
  const SpaceCase& c = GetParam();
  Open(c.task18);
  const int64_t free = c.free_n * payload_ + c.free_add;
  program_->system.space = platform::DiskSpace{free, c.total ? c.total : 10 * free};
  if (c.chosen) {
    W().Button6.Click();
    W().Button7.Click();
  } else {
    W().Button5.Click();
  }
  EXPECT_EQ(Installed(), c.passes);
  EXPECT_EQ(W().Panel8.Showing(), !c.passes);
  if (c.passes) {
    EXPECT_FALSE(W().Panel4.Visible);
    EXPECT_FALSE(W().Panel5.Visible);
    EXPECT_EQ(W().InstallVariant,
              c.chosen ? InstallTarget::ChosenLocation : InstallTarget::DefaultLocation);
    return;
  }
  EXPECT_EQ(W().Label15.Caption,
            platform::IntToStrGrouped(c.needed_n * payload_ + c.needed_add, ',') + " B");
  EXPECT_EQ(W().Gauge1.Progress, c.gauge);
  EXPECT_EQ(W().Gauge1.ForeColor, forms::colors::Red);
  EXPECT_TRUE(W().Panel6.Showing());
  EXPECT_EQ(W().Panel6.Width, 58);
  EXPECT_EQ(W().GroupBox6.Width, 48);
  EXPECT_FALSE(W().Gauge2.Visible);
  // The panel the check started from stays, inert under the warning, which
  // has the focus; Ok takes the warning away and the focus goes back.
  EXPECT_TRUE((c.chosen ? W().Panel5 : W().Panel4).Showing());
  EXPECT_TRUE(W().Button14.Focused());
  (c.chosen ? W().Button9 : W().Button11).Click();  // the covered cancel
  (c.chosen ? W().Button7 : W().Button5).Click();
  EXPECT_TRUE(W().Panel8.Showing());
  EXPECT_FALSE(Installed());
  EXPECT_TRUE(W().Visible());
  W().Button14.Click();
  EXPECT_FALSE(W().Panel8.Showing());
  EXPECT_FALSE(W().Panel6.Showing());
  EXPECT_EQ(W().Gauge1.Progress, 0);
  EXPECT_TRUE(c.chosen ? W().DirectoryListBox1.Focused() : W().Button5.Focused());
}

// The size the warning asks for, its thousands grouped as the language
// writes them.
TEST_F(DirectoryPanel, ShortfallGroupsTheDigitsAsTheLanguageWrites) {
  Open("100000");
  program_->system.space = platform::DiskSpace{1000, 10000};
  W().Button6.Click();
  EXPECT_TRUE(W().DirectoryListBox1.Focused());  // not the button beside it
  W().Button7.Click();
  EXPECT_EQ(W().Label15.Caption, "100,000,000,000 B");
  W().Button14.Click();
  W().LanguageCode = "1";
  W().Button7.Click();
  EXPECT_EQ(W().Label15.Caption, "100\xA0" "000\xA0" "000\xA0" "000 B");
}

INSTANTIATE_TEST_SUITE_P(
    Setup, SpaceCheck,
    ::testing::Values(
        // Default: needed PayloadSize, available free - PayloadSize.
        SpaceCase{"DefaultEqualPasses", "0", false, 2, 0, 0, true, 0, 0, 0},
        SpaceCase{"DefaultOneShort", "0", false, 2, -1, 0, false, 1, 0, 90},
        SpaceCase{"DefaultTask18AddsPayload", "5", false, 2, 5000000, 0, true, 0, 0, 0},
        SpaceCase{"DefaultTask18OneShort", "5", false, 2, 4999999, 0, false, 1, 5000000, 90},
        SpaceCase{"DefaultTask18NotANumberCountsZero", "x", false, 2, 0, 0, true, 0, 0, 0},
        // Chosen: needed Task18 millions, or PayloadSize; available free.
        SpaceCase{"ChosenEqualPasses", "0", true, 1, 0, 0, true, 0, 0, 0},
        SpaceCase{"ChosenOneShort", "0", true, 1, -1, 0, false, 1, 0, 90},
        SpaceCase{"ChosenTask18IgnoresPayload", "5", true, 0, 5000000, 0, true, 0, 0, 0},
        SpaceCase{"ChosenTask18OneShort", "5", true, 0, 4999999, 0, false, 0, 5000000, 90},
        // 64-bit requirement: 3000 millions do not wrap.
        SpaceCase{"ChosenLargeTask18", "3000", true, 0, 2999999999, 0, false, 0, 3000000000, 90},
        // Gauge: the percentage of the drive in use.
        SpaceCase{"QuarterFreeShowsSeventyFive", "0", true, 0, 1000, 4000, false, 1, 0, 75},
        SpaceCase{"DriveNotQueried", "0", true, 0, -1, -1, false, 1, 0, 0}),
    [](const ::testing::TestParamInfo<SpaceCase>& info) { return std::string(info.param.name); });

TEST_F(DirectoryPanel, ChosenCheckWithTask18NotANumberReportsTheConversionError) {
  Open("12x");
  program_->system.space = platform::DiskSpace{int64_t{1} << 40, int64_t{1} << 41};
  W().Button6.Click();
  W().Button7.Click();
  EXPECT_EQ(program_->backend->Messages.size(), 1u);
  EXPECT_FALSE(Installed());
  EXPECT_TRUE(W().Panel5.Showing());
}

TEST_F(DirectoryPanel, DefaultTargetIsMadeOnDriveC) {
  Open("0");
  program_->system.space = platform::DiskSpace{int64_t{1} << 40, int64_t{1} << 41};
  W().Button5.Click();
  EXPECT_EQ(W().TargetRoot, "C:\\TIVRA 1.0\\");
  EXPECT_TRUE(platform::DirectoryExists(folders_.prefix + "drive_c/TIVRA 1.0"));
  EXPECT_TRUE(Installed());
}

TEST_F(DirectoryPanel, NewFolderIsMadeAndSelected) {
  Open("0");
  W().Button6.Click();
  ASSERT_TRUE(W().Panel5.Showing());
  EXPECT_EQ(W().DirectoryListBox1.Directory(), "C:\\");
  W().Button8.Click();
  EXPECT_FALSE(W().Button7.Enabled);
  ASSERT_TRUE(W().Edit1.Showing());
  W().Edit1.UserSetText("Hry");
  W().Button10.Click();
  EXPECT_TRUE(platform::DirectoryExists(folders_.prefix + "drive_c/Hry"));
  EXPECT_EQ(W().CreatedDir, "C:\\Hry");
  EXPECT_EQ(W().DirectoryListBox1.Directory(), "C:\\Hry");
  EXPECT_EQ(program_->system.Files().GetCurrentDir(), "C:\\Hry");
  EXPECT_TRUE(W().Button7.Enabled);
  EXPECT_FALSE(W().Edit1.Visible);
  EXPECT_TRUE(W().Edit1.Text.empty());
}

// "Vytvor a nastav" with a name that names an existing folder goes there,
// but only a folder this run made counts as made (the log records it).
struct ExistingFolderCase {
  const char* name;
  const char* typed;
  const char* shown;
};

class ExistingFolder : public DirectoryPanel,
                           public ::testing::WithParamInterface<ExistingFolderCase> {};

TEST_P(ExistingFolder, IsEnteredButNotRecordedAsMade) {
  Open("0");
  std::filesystem::create_directories(folders_.prefix + "drive_c/Hry");
  W().Button6.Click();
  W().Button8.Click();
  W().Edit1.UserSetText(GetParam().typed);
  W().Button10.Click();
  EXPECT_EQ(W().DirectoryListBox1.Directory(), GetParam().shown);
  EXPECT_EQ(W().CreatedDir, "");
  EXPECT_TRUE(W().Button7.Enabled);
}

INSTANTIATE_TEST_SUITE_P(Names, ExistingFolder,
                         ::testing::Values(ExistingFolderCase{"Existing", "Hry", "C:\\Hry"},
                                           ExistingFolderCase{"Windows", "Windows",
                                                              "C:\\Windows"},
                                           ExistingFolderCase{"Parent", "..", "C:\\"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DirectoryPanel, FolderThatCannotBeMadeKeepsTheEntry) {
  Open("0");
  W().Button6.Click();
  W().Button8.Click();
  W().Edit1.UserSetText("missing\\deeper");
  W().Button10.Click();
  EXPECT_TRUE(W().CreatedDir.empty());
  EXPECT_TRUE(W().Edit1.Visible);
  EXPECT_TRUE(W().Button10.Visible);
  EXPECT_FALSE(W().Button7.Enabled);
  EXPECT_EQ(W().Edit1.Text, "missing\\deeper");
}

TEST_F(DirectoryPanel, BackRestoresTheOfferedFolderAndDriveC) {
  Open("0");
  std::filesystem::create_directories(folders_.prefix + "drive_c/Hry");
  W().Button6.Click();
  // Browse to drive Z and into a folder there.
  const int z = W().DriveComboBox1.Items.IndexOf("z:");
  ASSERT_GE(z, 0);
  W().DriveComboBox1.UserSelect(z);
  EXPECT_EQ(W().DirectoryListBox1.Drive(), 'z');
  W().Button15.Click();
  EXPECT_TRUE(W().Panel4.Showing());
  EXPECT_EQ(W().Label9.Caption, "C:\\TIVRA 1.0\\");
  EXPECT_EQ(W().DirectoryListBox1.Drive(), 'c');
  EXPECT_EQ(W().DriveComboBox1.Text(), "c:");
}

// Drive Z's current folder lies deep below its root (the working folder);
// choosing the drive still selects the root's line.
TEST_F(DirectoryPanel, ChoosingADriveSelectsItsRootLine) {
  Open("0");
  W().Button6.Click();
  const int z = W().DriveComboBox1.Items.IndexOf("z:");
  ASSERT_GE(z, 0);
  W().DriveComboBox1.UserSelect(z);
  ASSERT_EQ(W().DirectoryListBox1.Drive(), 'z');
  ASSERT_GT(W().DirectoryListBox1.DirectoryIndex(), 0);
  EXPECT_EQ(W().DirectoryListBox1.ItemIndex, 0);
  EXPECT_EQ(W().DirectoryListBox1.GetItemPath(0), "Z:\\");
}

TEST_F(DirectoryPanel, DriveThatFailsReturnsToDriveCSilently) {
  Open("0");
  std::filesystem::create_directories(folders_.prefix + "drive_d");
  W().Button6.Click();
  W().DriveComboBox1.Update();
  const int d = W().DriveComboBox1.Items.IndexOf("d:");
  ASSERT_GE(d, 0);
  std::filesystem::remove(folders_.prefix + "drive_d");  // the medium is gone
  W().DriveComboBox1.UserSelect(d);
  EXPECT_EQ(W().DriveComboBox1.Text(), "c:");
  EXPECT_EQ(W().DirectoryListBox1.Drive(), 'c');
  EXPECT_TRUE(program_->backend->Messages.empty());
}

}  // namespace
}  // namespace setup::testing
