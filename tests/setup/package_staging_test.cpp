// Configuration staging and container staging.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/stream.h"
#include "setup/package/package_errors.h"
#include "setup/package/package_range_reader.h"
#include "setup/package/package_staging.h"
#include "temp_folder.h"

namespace {

using platform::TMemoryStream;
using setup::kCopyBlockSize;
using setup::PackageRange;

// Bytes that differ from block to block so that misplaced blocks show.
std::string Pattern(size_t n, unsigned seed) {
  // Each byte is the top eight bits of the state after one more linear congruential step, so
  // neighbouring bytes and different seeds differ, and a block copied to the wrong place no longer
  // compares equal.
  std::string s(n, '\0');
  uint32_t x = seed * 2654435761u + 1;
  for (auto& c : s) {
    x = x * 1103515245u + 12345u;
    c = static_cast<char>(x >> 24);
  }
  return s;
}

// A setup file: image, filler 0xB6, container, filler 0x00, configuration,
// trailer. X and Y come back.
struct Layout {
  std::string file;
  // Offset of the first container byte in file.
  int32_t X = 0;
  // One past the last container byte, which is where the 0x00 filler sits.
  int32_t Y = 0;
};

Layout MakeSetup(const std::string& image, const std::string& container,
                 const std::string& config) {
  Layout l;
  // The container starts after the image and its single 0xB6 filler byte: a 5-byte image puts the
  // filler at index 5 and X at 6.
  l.X = static_cast<int32_t>(image.size() + 1);
  // With X = 6 and a 9-byte container, Y = 15, so file[15] is the 0x00 filler and the
  // configuration starts at 16.
  l.Y = l.X + static_cast<int32_t>(container.size());
  // The trailer starts as 400 '0' characters, so each field written below overwrites fill and the
  // length stays 400.
  std::string trailer(400, '0');
  const std::string head = std::to_string(l.X) + "X" + std::to_string(l.Y) + "Y";
  trailer.replace(0, head.size(), head);
  // Method byte '0', with 'L' at 349 and 'D' at 369; index 359 keeps its '0' fill, which the
  // trailer check also expects.
  trailer[299] = '0';
  trailer[349] = 'L';
  trailer[369] = 'D';
  // The configuration fills the bytes between the 0x00 filler and the trailer.
  l.file = image + '\xB6' + container + '\0' + config + trailer;
  return l;
}

// S comes back as the file's length along with X and Y, so the staging calls get a range that fits
// this file.
PackageRange RangeOf(const Layout& l) {
  TMemoryStream s(l.file);
  return setup::ReadPackageRange(s);
}

// Stages into an empty memory stream and returns exactly what was written to it.
std::string StageConfig(const Layout& l) {
  TMemoryStream setup_file(l.file);
  TMemoryStream target;
  setup::StageConfiguration(setup_file, RangeOf(l), target);
  return target.Bytes();
}

TEST(ConfigurationStaging, CopiesExactlyTheConfiguration) {
  const std::string config = "[InstalSub]\r\nMeno=data.cab\r\n";
  const Layout l = MakeSetup("IMAGE", "CONTAINER", config);
  EXPECT_EQ(StageConfig(l), config);
}

// '[' plus kCopyBlockSize - 1 pattern bytes make exactly one copy block, and the size check pins
// that block at 32720 bytes.
TEST(ConfigurationStaging, OneFullBlock) {
  const std::string config = "[" + Pattern(kCopyBlockSize - 1, 1);
  const Layout l = MakeSetup("img", "c", config);
  const std::string staged = StageConfig(l);
  EXPECT_EQ(staged.size(), 32720u);
  EXPECT_EQ(staged, config);
}

// One byte past a full block forces a second, one-byte copy step that must land right after the
// first.
TEST(ConfigurationStaging, OneFullBlockAndOneByte) {
  const std::string config = "[" + Pattern(kCopyBlockSize, 2);
  const Layout l = MakeSetup("img", "c", config);
  const std::string staged = StageConfig(l);
  EXPECT_EQ(staged.size(), 32721u);
  EXPECT_EQ(staged, config);
}

// With no configuration the trailer directly follows the 0x00 filler, and staging writes nothing.
TEST(ConfigurationStaging, EmptyConfiguration) {
  const Layout l = MakeSetup("img", "c", "");
  EXPECT_EQ(StageConfig(l), "");
}

TEST(ConfigurationStaging, RangeThatDoesNotFitIsRefused) {
  const Layout l = MakeSetup("img", "c", "[x]");
  PackageRange r = RangeOf(l);
  r.Y = static_cast<int32_t>(r.S);  // the configuration would be negative
  TMemoryStream setup_file(l.file);
  TMemoryStream target;
  EXPECT_THROW(setup::StageConfiguration(setup_file, r, target), setup::EPackageError);
  // The range is checked before any byte is written, so a refusal leaves the target empty.
  EXPECT_TRUE(target.Bytes().empty());
}

struct Staged {
  std::string bytes;
  // Each percentage the callback reported, in call order.
  std::vector<int> progress;
};

// Copies the bytes from X up to Y and records every progress callback.
Staged StageContainer(const Layout& l) {
  TMemoryStream setup_file(l.file);
  TMemoryStream target;
  Staged out;
  setup::StageContainer(setup_file, l.X, l.Y, target,
                        [&](int p) { out.progress.push_back(p); });
  out.bytes = target.Bytes();
  return out;
}

TEST(ContainerStaging, ExactMultipleOfTheBlockIsFullBlocksOnly) {
  const std::string container = Pattern(3 * kCopyBlockSize, 3);
  const Layout l = MakeSetup("image", container, "[InstalSub]\r\n");
  const Staged s = StageContainer(l);
  EXPECT_EQ(s.bytes, container);
  // Progress is reported per block as a rounded share of the block count: 1/3 and 2/3 give 33 and
  // 67.
  EXPECT_EQ(s.progress, (std::vector<int>{33, 67, 100}));
}

TEST(ContainerStaging, LastShortBlockAndProgress) {
  // 7 full blocks and one of 5 bytes: progress after each of the 8 blocks.
  const std::string container = Pattern(7 * kCopyBlockSize + 5, 4);
  const Layout l = MakeSetup("image", container, "[InstalSub]\r\n");
  const Staged s = StageContainer(l);
  EXPECT_EQ(s.bytes, container);
  // The expected values are 100 * i / 8 for block i, with halves going to the even neighbour: 12.5
  // gives 12, 37.5 gives 38, 62.5 gives 62 and 87.5 gives 88.
  EXPECT_EQ(s.progress, (std::vector<int>{12, 25, 38, 50, 62, 75, 88, 100}));
}

TEST(ContainerStaging, SmallContainerOneBlock) {
  const Layout l = MakeSetup("image", "abc", "[InstalSub]\r\n");
  const Staged s = StageContainer(l);
  EXPECT_EQ(s.bytes, "abc");
  // A container shorter than a block still counts as one block and reports 100 once.
  EXPECT_EQ(s.progress, std::vector<int>{100});
}

TEST(ContainerStaging, EmptyContainerCopiesAndReportsNothing) {
  const Layout l = MakeSetup("image", "", "[InstalSub]\r\n");
  const Staged s = StageContainer(l);
  EXPECT_EQ(s.bytes, "");
  // X equals Y here, so no block is copied and the callback is never called, not even with 100.
  EXPECT_TRUE(s.progress.empty());
}

TEST(ContainerStaging, FillerBytesNeverStaged) {
  // The distinct first and last bytes show whether the staged container starts exactly at X and
  // stops exactly at Y.
  const std::string container = "\x42" + std::string(100, 'c') + "\x43";
  const std::string config = "[InstalSub]\r\nMeno=data.cab\r\n";
  const Layout l = MakeSetup("IMAGE", container, config);
  ASSERT_EQ(static_cast<unsigned char>(l.file[l.X - 1]), 0xB6);
  ASSERT_EQ(l.file[l.Y], '\0');
  const Staged s = StageContainer(l);
  EXPECT_EQ(s.bytes.front(), '\x42');
  EXPECT_EQ(s.bytes.back(), '\x43');
  // The container itself holds no 0xB6, so finding one would mean the filler before X was copied.
  EXPECT_EQ(s.bytes.find('\xB6'), std::string::npos);
  const std::string staged_config = StageConfig(l);
  // The configuration must start at its '[', one byte past the 0x00 filler at Y.
  EXPECT_EQ(staged_config.front(), '[');
  EXPECT_EQ(staged_config, config);
}

TEST(ContainerStaging, RangesThatDoNotFitAreRefused) {
  const Layout l = MakeSetup("image", "container", "[x]");
  // The three ranges are Y before X, a negative X, and a Y one byte past the end of the file; each
  // must throw before anything is written.
  for (auto [x, y] : {std::pair{l.Y, l.X}, std::pair{-1, l.Y},
                      std::pair{l.X, static_cast<int32_t>(l.file.size() + 1)}}) {
    TMemoryStream setup_file(l.file);
    TMemoryStream target;
    EXPECT_THROW(setup::StageContainer(setup_file, x, y, target), setup::EPackageError)
        << x << " " << y;
    EXPECT_TRUE(target.Bytes().empty());
  }
}

// Members initialise in declaration order, so folder_ exists before dir_ reads its Dir(); paths
// are built by appending names directly to dir_.
class StagingFiles : public ::testing::Test {
 protected:
  test_support::TempFolder folder_;
  const std::string dir_ = folder_.Dir();
};

TEST_F(StagingFiles, StagesIntoFilesThatExist) {
  const std::string container = Pattern(2 * kCopyBlockSize + 17, 6);
  const std::string config = "[InstalSub]\r\nMeno=data.cab\r\n";
  const Layout l = MakeSetup(Pattern(5000, 7), container, config);
  const std::string setup_path = dir_ + "setup";
  platform::WriteFileBytes(setup_path, l.file);
  // Start-up creates both targets empty.
  platform::WriteFileBytes(dir_ + setup::kStagedConfigName, "");
  platform::WriteFileBytes(dir_ + setup::kStagedContainerName, "");

  // The path overload opens the file itself, and this one range feeds both staging calls.
  const auto range = setup::ReadPackageRange(setup_path);
  setup::StageConfiguration(setup_path, range, dir_ + setup::kStagedConfigName);
  std::vector<int> progress;
  setup::StageContainer(setup_path, range.X, range.Y, dir_ + setup::kStagedContainerName,
                        [&](int p) { progress.push_back(p); });
  // The staged names resolve to install.dat and data.cab.datt, which these reads check.
  EXPECT_EQ(platform::ReadFileBytes(dir_ + "install.dat"), config);
  EXPECT_EQ(platform::ReadFileBytes(dir_ + "data.cab.datt"), container);
  // Two full blocks plus 17 bytes make three blocks, hence the same 33, 67, 100 as in the
  // in-memory case.
  EXPECT_EQ(progress, (std::vector<int>{33, 67, 100}));
}

TEST_F(StagingFiles, MissingTargetIsAFailureAndIsNotCreated) {
  const Layout l = MakeSetup("img", "container", "[InstalSub]\r\n");
  const std::string setup_path = dir_ + "setup";
  platform::WriteFileBytes(setup_path, l.file);
  const auto range = setup::ReadPackageRange(setup_path);
  // Staging opens existing targets only: without them each call throws EInOutError and leaves no
  // file behind.
  EXPECT_THROW(setup::StageConfiguration(setup_path, range, dir_ + "install.dat"),
               platform::EInOutError);
  EXPECT_THROW(setup::StageContainer(setup_path, range.X, range.Y, dir_ + "data.cab.datt"),
               platform::EInOutError);
  EXPECT_FALSE(platform::FileExists(dir_ + "install.dat"));
  EXPECT_FALSE(platform::FileExists(dir_ + "data.cab.datt"));
}

TEST_F(StagingFiles, RangeLargerThanTheFileIsRefused) {
  // A range whose S exceeds the file (taken from another file): refused before
  // anything is copied. A range read from the file itself always fits.
  const Layout l = MakeSetup("img", "container", "[InstalSub]\r\n");
  TMemoryStream setup_file(l.file);
  TMemoryStream target;
  PackageRange r = RangeOf(l);
  r.S += 10;
  // Only S changed here; X and Y still match the file, so the refusal comes from the size check
  // alone.
  EXPECT_THROW(setup::StageConfiguration(setup_file, r, target), setup::EPackageError);
}

}  // namespace
