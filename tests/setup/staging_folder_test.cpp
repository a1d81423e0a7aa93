// The staging folder on its own: which names are plain, a relative folder
// made absolute once, and removal of only this run's files with a failed
// delete reported.
#include "setup/package/staging_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "temp_folder.h"
#include "platform/files.h"
#include "setup/package/package_errors.h"

namespace {

namespace fs = std::filesystem;

TEST(StagingName, PlainFileNamesOnly) {
  for (const char* plain : {"data.cab", "install.dat", "a b.dat", "...x", "x.."})
    EXPECT_TRUE(setup::IsPlainFileName(plain)) << plain;
  for (const std::string& not_plain :
       {std::string(), std::string("."), std::string(".."), std::string("../victim"),
        std::string("..\\victim"), std::string("a/b"), std::string("C:victim"),
        std::string("C:\\victim"), std::string("\\victim"), std::string("a\0b", 3)})
    EXPECT_FALSE(setup::IsPlainFileName(not_plain)) << not_plain;
}

TEST(StagingFolder, RelativeFolderIsFixedAtTheCurrentFolderOfItsMaking) {
  test_support::TempFolder temp;
  fs::create_directory(temp.File("sub"));
  const fs::path old_dir = fs::current_path();
  fs::current_path(temp.Path());
  setup::StagingFolder staging("sub");
  fs::current_path(old_dir);
  EXPECT_EQ(staging.Folder(), fs::canonical(temp.Path()).string() + "/sub/");
  EXPECT_EQ(staging.PathOf("install.dat"), staging.Folder() + "install.dat");
  EXPECT_THROW(staging.PathOf("../install.dat"), setup::EPackageError);
}

TEST(StagingFolder, RemovesOnlyItsOwnFilesAndReportsAFailedDelete) {
  test_support::TempFolder temp;
  setup::StagingFolder staging(temp.Dir());
  staging.CreateNew("install.dat");
  staging.CreateNew("data.cab.dat");
  platform::WriteFileBytes(temp.File("Licencia.txt"), "not made by this run");
  // A file this run made, replaced by a folder with something in it, cannot
  // be deleted.
  fs::remove(temp.File("data.cab.dat"));
  fs::create_directories(temp.File("data.cab.dat/inside"));

  std::ostringstream errors;
  EXPECT_FALSE(staging.RemoveAll(errors));
  EXPECT_FALSE(fs::exists(temp.File("install.dat")));
  EXPECT_TRUE(fs::exists(temp.File("Licencia.txt")));
  EXPECT_NE(errors.str().find("data.cab.dat"), std::string::npos) << errors.str();
  EXPECT_TRUE(staging.Created("data.cab.dat"));
  EXPECT_FALSE(staging.Created("install.dat"));
}

}  // namespace
