// Reading a folder's names through the reader that owns the folder handle.
#include "platform/directory_reader.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "temp_folder.h"

namespace {

using Names = std::set<std::string>;

// Hidden names are returned, "." and ".." are not. The set comparison ignores whatever order the
// folder lists its entries in.
TEST(DirectoryReader, GivesEveryNameButTheDotsAndStopsAtItsBound) {
  test_support::TempFolder folder;
  platform::WriteFileBytes(folder.File("a.txt"), "");
  platform::WriteFileBytes(folder.File(".hidden"), "");
  platform::CreateDir(folder.File("sub"));

  Names all;
  platform::DirectoryReader reader(folder.Path());
  ASSERT_TRUE(reader.IsOpen());
  for (std::string name; reader.Next(name);) all.insert(name);
  EXPECT_EQ(all, (Names{"a.txt", ".hidden", "sub"}));

  // Every entry read counts towards the bound, "." and ".." too.
  for (int i = 0; i < 10; ++i) platform::WriteFileBytes(folder.File("f" + std::to_string(i)), "");
  // The folder now holds 13 names plus "." and "..". A bound of 5 caps the entries read, not the
  // names returned. Up to two of the five may be dots, so 3 to 5 names come back.
  size_t seen = 0;
  platform::DirectoryReader bounded(folder.Path(), 5);
  for (std::string name; bounded.Next(name);) ++seen;
  EXPECT_GE(seen, 3u);
  EXPECT_LE(seen, 5u);
}

// Neither a missing path nor a plain file opens as a folder. Next then reports false without
// touching its output argument.
TEST(DirectoryReader, AFolderThatCannotBeOpenedGivesNothing) {
  test_support::TempFolder folder;
  platform::WriteFileBytes(folder.File("file"), "");
  for (const std::string& path : {folder.File("missing"), folder.File("file")}) {
    platform::DirectoryReader reader(path);
    std::string name = "unchanged";
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_FALSE(reader.Next(name));
    EXPECT_EQ(name, "unchanged");
  }
}

}  // namespace
