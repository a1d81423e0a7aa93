// Cutting entries and the licence text out of the payload.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/stream.h"
#include "setup/package/package_errors.h"
#include "setup/package/payload_cut.h"
#include "temp_folder.h"

namespace {

using platform::TMemoryStream;
using setup::ZaznamProg;

ZaznamProg Entry(int32_t zac, int32_t kon) {
  // Only AdrZac and AdrKon are set; other fields keep their defaults.
  ZaznamProg e;
  e.AdrZac = zac;
  e.AdrKon = kon;
  return e;
}

std::string Cut(const std::string& payload, int32_t zac, int32_t kon) {
  TMemoryStream p(payload);
  TMemoryStream out;
  setup::CutEntry(p, Entry(zac, kon), out);
  return out.Bytes();
}

// AdrZac and AdrKon are one-based and inclusive. In "LICENCEabcdefXYZ", 8 to 13 gives "abcdef",
// 13-8+1 = 6 bytes, and 1 to 16 gives the whole 16 bytes.
TEST(PayloadCut, InclusiveOneBasedRanges) {
  const std::string payload = "LICENCEabcdefXYZ";
  EXPECT_EQ(Cut(payload, 8, 13), "abcdef");
  EXPECT_EQ(Cut(payload, 14, 16), "XYZ");
  EXPECT_EQ(Cut(payload, 1, 16), payload);
}

TEST(PayloadCut, OneByteEntry) {
  EXPECT_EQ(Cut("abc", 2, 2), "b");
  EXPECT_EQ(Cut("abc", 3, 3), "c");
}

TEST(PayloadCut, EmptyEntryIsAllowed) {
  // AdrKon = AdrZac - 1 means zero bytes. This is accepted even as 4 to 3, which starts one past
  // the end of a 3-byte payload.
  EXPECT_EQ(Cut("abc", 2, 1), "");
  EXPECT_EQ(Cut("abc", 4, 3), "");  // empty, just past the end
}

TEST(PayloadCut, BadRangesAreRefusedWithoutWriting) {
  const std::string payload = "0123456789";
  // These are refused: a start below 1, an end below start - 1, an end past the 10-byte payload,
  // and the int32 extremes. The out stream must still be empty after the throw.
  for (auto [zac, kon] : {std::pair{0, 3}, std::pair{-5, 3}, std::pair{5, 3},
                          std::pair{5, 11}, std::pair{11, 11}, std::pair{1, 2147483647},
                          std::pair{-2147483647 - 1, -2147483647 - 1},
                          std::pair{2147483647, 2147483647}}) {
    TMemoryStream p(payload);
    TMemoryStream out;
    EXPECT_THROW(setup::CutEntry(p, Entry(zac, kon), out), setup::EPackageError)
        << zac << ".." << kon;
    EXPECT_TRUE(out.Bytes().empty());
  }
}

TEST(PayloadCut, LargeEntryCrossesBlocks) {
  std::string payload(100000, '\0');
  // The bytes vary, so a block copied to the wrong place is noticed. The ranges 1 to 32720 and 1
  // to 32721 end exactly on one 32720-byte block and one byte past it.
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>(i * 7 + i / 251);
  EXPECT_EQ(Cut(payload, 3, 98765), payload.substr(2, 98763));
  EXPECT_EQ(Cut(payload, 1, 32720), payload.substr(0, 32720));
  EXPECT_EQ(Cut(payload, 1, 32721), payload.substr(0, 32721));
}

TEST(PayloadCut, LicenceIsEverythingBeforeEntryZero) {
  // The licence is the bytes before entry 0's AdrZac. A start of 23 gives the first 22 bytes and a
  // start of 1 gives none. For "abc", a start of 4 gives all 3 bytes, while 0, 5 and the int32
  // minimum throw.
  TMemoryStream p(std::string("Licence text\r\nline 2\r\nENTRY"));
  EXPECT_EQ(setup::ReadLicenceText(p, 23), "Licence text\r\nline 2\r\n");
  TMemoryStream q(std::string("ENTRY"));
  EXPECT_EQ(setup::ReadLicenceText(q, 1), "");
  TMemoryStream r(std::string("abc"));
  EXPECT_THROW(setup::ReadLicenceText(r, 0), setup::EPackageError);
  EXPECT_THROW(setup::ReadLicenceText(r, 5), setup::EPackageError);
  EXPECT_THROW(setup::ReadLicenceText(r, -2147483647 - 1), setup::EPackageError);
  EXPECT_EQ(setup::ReadLicenceText(r, 4), "abc");
}

class PayloadCutFiles : public ::testing::Test {
 protected:
  test_support::TempFolder folder_;
  // dir_ can use folder_ because members are initialised in the order they are declared.
  const std::string dir_ = folder_.Dir();
};

TEST_F(PayloadCutFiles, CutsTheLicenceIntoAFile) {
  platform::WriteFileBytes(dir_ + "data.cab.dat", "LIChello world");
  // A start of 4 means bytes 1 to 3, "LIC". The ReadLicenceText overload that takes a path returns
  // the same text.
  setup::ExtractLicenceToFile(dir_ + "data.cab.dat", 4, dir_ + "Licencia.txt");
  EXPECT_EQ(platform::ReadFileBytes(dir_ + "Licencia.txt"), "LIC");
  EXPECT_EQ(setup::ReadLicenceText(dir_ + "data.cab.dat", 4), "LIC");
}

TEST_F(PayloadCutFiles, RefusedRangeCreatesNoFile) {
  platform::WriteFileBytes(dir_ + "data.cab.dat", "abc");
  // The start of 9 is past the 3-byte payload, and the test then expects no licence file, so the
  // range is refused before the file is made.
  EXPECT_THROW(setup::ExtractLicenceToFile(dir_ + "data.cab.dat", 9, dir_ + "Licencia.txt"),
               setup::EPackageError);
  EXPECT_FALSE(platform::FileExists(dir_ + "Licencia.txt"));
}

TEST_F(PayloadCutFiles, MissingPayloadIsAnInOutError) {
  EXPECT_THROW(setup::ExtractLicenceToFile(dir_ + "none", 1, dir_ + "out"),
               platform::EInOutError);
}

// The installation's copy: whole blocks of 32720 bytes and a last short one,
// each reported with its number and size, the bytes in order.
struct BlockCase {
  const char* name;
  int64_t size;
  // The expected pairs of block number and byte count, as the callback reports them; blocks are
  // numbered from 1.
  std::vector<std::pair<int64_t, int64_t>> blocks;
};

class CopyInBlocksCase : public ::testing::TestWithParam<BlockCase> {};

TEST_P(CopyInBlocksCase, CopiesTheBytesBlockByBlock) {
  const BlockCase& c = GetParam();
  std::string source_bytes = "skip";
  // The source begins with "skip" and is positioned after it, so the copy has to start at the
  // current position. Three extra bytes at the end check that only size bytes are taken.
  for (int64_t i = 0; i < c.size + 3; ++i) source_bytes += static_cast<char>('a' + i % 23);
  platform::TMemoryStream source;
  source.WriteBuffer(source_bytes.data(), static_cast<int64_t>(source_bytes.size()));
  source.Seek(4, platform::SeekOrigin::Beginning);
  platform::TMemoryStream out;
  std::vector<std::pair<int64_t, int64_t>> blocks;
  setup::CopyInBlocks(source, out, c.size,
                      [&](int64_t block, int64_t bytes) { blocks.emplace_back(block, bytes); });
  EXPECT_EQ(blocks, c.blocks);
  EXPECT_EQ(out.Bytes(), source_bytes.substr(4, static_cast<size_t>(c.size)));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, CopyInBlocksCase,
    ::testing::Values(BlockCase{"Empty", 0, {}}, BlockCase{"OneByte", 1, {{1, 1}}},
                      BlockCase{"OneBlock", 32720, {{1, 32720}}},
                      BlockCase{"BlockAndOne", 32721, {{1, 32720}, {2, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CopyInBlocks, ShortSourceIsAnInOutError) {
  platform::TMemoryStream source;
  source.WriteBuffer("abc", 3);
  source.Seek(0, platform::SeekOrigin::Beginning);
  platform::TMemoryStream out;
  // Asking for 4 bytes from a 3-byte source throws EInOutError; an empty callback is passed.
  EXPECT_THROW(setup::CopyInBlocks(source, out, 4, {}), platform::EInOutError);
}

}  // namespace
