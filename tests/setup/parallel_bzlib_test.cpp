// The bzip2 stream decoded on several threads against the serial decoder:
// the same bytes, Read results and errors over clean, damaged, cut and
// over-long streams with one to several workers; marker patterns inside
// compressed data; the cap on decoded bytes held; stopping midway.
#include <dirent.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "archive_test_data.h"
#include "finishes_within.h"
#include "platform/stream.h"
#include "setup/archive/bzip2_markers.h"
#include "setup/archive/bzlib.h"
#include "setup/archive/parallel_bzlib.h"

namespace {

using archive_test::Bzip2;
using archive_test::MakeNoise;
using archive_test::MakePayload;
using platform::TMemoryStream;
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

}  // namespace
