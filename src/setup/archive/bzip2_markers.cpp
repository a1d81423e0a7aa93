#include "setup/archive/bzip2_markers.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace setup {

namespace {

// A marker spans at least five whole bytes wherever it begins, so the first
// two of them form one of sixteen 16-bit values (eight bit offsets of two
// markers). The table marks them: one look-up per byte rules out almost every
// position, and only the rare hits are checked bit by bit.
const uint8_t* PairTable() {
  static const std::array<uint8_t, 65536> table = [] {
    std::array<uint8_t, 65536> t{};
    for (const uint64_t magic : {kBzip2BlockMagic, kBzip2EndMagic}) {
      // Beginning on a byte boundary: the marker's own first two bytes.
      t[(magic >> 32) & 0xFFFF] = 1;
      // Beginning r bits into the byte before: the two whole bytes that follow.
      for (int r = 1; r < 8; ++r) t[(magic >> (24 + r)) & 0xFFFF] = 1;
    }
    return t;
  }();
  return table.data();
}

// Appends the markers lying wholly inside data[0..n) that begin at bit
// min_start or later; base is the stream bit of data's first bit.
void FindMarkers(const uint8_t* data, size_t n, int64_t min_start, int64_t base,
                 std::vector<Bzip2Marker>& out) {
  if (n * 8 < static_cast<size_t>(kBzip2MagicBits)) return;
  const uint8_t* table = PairTable();
  const int64_t last_start = static_cast<int64_t>(n) * 8 - kBzip2MagicBits;
  for (size_t i = 0; i + 1 < n; ++i) {
    if (table[(static_cast<unsigned>(data[i]) << 8) | data[i + 1]] == 0) continue;
    // The markers whose first whole byte is byte i begin in bits 8i-7 .. 8i.
    const int64_t first = std::max<int64_t>(static_cast<int64_t>(i) * 8 - 7, min_start);
    const int64_t last = std::min<int64_t>(static_cast<int64_t>(i) * 8, last_start);
    for (int64_t p = first; p <= last; ++p) {
      const uint64_t v = ReadBits(data, p, kBzip2MagicBits);
      if (v == kBzip2BlockMagic) out.push_back({base + p, Bzip2MarkerKind::Block});
      if (v == kBzip2EndMagic) out.push_back({base + p, Bzip2MarkerKind::End});
    }
  }
}

}  // namespace

uint64_t ReadBits(const uint8_t* data, int64_t bit, int count) {
  const int64_t first = bit >> 3;
  const int shift = static_cast<int>(bit & 7);
  const int bytes = (shift + count + 7) / 8;
  uint64_t v = 0;
  for (int k = 0; k < bytes; ++k) v = (v << 8) | data[first + k];
  v >>= bytes * 8 - shift - count;
  return count == 64 ? v : v & ((uint64_t{1} << count) - 1);
}

void Bzip2MarkerScanner::Feed(const uint8_t* data, size_t n, std::vector<Bzip2Marker>& out) {
  if (n == 0) return;
  // Markers that begin in the carried bytes or on the piece's first bit end
  // within its first six bytes: they are looked for across the joint.
  uint8_t joint[kCarry + 6];
  std::memcpy(joint, carry_, carry_size_);
  const size_t head = std::min<size_t>(n, 6);
  std::memcpy(joint + carry_size_, data, head);
  const int64_t carried_bits = static_cast<int64_t>(carry_size_) * 8;
  // Only those ending in the new bytes: the others were reported before.
  FindMarkers(joint, carry_size_ + head, std::max<int64_t>(0, carried_bits - kBzip2MagicBits + 1),
              scanned_ * 8 - carried_bits, out);
  // Every other marker ending in the piece begins at its bit 1 or later.
  FindMarkers(data, n, 1, scanned_ * 8, out);

  if (n >= kCarry) {
    std::memcpy(carry_, data + n - kCarry, kCarry);
    carry_size_ = kCarry;
  } else {
    uint8_t both[2 * kCarry];
    std::memcpy(both, carry_, carry_size_);
    std::memcpy(both + carry_size_, data, n);
    const size_t total = carry_size_ + n;
    const size_t keep = std::min(kCarry, total);
    std::memcpy(carry_, both + total - keep, keep);
    carry_size_ = keep;
  }
  scanned_ += static_cast<int64_t>(n);
}

}  // namespace setup
