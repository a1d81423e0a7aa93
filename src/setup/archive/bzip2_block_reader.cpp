#include "setup/archive/bzip2_block_reader.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "setup/archive/bzip2_markers.h"

namespace setup {

namespace {

constexpr int kMaxCodeLength = 20;
constexpr int kMaxAlphabet = 258;  // RUNA, RUNB, 255 move-to-front places, end of block
constexpr int kMinGroups = 2;
constexpr int kMaxGroups = 6;
constexpr int kGroupSize = 50;
constexpr int kMaxSelectors = 18002;
constexpr int kTableBits = 10;  // codes up to this long come from one look-up

// The checksum of the format: CRC-32 with the polynomial 0x04C11DB7, the
// high bit first.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i << 24;
    for (int k = 0; k < 8; ++k) c = (c & 0x80000000u) ? (c << 1) ^ 0x04C11DB7u : c << 1;
    table[i] = c;
  }
  return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

inline uint32_t CrcByte(uint32_t crc, uint8_t b) { return (crc << 8) ^ kCrcTable[(crc >> 24) ^ b]; }

// The decoding of one group's code: a table for codes of up to kTableBits
// bits (entry: symbol << 5 | length, 0 for no code) and, for longer codes,
// the canonical first code, count and symbols of every length.
struct HuffmanCode {
  std::array<uint16_t, 1 << kTableBits> table;
  std::array<uint32_t, kMaxCodeLength + 2> first;   // first code of each length
  std::array<int32_t, kMaxCodeLength + 2> count;    // codes of each length
  std::array<int32_t, kMaxCodeLength + 2> offset;   // where each length starts in `symbols`
  std::array<uint16_t, kMaxAlphabet> symbols;       // by length, then by symbol
  int max_length;
};

// Codes are given out as the format has it: by length, and within a
// length by symbol, each the next number. False for lengths whose codes
// would not fit (more than a prefix code holds).
bool BuildCode(const uint8_t* lengths, int alphabet, HuffmanCode& code) {
  code.count.fill(0);
  code.max_length = 0;
  for (int s = 0; s < alphabet; ++s) {
    ++code.count[lengths[s]];
    code.max_length = std::max<int>(code.max_length, lengths[s]);
  }
  uint32_t next = 0;
  int at = 0;
  for (int len = 1; len <= kMaxCodeLength; ++len) {
    code.first[len] = next;
    code.offset[len] = at;
    next += static_cast<uint32_t>(code.count[len]);
    at += code.count[len];
    if (next > (uint32_t{1} << len)) return false;  // oversubscribed
    next <<= 1;
  }
  std::array<int32_t, kMaxCodeLength + 2> fill = code.offset;
  for (int s = 0; s < alphabet; ++s) code.symbols[static_cast<size_t>(fill[lengths[s]]++)] = static_cast<uint16_t>(s);
  code.table.fill(0);
  for (int len = 1; len <= kTableBits && len <= code.max_length; ++len) {
    for (int i = 0; i < code.count[len]; ++i) {
      const uint32_t c = code.first[len] + static_cast<uint32_t>(i);
      const uint16_t entry = static_cast<uint16_t>(code.symbols[static_cast<size_t>(code.offset[len] + i)] << 5 | len);
      const uint32_t from = c << (kTableBits - len), to = (c + 1) << (kTableBits - len);
      for (uint32_t k = from; k < to; ++k) code.table[k] = entry;
    }
  }
  return true;
}

}  // namespace

// The input's bits, the highest bit of each byte first, with more input
// asked for when the bytes run out.
class BlockBits {
 public:
  BlockBits(std::vector<uint8_t>& bytes, size_t first, const Bzip2BlockReader::MoreInput& more)
      : bytes_(bytes), pos_(first), first_(first), more_(more) {}
  // At least n bits (at most 57) ready; false when the input ends first.
  bool Need(int n) { return count_ >= n || Refill(n); }
  uint32_t Peek(int n) const { return static_cast<uint32_t>(bits_ >> (64 - n)); }
  void Skip(int n) {
    bits_ <<= n;
    count_ -= n;
  }
  // n bits (at most 32) as a number; false when the input ends first.
  bool Take(int n, uint32_t& value) {
    if (!Need(n)) return false;
    value = Peek(n);
    Skip(n);
    return true;
  }
  int64_t Consumed() const { return static_cast<int64_t>(pos_ - first_) * 8 - count_; }

 private:
  bool Refill(int n) {
    for (;;) {
      while (count_ <= 56 && pos_ < bytes_.size()) {
        bits_ |= static_cast<uint64_t>(bytes_[pos_++]) << (56 - count_);
        count_ += 8;
      }
      if (count_ >= n) return true;
      if (!more_ || !more_(bytes_)) return false;
    }
  }

  std::vector<uint8_t>& bytes_;
  size_t pos_;
  size_t first_;
  const Bzip2BlockReader::MoreInput& more_;
  uint64_t bits_ = 0;
  int count_ = 0;
};

BlockRefusal Bzip2BlockReader::Read(std::vector<uint8_t>& bytes, size_t first, int level, const MoreInput& more) {
  if (level < 1 || level > 9) return BlockRefusal::BadLevel;
  BlockBits in(bytes, first, more);
  if (const BlockRefusal refusal = ReadCoded(in, level); refusal != BlockRefusal::None) return refusal;
  bits_read_ = in.Consumed();
  InverseTransform();
  return BlockRefusal::None;
}

BlockRefusal Bzip2BlockReader::ReadCoded(BlockBits& in, int level) {
  constexpr BlockRefusal kEnded = BlockRefusal::InputEnded;
  uint32_t high = 0, low = 0, value = 0;
  if (!in.Take(24, high) || !in.Take(24, low)) return kEnded;
  if ((uint64_t{high} << 24 | low) != kBzip2BlockMagic) return BlockRefusal::NoBlockMarker;
  if (!in.Take(32, stored_crc_)) return kEnded;
  // A randomised block (from very old encoders) is left to libbz2.
  if (!in.Take(1, value)) return kEnded;
  if (value != 0) return BlockRefusal::Randomised;
  uint32_t orig_ptr = 0;
  if (!in.Take(24, orig_ptr)) return kEnded;
  const int32_t max_count = level * 100000;
  if (orig_ptr > static_cast<uint32_t>(max_count) + 10) return BlockRefusal::OriginOutOfRange;
  orig_ptr_ = static_cast<int32_t>(orig_ptr);

  // The bytes the block uses, in order.
  uint32_t ranges = 0;
  if (!in.Take(16, ranges)) return kEnded;
  std::array<uint8_t, 256> used{};
  int in_use = 0;
  for (int r = 0; r < 16; ++r) {
    if (!(ranges & (0x8000u >> r))) continue;
    uint32_t bits = 0;
    if (!in.Take(16, bits)) return kEnded;
    for (int b = 0; b < 16; ++b)
      if (bits & (0x8000u >> b)) used[static_cast<size_t>(in_use++)] = static_cast<uint8_t>(r * 16 + b);
  }
  if (in_use == 0) return BlockRefusal::NoBytesUsed;
  const int alphabet = in_use + 2;

  uint32_t groups = 0, selector_count = 0;
  if (!in.Take(3, groups)) return kEnded;
  if (groups < kMinGroups || groups > kMaxGroups) return BlockRefusal::BadGroupCount;
  if (!in.Take(15, selector_count)) return kEnded;
  if (selector_count < 1) return BlockRefusal::BadSelectorCount;
  if (selector_count > kMaxSelectors) return BlockRefusal::TooManySelectors;
  // The selectors, move-to-front coded in unary.
  std::vector<uint8_t> selectors(selector_count);
  std::array<uint8_t, kMaxGroups> order{0, 1, 2, 3, 4, 5};
  for (uint32_t i = 0; i < selector_count; ++i) {
    uint32_t j = 0;
    for (;;) {
      if (!in.Take(1, value)) return kEnded;
      if (value == 0) break;
      if (++j >= groups) return BlockRefusal::BadSelector;
    }
    const uint8_t g = order[j];
    for (; j > 0; --j) order[j] = order[j - 1];
    order[0] = g;
    selectors[i] = g;
  }

  // Each group's code lengths, as changes from the one before.
  std::array<HuffmanCode, kMaxGroups> codes;
  for (uint32_t t = 0; t < groups; ++t) {
    std::array<uint8_t, kMaxAlphabet> lengths{};
    uint32_t current = 0;
    if (!in.Take(5, current)) return kEnded;
    for (int s = 0; s < alphabet; ++s) {
      for (;;) {
        if (current < 1 || current > kMaxCodeLength) return BlockRefusal::BadCodeLength;
        if (!in.Take(1, value)) return kEnded;
        if (value == 0) break;
        if (!in.Take(1, value)) return kEnded;
        current = value == 0 ? current + 1 : current - 1;
      }
      lengths[static_cast<size_t>(s)] = static_cast<uint8_t>(current);
    }
    if (!BuildCode(lengths.data(), alphabet, codes[t])) return BlockRefusal::OversubscribedCode;
  }

  // The symbols: runs of the front byte (RUNA and RUNB digits of a count in
  // base two, lowest first, each digit 1 or 2), move-to-front places, end.
  tt_.resize(static_cast<size_t>(max_count));
  std::array<uint8_t, 256> front{};
  for (int i = 0; i < 256; ++i) front[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
  const int end_of_block = in_use + 1;
  int32_t count = 0;
  int64_t run = 0;
  int64_t digit = 1;
  uint32_t group = 0;
  int left_in_group = 0;
  const HuffmanCode* code = nullptr;
  for (;;) {
    if (left_in_group == 0) {
      if (group >= selector_count) return BlockRefusal::SelectorsRunOut;
      code = &codes[selectors[group++]];
      left_in_group = kGroupSize;
    }
    --left_in_group;
    if (!in.Need(kMaxCodeLength)) return kEnded;
    int symbol;
    const uint16_t entry = code->table[in.Peek(kTableBits)];
    if (entry != 0) {
      in.Skip(entry & 31);
      symbol = entry >> 5;
    } else {
      symbol = -1;
      for (int len = kTableBits + 1; len <= code->max_length; ++len) {
        const uint32_t c = in.Peek(len) - code->first[static_cast<size_t>(len)];
        if (c < static_cast<uint32_t>(code->count[static_cast<size_t>(len)])) {
          in.Skip(len);
          symbol = code->symbols[static_cast<size_t>(code->offset[static_cast<size_t>(len)]) + c];
          break;
        }
      }
      if (symbol < 0) return BlockRefusal::BadCode;
    }
    if (symbol <= 1) {
      run += digit << symbol;  // RUNA adds the digit once, RUNB twice
      digit <<= 1;
      if (digit > (int64_t{1} << 21)) return BlockRefusal::RunTooLong;
      continue;
    }
    if (run > 0) {
      if (run > max_count - count) return BlockRefusal::RunTooLong;
      const uint8_t b = used[front[0]];
      for (int64_t k = 0; k < run; ++k) tt_[static_cast<size_t>(count++)] = b;
      run = 0;
      digit = 1;
    }
    if (symbol == end_of_block) break;
    if (count >= max_count) return BlockRefusal::BlockTooLong;
    const int place = symbol - 1;
    const uint8_t v = front[static_cast<size_t>(place)];
    std::memmove(&front[1], &front[0], static_cast<size_t>(place));
    front[0] = v;
    tt_[static_cast<size_t>(count++)] = used[v];
  }
  if (orig_ptr_ >= count) return BlockRefusal::OriginOutOfRange;
  count_ = count;
  return BlockRefusal::None;
}

void Bzip2BlockReader::InverseTransform() {
  // Every place learns where the byte after it in the block sits: places
  // of each byte value in order, after all smaller values.
  std::array<int32_t, 256> start{};
  for (int32_t i = 0; i < count_; ++i) ++start[tt_[static_cast<size_t>(i)] & 0xFF];
  int32_t sum = 0;
  for (int32_t& s : start) {
    const int32_t n = s;
    s = sum;
    sum += n;
  }
  for (int32_t i = 0; i < count_; ++i) {
    const uint32_t b = tt_[static_cast<size_t>(i)] & 0xFF;
    tt_[static_cast<size_t>(start[b]++)] |= static_cast<uint32_t>(i) << 8;
  }
  before_.resize(static_cast<size_t>(count_));
  uint32_t pos = tt_[static_cast<size_t>(orig_ptr_)] >> 8;
  for (int32_t i = 0; i < count_; ++i) {
    const uint32_t t = tt_[pos];
    before_[static_cast<size_t>(i)] = static_cast<uint8_t>(t);
    pos = t >> 8;
  }
}

namespace {

// Walks the run-length step over `before`: every byte is itself, except
// that after four equal bytes the next one counts how many more of them
// follow. Calls emit(byte, times) for each stretch. False for a block that
// ends right after four equal bytes (no encoder writes that).
template <class Emit>
bool WalkRuns(const std::vector<uint8_t>& before, Emit&& emit) {
  int last = -1;
  int same = 0;
  for (size_t i = 0; i < before.size(); ++i) {
    const uint8_t b = before[i];
    if (same == 4) {
      if (!emit(static_cast<uint8_t>(last), static_cast<size_t>(b))) return false;
      same = 0;
      last = -1;
      continue;
    }
    if (!emit(b, 1)) return false;
    if (b == last) {
      ++same;
    } else {
      last = b;
      same = 1;
    }
  }
  return same != 4;
}

}  // namespace

BlockRefusal Bzip2BlockReader::Check() const {
  uint32_t crc = 0xFFFFFFFFu;
  const bool whole = WalkRuns(before_, [&crc](uint8_t b, size_t times) {
    for (size_t k = 0; k < times; ++k) crc = CrcByte(crc, b);
    return true;
  });
  if (!whole) return BlockRefusal::EndsInsideRun;
  return ~crc == stored_crc_ ? BlockRefusal::None : BlockRefusal::ChecksumMismatch;
}

bool Bzip2BlockReader::Emit(size_t piece, const TakeRoom& take, const GivePiece& give) const {
  uint8_t* room = nullptr;
  size_t used = 0;
  const bool whole = WalkRuns(before_, [&](uint8_t b, size_t times) {
    while (times > 0) {
      if (room == nullptr) room = take();
      const size_t n = std::min(times, piece - used);
      if (n == 1) {
        room[used] = b;
      } else {
        std::memset(room + used, b, n);
      }
      used += n;
      times -= n;
      if (used == piece) {
        if (!give(used)) return false;
        room = nullptr;
        used = 0;
      }
    }
    return true;
  });
  return whole && (used == 0 || give(used));
}

}  // namespace setup
