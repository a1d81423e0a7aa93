#pragma once
// The 48-bit markers of a bzip2 stream: every block begins with the block
// marker and the stream closes with the end-of-stream marker, each at any bit
// position. The scanner finds every place where either bit pattern occurs,
// which includes the real markers and, by chance, patterns inside compressed
// data: the decoder that uses the positions tells the two apart.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace setup {

constexpr uint64_t kBzip2BlockMagic = 0x314159265359ull;
constexpr uint64_t kBzip2EndMagic = 0x177245385090ull;
constexpr int kBzip2MagicBits = 48;

enum class Bzip2MarkerKind : uint8_t { Block, End };

struct Bzip2Marker {
  int64_t bit = 0;  // counted from the first bit of the stream, most significant bit first
  Bzip2MarkerKind kind = Bzip2MarkerKind::Block;
};

// count (1..57) bits starting at bit of data, most significant first; the
// caller makes sure they lie inside the data.
uint64_t ReadBits(const uint8_t* data, int64_t bit, int count);

// Finds the markers of a stream that arrives in pieces of any size.
class Bzip2MarkerScanner {
 public:
  // Scans the next n bytes of the stream and appends, in stream order, every
  // marker whose last bit lies in them.
  void Feed(const uint8_t* data, size_t n, std::vector<Bzip2Marker>& out);
  // Bytes of the stream scanned so far: every marker that ends before them
  // has been reported.
  int64_t BytesScanned() const { return scanned_; }

 private:
  // The last bytes seen, where a marker that ends in the next piece begins.
  static constexpr size_t kCarry = 7;
  uint8_t carry_[kCarry] = {};
  size_t carry_size_ = 0;
  int64_t scanned_ = 0;
};

}  // namespace setup
