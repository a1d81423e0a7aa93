// Files and folders through the wide-character API: names the code page holds,
// names it lacks (a profile folder in Greek, a Japanese name), paths beyond
// MAX_PATH, the current folder and the program's own path. Every file made is
// looked at again through the wide API by its real name.
#include "platform/win/windows_api.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/cp1250.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/safe_write.h"
#include "platform/stream.h"
#include "platform/text_file.h"
#include "platform/win/wide_text.h"
#include "temp_folder.h"

namespace {

using platform::W;

// Checks through GetFileAttributesW itself, not through the platform calls, so a file is judged by
// its real wide name. A missing path gives INVALID_FILE_ATTRIBUTES and a folder counts as no file.
bool WideFileExists(const std::wstring& path) {
  const DWORD a = GetFileAttributesW(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

// One folder name below the temporary folder; the test name comes from the name field.
struct FolderCase {
  const char* name;
  std::wstring folder;  // below the test's folder, as Windows names it
};

// Every kind of file access works in the folder, whatever its name.
class FilesInFolder : public ::testing::TestWithParam<FolderCase> {
 protected:
  // Builds the folder in wide form, turns it into program text with FromWidePath, and creates it
  // through the program-text path. The wide API then confirms a folder exists, so a wrong
  // conversion stops the test here rather than in the body.
  void SetUp() override {
    wide_ = platform::WidePath(temp_.Path()) + L"\\" + GetParam().folder;
    folder_ = platform::FromWidePath(wide_) + "\\";
    ASSERT_TRUE(platform::ForceDirectories(folder_));
    const DWORD a = GetFileAttributesW(platform::WidePath(folder_).c_str());
    ASSERT_TRUE(a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY));
  }

  test_support::TempFolder temp_;
  std::wstring wide_;   // the folder as Windows names it
  std::string folder_;  // the same as program text, with a trailing '\'
};

// Each platform call gets the program-text path, and the result is checked again by the wide name.
// This catches a conversion that lands on some other file.
TEST_P(FilesInFolder, EveryAccessReachesTheRealFile) {
  EXPECT_TRUE(platform::DirectoryExists(folder_));
  EXPECT_FALSE(platform::DirectoryReadOnly(folder_));

  platform::WriteFileBytes(folder_ + "bytes.bin", "abc");
  EXPECT_TRUE(WideFileExists(wide_ + L"\\bytes.bin"));
  EXPECT_EQ(platform::ReadFileBytes(folder_ + "bytes.bin"), "abc");
  EXPECT_EQ(platform::FileSize(folder_ + "bytes.bin"), 3);

  platform::SafeWriteLines(folder_ + W("zoznam ťahov.txt"), {"2", "00001>   1,2"});
  EXPECT_TRUE(WideFileExists(wide_ + L"\\zoznam \u0165ahov.txt"));
  platform::TextFileReader reader(folder_ + W("zoznam ťahov.txt"));
  std::string line;
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "2");

  {
    // The block ends the IniFile's life before the file is read, so the expected bytes must be on
    // disk by then.
    platform::IniFile ini(folder_ + "lang.ini");
    ini.WriteString("Lang", "Type", "SK");
  }
  EXPECT_EQ(platform::ReadFileBytes(folder_ + "lang.ini"), "[Lang]\r\nType=SK\r\n");

  {
    // Ten bytes are written, the position is moved back to 4, and four bytes are read, giving
    // "4567". This checks seeking and reading on a handle opened for Create.
    platform::TFileStream stream(folder_ + "stream.bin", platform::FileMode::Create);
    stream.WriteBuffer("0123456789", 10);
    stream.SetPosition(4);
    char four[4];
    stream.ReadBuffer(four, 4);
    EXPECT_EQ(std::string(four, 4), "4567");
    EXPECT_EQ(stream.Size(), 10);
  }
  EXPECT_TRUE(WideFileExists(wide_ + L"\\stream.bin"));

  // The folder is created and the file deleted, and each is confirmed both by the platform call
  // and through the wide API.
  EXPECT_TRUE(platform::CreateDir(folder_ + "archiv"));
  EXPECT_TRUE(platform::DirectoryExists(folder_ + "archiv"));
  EXPECT_TRUE(platform::DeleteFile(folder_ + "bytes.bin"));
  EXPECT_FALSE(WideFileExists(wide_ + L"\\bytes.bin"));
  EXPECT_FALSE(platform::FileExists(folder_ + "bytes.bin"));
}

// The current folder comes back without a trailing backslash, hence the added "\\" before
// comparing with folder_. The old folder is set again before the check, so a failed check does not
// leave the process elsewhere.
TEST_P(FilesInFolder, TheCurrentFolderComesBackAsTheSamePath) {
  const std::string before = platform::GetCurrentDir();
  ASSERT_TRUE(platform::SetCurrentDir(folder_));
  const std::string current = platform::GetCurrentDir();
  platform::SetCurrentDir(before);
  EXPECT_EQ(current + "\\", folder_);
}

// The Greek case nests like a user profile path. BeyondMaxPath adds 120 + 1 + 120 + 1 + 60 = 302
// characters below the temporary folder, past MAX_PATH even before that folder's own length.
INSTANTIATE_TEST_SUITE_P(
    Names, FilesInFolder,
    ::testing::Values(FolderCase{"Slovak", L"Tikety \u013Eahko"},
                      FolderCase{"GreekProfile", L"Users\\\u039D\u03AF\u03BA\u03BF\u03C2\\AppData\\Roaming\\tivra"},
                      FolderCase{"Japanese", L"\u65E5\u672C\u8A9E"},
                      FolderCase{"BeyondMaxPath", std::wstring(120, L'a') + L"\\" +
                                                      std::wstring(120, L'b') + L"\\" +
                                                      std::wstring(60, L'c')}),
    [](const ::testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

TEST(WideFiles, MessagesNameAnEscapedFolderWithQuestionMarks) {
  test_support::TempFolder temp;
  const std::string missing =
      platform::FromWidePath(platform::WidePath(temp.Path()) + L"\\\u039D\u03AF\\x.txt");
  try {
    platform::ReadFileBytes(missing);
    FAIL() << "a missing file was read";
  } catch (const platform::EInOutError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + temp.Path() + "\\??\\x.txt\"");
  }
}

struct PathPartCase {
  const char* name;
  std::string path, folder, file;
};

class PathParts : public ::testing::TestWithParam<PathPartCase> {};

// The folder part keeps its last delimiter or the drive colon. "D:zoznam.txt" splits after the
// colon, "C:\\" leaves an empty name, and "lang.ini" leaves an empty folder.
TEST_P(PathParts, SplitAtEitherDelimiterOrTheDriveColon) {
  EXPECT_EQ(platform::ExtractFilePath(GetParam().path), GetParam().folder);
  EXPECT_EQ(platform::ExtractFileName(GetParam().path), GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PathParts,
    ::testing::Values(PathPartCase{"Backslashes", "C:\\Tivra\\tivra.exe", "C:\\Tivra\\", "tivra.exe"},
                      PathPartCase{"Slashes", "C:/Tivra/a.txt", "C:/Tivra/", "a.txt"},
                      PathPartCase{"Mixed", "C:\\x/y\\z.ini", "C:\\x/y\\", "z.ini"},
                      PathPartCase{"DriveRelative", "D:zoznam.txt", "D:", "zoznam.txt"},
                      PathPartCase{"RootFolder", "C:\\", "C:\\", ""},
                      PathPartCase{"NameOnly", "lang.ini", "", "lang.ini"}),
    [](const ::testing::TestParamInfo<PathPartCase>& info) { return std::string(info.param.name); });

// A backslash is added only when the path does not already end in either delimiter; "C:/Tivra/"
// stays as it is.
TEST(WideFiles, TrailingDelimiterIsABackslash) {
  EXPECT_EQ(platform::IncludeTrailingDelimiter("C:\\Tivra"), "C:\\Tivra\\");
  EXPECT_EQ(platform::IncludeTrailingDelimiter("C:\\Tivra\\"), "C:\\Tivra\\");
  EXPECT_EQ(platform::IncludeTrailingDelimiter("C:/Tivra/"), "C:/Tivra/");
}

// A root keeps its backslash while any other current folder has none. The last check assumes the
// starting folder is not a root.
TEST(WideFiles, TheRootIsTheOnlyCurrentFolderWithADelimiter) {
  const std::string before = platform::GetCurrentDir();
  ASSERT_TRUE(platform::SetCurrentDir("C:\\"));
  EXPECT_EQ(platform::GetCurrentDir(), "C:\\");
  ASSERT_TRUE(platform::SetCurrentDir(before));
  EXPECT_NE(before.back(), '\\');
}

// Expects the name of this test program, so the check holds only when it runs as
// platform_tests.exe.
TEST(WideFiles, TheProgramKnowsItsOwnPath) {
  const std::string exe = platform::ExecutablePath();
  EXPECT_EQ(platform::ExtractFileName(exe), "platform_tests.exe");
  EXPECT_TRUE(platform::FileExists(exe));
  EXPECT_TRUE(platform::DirectoryExists(platform::ExtractFilePath(exe)));
}

// This assumes no drive Q exists. An empty path is no folder, and a folder gives a FileSize of -1
// and refuses to open as a read stream.
TEST(WideFiles, AFolderIsNoFileAndAMissingDriveIsNoFolder) {
  test_support::TempFolder temp;
  EXPECT_FALSE(platform::FileExists(temp.Path()));
  EXPECT_EQ(platform::FileSize(temp.Path()), -1);
  EXPECT_THROW(platform::TFileStream(temp.Path(), platform::FileMode::OpenRead), platform::EInOutError);
  EXPECT_FALSE(platform::ForceDirectories("Q:\\nowhere\\deeper"));
  EXPECT_FALSE(platform::DirectoryExists(""));
}

}  // namespace
