// Where tivra keeps lang.ini, archiv and vysledky: next to a copy of its own,
// in the user's folders when installed for everyone.
#include "tivra/user_folder.h"

#include <stdlib.h>

#include <optional>

#include <gtest/gtest.h>

#include "list_window_fixture.h"
#include "platform/cp1250.h"
#include "platform/files.h"
#include "tivra/language_file.h"

namespace tivra {
namespace {

using platform::W;

// exe_name is the program file's path. read_only tells whether its folder cannot be written. env
// holds the home folder and the two XDG values.
struct RuleCase {
  const char* name;
  std::string exe_name;
  bool read_only;
  UserEnvironment env;
  std::string settings;  // expected folder of lang.ini
  std::string data;      // expected folder of archiv and vysledky
};

class UserFolderRule : public ::testing::TestWithParam<RuleCase> {};

// Both kinds are asked for in each case. The expected folders always end with a delimiter.
TEST_P(UserFolderRule, PicksTheFolderOfEachKind) {
  const RuleCase& c = GetParam();
  EXPECT_EQ(UserFilesFolder(c.exe_name, c.read_only, UserFiles::Settings, c.env), c.settings);
  EXPECT_EQ(UserFilesFolder(c.exe_name, c.read_only, UserFiles::Data, c.env), c.data);
}

const UserEnvironment kHomeOnly{"/home/eva", "", ""};
// The trailing slash of "/data/" must not double up: the result is "/data/tivra/".
const UserEnvironment kXdg{"/home/eva", "/cfg", "/data/"};

// Beside the program unless the program sits in a bin folder or its folder is read-only. Then the
// XDG folders are used when absolute, else home's .config and .local/share. Without any home,
// files stay beside the program even in /usr/bin.
INSTANTIATE_TEST_SUITE_P(
    Rules, UserFolderRule,
    ::testing::Values(
        RuleCase{"OwnWritableFolderKeepsFilesBeside", "/home/eva/TIVRA 1.0/tivra.exe", false, kXdg,
                 "/home/eva/TIVRA 1.0/", "/home/eva/TIVRA 1.0/"},
        RuleCase{"UsrBinUsesXdgFolders", "/usr/bin/tivra", false, kXdg, "/cfg/tivra/",
                 "/data/tivra/"},
        RuleCase{"UsrBinWithoutXdgUsesHome", "/usr/bin/tivra", false, kHomeOnly,
                 "/home/eva/.config/tivra/", "/home/eva/.local/share/tivra/"},
        RuleCase{"RelativeXdgValuesAreIgnored", "/usr/local/bin/tivra", false,
                 UserEnvironment{"/home/eva/", "cfg", "./data"}, "/home/eva/.config/tivra/",
                 "/home/eva/.local/share/tivra/"},
        RuleCase{"ReadOnlyOwnFolderUsesXdgFolders", "/opt/tivra/tivra", true, kXdg, "/cfg/tivra/",
                 "/data/tivra/"},
        RuleCase{"AFolderOnlyStartingWithBinIsOwn", "/home/eva/binary/tivra", false, kXdg,
                 "/home/eva/binary/", "/home/eva/binary/"},
        RuleCase{"NoHomeAtAllStaysBeside", "/usr/bin/tivra", false, UserEnvironment{},
                 "/usr/bin/", "/usr/bin/"},
        RuleCase{"SlovakLettersInHomeBecomeProgramText", "/usr/bin/tivra", false,
                 UserEnvironment{"/home/Ľuboš", "", ""}, W("/home/Ľuboš/.config/tivra/"),
                 W("/home/Ľuboš/.local/share/tivra/")}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

// Sets an environment variable for the life of the object, then puts the old
// value back.
class ScopedEnv {
 public:
  // The old value is kept only if the variable was set. The new one is written over it with
  // overwrite on.
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    // A variable that had no value before is removed again, not left set to an empty string.
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }
  // Copying is deleted so that two objects never restore the same variable.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; string literals do here.
  const char* name_;
  std::optional<std::string> old_;
};

// The program installed for everyone: its file in a "bin" folder, the user's
// folders in the test's own folder.
class InstalledTivra : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(platform::ForceDirectories(bin_)); }
  // Saving switches the current folder to archiv, so the test's starting folder is put back for
  // the tests after it.
  void TearDown() override { platform::SetCurrentDir(cwd_); }

  // Members are built in order: root_ first, since the paths and both variables use its path. cwd_
  // is taken before the test changes folders.
  testing::TempFolder root_;
  std::string bin_ = root_.Path() + "/usr/bin";
  std::string config_ = root_.Path() + "/config/tivra/";
  std::string data_ = root_.Path() + "/data/tivra/";
  ScopedEnv config_home_{"XDG_CONFIG_HOME", root_.Path() + "/config"};
  ScopedEnv data_home_{"XDG_DATA_HOME", root_.Path() + "/data"};
  std::string cwd_ = platform::GetCurrentDir();
};

// The first run finds no lang.ini, so the language form is shown, and the posted action picks a
// language and confirms it. The inner braces end the first program before the second one starts.
TEST_F(InstalledTivra, LanguageFileGoesToTheSettingsFolderAndIsFoundThere) {
  {
    testing::TivraProgram first(bin_);
    bool asked = false;
    first.backend->Post([&] {
      asked = first.Language().Visible();
      first.Language().RadioButton1.Click();
      first.Language().Button1.Click();
    });
    first.app.Run();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(first.backend->Messages.empty());
  }
  // The language file goes to the XDG config folder, not beside the program in bin.
  EXPECT_EQ(platform::ReadFileBytes(config_ + "lang.ini"), "[Lang]\r\nType=SK\r\n");
  EXPECT_FALSE(platform::FileExists(bin_ + "/lang.ini"));

  testing::TivraProgram later(bin_);
  later.app.Run();  // a language form now would stall the headless loop
  EXPECT_TRUE(later.Menu().Visible());
  EXPECT_FALSE(later.Language().Visible());
}

TEST_F(InstalledTivra, TicketListsGoToTheDataFolder) {
  ASSERT_TRUE(platform::ForceDirectories(config_));
  // lang.ini is already in the config folder, so the run starts straight at the main window.
  platform::WriteFileBytes(config_ + "lang.ini", "[Lang]\r\nType=SK\r\n");
  testing::TivraProgram p(bin_);
  p.app.Run();
  // The save is answered with a path under the data folder, and the following open is cancelled.
  p.backend->AnswerFileDialog(data_ + "archiv/zoznam");
  p.backend->CancelFileDialog();
  p.InGenerator([&] {
    p.Generator().TextListBox1.Items.Assign({"00001>   4,18,25"});
    p.Generator().Button1.Click();
    p.Generator().Button7.Click();
  });
  EXPECT_TRUE(p.backend->Messages.empty());
  EXPECT_EQ(platform::ReadFileBytes(data_ + "archiv/zoznam.txt"), "1\r\n00001>   4,18,25\r\n");
  ASSERT_EQ(p.backend->FileDialogs.size(), 2u);
  EXPECT_EQ(p.backend->FileDialogs[0].InitialDir, data_ + "archiv");
  // The save dialog starts in the data folder's archiv, while the open dialog starts in the data
  // folder itself. Nothing is created beside the program.
  EXPECT_EQ(p.backend->FileDialogs[1].InitialDir, data_);  // opening starts above archiv
  EXPECT_FALSE(platform::DirectoryExists(bin_ + "/archiv"));
}

}  // namespace
}  // namespace tivra
