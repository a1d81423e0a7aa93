// Replacing a file as a whole: the old file stays until the new content is
// complete, a stopped save is taken over by the next one, and nothing but
// the target is ever written.
#include "platform/replace_file.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "file_size_limit.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "temp_folder.h"

namespace {

using Names = std::set<std::string>;

Names NamesIn(const std::string& folder) {
  Names names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

class FileReplacement : public ::testing::Test {
 protected:
  test_support::TempFolder folder_;
  std::string path_ = folder_.File("list.txt");
  std::string new_file_ = platform::FileReplacer::NewFileName(path_);
};

TEST_F(FileReplacement, ReplacesTheContentAndKeepsThePermissions) {
  platform::WriteFileBytes(path_, "old content, longer than the new one");
  ASSERT_EQ(chmod(path_.c_str(), 0640), 0);
  platform::ReplaceFile(path_, "new");
  EXPECT_EQ(platform::ReadFileBytes(path_), "new");
  EXPECT_EQ(platform::FilePermissions(path_), 0640u);
  EXPECT_EQ(NamesIn(folder_.Path()), Names{"list.txt"});
  EXPECT_EQ(new_file_, folder_.File(".list.txt.new"));
}

// A write that fails half-way (the disk fills up) leaves the old file whole
// and takes its new file away; the message names the file and the reason.
TEST_F(FileReplacement, AFailedWriteLeavesTheOldFileAndNoNewOne) {
  platform::WriteFileBytes(path_, "old");
  try {
    test_support::FileSizeLimit full_disk(4);
    platform::ReplaceFile(path_, "more than four bytes");
    FAIL() << "no error";
  } catch (const platform::EInOutError& e) {
    EXPECT_EQ(std::string(e.what()), "Write error on file \"" + path_ + "\": File too large");
  }
  EXPECT_EQ(platform::ReadFileBytes(path_), "old");
  EXPECT_EQ(NamesIn(folder_.Path()), Names{"list.txt"});
}

// A save killed half-way leaves its new file; the next save of the same
// file takes it over, so nothing is left beside the target.
TEST_F(FileReplacement, ANewFileLeftByAKilledSaveIsTakenOverByTheNext) {
  platform::WriteFileBytes(path_, "old");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    platform::FileReplacer killed(path_, "list.txt");
    killed.Write("half of it");
    raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  ASSERT_EQ(NamesIn(folder_.Path()), (Names{".list.txt.new", "list.txt"}));
  EXPECT_EQ(platform::ReadFileBytes(path_), "old");

  platform::ReplaceFile(path_, "new");
  EXPECT_EQ(platform::ReadFileBytes(path_), "new");
  EXPECT_EQ(NamesIn(folder_.Path()), Names{"list.txt"});
}

// A save running now keeps its new file: a second save of the same file
// fails instead of taking it over, and the first one completes whole.
TEST_F(FileReplacement, ASaveRunningNowIsNotTakenOver) {
  platform::FileReplacer first(path_, "list.txt");
  first.Write("first ");
  try {
    platform::ReplaceFile(path_, "second");
    FAIL() << "no error";
  } catch (const platform::EInOutError& e) {
    EXPECT_EQ(std::string(e.what()),
              "The file \"" + path_ + "\" is being saved by another program");
  }
  first.Write("save");
  first.Commit();
  EXPECT_EQ(platform::ReadFileBytes(path_), "first save");
  EXPECT_EQ(NamesIn(folder_.Path()), Names{"list.txt"});
}

// A link planted under the new file's name is not followed: its target keeps
// its bytes and the link itself goes.
TEST_F(FileReplacement, ALinkUnderTheNewNameIsNotFollowed) {
  const std::string victim = folder_.File("victim");
  platform::WriteFileBytes(victim, "kept");
  std::filesystem::create_symlink(victim, new_file_);
  platform::ReplaceFile(path_, "new");
  EXPECT_EQ(platform::ReadFileBytes(victim), "kept");
  EXPECT_EQ(platform::ReadFileBytes(path_), "new");
  EXPECT_EQ(NamesIn(folder_.Path()), (Names{"list.txt", "victim"}));
}

TEST_F(FileReplacement, AnAbandonedWriteOrAMissingFolderChangesNothing) {
  platform::WriteFileBytes(path_, "old");
  {
    platform::FileReplacer abandoned(path_, "list.txt");
    abandoned.Write("never committed");
  }
  EXPECT_EQ(platform::ReadFileBytes(path_), "old");
  EXPECT_EQ(NamesIn(folder_.Path()), Names{"list.txt"});

  const std::string missing = folder_.File("no/such/list.txt");
  try {
    platform::ReplaceFile(missing, "x");
    FAIL() << "no error";
  } catch (const platform::EInOutError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Cannot create file \"" + missing + "\": No such file or directory");
  }
}

}  // namespace
