// The bzip2 stream decoded on several threads against the serial decoder:
// the same bytes, Read results and errors over clean, damaged, cut and
// over-long streams with one to several workers; marker patterns inside
// compressed data; the cap on decoded bytes held; stopping midway.
#include <dirent.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <thread>
#include <typeinfo>
#include <vector>

#include "archive_test_data.h"
#include "finishes_within.h"
#include "platform/stream.h"
#include "setup/archive/bzip2_block_reader.h"
#include "setup/archive/bzip2_markers.h"
#include "setup/archive/bzlib.h"
#include "setup/archive/parallel_bzlib.h"

namespace {

using archive_test::Bzip2;
using archive_test::MakeNoise;
using archive_test::MakePayload;
using platform::TMemoryStream;
using setup::BlockRefusal;
using setup::Bzip2BlockReader;
using setup::Bzip2Marker;
using setup::Bzip2MarkerKind;
using setup::ParallelBZDecompressionStream;
using setup::ParallelBZOptions;
using setup::TBZDecompressionStream;

// Everything a reader sees of a stream: the bytes, the result of the last
// Read, and the exception that ended the reading, by type and text.
struct Outcome {
  std::string bytes;
  int64_t last = 0;
  std::string error;
};

Outcome ReadAll(platform::TStream& stream, int64_t read_size) {
  Outcome out;
  std::string block(static_cast<size_t>(read_size), '\0');
  try {
    for (;;) {
      out.last = stream.Read(block.data(), read_size);
      if (out.last <= 0) break;
      out.bytes.append(block.data(), static_cast<size_t>(out.last));
    }
  } catch (const setup::EBZCompressionError& e) {
    out.error = std::string("EBZCompressionError: ") + e.what();
  } catch (const setup::EBZip2Error& e) {
    out.error = std::string("EBZip2Error: ") + e.what();
  }
  return out;
}

std::vector<Bzip2Marker> MarkersOf(const std::string& stream) {
  setup::Bzip2MarkerScanner scanner;
  std::vector<Bzip2Marker> found;
  scanner.Feed(reinterpret_cast<const uint8_t*>(stream.data()), stream.size(), found);
  return found;
}

// A payload whose blocks each carry a marker pattern in their header: the
// block's table of the byte values it uses is the pattern when it uses
// exactly the bytes whose bits spell it in groups 0, 1 and 2. No byte comes
// twice in a row, so no run length byte joins them.
std::string PayloadSpellingMarker(uint64_t magic, size_t size) {
  std::vector<char> alphabet;
  for (int group = 0; group < 3; ++group) {
    const auto bits = static_cast<unsigned>((magic >> (32 - 16 * group)) & 0xFFFF);
    for (int j = 0; j < 16; ++j)
      if (bits & (0x8000u >> j)) alphabet.push_back(static_cast<char>(16 * group + j));
  }
  std::string out(size, '\0');
  uint32_t x = 12345;
  for (size_t i = 0; i < size; ++i) {
    do {
      x = x * 1103515245u + 12345u;
      out[i] = alphabet[(x >> 16) % alphabet.size()];
    } while (i > 0 && out[i] == out[i - 1]);
  }
  return out;
}

// Bit position of each real block marker and of the end marker: the scanner's
// finds in a stream without false ones.
std::vector<int64_t> MarkerBits(const std::string& stream) {
  std::vector<int64_t> bits;
  for (const Bzip2Marker& m : MarkersOf(stream)) bits.push_back(m.bit);
  return bits;
}

std::string Flip(std::string s, size_t at) {
  s[at] = static_cast<char>(s[at] ^ 0x24);
  return s;
}

struct StreamCase {
  std::string name;
  std::string source;
  int64_t read_size = 4096;
  // A clean stream, or one whose marker patterns inside blocks the workers
  // see through: decoded without the serial decoder.
  bool stays_parallel = false;
};

std::vector<StreamCase> StreamCases() {
  std::vector<StreamCase> cases;
  const std::string multi = Bzip2(MakePayload(650000), 1);  // seven blocks
  const std::vector<int64_t> bits = MarkerBits(multi);
  cases.push_back({"one block", Bzip2(MakePayload(200000)), 4096, true});
  cases.push_back({"empty payload", Bzip2(""), 4096, true});
  cases.push_back({"many blocks at block size 1", multi, 4096, true});
  cases.push_back({"many blocks, odd reads", multi, 7777, true});
  cases.push_back({"two blocks at block size 9", Bzip2(MakePayload(1200000), 9), 65536, true});
  cases.push_back({"noise", Bzip2(MakeNoise(450000), 1), 4096, true});
  cases.push_back({"run-length data only", Bzip2(std::string(12 << 20, 'a'), 1), 1 << 20, true});
  cases.push_back({"block marker spelt in each block",
                   Bzip2(PayloadSpellingMarker(setup::kBzip2BlockMagic, 250000), 1), 4096, true});
  cases.push_back({"end marker spelt in each block",
                   Bzip2(PayloadSpellingMarker(setup::kBzip2EndMagic, 250000), 1), 4096, true});

  // Damaged or cut in each block, and in the markers between them.
  for (size_t i = 0; i + 1 < bits.size(); ++i) {
    const auto middle = static_cast<size_t>((bits[i] + bits[i + 1]) / 16);
    cases.push_back({"damaged in block " + std::to_string(i), Flip(multi, middle)});
    cases.push_back({"cut in block " + std::to_string(i), multi.substr(0, middle)});
    cases.push_back({"damaged marker of block " + std::to_string(i),
                     Flip(multi, static_cast<size_t>(bits[i] / 8 + 2))});
  }
  cases.push_back({"damaged end marker", Flip(multi, static_cast<size_t>(bits.back() / 8 + 2))});
  cases.push_back({"damaged stream checksum", Flip(multi, multi.size() - 2)});
  cases.push_back({"cut in the end marker", multi.substr(0, static_cast<size_t>(bits.back() / 8 + 3))});
  cases.push_back({"cut in the stream checksum", multi.substr(0, multi.size() - 2)});
  cases.push_back({"bad level digit", Flip(multi, 3)});
  cases.push_back({"not a bzip2 stream", "BZ" + MakeNoise(5000)});
  cases.push_back({"header only", multi.substr(0, 4)});
  cases.push_back({"empty source", ""});
  cases.push_back({"one byte after the stream", multi + std::string(1, '\0')});
  cases.push_back({"a second stream after the stream", multi + Bzip2("more")});
  cases.push_back({"much after the stream", multi + MakeNoise(600000)});
  return cases;
}

class ParallelBZDecompression : public testing::TestWithParam<int> {};

TEST_P(ParallelBZDecompression, GivesWhatTheSerialDecoderGives) {
  for (const StreamCase& c : StreamCases()) {
    SCOPED_TRACE(c.name);
    TMemoryStream serial_source(c.source);
    TBZDecompressionStream serial(serial_source);
    const Outcome expected = ReadAll(serial, c.read_size);

    TMemoryStream source(c.source);
    ParallelBZDecompressionStream parallel(source, {GetParam()});
    const Outcome got = ReadAll(parallel, c.read_size);
    EXPECT_EQ(got.error, expected.error);
    EXPECT_EQ(got.last, expected.last);
    EXPECT_EQ(got.bytes.size(), expected.bytes.size());
    EXPECT_TRUE(got.bytes == expected.bytes);
    EXPECT_EQ(parallel.Seek(0, platform::SeekOrigin::Current),
              static_cast<int64_t>(got.bytes.size()));
    if (c.stays_parallel) {
      EXPECT_FALSE(parallel.DecodesSerially());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Workers, ParallelBZDecompression, testing::Values(1, 2, 5),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param) + "_workers";
                         });

TEST(ParallelBZDecompressionStream, SpeltMarkersAreRealPatternsInsideBlocks) {
  // The fixture of the cases above: each block holds a marker pattern 121
  // bits after its own marker (checksum, flag, origin, then the byte table).
  for (const uint64_t magic : {setup::kBzip2BlockMagic, setup::kBzip2EndMagic}) {
    const auto found = MarkersOf(Bzip2(PayloadSpellingMarker(magic, 250000), 1));
    ASSERT_GE(found.size(), 3u);
    EXPECT_EQ(found[0].bit, 32);
    EXPECT_EQ(found[1].bit, 32 + 121);
    EXPECT_EQ(found[1].kind, magic == setup::kBzip2BlockMagic ? Bzip2MarkerKind::Block
                                                              : Bzip2MarkerKind::End);
  }
}

TEST(ParallelBZDecompressionStream, ProgressFollowsTheBytesHandedOut) {
  const std::string payload = MakePayload(900000);
  TMemoryStream source(Bzip2(payload, 1));
  ParallelBZDecompressionStream stream(source, {3});
  std::vector<int64_t> totals;
  stream.OnProgress = [&totals](int64_t total) { totals.push_back(total); };
  std::string block(10000, '\0');
  int64_t delivered = 0;
  for (int64_t n; (n = stream.Read(block.data(), 10000)) > 0;) {
    delivered += n;
    ASSERT_FALSE(totals.empty());
    EXPECT_EQ(totals.back(), delivered);
  }
  EXPECT_EQ(delivered, static_cast<int64_t>(payload.size()));
  for (size_t i = 1; i < totals.size(); ++i) EXPECT_LT(totals[i - 1], totals[i]);
}

// Run-length data decodes to megabytes per block from a few bytes: without
// the cap the workers would hold whole blocks ahead of the reader.
std::string RunLengthStream() {
  std::string payload;
  for (char c : {'a', 'b', 'c', 'd'}) payload += std::string(5 << 20, c);
  return Bzip2(payload, 1);
}

// Waits, bounded, until the workers hold at least `bytes` decoded bytes.
void WaitUntilHeld(const ParallelBZDecompressionStream& stream, int64_t bytes) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (stream.PeakBuffered() < bytes && std::chrono::steady_clock::now() < give_up)
    std::this_thread::yield();
}

TEST(ParallelBZDecompressionStream, DecodedBytesHeldStayUnderTheCap) {
  const std::string stream_bytes = RunLengthStream();
  const ParallelBZOptions options{3, int64_t{1} << 20};
  TMemoryStream source(stream_bytes);
  ParallelBZDecompressionStream stream(source, options);
  std::string first(4096, '\0');
  ASSERT_EQ(stream.Read(first.data(), 4096), 4096);
  // The reader pauses: the workers run on until the cap stops them.
  WaitUntilHeld(stream, options.output_cap / 2);
  const int64_t bound =
      options.output_cap + (options.workers + 1) * setup::BlockPipeline::kOutputChunk;
  EXPECT_GE(stream.PeakBuffered(), options.output_cap / 2);
  EXPECT_LE(stream.PeakBuffered(), bound);

  const Outcome rest = ReadAll(stream, 1 << 16);
  EXPECT_EQ(rest.error, "");
  EXPECT_EQ(first.size() + rest.bytes.size(), size_t{20} << 20);
  EXPECT_EQ(rest.bytes.substr(rest.bytes.size() - 3), "ddd");
  EXPECT_LE(stream.PeakBuffered(), bound);
  EXPECT_FALSE(stream.DecodesSerially());
}

int ThreadCount() {
  int n = 0;
  if (DIR* dir = opendir("/proc/self/task")) {
    while (const dirent* e = readdir(dir))
      if (e->d_name[0] != '.') ++n;
    closedir(dir);
  }
  return n;
}

TEST(ParallelBZDecompressionStream, DestroyingItMidwayEndsEveryWorker) {
  const std::string stream_bytes = RunLengthStream();
  archive_test::FinishesWithin(std::chrono::seconds(30), [&] {
    const int before = ThreadCount();
    {
      TMemoryStream source(stream_bytes);
      ParallelBZDecompressionStream stream(source, {4, int64_t{1} << 20});
      std::string block(4096, '\0');
      ASSERT_EQ(stream.Read(block.data(), 4096), 4096);
      EXPECT_EQ(ThreadCount(), before + 4);
      // Workers held back by the cap, waiting for the source or decoding:
      // the stream goes away under all of them.
      WaitUntilHeld(stream, int64_t{1} << 19);
    }
    EXPECT_EQ(ThreadCount(), before);
  });
}

std::string FromHex(std::string_view hex) {
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

// One-block streams (block size 1) that no current encoder writes, assembled
// bit by bit: the worker's own reader leaves each to libbz2. The text is
// the block's bytes before the run-length step, which are also its output.
struct LeftToLibbz2Case {
  const char* name;
  const char* text;
  std::string_view head;  // hex
  size_t zeros;           // zero bytes after the head
  std::string_view tail;  // hex
  BlockRefusal refusal;   // the own reader's answer
  bool libbz2_takes_it;
  std::string Stream() const { return FromHex(head) + std::string(zeros, '\0') + FromHex(tail); }
};

const LeftToLibbz2Case kLeftToLibbz2[] = {
    {"randomised",
     "A randomised block: its flag is set, and it is too short for any byte to be flipped.",
     "425a6831314159265359ff9b18c780000a1d804005001020003fefdc2020004100800000804000005bd47dda7ae4c94daf71b5"
     "baa6eb4200843a4588cbc4e1c9c503c41be0426f189bee8decfce91350502e77ea8262bf177245385090ff9b18c7",
     0, "", BlockRefusal::Randomised, true},
    // 18005 selectors, each a single 0 bit: the zero bytes.
    {"more selectors than 18002", "18003 selectors more than the symbols need: read, then dropped.",
     "425a68313141592653597a8db5390000069980400568503e47dc2028caa0", 2250,
     "2008000020080000c70230b02bac13948a6afbe4ec4165e06b8d6cbba2bdf49267da5614883ac6eb2887adf177245385090"
     "7a8db5390",
     BlockRefusal::TooManySelectors, true},
    // libbz2 refuses it too: it reads a count byte after the four that the
    // block does not hold. The stream fails as the serial decoder fails.
    {"four equal bytes at the end", "The block ends in four equal bytes: zzzz",
     "425a68313141592653593911af710000041b804000001004003f6dbe3020002200400004008000215ae6fa817bb20dbe903a56"
     "2ce33cd6b876e1fbd99686df1772453850903911af71",
     0, "", BlockRefusal::EndsInsideRun, false},
};

class LeftToLibbz2 : public testing::TestWithParam<LeftToLibbz2Case> {};

TEST_P(LeftToLibbz2, GivesWhatTheSerialDecoderGives) {
  const LeftToLibbz2Case& c = GetParam();
  const std::string stream = c.Stream();

  std::vector<uint8_t> input(stream.begin(), stream.end());
  Bzip2BlockReader reader;
  BlockRefusal refusal = reader.Read(input, 4, 1, nullptr);
  if (refusal == BlockRefusal::None) refusal = reader.Check();
  EXPECT_EQ(refusal, c.refusal);

  TMemoryStream serial_source(stream);
  TBZDecompressionStream serial(serial_source);
  const Outcome expected = ReadAll(serial, 4096);
  EXPECT_EQ(expected.error.empty(), c.libbz2_takes_it) << expected.error;
  if (c.libbz2_takes_it) {
    EXPECT_EQ(expected.bytes, c.text);
  }

  TMemoryStream source(stream);
  ParallelBZDecompressionStream parallel(source, {2});
  const Outcome got = ReadAll(parallel, 4096);
  EXPECT_EQ(got.error, expected.error);
  EXPECT_EQ(got.last, expected.last);
  EXPECT_EQ(got.bytes, expected.bytes);
  EXPECT_EQ(parallel.DecodesSerially(), !c.libbz2_takes_it);
  if (c.libbz2_takes_it) {
    const setup::BlockCounts counts = parallel.Counts();
    EXPECT_EQ(counts.own_reader, 0);
    EXPECT_EQ(counts.libbz2[static_cast<size_t>(c.refusal)], 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Blocks, LeftToLibbz2, testing::ValuesIn(kLeftToLibbz2),
                         [](const testing::TestParamInfo<LeftToLibbz2Case>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

// The workers' output chunks come from a source that fails once, at the
// chosen take. Before the block has handed anything out, libbz2 decodes it
// instead and the stream stays parallel; after, libbz2 would give the
// block's first chunks a second time (its checksum would still match), so
// the stream goes serial and still gives every byte once.
struct ChunkFailureCase {
  const char* name;
  int failing_take;  // 1: the block's first chunk
  bool stays_parallel;
};

class FailingChunkSource : public testing::TestWithParam<ChunkFailureCase> {};

TEST_P(FailingChunkSource, EveryByteComesOnce) {
  const std::string payload = MakePayload(600000);  // one block of five chunks
  const std::string stream = Bzip2(payload, 9);
  ASSERT_EQ(MarkerBits(stream).size(), 2u);
  std::atomic<int> takes{0};
  ParallelBZOptions options{1};
  options.chunk_source = [&takes] {
    if (++takes == GetParam().failing_take) throw std::bad_alloc();
    return std::unique_ptr<char[]>(new char[setup::BlockPipeline::kOutputChunk]);
  };
  TMemoryStream source(stream);
  ParallelBZDecompressionStream parallel(source, options);
  const Outcome got = ReadAll(parallel, 4096);
  EXPECT_EQ(got.error, "");
  EXPECT_EQ(got.bytes.size(), payload.size());
  EXPECT_TRUE(got.bytes == payload);
  EXPECT_GE(takes.load(), GetParam().failing_take);
  EXPECT_EQ(parallel.DecodesSerially(), !GetParam().stays_parallel);
  if (GetParam().stays_parallel) {
    EXPECT_EQ(parallel.Counts().libbz2[static_cast<size_t>(BlockRefusal::OutOfMemory)], 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Takes, FailingChunkSource,
                         testing::Values(ChunkFailureCase{"first_chunk", 1, true},
                                         ChunkFailureCase{"third_chunk", 3, false},
                                         ChunkFailureCase{"last_chunk", 5, false}),
                         [](const testing::TestParamInfo<ChunkFailureCase>& info) { return info.param.name; });

}  // namespace
