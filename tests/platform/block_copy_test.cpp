// The block copy between streams: the same bytes, from and to the streams'
// own positions, block by block, whether the kernel copies (two files) or a
// buffer does (any other stream).
#include "platform/block_copy.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/stream.h"
#include "temp_folder.h"

namespace {

using Calls = std::vector<std::pair<int64_t, int64_t>>;

// The pattern is fixed for each size. Because of the i / 251 term it does not repeat with the
// 1000-byte block, so a copy from the wrong offset would not match (for example, i = 1 gives 131
// and i = 1001 gives 3).
std::string Pattern(size_t size) {
  std::string s(size, '\0');
  for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>((i * 131 + i / 251) & 0xFF);
  return s;
}

struct CopyCase {
  const char* name;
  bool source_file, target_file;
  int64_t count;
  // Each pair is (block number from 1, total number of blocks), as passed to the progress
  // callback.
  Calls calls;  // block i of n, in order
};

class BlockCopy : public ::testing::TestWithParam<CopyCase> {
 protected:
  static constexpr int64_t kBlock = 1000;

  std::unique_ptr<platform::TStream> Stream(bool file, const std::string& name,
                                            const std::string& bytes) {
    // false gives a memory stream, which makes CopyBlocks use a buffer. true writes a real file,
    // which the kernel can copy.
    if (!file) return std::make_unique<platform::TMemoryStream>(bytes);
    platform::WriteFileBytes(folder_.File(name), bytes);
    return std::make_unique<platform::TFileStream>(folder_.File(name),
                                                   platform::FileMode::OpenReadWrite);
  }
  static std::string Contents(platform::TStream& s) {
    const int64_t size = platform::StreamSize(s);
    std::string bytes(static_cast<size_t>(size), '\0');
    s.SetPosition(0);
    s.ReadBuffer(bytes.data(), size);
    return bytes;
  }

  test_support::TempFolder folder_;
};

TEST_P(BlockCopy, CopiesFromPositionToPositionBlockByBlock) {
  const CopyCase& c = GetParam();
  // The source holds 3107 bytes. Starting at position 7 leaves exactly 3100, so the largest count
  // copies up to the end.
  const std::string source_bytes = Pattern(7 + 3 * kBlock + 100);
  auto source = Stream(c.source_file, "source", source_bytes);
  auto target = Stream(c.target_file, "target", "head");
  source->SetPosition(7);
  // Seeking to the end of "head" makes the copy append at position 4, so the target's own position
  // is used and kept.
  target->Seek(0, platform::SeekOrigin::End);
  Calls calls;
  platform::CopyBlocks(*source, *target, c.count, kBlock,
                       [&](int64_t i, int64_t n) { calls.emplace_back(i, n); });
  EXPECT_EQ(calls, c.calls);
  EXPECT_EQ(source->Position(), 7 + c.count);
  EXPECT_EQ(target->Position(), 4 + c.count);
  EXPECT_EQ(Contents(*target), "head" + source_bytes.substr(7, static_cast<size_t>(c.count)));
}

// 3100 bytes in 1000-byte blocks make three full blocks and one of 100, which gives four calls,
// each with the total 4.
const Calls kFourBlocks{{1, 4}, {2, 4}, {3, 4}, {4, 4}};

INSTANTIATE_TEST_SUITE_P(
    Streams, BlockCopy,
    ::testing::Values(CopyCase{"FileToFile", true, true, 3 * 1000 + 100, kFourBlocks},
                      CopyCase{"MemoryToFile", false, true, 3 * 1000 + 100, kFourBlocks},
                      CopyCase{"FileToMemory", true, false, 3 * 1000 + 100, kFourBlocks},
                      CopyCase{"WholeBlocksOnly", true, true, 2 * 1000, {{1, 2}, {2, 2}}},
                      CopyCase{"Nothing", true, true, 0, {}}),
    [](const ::testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.name); });

// The source has 5 bytes and 6 are asked for, in blocks of 4. The first block can be read, but the
// second wants 2 and finds 1, which must raise EInOutError rather than copy short.
TEST(BlockCopyEnd, ASourceThatEndsEarlyIsAReadError) {
  test_support::TempFolder folder;
  for (bool file : {true, false}) {
    SCOPED_TRACE(file ? "file" : "memory");
    // The files are written again on each pass, so the memory pass starts with an empty "out" too.
    platform::WriteFileBytes(folder.File("short"), "12345");
    platform::WriteFileBytes(folder.File("out"), "");
    platform::TFileStream out(folder.File("out"), platform::FileMode::OpenWrite);
    std::unique_ptr<platform::TStream> source;
    if (file)
      source = std::make_unique<platform::TFileStream>(folder.File("short"),
                                                       platform::FileMode::OpenRead);
    else
      source = std::make_unique<platform::TMemoryStream>("12345");
    EXPECT_THROW(platform::CopyBlocks(*source, out, 6, 4), platform::EInOutError);
  }
}

}  // namespace
