/*
 * Checks DirectoryReadOnly on a writable temporary folder, on a missing path and on the same
 * folder after chmod 0555. The superuser is skipped because permission bits do not bind it, and
 * mode 0755 is restored afterwards.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "temp_folder.h"

namespace platform {
namespace {

TEST(ReadOnlyFolder, TellsAnUnwritableFolderFromAWritableOrMissingOne) {
  test_support::TempFolder folder;
  EXPECT_FALSE(DirectoryReadOnly(folder.Path()));
  EXPECT_FALSE(DirectoryReadOnly(folder.Path() + "/missing"));
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  ASSERT_EQ(chmod(folder.Path().c_str(), 0555), 0);
  EXPECT_TRUE(DirectoryReadOnly(folder.Path()));
  chmod(folder.Path().c_str(), 0755);
}

}  // namespace
}  // namespace platform
