#pragma once
// What a worker thread does with one block job. Its own block reader
// (bzip2_block_reader.h) reads the source's bits from the job's marker on;
// when the block ends at a marker pattern and its checksum matches, the
// decoded bytes go back to the pipeline in chunks. Any block the reader does
// not take goes to libbz2, as follows, with nothing handed out yet. Once a
// chunk of the block has gone out, libbz2 cannot take over (it would give the
// block's first bytes again): a failure then fails the block, and the stream
// is decoded serially.
//
// A libbz2 decoder of the worker's own is fed a stream header and then the
// source's bits from the job's marker on, shifted to a byte boundary, at
// the stops the pipeline gives; the decoded bytes go back to the pipeline in
// chunks.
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
#include "setup/archive/bzip2_block_reader.h"
#include "setup/archive/bzlib.h"

namespace setup {

class BlockDecoder {
 public:
  BlockDecoder(BlockPipeline& pipeline, BlockJob& job, Bz2MemoryCache& memory, Bzip2BlockReader& reader)
      : pipeline_(pipeline), job_(job), memory_(memory), reader_(reader) {}
  // Decodes the job and reports it done or failed; never throws.
  void Run() noexcept;

 private:
  enum class OwnRead { Done, Failed, LeftToLibbz2 };
  // The block through the worker's own reader: done; failed or stopped
  // after some of it was handed out (or the job is no longer wanted); or
  // not taken, with nothing handed out, for libbz2 to decode (`refusal`
  // says why).
  OwnRead ReadOwn(Bzip2Marker& end, uint32_t& block_crc, BlockRefusal& refusal);
  // The reader's part of ReadOwn; throws when memory runs out.
  OwnRead TryReadOwn(Bzip2Marker& end, uint32_t& block_crc, BlockRefusal& refusal, bool& handed_out);
  // True when the block decoded and ended at a marker (end, block_crc set).
  bool Decode(bz_stream& bz, Bzip2Marker& end, uint32_t& block_crc);

  BlockPipeline& pipeline_;
  BlockJob& job_;
  Bz2MemoryCache& memory_;
  Bzip2BlockReader& reader_;
};

}  // namespace setup
