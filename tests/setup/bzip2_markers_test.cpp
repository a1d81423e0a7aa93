// The marker scanner: both markers at every bit offset, found once whatever
// the size of the pieces the stream arrives in, also across their joints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive_test_data.h"
#include "setup/archive/bzip2_markers.h"

namespace {

using setup::Bzip2Marker;
using setup::Bzip2MarkerKind;
using setup::Bzip2MarkerScanner;

// Writes the 48-bit value into bytes at bit (most significant bit first).
void PlantBits(std::string& bytes, int64_t bit, uint64_t value) {
  for (int i = 0; i < setup::kBzip2MagicBits; ++i) {
    const int64_t b = bit + i;
    const auto mask = static_cast<char>(0x80 >> (b & 7));
    auto& c = bytes[static_cast<size_t>(b >> 3)];
    if ((value >> (setup::kBzip2MagicBits - 1 - i)) & 1) {
      c = static_cast<char>(c | mask);
    } else {
      c = static_cast<char>(c & ~mask);
    }
  }
}

std::vector<Bzip2Marker> ScanInPieces(const std::string& bytes, size_t piece) {
  Bzip2MarkerScanner scanner;
  std::vector<Bzip2Marker> found;
  for (size_t at = 0; at < bytes.size(); at += piece) {
    const size_t n = std::min(piece, bytes.size() - at);
    scanner.Feed(reinterpret_cast<const uint8_t*>(bytes.data()) + at, n, found);
  }
  EXPECT_EQ(scanner.BytesScanned(), static_cast<int64_t>(bytes.size()));
  return found;
}

TEST(Bzip2MarkerScanner, FindsBothMarkersAtEveryBitOffsetOnceInAnyPieces) {
  // Noise with markers planted at every offset within a byte, some of them
  // overlapping the stream's first and last bits.
  std::string bytes = archive_test::MakeNoise(4000);
  std::vector<Bzip2Marker> planted;
  int64_t bit = 0;
  for (int round = 0; round < 4; ++round) {
    for (int offset = 0; offset < 8; ++offset) {
      const auto kind = (round + offset) % 2 == 0 ? Bzip2MarkerKind::Block : Bzip2MarkerKind::End;
      planted.push_back({bit + offset, kind});
      bit += 8 * 117 + 8;
    }
  }
  planted.push_back({static_cast<int64_t>(bytes.size()) * 8 - setup::kBzip2MagicBits,
                     Bzip2MarkerKind::End});
  for (const Bzip2Marker& m : planted) {
    PlantBits(bytes, m.bit,
              m.kind == Bzip2MarkerKind::Block ? setup::kBzip2BlockMagic : setup::kBzip2EndMagic);
  }

  for (const size_t piece : {size_t{1}, size_t{3}, size_t{6}, size_t{7}, size_t{13}, size_t{4096}}) {
    SCOPED_TRACE("pieces of " + std::to_string(piece));
    const auto found = ScanInPieces(bytes, piece);
    ASSERT_EQ(found.size(), planted.size());
    for (size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(found[i].bit, planted[i].bit) << i;
      EXPECT_EQ(found[i].kind, planted[i].kind) << i;
    }
  }
}

TEST(Bzip2MarkerScanner, FindsTheMarkersOfARealStream) {
  // Level 1 makes blocks of 100 kB: one marker per block, then the end.
  const std::string payload = archive_test::MakePayload(450000);
  const std::string stream = archive_test::Bzip2(payload, 1);
  const auto found = ScanInPieces(stream, 65536);
  ASSERT_EQ(found.size(), 6u);
  EXPECT_EQ(found.front().bit, 32);  // right after "BZh1"
  for (size_t i = 0; i + 1 < found.size(); ++i) EXPECT_EQ(found[i].kind, Bzip2MarkerKind::Block);
  EXPECT_EQ(found.back().kind, Bzip2MarkerKind::End);
  // The end marker, the checksum and at most 7 bits of padding close the stream.
  EXPECT_EQ((found.back().bit + 80 + 7) / 8, static_cast<int64_t>(stream.size()));
}

}  // namespace
