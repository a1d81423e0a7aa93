#pragma once
// What a worker thread does with one block job: a libbz2 decoder of its own
// is fed a stream header and then the source's bits from the job's marker on,
// shifted to a byte boundary, at the stops the pipeline gives; the decoded
// bytes go back to the pipeline in chunks.
//
// libbz2 takes input bytes only when it needs their bits, and puts out the
// first byte of a block as soon as it has read the block's last bit. So the
// count of bytes fed when the first output appears tells, to within a byte,
// where the block's data ended; the feeding stops just before and at each
// marker pattern make that byte name one marker. The decoder is then fed on
// over that marker's 48 bits, which it reads after the block's output and
// checksum: a wrong pattern there is its own error.
#include <bzlib.h>

#include "setup/archive/bzip2_block_pipeline.h"
#include "setup/archive/bzlib.h"

namespace setup {

class BlockDecoder {
 public:
  BlockDecoder(BlockPipeline& pipeline, BlockJob& job, Bz2MemoryCache& memory)
      : pipeline_(pipeline), job_(job), memory_(memory) {}
  // Decodes the job and reports it done or failed; never throws.
  void Run() noexcept;

 private:
  // True when the block decoded and ended at a marker (end, block_crc set).
  bool Decode(bz_stream& bz, Bzip2Marker& end, uint32_t& block_crc);

  BlockPipeline& pipeline_;
  BlockJob& job_;
  Bz2MemoryCache& memory_;
};

}  // namespace setup
