#pragma once
// Why the worker's own block reader did not take a block, which then goes to
// libbz2. None: the reader took it.
#include <array>
#include <cstddef>
#include <cstdint>

namespace setup {

enum class BlockRefusal : uint8_t {
  None,
  BadLevel,           // the stream's block-size digit is not 1 to 9
  InputEnded,         // the input ended inside the block
  NoBlockMarker,      // the block does not begin with the block marker
  Randomised,         // a randomised block (very old encoders)
  OriginOutOfRange,   // the transform's origin lies past the block
  NoBytesUsed,        // the table of the bytes used is empty
  BadGroupCount,      // fewer than 2 or more than 6 code groups
  BadSelectorCount,   // no selectors
  TooManySelectors,   // more than 18002 selectors (libbz2 reads and drops the rest)
  BadSelector,        // a selector names a group that is not there
  BadCodeLength,      // a code length outside 1 to 20
  OversubscribedCode, // code lengths that no prefix code has
  BadCode,            // bits that are no code of the group
  SelectorsRunOut,    // more symbols than the selectors cover
  RunTooLong,         // a run beyond the block size
  BlockTooLong,       // more bytes than the block size holds
  NotAtMarker,        // the block does not end where the scan found a marker
  EndsInsideRun,      // the block ends right after four equal bytes
  ChecksumMismatch,   // the bytes do not give the stored checksum
  OutOfMemory,        // memory ran out before anything was handed out
};

constexpr size_t kBlockRefusalCount = static_cast<size_t>(BlockRefusal::OutOfMemory) + 1;

// A few words on the refusal, for reports and benchmarks.
const char* BlockRefusalText(BlockRefusal refusal);

// How the blocks handed out so far were decoded: by the worker's own reader,
// or by libbz2 for each reason the reader gave.
struct BlockCounts {
  int64_t own_reader = 0;
  std::array<int64_t, kBlockRefusalCount> libbz2{};
};

}  // namespace setup
