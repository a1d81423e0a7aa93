#pragma once
// One block of a bzip2 stream decoded by itself, faster than libbz2 does it:
// the Huffman codes are read through lookup tables rather than a bit at a
// time. The reader is careful rather than complete: it takes a block only
// when every step is as the format has it, and leaves anything else (a
// block it cannot read, a randomised block, a checksum that does not match)
// to libbz2, which then decides. Nothing of a block is given out before its
// checksum has matched, so what is given out is what libbz2 gives out.
//
// The block is read in two steps. Read takes the coded block from its
// marker to its last bit and builds the block's bytes before the final
// run-length step; Check walks those bytes once for the checksum and the
// size of the output; Emit gives the output in pieces.
#include <cstdint>
#include <functional>
#include <vector>

#include "setup/archive/bzip2_block_refusal.h"

namespace setup {

class Bzip2BlockReader {
 public:
  // Appends more bytes of the input to `bytes`; false when there are none.
  using MoreInput = std::function<bool(std::vector<uint8_t>& bytes)>;
  // Room for the next piece of output (as many bytes as Emit's `piece`).
  using TakeRoom = std::function<uint8_t*()>;
  // Takes the piece written into the room last taken, `size` bytes; false
  // stops the output.
  using GivePiece = std::function<bool(size_t size)>;

  // Reads the block whose 48-bit marker begins at byte `first` of `bytes`,
  // of a stream with block size `level` (1 to 9) hundred thousand bytes,
  // asking `more` for input as it goes. BlockRefusal::None when it read the
  // block, else why it does not take it.
  BlockRefusal Read(std::vector<uint8_t>& bytes, size_t first, int level, const MoreInput& more);
  // Bits from the marker through the block's last bit (after Read).
  int64_t BitsRead() const { return bits_read_; }
  // The checksum the block carries (after Read).
  uint32_t StoredCrc() const { return stored_crc_; }
  // BlockRefusal::None when the output's checksum is the stored one (after
  // Read); EndsInsideRun or ChecksumMismatch otherwise.
  BlockRefusal Check() const;
  // The output in pieces of at most `piece` bytes, each written straight
  // into room taken from `take` and handed to `give` (after Check).
  bool Emit(size_t piece, const TakeRoom& take, const GivePiece& give) const;

 private:
  BlockRefusal ReadCoded(class BlockBits& in, int level);
  void InverseTransform();

  // Per block; the storage stays for the next block.
  std::vector<uint32_t> tt_;      // the byte at each place, then the links
  std::vector<uint8_t> before_;   // the block's bytes before the run-length step
  int32_t count_ = 0;             // bytes in the block
  int32_t orig_ptr_ = 0;
  uint32_t stored_crc_ = 0;
  int64_t bits_read_ = 0;
};

}  // namespace setup
