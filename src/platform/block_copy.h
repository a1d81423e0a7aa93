#pragma once
// The one block copy between streams: count bytes from the source's current
// position to the target's, block by block. Between two files on disk each
// block moves inside the kernel (copy_file_range), after the target's blocks
// for the whole copy have been reserved (fallocate, the file's size kept);
// other streams, and files the kernel cannot copy between, go through one
// buffer of one block.
#include <cstdint>
#include <functional>

#include "platform/stream.h"

namespace platform {

// Called after block `block` of `blocks` (counted from 1) has been copied.
using BlockDone = std::function<void(int64_t block, int64_t blocks)>;

// Copies count bytes in blocks of block_size bytes (the last one shorter).
// A source that ends early raises EInOutError, as does a failing write. A
// count of 0 or below copies nothing and reports nothing.
void CopyBlocks(TStream& source, TStream& target, int64_t count, int64_t block_size,
                const BlockDone& block_done = {});

}  // namespace platform
