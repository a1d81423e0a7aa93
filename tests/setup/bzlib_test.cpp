// The bzip2 decoding stream over libbz2: clean ends, bytes after the end,
// streams cut short, corrupt streams, seeking, a source moved under it, and
// progress.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive_test_data.h"
#include "platform/stream.h"
#include "setup/archive/bzlib.h"

namespace {

using archive_test::Bzip2;
using archive_test::Drain;
using archive_test::MakeNoise;
using archive_test::MakePayload;
using platform::SeekOrigin;
using platform::TMemoryStream;
using setup::EBZCompressionError;
using setup::EBZDecompressionError;
using setup::TBZDecompressionStream;

// Reads in blocks until the stream fails and returns what came before; the
// failure's text goes to error ("" when the stream ended without one).
std::string ReadUntilFailure(TBZDecompressionStream& stream, std::string& error) {
  std::string got;
  std::string block(4096, '\0');
  error.clear();
  try {
    for (;;) {
      // A return of zero or less ends the loop with error left empty, which is how a clean end
      // shows; only EBZCompressionError is caught here, so any other exception reaches the test
      // and fails it.
      const int64_t n = stream.Read(block.data(), 4096);
      if (n <= 0) break;
      got.append(block.data(), static_cast<size_t>(n));
    }
  } catch (const EBZCompressionError& e) {
    error = e.what();
  }
  return got;
}

// True when prefix is the start of whole; an empty prefix always passes, so a stream that fails on
// its very first read still satisfies the checks that use this.
bool IsPrefix(const std::string& prefix, const std::string& whole) {
  return prefix.size() <= whole.size() && whole.compare(0, prefix.size(), prefix) == 0;
}

TEST(BZDecompressionStream, CleanStreamYieldsExactlyThePayloadThenZero) {
  struct Case {
    const char* name;
    std::string payload;
    int block_size_100k;
    int64_t read_size;
  };
  // Each case compresses its payload at the given bzip2 block size and drains it in reads of
  // read_size; level 1 splits 700000 bytes into several bzip2 blocks, and a read of 1 << 20 asks
  // for more than the whole payload at once.
  const std::vector<Case> cases = {
      {"empty payload", "", 9, 4096},
      {"one byte", "x", 9, 4096},
      {"one-byte reads", MakePayload(3000), 9, 1},
      {"exactly one read", MakePayload(4096), 9, 4096},
      // The stream is larger than the 65536-byte input buffer.
      {"noise over several input blocks", MakeNoise(200000), 9, 4096},
      {"many bzip2 blocks", MakePayload(700000), 1, 4096},
      {"reads larger than the payload", MakePayload(50000), 9, 1 << 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMemoryStream source(Bzip2(c.payload, c.block_size_100k));
    TBZDecompressionStream stream(source);
    const auto drained = Drain(stream, c.read_size);
    EXPECT_EQ(drained.last, 0);
    EXPECT_TRUE(drained.bytes == c.payload) << drained.bytes.size() << " of " << c.payload.size();
    char more[16];
    EXPECT_EQ(stream.Read(more, sizeof more), 0) << "the end stays the end";
    // A seek of 0 from Current reports the count of decoded bytes handed out so far, which after
    // the end must equal the payload size.
    EXPECT_EQ(stream.Seek(0, SeekOrigin::Current), static_cast<int64_t>(c.payload.size()));
  }
}

TEST(BZDecompressionStream, BytesAfterTheStreamFailWithSequenceError) {
  struct Case {
    const char* name;
    std::string payload;
    std::string trailer;
  };
  const std::string small = MakePayload(10000);
  const std::vector<Case> cases = {
      {"one byte after a small stream", small, std::string(1, '\0')},
      {"one byte after a stream over several input blocks", MakeNoise(150000), "Z"},
      {"payload ending on a read boundary", MakePayload(8192), "\x01"},
      {"a second bzip2 stream", small, Bzip2("more")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The trailer sits right after the bzip2 stream in the source; libbz2 answers input offered
    // past a stream's end with BZ_SEQUENCE_ERROR, -1, the code the message below carries.
    TMemoryStream source(Bzip2(c.payload) + c.trailer);
    TBZDecompressionStream stream(source);
    std::string error;
    const std::string got = ReadUntilFailure(stream, error);
    EXPECT_EQ(error, "error -1");
    // Every read before the one that passes the end delivered good bytes.
    EXPECT_TRUE(IsPrefix(got, c.payload));
    // The failing read asked for 4096 bytes, so fewer than 4096 payload bytes may be missing: for
    // the 10000-byte payload at least 5905 must have arrived.
    EXPECT_GT(got.size() + 4096, c.payload.size());
  }
}

TEST(BZDecompressionStream, StreamCutShortFailsInsteadOfEndingEarly) {
  const std::string payload = MakePayload(300000);
  const std::string full = Bzip2(payload);
  struct Case {
    const char* name;
    std::string source;
  };
  // The source is cut after the header, in the middle and one byte before the end; each must throw
  // rather than end quietly with zero.
  const std::vector<Case> cases = {
      {"empty source", ""},
      {"stream header only", full.substr(0, 4)},
      {"half of the stream", full.substr(0, full.size() / 2)},
      {"all but the last byte", full.substr(0, full.size() - 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMemoryStream source(c.source);
    TBZDecompressionStream stream(source);
    std::string error;
    const std::string got = ReadUntilFailure(stream, error);
    EXPECT_EQ(error, "error -7");  // libbz2's "unexpected end of input"
    EXPECT_TRUE(IsPrefix(got, payload));
  }
}

TEST(BZDecompressionStream, CorruptStreamFailsWithTheLibraryCode) {
  const std::string payload = MakePayload(100000);
  const std::string good = Bzip2(payload);
  struct Case {
    const char* name;
    size_t offset;
    char value;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"not a bzip2 stream", 0, 'X', "error -5"},
      {"bad block size digit", 3, '0', "error -5"},
      {"damaged block data", good.size() / 2, 0, "error -4"},
      {"damaged stream checksum", good.size() - 3, 0, "error -4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bad = good;
    // A value of 0 means flip the byte with 0x55, which always changes it; offsets 0 and 3 hit the
    // 'B' of the magic and the block size digit, giving BZ_DATA_ERROR_MAGIC (-5), while damage
    // further in gives BZ_DATA_ERROR (-4).
    bad[c.offset] = c.value != 0 ? c.value : static_cast<char>(bad[c.offset] ^ 0x55);
    TMemoryStream source(bad);
    TBZDecompressionStream stream(source);
    std::string error;
    const std::string got = ReadUntilFailure(stream, error);
    EXPECT_EQ(error, c.error);
    // Damage must stop the output short of the whole payload.
    EXPECT_LT(got.size(), payload.size());
  }
}

TEST(BZDecompressionStream, SeekOnlyAnswersForwardQueriesAndWriteFails) {
  const std::string payload = MakePayload(20000);
  TMemoryStream source(Bzip2(payload));
  TBZDecompressionStream stream(source);
  std::string block(5000, '\0');
  ASSERT_EQ(stream.Read(block.data(), 5000), 5000);
  EXPECT_EQ(stream.Seek(0, SeekOrigin::Current), 5000);
  // A forward seek answers the total but moves nothing.
  EXPECT_EQ(stream.Seek(100, SeekOrigin::Current), 5000);
  // The next 10 bytes continue at offset 5000, which shows the forward seek skipped nothing.
  ASSERT_EQ(stream.Read(block.data(), 10), 10);
  EXPECT_EQ(block.substr(0, 10), payload.substr(5000, 10));

  // A backward move and any seek from Beginning or End must throw, even offset 0 from the
  // beginning.
  for (auto [offset, origin] : {std::pair{int64_t{-1}, SeekOrigin::Current},
                                {int64_t{0}, SeekOrigin::Beginning},
                                {int64_t{0}, SeekOrigin::End}}) {
    try {
      stream.Seek(offset, origin);
      ADD_FAILURE() << "seek " << offset << " succeeded";
    } catch (const EBZDecompressionError& e) {
      EXPECT_STREQ(e.what(), "Invalid stream operation");
    }
  }
  try {
    // The stream only decodes, so a write throws the same error text as an unsupported seek.
    stream.Write("x", 1);
    ADD_FAILURE() << "write succeeded";
  } catch (const EBZDecompressionError& e) {
    EXPECT_STREQ(e.what(), "Invalid stream operation");
  }
}

TEST(BZDecompressionStream, SourceMovedBetweenReadsIsMovedBack) {
  // The stream is larger than one input block, so a later read must refill
  // from where the first refill stopped, not from where the source was left.
  const std::string payload = MakeNoise(200000);
  TMemoryStream source("XYZ" + Bzip2(payload));
  // The source is left at 3, past the 'XYZ' prefix, so the decoded bytes come out right only if
  // decoding starts there.
  source.SetPosition(3);
  TBZDecompressionStream stream(source);
  std::string first(4096, '\0');
  ASSERT_EQ(stream.Read(first.data(), 4096), 4096);
  // Moving the source back to 0 between reads must not make the next refill reread 'XYZ' or the
  // first input block.
  source.SetPosition(0);
  const auto rest = Drain(stream);
  EXPECT_EQ(rest.last, 0);
  EXPECT_TRUE(first + rest.bytes == payload);
}

TEST(BZDecompressionStream, ProgressReportsTheRunningTotal) {
  const std::string payload = MakePayload(250000);
  TMemoryStream source(Bzip2(payload));
  TBZDecompressionStream stream(source);
  std::vector<int64_t> totals;
  // Each total passed to the callback is recorded; after every read the latest must equal the
  // bytes delivered so far, and the totals must never shrink.
  stream.OnProgress = [&totals](int64_t total) { totals.push_back(total); };
  std::string block(4096, '\0');
  int64_t delivered = 0;
  for (;;) {
    const int64_t n = stream.Read(block.data(), 4096);
    if (n <= 0) break;
    delivered += n;
    ASSERT_FALSE(totals.empty());
    EXPECT_EQ(totals.back(), delivered);
  }
  EXPECT_EQ(totals.back(), static_cast<int64_t>(payload.size()));
  for (size_t i = 1; i < totals.size(); ++i) EXPECT_LE(totals[i - 1], totals[i]);
}

}  // namespace
