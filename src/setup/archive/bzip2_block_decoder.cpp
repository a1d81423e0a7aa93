#include "setup/archive/bzip2_block_decoder.h"

#include <memory>
#include <vector>

namespace setup {

namespace {

// The wrapped stream: "BZh" and the level digit (4 bytes), the block marker
// (6 bytes), then the block's checksum.
constexpr int64_t kHeaderBits = 32;
constexpr int64_t kCrcOffset = 10;

}  // namespace

void BlockDecoder::Run() noexcept {
  Bzip2Marker end;
  uint32_t block_crc = 0;
  BlockRefusal refusal = BlockRefusal::None;
  switch (ReadOwn(end, block_crc, refusal)) {
    case OwnRead::Done: pipeline_.Finish(job_, true, end, block_crc, BlockRefusal::None); return;
    case OwnRead::Failed: pipeline_.Finish(job_, false, end, block_crc, BlockRefusal::None); return;
    case OwnRead::LeftToLibbz2: break;
  }
  bool done = false;
  bz_stream bz{};
  SetBz2HeapHooks(bz, &memory_);
  if (BZ2_bzDecompressInit(&bz, 0, 0) == BZ_OK) {
    try {
      done = Decode(bz, end, block_crc);
    } catch (...) {
      // Out of memory, or libbz2's internal error: the serial decoder, which
      // takes over, reports what it meets.
      done = false;
    }
    BZ2_bzDecompressEnd(&bz);
  }
  pipeline_.Finish(job_, done, end, block_crc, refusal);
}

BlockDecoder::OwnRead BlockDecoder::ReadOwn(Bzip2Marker& end, uint32_t& block_crc, BlockRefusal& refusal) {
  bool handed_out = false;
  try {
    return TryReadOwn(end, block_crc, refusal, handed_out);
  } catch (...) {
    // Out of memory. Before anything was handed out libbz2 may still do;
    // after, it would hand out the block's first bytes a second time.
    if (handed_out) return OwnRead::Failed;
    refusal = BlockRefusal::OutOfMemory;
    return OwnRead::LeftToLibbz2;
  }
}

BlockDecoder::OwnRead BlockDecoder::TryReadOwn(Bzip2Marker& end, uint32_t& block_crc, BlockRefusal& refusal,
                                               bool& handed_out) {
  std::vector<uint8_t> input;
  int64_t fed = 0;  // wrapped bytes in `input`
  const Bzip2BlockReader::MoreInput more = [&](std::vector<uint8_t>& bytes) {
    const int64_t stop = pipeline_.NextStop(job_, fed);
    if (stop < 0) return false;
    const size_t old = bytes.size();
    bytes.resize(old + static_cast<size_t>(stop - fed) + 1);
    if (!pipeline_.WrappedBytes(job_, fed, stop, bytes.data() + old)) return false;
    bytes.resize(old + static_cast<size_t>(stop - fed));
    fed = stop;
    return true;
  };
  // The wrapped stream's header (4 bytes) comes first; the marker follows.
  constexpr size_t kMarkerByte = kHeaderBits / 8;
  refusal = reader_.Read(input, kMarkerByte, pipeline_.LevelDigit() - '0', more);
  if (refusal != BlockRefusal::None) return OwnRead::LeftToLibbz2;
  // The block must end where the scan found a marker pattern: once the
  // bytes through that pattern have been fed, the scan has seen it.
  const int64_t end_bit = job_.start_bit + reader_.BitsRead();
  const int64_t through = (kHeaderBits + reader_.BitsRead() + kBzip2MagicBits + 7) / 8;
  refusal = BlockRefusal::InputEnded;
  while (fed < through)
    if (!more(input)) return OwnRead::LeftToLibbz2;
  refusal = BlockRefusal::NotAtMarker;
  if (!pipeline_.MarkerAtBit(end_bit, end)) return OwnRead::LeftToLibbz2;
  refusal = reader_.Check();
  if (refusal != BlockRefusal::None) return OwnRead::LeftToLibbz2;
  block_crc = reader_.StoredCrc();
  std::unique_ptr<char[]> chunk;
  const bool whole = reader_.Emit(
      static_cast<size_t>(BlockPipeline::kOutputChunk),
      [&] {
        chunk = pipeline_.TakeChunk();
        return reinterpret_cast<uint8_t*>(chunk.get());
      },
      [&](size_t size) {
        handed_out = true;
        return pipeline_.Publish(job_, {std::move(chunk), static_cast<int64_t>(size)});
      });
  return whole ? OwnRead::Done : OwnRead::Failed;
}

bool BlockDecoder::Decode(bz_stream& bz, Bzip2Marker& end, uint32_t& block_crc) {
  const int64_t chunk_size = BlockPipeline::kOutputChunk;
  std::vector<uint8_t> input;
  std::unique_ptr<char[]> chunk = pipeline_.TakeChunk();
  int64_t used = 0;
  int64_t fed = 0;  // wrapped bytes given to libbz2
  bool output_started = false;
  int64_t feed_until = 0;  // once the end is known: through the next marker
  bz.avail_in = 0;

  // Every pass takes input, puts out bytes, or feeds more; feeding is
  // bounded by the pipeline's stops, output by the block's size.
  for (;;) {
    bz.next_out = chunk.get() + used;
    bz.avail_out = static_cast<unsigned>(chunk_size - used);
    const unsigned in_before = bz.avail_in;
    const int r = Bz2DecompressStep(bz);
    const int64_t produced = chunk_size - used - bz.avail_out;
    // The wrapped stream never holds an end-of-stream checksum, so anything
    // but BZ_OK is an error of the block.
    if (r != BZ_OK) return false;

    if (produced > 0) {
      if (!output_started) {
        // The block's data ended inside the bytes fed last; they must have
        // been taken whole and complete the bits before exactly one marker.
        if (bz.avail_in != 0 || !pipeline_.EndMarkerAt(job_, fed, end)) return false;
        output_started = true;
        feed_until = (kHeaderBits + end.bit - job_.start_bit + kBzip2MagicBits + 7) / 8;
      }
      used += produced;
      if (used == chunk_size) {
        if (!pipeline_.Publish(job_, {std::move(chunk), used})) return false;
        chunk = pipeline_.TakeChunk();
        used = 0;
      }
      continue;
    }
    if (bz.avail_in > 0) {
      if (bz.avail_in == in_before) return false;  // libbz2 cannot go on
      continue;
    }

    // libbz2 wants more input.
    int64_t stop;
    if (output_started) {
      if (fed >= feed_until) {
        // The block is out, its checksum matched, and the marker after it
        // read well: the block is done.
        if (!pipeline_.Publish(job_, {std::move(chunk), used})) return false;
        uint8_t crc[5];
        if (!pipeline_.WrappedBytes(job_, kCrcOffset, kCrcOffset + 4, crc)) return false;
        block_crc = (uint32_t{crc[0]} << 24) | (uint32_t{crc[1]} << 16) |
                    (uint32_t{crc[2]} << 8) | crc[3];
        return true;
      }
      stop = feed_until;
    } else {
      stop = pipeline_.NextStop(job_, fed);
      if (stop < 0) return false;
    }
    input.resize(static_cast<size_t>(stop - fed + 1));
    if (!pipeline_.WrappedBytes(job_, fed, stop, input.data())) return false;
    bz.next_in = reinterpret_cast<char*>(input.data());
    bz.avail_in = static_cast<unsigned>(stop - fed);
    fed = stop;
  }
}

}  // namespace setup
