/*
 * Checks that SafeWriteLines replaces a file with CRLF-ended lines, and that a SafeTextFileWriter
 * dropped part-way leaves the old file whole with no extra file in its folder.
 */
#include "platform/safe_write.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/files.h"
#include "tivra_program.h"

namespace {

// Counts every entry in the folder, so a leftover temporary file shows as a count above one.
size_t FilesIn(const std::string& folder) {
  size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++n;
  return n;
}

TEST(SafeWrite, ReplacesTheFileWithCrLfLines) {
  tivra::testing::TempFolder folder;
  const std::string path = folder.Path() + "/list.txt";
  platform::WriteFileBytes(path, "old\r\n");
  platform::SafeWriteLines(path, {"1", "", "abc"});
  EXPECT_EQ(platform::ReadFileBytes(path), "1\r\n\r\nabc\r\n");
  EXPECT_EQ(FilesIn(folder.Path()), 1u);
}

// A save abandoned half-way (an error while the lines are written) leaves the
// old file whole and no new file behind.
TEST(SafeWrite, AnAbandonedWriteKeepsTheOldFile) {
  tivra::testing::TempFolder folder;
  const std::string path = folder.Path() + "/list.txt";
  platform::WriteFileBytes(path, "2\r\nkept\r\nkept\r\n");
  {
    platform::SafeTextFileWriter writer(path);
    // A hundred thousand lines push well past any buffer, so bytes reach disk before the writer is
    // dropped at the closing brace with no further call.
    for (int i = 0; i < 100000; ++i) writer.WriteLine("a long enough line to be flushed");
  }
  EXPECT_EQ(platform::ReadFileBytes(path), "2\r\nkept\r\nkept\r\n");
  EXPECT_EQ(FilesIn(folder.Path()), 1u);
  EXPECT_THROW(platform::SafeWriteLines(folder.Path() + "/no/such/folder.txt", {"x"}),
               platform::EInOutError);
}

}  // namespace
