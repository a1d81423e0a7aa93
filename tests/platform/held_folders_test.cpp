// Host paths through folders named in a script Windows-1250 cannot hold,
// reached as program text through held folder handles.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files.h"
#include "platform/held_folders.h"
#include "platform/host_path.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

const std::string kGreek = "\xCE\x9B\xCE\xAE\xCF\x88\xCE\xB5\xCE\xB9\xCF\x82";  // "Λήψεις"

struct ReachCase {
  const char* name;
  std::string relative;  // below the test folder, as the host names it
  std::string file;      // the file the path names ("" for the folder itself)
  bool through_handle;   // reached through a held handle, not the plain name
};

class HeldFoldersReach : public ::testing::TestWithParam<ReachCase> {};

// Every case is a real file or folder; the program-text path must reach the
// same one, and a file's bytes read through it.
TEST_P(HeldFoldersReach, ReachesTheSameFileOrFolder) {
  const ReachCase& c = GetParam();
  test_support::TempFolder folder;
  const std::string host_folder = folder.File(c.relative);
  fs::create_directories(host_folder);
  std::string host = host_folder;
  if (!c.file.empty()) {
    host += "/" + c.file;
    std::ofstream(host, std::ios::binary) << "bytes";
  }
  platform::HeldFolders held;
  const std::string text = held.Reach(host);
  ASSERT_TRUE(platform::HostCanReach(text)) << text;
  EXPECT_EQ(text.rfind("/proc/self/fd/", 0) == 0, c.through_handle) << text;
  EXPECT_TRUE(fs::equivalent(platform::ToHostPath(text), host)) << text;
  if (!c.file.empty()) {
    EXPECT_EQ(platform::ReadFileBytes(text), "bytes");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, HeldFoldersReach,
    ::testing::Values(ReachCase{"PlainNames", "Tikety", "a.txt", false},
                      ReachCase{"FileInAGreekFolder", kGreek, "setup", true},
                      ReachCase{"TheGreekFolderItself", kGreek, "", true},
                      ReachCase{"GreekFolderHigherUp", kGreek + "/Tikety/x", "a.txt", true},
                      ReachCase{"TwoGreekFolders", kGreek + "/a/" + kGreek, "a.txt", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HeldFolders, RelativePathIsReachedFromTheCurrentFolder) {
  test_support::TempFolder folder;
  fs::create_directories(folder.File(kGreek));
  std::ofstream(folder.File(kGreek + "/a.txt"), std::ios::binary) << "bytes";
  const std::string before = fs::current_path();
  fs::current_path(folder.Path());
  platform::HeldFolders held;
  const std::string text = held.Reach(kGreek + "/a.txt");
  fs::current_path(before);  // the held handle, not the current folder, reaches it
  EXPECT_EQ(platform::ReadFileBytes(text), "bytes");
}

TEST(HeldFolders, MissingFolderKeepsThePlainFormWhoseUseNamesIt) {
  test_support::TempFolder folder;
  platform::HeldFolders held;
  const std::string text = held.Reach(folder.File(kGreek + "/a.txt"));
  EXPECT_FALSE(platform::HostCanReach(text));
  EXPECT_THROW(platform::ReadFileBytes(text), std::exception);
}

TEST(HeldFolders, TheHandlesCloseWithTheObject) {
  test_support::TempFolder folder;
  fs::create_directories(folder.File(kGreek));
  std::string text;
  {
    platform::HeldFolders held;
    text = held.Reach(folder.File(kGreek));
    EXPECT_EQ(text, held.Reach(folder.File(kGreek)));  // one handle per folder
    EXPECT_TRUE(fs::is_directory(platform::ToHostPath(text)));
  }
  EXPECT_FALSE(fs::exists(platform::ToHostPath(text)));
}

}  // namespace
