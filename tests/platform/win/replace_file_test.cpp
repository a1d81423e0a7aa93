// Replacing a file on Windows: the new content goes into ".<name>.new" beside
// the target, is flushed and moved over the target; the target keeps its old
// content when anything fails, a save killed half-way is taken over, and a
// save running now is not.
#include "platform/replace_file.h"

#include "platform/win/windows_api.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/host_path.h"
#include "platform/safe_write.h"
#include "platform/win/wide_text.h"
#include "temp_folder.h"

namespace {

class ReplaceFileWin : public ::testing::Test {
 protected:
  size_t FilesInFolder() const {
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_.Path())) ++n;
    return n;
  }
  std::string Message(const std::string& bytes) {
    try {
      platform::ReplaceFile(target_, bytes);
    } catch (const platform::EInOutError& e) {
      return e.what();
    }
    return "";
  }

  test_support::TempFolder folder_;
  std::string target_ = folder_.File("zoznam.txt");
  std::string new_file_ = folder_.File(".zoznam.txt.new");
};

TEST_F(ReplaceFileWin, ReplacesAndLeavesOnlyTheTarget) {
  platform::WriteFileBytes(target_, "old");
  platform::ReplaceFile(target_, "new content");
  EXPECT_EQ(platform::ReadFileBytes(target_), "new content");
  EXPECT_EQ(FilesInFolder(), 1u);
  platform::ReplaceFile(folder_.File("fresh.txt"), "made");
  EXPECT_EQ(platform::ReadFileBytes(folder_.File("fresh.txt")), "made");
}

TEST_F(ReplaceFileWin, TheNewFileIsBesideTheTargetAndTheTargetWaitsForCommit) {
  platform::WriteFileBytes(target_, "old");
  {
    platform::FileReplacer replacer(platform::ToHostPath(target_), target_);
    replacer.Write("half");
    EXPECT_TRUE(platform::FileExists(new_file_));
    EXPECT_EQ(platform::ReadFileBytes(target_), "old");
  }  // abandoned
  EXPECT_EQ(platform::ReadFileBytes(target_), "old");
  EXPECT_FALSE(platform::FileExists(new_file_));
}

TEST_F(ReplaceFileWin, ASaveKilledHalfWayIsTakenOver) {
  platform::WriteFileBytes(target_, "old");
  platform::WriteFileBytes(new_file_, "left by a killed save");
  platform::ReplaceFile(target_, "new");
  EXPECT_EQ(platform::ReadFileBytes(target_), "new");
  EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(ReplaceFileWin, ASaveRunningNowIsNotTakenOver) {
  platform::WriteFileBytes(target_, "old");
  platform::FileReplacer running(platform::ToHostPath(target_), target_);
  running.Write("first");
  EXPECT_EQ(Message("second"),
            "The file \"" + target_ + "\" is being saved by another program");
  running.Commit();
  EXPECT_EQ(platform::ReadFileBytes(target_), "first");
  EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(ReplaceFileWin, AFailedMoveKeepsTheOldContentAndRemovesTheNewFile) {
  // Another program has the target open and lets nobody delete or rename it
  // (an editor showing the list): the move fails and the old content stays.
  platform::WriteFileBytes(target_, "old");
  const HANDLE other = CreateFileW(platform::WidePath(target_).c_str(), GENERIC_READ,
                                   FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  const std::string message = Message("new");
  CloseHandle(other);
  EXPECT_EQ(message.rfind("Write error on file \"" + target_ + "\": ", 0), 0u) << message;
  EXPECT_EQ(platform::ReadFileBytes(target_), "old");
  EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(ReplaceFileWin, AMissingFolderIsNamedInTheMessage) {
  target_ = folder_.File("no\\such.txt");
  EXPECT_EQ(Message("x").rfind("Cannot create file \"" + target_ + "\": ", 0), 0u);
}

TEST_F(ReplaceFileWin, AReplacedLinkIsReplacedItselfNeverWrittenThrough) {
  // The target name is a symbolic link to another file: the move puts the
  // new file in the link's place and leaves the file it pointed to alone.
  const std::string other = folder_.File("other.txt");
  platform::WriteFileBytes(other, "other");
  if (!CreateSymbolicLinkW(platform::WidePath(target_).c_str(), platform::WidePath(other).c_str(), 0))
    GTEST_SKIP() << "this system makes no symbolic links for this user";
  platform::ReplaceFile(target_, "new");
  EXPECT_EQ(platform::ReadFileBytes(other), "other");
  EXPECT_EQ(platform::ReadFileBytes(target_), "new");
  const DWORD a = GetFileAttributesW(platform::WidePath(target_).c_str());
  EXPECT_FALSE(a & FILE_ATTRIBUTE_REPARSE_POINT);
}

TEST_F(ReplaceFileWin, SafeTextWritesReachALongPath) {
  const std::string deep = folder_.Path() + "\\" + std::string(200, 'd') + "\\" + std::string(100, 'e');
  ASSERT_TRUE(platform::ForceDirectories(deep));
  platform::SafeWriteLines(deep + "\\list.txt", {"1", "00001>   1"});
  EXPECT_EQ(platform::ReadFileBytes(deep + "\\list.txt"), "1\r\n00001>   1\r\n");
}

}  // namespace
