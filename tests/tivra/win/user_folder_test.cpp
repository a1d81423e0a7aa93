// Where tivra keeps lang.ini, archiv and vysledky on Windows: next to a copy
// of its own, in the user's roaming and local application data folders when
// installed where the user cannot write (Program Files); and a program whose
// folder is named in a script Windows-1250 lacks still finds and writes its
// files there.
#include "tivra/user_folder.h"

#include "platform/win/windows_api.h"

#include <string>

#include <gtest/gtest.h>

#include "list_window_fixture.h"
#include "platform/cp1250.h"
#include "platform/files.h"
#include "platform/host_path.h"
#include "platform/win/wide_text.h"

namespace tivra {
namespace {

using platform::W;

const std::string kEscape(1, platform::kWideEscape);
// "C:\Users\Νίκος\AppData" as program text.
const std::string kGreekProfile = "C:\\Users\\" + kEscape + "039D" + kEscape + "03AF" + kEscape +
                                  "03BA" + kEscape + "03BF" + kEscape + "03C2\\AppData\\";

struct RuleCase {
  const char* name;
  std::string exe_name;
  bool read_only;
  KnownUserFolders folders;
  std::string settings;  // expected folder of lang.ini
  std::string data;      // expected folder of archiv and vysledky
};

class KnownFolderRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(KnownFolderRule, PicksTheFolderOfEachKind) {
  const RuleCase& c = GetParam();
  EXPECT_EQ(UserFilesFolder(c.exe_name, c.read_only, UserFiles::Settings, c.folders), c.settings);
  EXPECT_EQ(UserFilesFolder(c.exe_name, c.read_only, UserFiles::Data, c.folders), c.data);
}

const KnownUserFolders kEva{"C:\\Users\\eva\\AppData\\Roaming", "C:\\Users\\eva\\AppData\\Local\\"};

INSTANTIATE_TEST_SUITE_P(
    Rules, KnownFolderRule,
    ::testing::Values(
        RuleCase{"OwnWritableFolderKeepsFilesBeside", "C:\\TIVRA 1.0\\tivra.exe", false, kEva,
                 "C:\\TIVRA 1.0\\", "C:\\TIVRA 1.0\\"},
        RuleCase{"ProgramFilesUsesRoamingAndLocalData", "C:\\Program Files\\Tivra\\tivra.exe", true,
                 kEva, "C:\\Users\\eva\\AppData\\Roaming\\tivra\\",
                 "C:\\Users\\eva\\AppData\\Local\\tivra\\"},
        RuleCase{"AFolderNamedBinIsNoReasonToMove", "C:\\tools\\bin\\tivra.exe", false, kEva,
                 "C:\\tools\\bin\\", "C:\\tools\\bin\\"},
        RuleCase{"NoKnownFoldersStaysBeside", "C:\\Program Files\\Tivra\\tivra.exe", true,
                 KnownUserFolders{}, "C:\\Program Files\\Tivra\\", "C:\\Program Files\\Tivra\\"},
        RuleCase{"GreekProfileKeepsItsEscapes", "C:\\Program Files\\Tivra\\tivra.exe", true,
                 KnownUserFolders{kGreekProfile + "Roaming", kGreekProfile + "Local"},
                 kGreekProfile + "Roaming\\tivra\\", kGreekProfile + "Local\\tivra\\"},
        RuleCase{"SlovakProfile", "C:\\Program Files\\Tivra\\tivra.exe", true,
                 KnownUserFolders{W("C:\\Users\\Ľuboš\\AppData\\Roaming"), ""},
                 W("C:\\Users\\Ľuboš\\AppData\\Roaming\\tivra\\"), "C:\\Program Files\\Tivra\\"}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

TEST(KnownFolders, TheSystemGivesTheUsersRoamingAndLocalFolders) {
  const KnownUserFolders folders = ProcessKnownUserFolders();
  EXPECT_TRUE(platform::DirectoryExists(folders.roaming_app_data)) << folders.roaming_app_data;
  EXPECT_TRUE(platform::DirectoryExists(folders.local_app_data)) << folders.local_app_data;
  EXPECT_NE(folders.roaming_app_data, folders.local_app_data);
  EXPECT_EQ(folders.roaming_app_data.substr(1, 2), ":\\");
}

// tivra unpacked into a folder named in Greek: the language file and a saved
// list land in the real folder, and the next start finds the language file.
class GreekFolderTivra : public ::testing::Test {
 protected:
  void SetUp() override {
    wide_ = platform::WidePath(root_.Path()) + L"\\\u039D\u03AF\u03BA\u03BF\u03C2";
    ASSERT_TRUE(CreateDirectoryW(wide_.c_str(), nullptr));
    folder_ = platform::FromWidePath(wide_);
  }

  testing::TempFolder root_;
  std::wstring wide_;   // the program's folder as Windows names it
  std::string folder_;  // the same as program text
};

TEST_F(GreekFolderTivra, TheLanguageFileAndListsLandInTheRealFolder) {
  {
    testing::TivraProgram first(folder_);
    first.backend->Post([&] {
      first.Language().RadioButton1.Click();
      first.Language().Button1.Click();
    });
    first.app.Run();
    EXPECT_TRUE(first.backend->Messages.empty());
  }
  const DWORD a = GetFileAttributesW((wide_ + L"\\lang.ini").c_str());
  EXPECT_TRUE(a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY));

  testing::TivraProgram later(folder_);
  later.app.Run();  // a language form now would stall the headless loop
  EXPECT_TRUE(later.Menu().Visible());
  later.backend->AnswerFileDialog(folder_ + "\\archiv\\zoznam");
  later.InGenerator([&] {
    later.Generator().TextListBox1.Items.Assign({"00001>   4,18,25"});
    later.Generator().Button1.Click();
  });
  EXPECT_TRUE(later.backend->Messages.empty());
  EXPECT_EQ(platform::ReadFileBytes(folder_ + "\\archiv\\zoznam.txt"), "1\r\n00001>   4,18,25\r\n");
  const DWORD list = GetFileAttributesW((wide_ + L"\\archiv\\zoznam.txt").c_str());
  EXPECT_NE(list, INVALID_FILE_ATTRIBUTES);
}

}  // namespace
}  // namespace tivra
