// The program in folders with names of the player's language, and in one
// whose name Windows-1250 cannot hold: the language file lands in the real
// folder, and failures show the folder's name as the player sees it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/cp1250.h"
#include "platform/files.h"
#include "platform/host_path.h"
#include "tivra_program.h"

namespace tivra {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

class HostNames : public ::testing::Test {
 protected:
  // Starts the program from `host_folder` (as the host names it), chooses
  // Slovak in the language form and presses Ok.
  void StartAndChooseSlovak(const std::string& host_folder) {
    fs::create_directories(host_folder);
    // The program file's path as the platform hands it to the program.
    testing::TivraProgram p(platform::FromHostPath(host_folder));
    p.backend->Post([&] {
      p.Language().RadioButton1.Click();
      p.Language().Button1.Click();
    });
    p.app.Run();
    messages_ = p.backend->Messages;
  }

  testing::TempFolder temp_;
  Lines messages_;
};

TEST_F(HostNames, ASlovakFolderGetsItsLanguageFile) {
  const std::string host_folder = temp_.Path() + "/Tikety ľahko";
  StartAndChooseSlovak(host_folder);
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(platform::ReadFileBytes(platform::FromHostPath(host_folder) + "/lang.ini"),
            "[Lang]\r\nType=SK\r\n");
  EXPECT_TRUE(fs::is_regular_file(host_folder + "/lang.ini"));
}

TEST_F(HostNames, AFailedWriteInASlovakFolderShowsItsNameInWindows1250) {
  const std::string host_folder = temp_.Path() + "/Tikety ľahko";
  fs::create_directories(host_folder + "/lang.ini");  // a folder where the file goes
  StartAndChooseSlovak(host_folder);
  // Message texts are Windows-1250 bytes: "ľ" is the one byte 0xBE.
  EXPECT_EQ(messages_, Lines{"Unable to write to " + temp_.Path() + "/Tikety \xBE" "ahko/lang.ini"});
}

TEST_F(HostNames, AFolderNameOutsideWindows1250IsRefusedAndNamed) {
  const std::string host_folder = temp_.Path() + "/Tikety \xE2\x9C\x93";  // U+2713
  fs::create_directories(temp_.Path() + "/Tikety ?");  // what a guess would write to
  StartAndChooseSlovak(host_folder);
  EXPECT_EQ(messages_, Lines{"The name of the folder \"" + temp_.Path() +
                             "/Tikety ?/\" has a character that the program cannot use"});
  EXPECT_TRUE(fs::is_empty(host_folder));
  EXPECT_TRUE(fs::is_empty(temp_.Path() + "/Tikety ?"));
}

// "Uložiť" in a program folder named in Japanese: the message names the whole
// folder, each character the program cannot show as "?", instead of ending
// at the first of them.
TEST_F(HostNames, ASaveFolderNamedInJapaneseIsNamedWhole) {
  const std::string host_folder = temp_.Path() + "/E5_\xE6\x97\xA5\xE6\x9C\xAC_tikety";
  fs::create_directories(host_folder);
  testing::TivraProgram p(platform::FromHostPath(host_folder));
  p.backend->Post([&] { p.Language().Button1.Click(); });  // the form of a first start
  p.app.Run();
  p.InGenerator([&] {
    p.Generator().TextListBox1.Items.Assign({"00001>   7"});
    p.Generator().Button1.Click();
  });
  EXPECT_EQ(p.backend->Messages,
            Lines{"Cannot open folder \"" + temp_.Path() + "/E5_??_tikety/archiv\""});
  EXPECT_TRUE(p.backend->FileDialogs.empty());
  EXPECT_TRUE(fs::is_empty(host_folder));
}

}  // namespace
}  // namespace tivra
