#pragma once
// One block of a bzip2 stream decoded on a worker thread: where it begins,
// what it has decoded so far, and where the decoder found that it ends. The
// pipeline's mutex guards every field.
#include <cstdint>
#include <deque>
#include <memory>

#include "setup/archive/bzip2_block_refusal.h"

namespace setup {

// Decoded bytes on their way from a worker to the reader.
struct OutputChunk {
  std::unique_ptr<char[]> bytes;  // room for BlockPipeline::kOutputChunk bytes
  int64_t size = 0;
};

struct BlockJob {
  enum class State { Pending, Running, Done, Failed };

  int64_t start_bit = 0;  // the block marker the job begins at
  State state = State::Pending;
  // Dropped by the reader (the job began inside another block) or the stream
  // is going away: the worker leaves the job at its next step.
  bool cancelled = false;
  // The worker waits for the reader to read more of the source, or for room
  // under the cap on decoded bytes.
  bool waiting_for_source = false;
  bool waiting_for_room = false;

  // Decoded bytes not yet handed out, in order; the first front_used bytes
  // of the front chunk are gone already.
  std::deque<OutputChunk> output;
  int64_t front_used = 0;
  int64_t buffered = 0;

  // Done: the block ends where the marker at end_bit begins (the next block
  // or the end of the stream); block_crc is the checksum its header carries.
  int64_t end_bit = 0;
  uint32_t block_crc = 0;
  // Why the worker's own reader left the block to libbz2; None when the
  // reader decoded it.
  BlockRefusal refusal = BlockRefusal::None;
};

}  // namespace setup
