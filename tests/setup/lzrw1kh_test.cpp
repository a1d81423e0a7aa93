// The LZRW1/KH block decoder, the compressor of the package builder (round
// trips) and the payload loop that turns a container of blocks into the
// working payload.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "packbuilder/lzrw1kh_compressor.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/stream.h"
#include "setup/archive/lzrw1kh.h"
#include "setup/package/lzrw1kh_payload.h"
#include "setup/package/big_ini_file.h"
#include "lzrw1kh_reference.h"
#include "temp_folder.h"

namespace {

using setup::DecompressLzrw1Block;
using setup::kLzrw1BufferSize;
using setup::kLzrw1Failure;

// "80 61 62" -> the three bytes.
std::string Hex(std::string_view text) {
  std::string out;
  int nibbles = 0;
  unsigned value = 0;
  for (char c : text) {
    if (c == ' ') continue;
    // Spaces are skipped and each pair of hex digits becomes one byte; or-ing 0x20 folds upper
    // case so 'F' and 'f' both give 15, and a lone trailing digit is dropped.
    const unsigned digit =
        (c >= '0' && c <= '9') ? unsigned(c - '0') : unsigned((c | 0x20) - 'a' + 10);
    value = value * 16 + digit;
    if (++nibbles == 2) {
      out.push_back(static_cast<char>(value));
      nibbles = 0;
      value = 0;
    }
  }
  return out;
}

// result is the decoder's return value; output holds the bytes written, filled only when result is
// positive.
struct Decoded {
  int result;
  std::string output;
};

// Decodes into a buffer of exactly capacity bytes, so that a write past it is
// caught by the address sanitizer.
Decoded Decode(const std::string& block, std::size_t capacity = kLzrw1BufferSize) {
  // Copying into vectors gives the decoder exactly block.size() readable and capacity writable
  // bytes; a result of 0 or the failure result leaves output empty.
  std::vector<uint8_t> src(block.begin(), block.end());
  std::vector<uint8_t> dst(capacity);
  const int n = DecompressLzrw1Block(src.data(), src.size(), dst.data(), dst.size());
  Decoded d{n, {}};
  if (n > 0) d.output.assign(dst.begin(), dst.begin() + n);
  return d;
}

std::string Repeat(std::string_view unit, std::size_t times) {
  std::string s;
  for (std::size_t i = 0; i < times; ++i) s.append(unit);
  return s;
}

// ---------------------------------------------------------------------------
// Decoder: fixtures that decode.

struct BlockCase {
  const char* name;
  std::string block;
  std::string expected;
};

// Lets gtest print the case name instead of the raw bytes.
void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }


class Lzrw1Decode : public ::testing::TestWithParam<BlockCase> {};

TEST_P(Lzrw1Decode, DecodesToExpectedBytes) {
  const BlockCase& c = GetParam();
  const Decoded roomy = Decode(c.block);
  // A result equal to the expected length shows the decoder counts exactly the bytes it writes.
  ASSERT_EQ(roomy.result, static_cast<int>(c.expected.size()));
  EXPECT_EQ(roomy.output, c.expected);
  // Also with a destination exactly as long as the output: the fast paths
  // must not need room beyond it.
  const Decoded tight = Decode(c.block, c.expected.size());
  ASSERT_EQ(tight.result, static_cast<int>(c.expected.size()));
  EXPECT_EQ(tight.output, c.expected);
}

// After a first byte other than 0x80, bytes 1 and 2 form a 16-bit command word read highest bit
// first: 0 marks a literal, 1 a copy. In LiteralThenCopyFromOffset1 the word 0x4000 gives literal
// 'a', then 00 13 copies from offset 0*16 + 1 with length 3 + 3, giving 7 'a'. A copy with offset
// 0 is a run: in Run, 00 00 05 7A gives 0*256 + 5 + 16 = 21 'z', and LongestRun's 0F FF gives
// 4111.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, Lzrw1Decode,
    ::testing::Values(
        BlockCase{"Stored", Hex("80 61 62"), "ab"},
        BlockCase{"StoredEmpty", Hex("80"), ""},
        BlockCase{"OneByteBlock", Hex("41"), ""},
        BlockCase{"EmptyBlock", "", ""},
        BlockCase{"ZeroCommandWordAllLiterals", Hex("00 00 00 61 62 63"), "abc"},
        BlockCase{"CommandWordOnly", Hex("00 00 00"), ""},
        BlockCase{"AnyFlagButStoredIsCompressed", Hex("37 00 00 61"), "a"},
        BlockCase{"LiteralThenCopyFromOffset1", Hex("00 40 00 61 00 13"), std::string(7, 'a')},
        BlockCase{"Run", Hex("00 80 00 00 00 05 7A"), std::string(21, 'z')},
        BlockCase{"LongestRun", Hex("00 80 00 00 0F FF 55"), std::string(4111, 'U')},
        BlockCase{"OverlappingCopyOffset2", Hex("00 20 00 61 62 00 24"), "ababababa"},
        BlockCase{"OverlappingCopyOffset8Length18",
                  Hex("00 00 80 31 32 33 34 35 36 37 38 00 8F"),
                  "12345678" "123456781234567812"},
        BlockCase{"CopyFromOffset4095",
                  // literal B, run of 4094 A, copy offset 4095 length 18
                  Hex("00 60 00 42 00 0F EE 41 FF FF"),
                  "B" + std::string(4094, 'A') + "B" + std::string(17, 'A')},
        BlockCase{"SixteenItemsNeedNoFurtherCommandWord",
                  Hex("00 00 00 61 62 63 64 65 66 67 68 69 6A 6B 6C 6D 6E 6F 70"),
                  "abcdefghijklmnop"},
        BlockCase{"SecondCommandWordBeforeSeventeenthItem",
                  // 15 literals, a copy as 16th item (lowest bit), then a new
                  // command word announcing a copy of offset 18 and a literal.
                  Hex("00 00 01 61 62 63 64 65 66 67 68 69 6A 6B 6C 6D 6E 6F 00 F0"
                      " 80 00 01 21 7A"),
                  "abcdefghijklmno" "abc" "abcd" "z"}),
    [](const ::testing::TestParamInfo<BlockCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Decoder: blocks that are refused.

struct RefusalCase {
  const char* name;
  std::string block;
  std::size_t capacity;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }


class Lzrw1Refusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Lzrw1Refusal, ReturnsTheFailureResult) {
  const RefusalCase& c = GetParam();
  // Every refusal gives kLzrw1Failure whatever its cause; the capacity is the destination's full
  // size, so a small one tests the bound checks.
  EXPECT_EQ(Decode(c.block, c.capacity).result, kLzrw1Failure);
}

// Sixteen literals use up a command word whose bits are all zero, so the next two bytes must be a
// new word.
const std::string kSixteenLiterals = "abcdefghijklmnop";

// In CopyReachesBeforeStart the copy 00 23 after literal 'a' has offset 2 while only 1 byte is
// written; CopyAtStartOfOutput's offset 1 meets an empty output; RunPastCapacity needs 4111 bytes
// in 4110; LongerThanSixteenBits is a 65536-byte block, one over the 65535 the reference decoder
// accepts.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, Lzrw1Refusal,
    ::testing::Values(
        RefusalCase{"CopyAtStartOfOutput", Hex("00 80 00 00 13"), kLzrw1BufferSize},
        RefusalCase{"CopyReachesBeforeStart", Hex("00 40 00 61 00 23"), kLzrw1BufferSize},
        RefusalCase{"StoredLargerThanCapacity", Hex("80 61 62 63"), 2},
        RefusalCase{"LiteralPastCapacity", Hex("00 00 00 61 62 63"), 2},
        RefusalCase{"CopyPastCapacity", Hex("00 40 00 61 00 13"), 6},
        RefusalCase{"RunPastCapacity", Hex("00 80 00 00 0F FF 55"), 4110},
        RefusalCase{"OutputAboveBufferSize",  // 8 runs of 4111 = 32888 bytes
                    Hex("00 FF 00") + Repeat(Hex("00 0F FF 41"), 8), kLzrw1BufferSize},
        RefusalCase{"CommandWordCutShort", Hex("00 00"), kLzrw1BufferSize},
        RefusalCase{"CopyCutShort", Hex("00 40 00 61 00"), kLzrw1BufferSize},
        RefusalCase{"RunCutShort", Hex("00 80 00 00 00 05"), kLzrw1BufferSize},
        RefusalCase{"SecondCommandWordCutShort", Hex("00 00 00") + kSixteenLiterals + Hex("80"),
                    kLzrw1BufferSize},
        RefusalCase{"SecondCommandWordWithoutItem",
                    Hex("00 00 00") + kSixteenLiterals + Hex("00 00"), kLzrw1BufferSize},
        RefusalCase{"LongerThanSixteenBits", Hex("80") + std::string(65535, 'x'), 70000}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST(Lzrw1Decode, RefusedBlockStaysInsideTheDestination) {
  // A run that does not fit must not touch the destination at all beyond the
  // capacity handed in; the guard bytes after it stay as they were.
  const std::string block = Hex("00 80 00 00 0F FF 55");
  std::vector<uint8_t> src(block.begin(), block.end());
  // Only the first 100 bytes are handed in as capacity; the 16 after them are set to 0xEE as
  // guards.
  std::vector<uint8_t> dst(100 + 16, 0xEE);
  EXPECT_EQ(DecompressLzrw1Block(src.data(), src.size(), dst.data(), 100), kLzrw1Failure);
  for (std::size_t i = 100; i < dst.size(); ++i) EXPECT_EQ(dst[i], 0xEE) << i;
}

// Decodes with the decoder and the plain reference decoder into buffers of
// exactly capacity bytes; both must give the same result and bytes.
int ExpectSameAsReference(const std::string& block, std::size_t capacity) {
  // Both decoders write into buffers of exactly capacity bytes, so an overrun shows under the
  // address sanitizer; bytes are compared only when both succeed with the same count.
  const Decoded d = Decode(block, capacity);
  std::vector<uint8_t> src(block.begin(), block.end());
  std::vector<uint8_t> expected(capacity);
  const int m =
      lzrw1_reference::ReferenceDecode(src.data(), src.size(), expected.data(), expected.size());
  EXPECT_EQ(d.result, m) << "capacity " << capacity;
  if (d.result > 0 && d.result == m) {
    EXPECT_TRUE(d.output == std::string(expected.begin(), expected.begin() + m))
        << "capacity " << capacity;
  }
  // The decoder's result is returned so the caller can derive smaller capacities from the output
  // length.
  return d.result;
}

// Inputs kept from fuzzing (tests/setup/data/lzrw1kh/): with each of them the
// fuzz target caught a fault in the decoder's fast loop or end checks. They
// are replayed as the fuzz target does: against the reference decoder, with
// the setup's room, then with the room cut to the output's length, one byte
// below it and (last byte mod 64) bytes below it.
TEST(Lzrw1Decode, ReplaysFuzzFindings) {
  const std::filesystem::path dir = std::filesystem::path(TEST_DATA_DIR) / "lzrw1kh";
  // Counted so that an empty data folder fails instead of passing with nothing checked.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string block((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ++files;
    const int n = ExpectSameAsReference(block, kLzrw1BufferSize);
    // Smaller rooms need a positive output length, so failed or empty decodes are compared at full
    // room only.
    if (n <= 0) continue;
    const auto full = static_cast<std::size_t>(n);
    EXPECT_EQ(ExpectSameAsReference(block, full), n);
    // One byte short of the output must be refused by both decoders.
    EXPECT_EQ(ExpectSameAsReference(block, full - 1), kLzrw1Failure);
    // The min keeps the capacity from wrapping below zero: an output of 10 bytes whose block ends
    // in 0x4B gives 75 % 64 = 11, clamped to 10, so capacity 0.
    ExpectSameAsReference(
        block, full - std::min<std::size_t>(full, static_cast<uint8_t>(block.back()) % 64));
  }
  ASSERT_GT(files, 0) << "no inputs in " << dir;
}

// ---------------------------------------------------------------------------
// Compressor round trips.

std::string RandomBytes(std::size_t n, uint32_t seed) {
  // A fixed seed gives the same bytes on every run, so a failure repeats.
  std::mt19937 gen(seed);
  std::string s(n, '\0');
  for (auto& c : s) c = static_cast<char>(gen() & 0xFF);
  return s;
}

// Words picked at random, each followed by a space, give the compressor repeats to find; the text
// is then cut to exactly n bytes.
std::string TextLike(std::size_t n, uint32_t seed) {
  static const char* const kWords[] = {"tiket", "loto", "keno", "cislo", "zreb", "vyhra",
                                       "setup", "instalacia", "subor", "the", "of", "and",
                                       "number", "ticket", "draw", "\r\n"};
  std::mt19937 gen(seed);
  std::string s;
  while (s.size() < n) {
    s += kWords[gen() % std::size(kWords)];
    s += ' ';
  }
  s.resize(n);
  return s;
}

std::string Periodic(std::size_t n, std::size_t period, uint32_t seed) {
  const std::string unit = RandomBytes(period, seed);
  std::string s;
  while (s.size() < n) s += unit;
  s.resize(n);
  return s;
}

// Runs of random lengths (1..6000) of random bytes, with some noise between.
std::string RunsAndNoise(std::size_t n, uint32_t seed) {
  std::mt19937 gen(seed);
  std::string s;
  while (s.size() < n) {
    // A run of up to 6000 bytes can exceed the 4111 one run item holds, so long runs take more
    // than one item.
    s.append(1 + gen() % 6000, static_cast<char>(gen() & 0xFF));
    s += RandomBytes(gen() % 40, gen());
  }
  s.resize(n);
  return s;
}

struct RoundTripCase {
  const char* name;
  std::string input;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }


class Lzrw1RoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(Lzrw1RoundTrip, CompressorOutputDecodesToInput) {
  const std::string& input = GetParam().input;
  const std::string block = packbuilder::CompressLzrw1Block(input);
  // The stored form, 0x80 then the input, is the worst case, one byte longer than the input, as
  // PicksTheFormThatPays shows for random bytes.
  ASSERT_LE(block.size(), input.size() + 1);
  const Decoded d = Decode(block);
  ASSERT_EQ(d.result, static_cast<int>(input.size()));
  EXPECT_TRUE(d.output == input);
}

// The largest offset a copy can hold is 255*16 + 15 = 4095, so Period4095 repeats at exactly that
// reach while Period4096 and Period5000 repeat only beyond it.
INSTANTIATE_TEST_SUITE_P(
    Data, Lzrw1RoundTrip,
    ::testing::Values(RoundTripCase{"Size0", ""}, RoundTripCase{"Size1", "x"},
                      RoundTripCase{"Size2", "xx"},
                      RoundTripCase{"Size17Text", TextLike(17, 1)},
                      RoundTripCase{"Size17Same", std::string(17, 'q')},
                      RoundTripCase{"Size4096Text", TextLike(4096, 2)},
                      RoundTripCase{"Zeros32768", std::string(32768, '\0')},
                      RoundTripCase{"Random32768", RandomBytes(32768, 3)},
                      RoundTripCase{"Text32768", TextLike(32768, 4)},
                      RoundTripCase{"Runs32768", RunsAndNoise(32768, 5)},
                      RoundTripCase{"Period3", Periodic(32768, 3, 6)},
                      RoundTripCase{"Period7", Periodic(32768, 7, 7)},
                      RoundTripCase{"Period100", Periodic(32768, 100, 8)},
                      RoundTripCase{"Period4095", Periodic(32768, 4095, 9)},
                      RoundTripCase{"Period4096", Periodic(32768, 4096, 10)},
                      RoundTripCase{"Period5000", Periodic(32768, 5000, 11)}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });

TEST(Lzrw1Compressor, PicksTheFormThatPays) {
  // 32768 zeros are a handful of runs; random bytes are stored unchanged;
  // text shrinks.
  const std::string zeros = packbuilder::CompressLzrw1Block(std::string(32768, '\0'));
  // A first byte of 0x80 would mean the stored form.
  EXPECT_NE(static_cast<uint8_t>(zeros[0]), 0x80);
  EXPECT_LT(zeros.size(), 48u);

  const std::string random = RandomBytes(32768, 12);
  // Random bytes do not shrink, so the block is 0x80 followed by the input unchanged.
  EXPECT_EQ(packbuilder::CompressLzrw1Block(random), "\x80" + random);

  const std::string text = TextLike(32768, 13);
  EXPECT_LT(packbuilder::CompressLzrw1Block(text).size(), text.size() * 2 / 3);
}

TEST(Lzrw1Compressor, RefusesMoreThanOneBlockOfInput) {
  // 32768 bytes is the most one block takes; one byte more throws std::invalid_argument.
  EXPECT_THROW(packbuilder::CompressLzrw1Block(std::string(32769, 'a')), std::invalid_argument);
}

// ---------------------------------------------------------------------------
// Payload loop.

setup::TBigIniFile Config(const std::string& text) { return setup::TBigIniFile::FromBytes(text); }

// A container of three small blocks of 1, 2 and 5 bytes: 8 bytes decoding to
// "abc". The sizes put the progress on 12.5 % and 37.5 %, which round to the
// even neighbours 12 and 38.
const std::string kThreeBlocks = Hex("80") + Hex("80 61") + Hex("00 00 00 62 63");
// The compressed sizes of the three blocks, NovPak1 to NovPak3, in the order they sit in the
// container.
const std::string kThreeBlockSizes = "[PAK]\r\nNovPak1=1\r\nNovPak2=2\r\nNovPak3=5\r\n";

struct EmbeddedRun {
  std::string output;
  std::vector<int> progress;
};

// x and y are the container's start and end offsets within the setup file; each progress
// percentage reported is kept in order.
EmbeddedRun RunEmbedded(const std::string& config, const std::string& file, int64_t x, int64_t y) {
  platform::TMemoryStream setup_file(file);
  platform::TMemoryStream output;
  EmbeddedRun run;
  setup::DecompressLzrw1Embedded(Config(config), setup_file, x, y, output,
                                 [&](int p) { run.progress.push_back(p); });
  run.output = output.Bytes();
  return run;
}

// The side-file form reads the payload stream from its start and takes no offsets.
EmbeddedRun RunSideFile(const std::string& config, const std::string& file) {
  platform::TMemoryStream payload(file);
  platform::TMemoryStream output;
  EmbeddedRun run;
  setup::DecompressLzrw1SideFile(Config(config), payload, output,
                                 [&](int p) { run.progress.push_back(p); });
  run.output = output.Bytes();
  return run;
}

TEST(Lzrw1Embedded, DecodesExactlyTheCountedBlocksWhateverFollows) {
  // Program image before X; after Y a fourth block with its own size key,
  // which must not be decoded.
  const std::string file = "IMAGE" + kThreeBlocks + Hex("80 78 79 7A") + "config";
  const std::string config =
      "[SUM]\r\nPak=3\r\n" + kThreeBlockSizes + "NovPak4=4\r\n";
  // X = 5 skips 'IMAGE' and Y = 13 ends after the 8 bytes of the three blocks; Pak=3 stops before
  // the fourth block and its NovPak4 key.
  const EmbeddedRun run = RunEmbedded(config, file, 5, 5 + 8);
  EXPECT_EQ(run.output, "abc");
  EXPECT_EQ(run.progress, (std::vector<int>{12, 38, 100}));
}

TEST(Lzrw1Embedded, StopsAfterTheCountEvenWithinTheContainer) {
  const std::string file = "IMAGE" + kThreeBlocks;
  // Pak=2 decodes only the first two blocks, 'a' coming from the second, though Y leaves room for
  // the third; progress stops at 38 and never reaches 100.
  const EmbeddedRun run = RunEmbedded("[SUM]\r\nPak=2\r\n" + kThreeBlockSizes, file, 5, 13);
  EXPECT_EQ(run.output, "a");
  EXPECT_EQ(run.progress, (std::vector<int>{12, 38}));
}

// A payload of several blocks made by the compressor, laid out as the package
// builder does, comes back whole through both forms.
struct Container {
  std::string payload;
  std::string blocks;
  std::string config;
};

// 99000 bytes of mixed content cut into 32768-byte pieces give four blocks, the last of 696 bytes,
// each compressed alone; a NovPakN key records each compressed size and Pak the count.
Container MakeContainer() {
  Container c;
  c.payload = TextLike(40000, 21) + std::string(20000, '\0') + RandomBytes(9000, 22) +
              Periodic(30000, 300, 23);
  std::string sizes;
  int count = 0;
  for (std::size_t at = 0; at < c.payload.size(); at += 32768) {
    const std::string block = packbuilder::CompressLzrw1Block(
        std::string_view(c.payload).substr(at, 32768));
    c.blocks += block;
    sizes += "NovPak" + std::to_string(++count) + "=" + std::to_string(block.size()) + "\r\n";
  }
  c.config = "[SUM]\r\nPak=" + std::to_string(count) + "\r\n[PAK]\r\n" + sizes;
  return c;
}

TEST(Lzrw1Embedded, RestoresACompressedPayload) {
  const Container c = MakeContainer();
  // 'MZ' before the blocks and 'tail' after them lie outside X = 2 and Y, and four blocks give
  // four progress reports.
  const EmbeddedRun run = RunEmbedded(c.config, "MZ" + c.blocks + "tail", 2,
                                      2 + static_cast<int64_t>(c.blocks.size()));
  EXPECT_TRUE(run.output == c.payload);
  ASSERT_EQ(run.progress.size(), 4u);
  EXPECT_EQ(run.progress.back(), 100);
}

TEST(Lzrw1SideFile, RestoresACompressedPayload) {
  const Container c = MakeContainer();
  const EmbeddedRun run = RunSideFile(c.config, c.blocks);
  EXPECT_TRUE(run.output == c.payload);
  ASSERT_EQ(run.progress.size(), 4u);
  EXPECT_EQ(run.progress.back(), 100);
}

TEST(Lzrw1SideFile, ReadsWhileTheFileHasBytesAndIgnoresTheCount) {
  // Pak says 1 and a fifth size key exists: the file decides.
  const EmbeddedRun run = RunSideFile(
      "[SUM]\r\nPak=1\r\n" + kThreeBlockSizes + "NovPak4=9\r\n", kThreeBlocks);
  EXPECT_EQ(run.output, "abc");
  EXPECT_EQ(run.progress, (std::vector<int>{12, 38, 100}));
}

TEST(Lzrw1SideFile, DecodesALastBlockCutShortWithTheBytesThatAreThere) {
  // The second block's key says 12 bytes but only 3 remain; the progress
  // counts the keys and stops at 100.
  const EmbeddedRun run = RunSideFile("[PAK]\r\nNovPak1=2\r\nNovPak2=12\r\n", Hex("80 61 80 62 63"));
  // The first report, 40, equals the first block's 2 bytes over the file's 5.
  EXPECT_EQ(run.output, "abc");
  EXPECT_EQ(run.progress, (std::vector<int>{40, 100}));
}

TEST(Lzrw1SideFile, EmptyFileGivesEmptyPayload) {
  // With no bytes there is no block to read and no progress report.
  const EmbeddedRun run = RunSideFile("[PAK]\r\n", "");
  EXPECT_EQ(run.output, "");
  EXPECT_TRUE(run.progress.empty());
}

template <typename F>
void ExpectLzrw1Failure(F&& f) {
  // Every refusal must come out as ELzrw1Error carrying kLzrw1ErrorText; any other exception type
  // escapes and fails the test.
  try {
    f();
    ADD_FAILURE() << "no ELzrw1Error";
  } catch (const setup::ELzrw1Error& e) {
    EXPECT_STREQ(e.what(), setup::kLzrw1ErrorText);
  }
}

struct EmbeddedRefusal {
  const char* name;
  std::string config;
  std::string container;
  int64_t extra_range;  // added to the container's length to give Y - X
};

void PrintTo(const EmbeddedRefusal& c, std::ostream* os) { *os << c.name; }


class Lzrw1EmbeddedRefusal : public ::testing::TestWithParam<EmbeddedRefusal> {};

TEST_P(Lzrw1EmbeddedRefusal, FailsWithTheOneError) {
  const EmbeddedRefusal& c = GetParam();
  // The setup file is 'IMAGE' then the container, so X is 5 and Y = 5 + container length +
  // extra_range: ShortRead's +2 puts Y past the file's end, and SizesExceedTheContainer's -1 ends
  // the range one byte before the blocks do.
  const int64_t y = 5 + static_cast<int64_t>(c.container.size()) + c.extra_range;
  ExpectLzrw1Failure([&] { RunEmbedded(c.config, "IMAGE" + c.container, 5, y); });
}

// CountAbsent to CountNotANumber need a positive numeric Pak; SizeKeyAbsent counts four blocks
// where [PAK] names three; SizeKeyAboveBuffer's 32784 is one past the 32783 accepted below.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, Lzrw1EmbeddedRefusal,
    ::testing::Values(
        EmbeddedRefusal{"CountAbsent", kThreeBlockSizes, kThreeBlocks, 0},
        EmbeddedRefusal{"CountZero", "[SUM]\r\nPak=0\r\n" + kThreeBlockSizes, kThreeBlocks, 0},
        EmbeddedRefusal{"CountNegative", "[SUM]\r\nPak=-2\r\n" + kThreeBlockSizes, kThreeBlocks, 0},
        EmbeddedRefusal{"CountNotANumber", "[SUM]\r\nPak=tri\r\n" + kThreeBlockSizes, kThreeBlocks, 0},
        EmbeddedRefusal{"SizeKeyAbsent", "[SUM]\r\nPak=4\r\n" + kThreeBlockSizes,
                        kThreeBlocks + Hex("80 61"), 0},
        EmbeddedRefusal{"SizeKeyNotANumber", "[SUM]\r\nPak=1\r\n[PAK]\r\nNovPak1=2x\r\n",
                        Hex("80 61"), 0},
        EmbeddedRefusal{"SizeKeyEmpty", "[SUM]\r\nPak=1\r\n[PAK]\r\nNovPak1=\r\n", Hex("80 61"), 0},
        EmbeddedRefusal{"SizeKeyZero", "[SUM]\r\nPak=1\r\n[PAK]\r\nNovPak1=0\r\n", Hex("80 61"), 0},
        EmbeddedRefusal{"SizeKeyAboveBuffer", "[SUM]\r\nPak=1\r\n[PAK]\r\nNovPak1=32784\r\n",
                        Hex("80") + std::string(32783, 'x'), 0},
        EmbeddedRefusal{"ShortRead", "[SUM]\r\nPak=1\r\n[PAK]\r\nNovPak1=5\r\n", Hex("80 61 62"), 2},
        EmbeddedRefusal{"BlockDoesNotDecode", "[SUM]\r\nPak=1\r\n[PAK]\r\nNovPak1=5\r\n",
                        Hex("00 80 00 00 13"), 0},
        EmbeddedRefusal{"SizesExceedTheContainer", "[SUM]\r\nPak=3\r\n" + kThreeBlockSizes,
                        kThreeBlocks, -1},
        EmbeddedRefusal{"EmptyContainer", "[SUM]\r\nPak=1\r\n[PAK]\r\nNovPak1=1\r\n", "", 0}),
    [](const ::testing::TestParamInfo<EmbeddedRefusal>& info) { return info.param.name; });

TEST(Lzrw1Embedded, AcceptsTheLargestBlockSize) {
  // The refusal above 32783 must not cut off a full-size block.
  const std::string block = Hex("80") + std::string(32782, 'x');
  // 32783 bytes are one 0x80 flag and 32782 stored bytes, decoded whole with X = 0 and Y at the
  // block's end.
  const EmbeddedRun run = RunEmbedded("[SUM]\r\nPak=1\r\n[PAK]\r\nNovPak1=32783\r\n", block, 0,
                                      static_cast<int64_t>(block.size()));
  EXPECT_EQ(run.output, std::string(32782, 'x'));
}

struct SideRefusal {
  const char* name;
  std::string config;
  std::string file;
};

void PrintTo(const SideRefusal& c, std::ostream* os) { *os << c.name; }


class Lzrw1SideFileRefusal : public ::testing::TestWithParam<SideRefusal> {};

TEST_P(Lzrw1SideFileRefusal, FailsWithTheOneError) {
  const SideRefusal& c = GetParam();
  ExpectLzrw1Failure([&] { RunSideFile(c.config, c.file); });
}

// While bytes remain each block needs a key: SizeKeyAbsentWhileBytesRemain has 2 bytes left after
// NovPak1. In BlockCutShortBreaksAnItem the key asks for 7 bytes and the 5 present end in a run
// cut before its byte, so unlike a short but complete last block it is refused.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, Lzrw1SideFileRefusal,
    ::testing::Values(
        SideRefusal{"SizeKeyAbsentWhileBytesRemain", "[PAK]\r\nNovPak1=2\r\n", Hex("80 61 80 62")},
        SideRefusal{"SizeKeyNotANumber", "[PAK]\r\nNovPak1=dva\r\n", Hex("80 61")},
        SideRefusal{"SizeKeyZero", "[PAK]\r\nNovPak1=0\r\n", Hex("80 61")},
        SideRefusal{"SizeKeyAboveBuffer", "[PAK]\r\nNovPak1=40000\r\n", Hex("80 61")},
        SideRefusal{"BlockDoesNotDecode", "[PAK]\r\nNovPak1=6\r\n", Hex("00 40 00 61 00 23")},
        SideRefusal{"BlockCutShortBreaksAnItem", "[PAK]\r\nNovPak1=7\r\n", Hex("00 80 00 00 00")}),
    [](const ::testing::TestParamInfo<SideRefusal>& info) { return info.param.name; });

// An output that refuses to take bytes, as a full disk does.
class FailingOutput : public platform::TStream {
 public:
  explicit FailingOutput(bool throws) : throws_(throws) {}
  int64_t Read(void*, int64_t) override { return 0; }
  // Write either throws EInOutError or reports one byte fewer than asked, the two ways an output
  // can fail.
  int64_t Write(const void*, int64_t count) override {
    if (throws_) throw platform::EInOutError("Write error");
    return count - 1;
  }
  int64_t Seek(int64_t, platform::SeekOrigin) override { return 0; }

 private:
  bool throws_;
};

TEST(Lzrw1Payload, WriteFailuresBecomeTheOneError) {
  for (bool throws : {true, false}) {
    SCOPED_TRACE(throws ? "write throws" : "short write");
    platform::TMemoryStream container(kThreeBlocks);
    FailingOutput output(throws);
    ExpectLzrw1Failure([&] {
      // X = 0 and Y = 8 span the whole container, and no progress callback is passed.
      setup::DecompressLzrw1Embedded(Config("[SUM]\r\nPak=3\r\n" + kThreeBlockSizes), container,
                                     0, 8, output, nullptr);
    });
    // The side form gets the same failing output; both forms must turn the throw and the short
    // write into ELzrw1Error.
    platform::TMemoryStream side(kThreeBlocks);
    ExpectLzrw1Failure([&] {
      setup::DecompressLzrw1SideFile(Config(kThreeBlockSizes), side, output, nullptr);
    });
  }
}

TEST(Lzrw1Payload, WorksOnFilesOnDisk) {
  const test_support::TempFolder folder;
  const Container c = MakeContainer();
  platform::WriteFileBytes(folder.File("data.cab"), c.blocks);
  {
    // The streams live in their own scope so they are closed before ReadFileBytes reads
    // data.cab.dat back.
    platform::TFileStream payload(folder.File("data.cab"), platform::FileMode::OpenRead);
    platform::TFileStream output(folder.File("data.cab.dat"), platform::FileMode::Create);
    setup::DecompressLzrw1SideFile(Config(c.config), payload, output, nullptr);
  }
  EXPECT_TRUE(platform::ReadFileBytes(folder.File("data.cab.dat")) == c.payload);
}

}  // namespace
