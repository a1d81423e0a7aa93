// The boundary between program text (Windows-1250) and the host's UTF-8 file
// names, tried on real folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>

#include "platform/cp1250.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/host_path.h"
#include "platform/ini_file.h"
#include "platform/safe_write.h"
#include "platform/stream.h"
#include "platform/text_file.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::FromHostPath;
using platform::ToHostPath;
using platform::W;

const std::string kSlovak = "Tikety ľahko";               // every letter in Windows-1250
const std::string kUnheld = "Tikety \xE2\x9C\x93 hotovo";  // U+2713 is not

// The Slovak letter becomes its code-page byte and back again. Bytes 1 through 255 survive
// ToHostPath and then FromHostPath unchanged.
TEST(HostPath, ConvertsExactlyBothWays) {
  EXPECT_EQ(FromHostPath("/tmp/" + kSlovak + "/a.txt"), "/tmp/Tikety \xBE" "ahko/a.txt");
  EXPECT_EQ(ToHostPath("/tmp/Tikety \xBE" "ahko/a.txt"), "/tmp/" + kSlovak + "/a.txt");
  // Every byte of program text names a host file and comes back unchanged.
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(FromHostPath(ToHostPath(all)), all);
}

// A host name with no Windows-1250 form becomes text that HostCanReach rejects and ToHostPath
// refuses with EHostNameError. Such text never resolves to some other real file.
TEST(HostPath, NamesTheProgramCannotHoldAreMarkedNeverGuessed) {
  struct Case {
    const char* what;
    std::string host;
  };
  // The over-long case must not be read as '/', which would split one name into a folder and a
  // file.
  for (const Case& c : {Case{"check mark", kUnheld}, Case{"outside the BMP", "a\xF0\x9F\x98\x80"},
                        Case{"not UTF-8", "caf\xE9"}, Case{"over-long slash", "a\xC0\xAF"},
                        Case{"letter of another code page", "\xC3\xA6"}}) {
    const std::string text = FromHostPath(c.host);
    EXPECT_FALSE(platform::HostCanReach(text)) << c.what;
    EXPECT_THROW(ToHostPath(text), platform::EHostNameError) << c.what;
  }
  // PathForMessage is for display only. It writes the unusable character as '?', the same form the
  // error messages below carry.
  EXPECT_EQ(platform::PathForMessage(FromHostPath("/a/" + kUnheld + "/b")), "/a/Tikety ? hotovo/b");
}

// Each test gets its own fresh temporary folder, reached through temp_.
class HostFolders : public ::testing::Test {
 protected:
  test_support::TempFolder temp_;
};

// The folder is named only in program text from here on, and each result is checked on the host
// name through std::filesystem.
TEST_F(HostFolders, ASlovakFolderNameReachesTheRealFolder) {
  const std::string host_folder = temp_.File(kSlovak);
  fs::create_directory(host_folder);
  const std::string folder = FromHostPath(host_folder);  // program text
  // Only the Slovak part differs from the host name: it is in the code-page form that W gives.
  EXPECT_EQ(folder, temp_.Path() + W("/Tikety ľahko"));
  EXPECT_TRUE(platform::DirectoryExists(folder));

  platform::WriteFileBytes(folder + "/a.txt", "one");
  EXPECT_TRUE(fs::is_regular_file(host_folder + "/a.txt"));
  EXPECT_EQ(platform::ReadFileBytes(folder + "/a.txt"), "one");
  EXPECT_EQ(platform::FileSize(folder + "/a.txt"), 3);
  {
    // The file name's own Slovak letter is converted too, not only the folder's.
    platform::TextFileWriter w(folder + W("/súbor.txt"));
    w.WriteLine("x");
    w.Close();
  }
  EXPECT_TRUE(fs::is_regular_file(host_folder + "/súbor.txt"));
  // A size of 3 is "x" followed by a two-byte line end.
  platform::TFileStream s(folder + W("/súbor.txt"), platform::FileMode::OpenRead);
  EXPECT_EQ(s.Size(), 3);
  EXPECT_TRUE(platform::ForceDirectories(folder + W("/ďalší/ešte")));
  EXPECT_TRUE(fs::is_directory(host_folder + "/ďalší/ešte"));
  EXPECT_TRUE(platform::DeleteFile(folder + "/a.txt"));
  EXPECT_FALSE(fs::exists(host_folder + "/a.txt"));
}

// A safe replace writes its new file beside the target and renames it over
// the target: both names must be the host's, in a folder and under a file
// name with Slovak letters, or the list lands in a look-alike folder.
TEST_F(HostFolders, ASafeReplaceInASlovakFolderReplacesTheRealFile) {
  const std::string host_folder = temp_.File(kSlovak);
  fs::create_directory(host_folder);
  const std::string folder = FromHostPath(host_folder);
  const std::string host_file = host_folder + "/zoznam čísel.txt";
  std::ofstream(host_file, std::ios::binary) << "old\r\n";

  platform::SafeWriteLines(folder + W("/zoznam čísel.txt"), {"2", W("ľavý"), ""});
  // Every line ends in CR LF, the empty last line included. The Slovak word is stored in code-page
  // bytes, not in UTF-8.
  EXPECT_EQ(platform::ReadFileBytes(folder + W("/zoznam čísel.txt")), "2\r\n\xBE" "av\xFD\r\n\r\n");
  // Exactly one entry is left in the folder: the new file was renamed over the target, not left
  // beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(host_folder), fs::directory_iterator()), 1);
  {
    // An abandoned write leaves the old file and nothing beside it.
    platform::SafeTextFileWriter writer(folder + W("/zoznam čísel.txt"));
    // Nothing commits or closes the writer, so leaving this scope abandons the write.
    writer.WriteLine("lost");
  }
  std::ifstream in(host_file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "2\r\n\xBE" "av\xFD\r\n\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(host_folder), fs::directory_iterator()), 1);
}

TEST_F(HostFolders, AFolderNameOutsideWindows1250FailsWithAMessageNamingIt) {
  const std::string host_folder = temp_.File(kUnheld);
  fs::create_directory(host_folder);
  fs::create_directory(temp_.File("Tikety ? hotovo"));  // the name a guess would give
  std::ofstream(host_folder + "/a.txt") << "one";
  const std::string folder = FromHostPath(host_folder);
  // Even when the attempt targets a file inside it, the message calls it a folder. It shows the
  // '?' form with a trailing slash.
  const std::string expected = "The name of the folder \"" + temp_.Path() +
                               "/Tikety ? hotovo/\" has a character that the program cannot use";

  // Calls that answer a question report failure through their result (false or -1), never by
  // reaching the look-alike folder.
  EXPECT_FALSE(platform::DirectoryExists(folder));
  EXPECT_FALSE(platform::FileExists(folder + "/a.txt"));
  EXPECT_EQ(platform::FileSize(folder + "/a.txt"), -1);
  EXPECT_FALSE(platform::DeleteFile(folder + "/a.txt"));
  EXPECT_FALSE(platform::ForceDirectories(folder + "/sub"));
  EXPECT_FALSE(platform::SetCurrentDir(folder));
  // Calls that read or write content throw EHostNameError carrying the message above, each in
  // turn.
  for (const auto& attempt : std::initializer_list<std::function<void()>>{
           [&] { platform::WriteFileBytes(folder + "/b.txt", "two"); },
           [&] { platform::ReadFileBytes(folder + "/a.txt"); },
           [&] { platform::TFileStream(folder + "/b.txt", platform::FileMode::Create); },
           [&] { platform::TextFileWriter(folder + "/b.txt"); },
           [&] { platform::SafeWriteLines(folder + "/b.txt", {"x"}); },
           [&] { platform::IniFile(folder + "/lang.ini").WriteString("Lang", "Type", "SK"); }}) {
    try {
      attempt();
      ADD_FAILURE() << "no error";
    } catch (const platform::EHostNameError& e) {
      EXPECT_EQ(std::string(e.what()), expected);
    }
  }
  // Nothing was written anywhere: not in the folder, not in its look-alike.
  EXPECT_TRUE(fs::is_empty(temp_.File("Tikety ? hotovo")));
  // Only a.txt, made on the host side, is in the real folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(host_folder), fs::directory_iterator()), 1);
}

// When the unusable character is in the last name, the message calls it a file and shows it
// without a trailing slash.
TEST_F(HostFolders, AFileNameOutsideWindows1250IsNamedAsAFile) {
  const std::string path = FromHostPath(temp_.File("\xE2\x9C\x93.txt"));
  try {
    platform::WriteFileBytes(path, "x");
    FAIL() << "no error";
  } catch (const platform::EHostNameError& e) {
    EXPECT_EQ(std::string(e.what()), "The name of the file \"" + temp_.Path() +
                                         "/?.txt\" has a character that the program cannot use");
  }
  // The failed write created nothing at all.
  EXPECT_TRUE(fs::is_empty(temp_.Path()));
}

TEST_F(HostFolders, TheCurrentFolderComesBackAsProgramTextWithoutATrailingSlash) {
  const std::string host_folder = temp_.File(kSlovak);
  fs::create_directory(host_folder);
  const std::string before = platform::GetCurrentDir();
  ASSERT_TRUE(platform::SetCurrentDir(FromHostPath(host_folder)));
  const std::string now = platform::GetCurrentDir();
  ASSERT_TRUE(platform::SetCurrentDir(before));
  // The canonical form is compared because the current folder comes back with links resolved.
  EXPECT_EQ(now, FromHostPath(fs::canonical(host_folder).string()));
  // Unlike the folder message above, the current folder has no trailing slash.
  EXPECT_NE(now.back(), '/');
}

}  // namespace
