// Files and folders reached beneath an open folder: a link at any step or at
// the name is never followed, a writer replaces it, a remover takes only the
// name.
#include "platform/beneath.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/files.h"
#include "temp_folder.h"

namespace {

namespace stdfs = std::filesystem;
using test_support::TempFolder;

// Each test gets a new temporary folder. Inside it, "root" is opened as root_, and "outside" holds
// "secret" with known bytes, so a test can show that nothing done beneath root reached it.
class Beneath : public ::testing::Test {
 protected:
  Beneath() {
    stdfs::create_directories(temp_.File("root"));
    stdfs::create_directories(temp_.File("outside"));
    platform::WriteFileBytes(temp_.File("outside/secret"), "secret");
    // ec_ holds the outcome of this open until a test's first call overwrites it.
    root_ = platform::OpenFolder(temp_.File("root"), ec_);
  }
  std::string Read(const std::string& name) const {
    return platform::ReadFileBytes(temp_.File(name));
  }
  // symlink_status looks at the link itself and not at what it points to, so a dangling link also
  // counts.
  bool IsLink(const std::string& name) const {
    return stdfs::is_symlink(stdfs::symlink_status(temp_.File(name)));
  }

  TempFolder temp_;
  std::error_code ec_;
  platform::FolderHandle root_;
};

TEST_F(Beneath, OpeningAFolderStepThatIsALinkFailsWithELoop) {
  stdfs::create_directories(temp_.File("root/a"));
  // The last step "b" is a link to a real folder, yet opening through it must still fail.
  stdfs::create_directory_symlink(temp_.File("outside"), temp_.File("root/a/b"));
  const platform::FolderHandle folder = platform::OpenBeneath(root_, {"a", "b"}, ec_);
  EXPECT_FALSE(folder.IsOpen());
  EXPECT_EQ(ec_, std::make_error_code(std::errc::too_many_symbolic_link_levels));
  // The same path without the link step opens, so the failure above comes from the link alone.
  EXPECT_TRUE(platform::OpenBeneath(root_, {"a"}, ec_).IsOpen()) << ec_.message();
  platform::OpenBeneath(root_, {"a", "missing"}, ec_);
  EXPECT_EQ(ec_, std::make_error_code(std::errc::no_such_file_or_directory));
}

TEST_F(Beneath, MakingAFolderReplacesALinkAndLeavesItsTarget) {
  stdfs::create_directory_symlink(temp_.File("outside"), temp_.File("root/sub"));
  bool made = false;
  const platform::FolderHandle sub = platform::MakeFolderBeneath(root_, "sub", made, ec_);
  ASSERT_TRUE(sub.IsOpen()) << ec_.message();
  // made is true because a real folder now stands where the link was, and the link's target keeps
  // its file.
  EXPECT_TRUE(made);
  EXPECT_FALSE(IsLink("root/sub"));
  EXPECT_TRUE(stdfs::is_directory(temp_.File("root/sub")));
  EXPECT_EQ(Read("outside/secret"), "secret");
  // An existing folder is opened, not made again.
  platform::MakeFolderBeneath(root_, "sub", made, ec_);
  EXPECT_FALSE(made);
  // A file in the way is no folder.
  platform::WriteFileBytes(temp_.File("root/file"), "x");
  // Here the name holds a regular file, so making a folder fails with ENOTDIR and does not replace
  // the file.
  EXPECT_FALSE(platform::MakeFolderBeneath(root_, "file", made, ec_).IsOpen());
  EXPECT_EQ(ec_, std::make_error_code(std::errc::not_a_directory));
}

// plant puts something at root/entry before the write, or puts nothing for the plain case.
struct PlantedName {
  const char* name;
  void (*plant)(const TempFolder& t);
};

class WritingOverAPlantedName : public Beneath,
                                public ::testing::WithParamInterface<PlantedName> {};

// Whatever stands at the name, the bytes land in a file of the name's own
// and the planted target keeps its bytes.
TEST_P(WritingOverAPlantedName, NeverReachesTheTarget) {
  GetParam().plant(temp_);
  const int fd = platform::OpenFileForWritingBeneath(root_, "entry", 0644, ec_);
  ASSERT_GE(fd, 0) << ec_.message();
  // The test truncates the file itself, so the longer "OwnOlderFile" leaves exactly "new". The
  // checks then are about where the bytes landed.
  ASSERT_EQ(ftruncate(fd, 0), 0);
  ASSERT_EQ(write(fd, "new", 3), 3);
  close(fd);
  EXPECT_FALSE(IsLink("root/entry"));
  EXPECT_EQ(Read("root/entry"), "new");
  EXPECT_EQ(Read("outside/secret"), "secret");
}

INSTANTIATE_TEST_SUITE_P(
    Names, WritingOverAPlantedName,
    ::testing::Values(
        PlantedName{"Nothing", [](const TempFolder&) {}},
        PlantedName{"SymbolicLink",
                    [](const TempFolder& t) {
                      stdfs::create_symlink(t.File("outside/secret"), t.File("root/entry"));
                    }},
        PlantedName{"DanglingLink",
                    [](const TempFolder& t) {
                      // Following this link would create outside/new. The write must make
                      // root/entry instead.
                      stdfs::create_symlink(t.File("outside/new"), t.File("root/entry"));
                    }},
        PlantedName{"HardLink",
                    [](const TempFolder& t) {
                      // A hard link shares its data with outside/secret, so writing in place would
                      // change the secret. The test passes only if a file of the name's own is
                      // written.
                      stdfs::create_hard_link(t.File("outside/secret"), t.File("root/entry"));
                    }},
        PlantedName{"OwnOlderFile",
                    [](const TempFolder& t) {
                      platform::WriteFileBytes(t.File("root/entry"), "older and longer");
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Beneath, WritingRefusesAFolderOrAPipeAtTheName) {
  stdfs::create_directories(temp_.File("root/dir"));
  EXPECT_LT(platform::OpenFileForWritingBeneath(root_, "dir", 0644, ec_), 0);
  EXPECT_EQ(ec_, std::make_error_code(std::errc::is_a_directory));
  ASSERT_EQ(mkfifo(temp_.File("root/pipe").c_str(), 0600), 0);
  EXPECT_LT(platform::OpenFileForWritingBeneath(root_, "pipe", 0644, ec_), 0);
  // A FIFO at the name is refused with EINVAL, so the open never blocks waiting for a reader.
  EXPECT_EQ(ec_, std::make_error_code(std::errc::invalid_argument));
}

TEST_F(Beneath, RemovingTakesTheNameOnly) {
  stdfs::create_directory_symlink(temp_.File("outside"), temp_.File("root/link"));
  // With the flag false, the link itself is removed and the folder it points to stays.
  ASSERT_TRUE(platform::RemoveBeneath(root_, "link", false, ec_)) << ec_.message();
  EXPECT_TRUE(stdfs::exists(temp_.File("outside/secret")));
  stdfs::create_directories(temp_.File("root/full"));
  platform::WriteFileBytes(temp_.File("root/full/mine"), "x");
  // With the flag true, a folder that is not empty is not removed and gives ENOTEMPTY.
  EXPECT_FALSE(platform::RemoveBeneath(root_, "full", true, ec_));
  EXPECT_EQ(ec_, std::make_error_code(std::errc::directory_not_empty));
  // A name that climbs out with ".." is refused, and the file outside is untouched.
  EXPECT_FALSE(platform::RemoveBeneath(root_, "../outside", false, ec_));
  EXPECT_TRUE(stdfs::exists(temp_.File("outside/secret")));
}

}  // namespace
