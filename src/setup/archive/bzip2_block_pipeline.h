#pragma once
// The blocks of one bzip2 stream decoded on a pool of worker threads and
// handed out in order.
//
// The reading thread (the one that calls Pull) reads the source in pieces,
// finds every block and end-of-stream marker pattern in it and makes a job
// for each block marker ahead of the reader. A worker decodes a job with its
// own libbz2 decoder, feeding it a stream header and the source's bits from
// the job's marker on, shifted to a byte boundary. Where the decoder's block
// ends it proves itself: the feeding stops just before and just after every
// marker pattern, so the byte after which the block's data is complete names
// the one marker the block ends at. The job there is the next block; jobs that
// began at patterns inside the block are dropped.
//
// Every byte handed out comes from a decoder that began at a proven block
// start on the source's own bits, so it is what the single-threaded decoder
// puts out at that place. Anything the pipeline cannot vouch for (a bad
// header, a block that fails, a wrong combined checksum, a stream cut short,
// bytes after its end, a source that fails) is an anomaly: Pull says so and
// the caller decodes serially instead.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/stream.h"
#include "setup/archive/bzip2_block_job.h"
#include "setup/archive/bzip2_block_refusal.h"
#include "setup/archive/bzip2_markers.h"

namespace setup {

struct ParallelBZOptions {
  // Decoding threads; 0: one per core present, at most kMaxAutoWorkers.
  int workers = 0;
  // Decoded bytes held ahead of the reader. Blocks after the one being read
  // stop while more than half of it is held; the block being read stops
  // while it alone holds more than half. Held bytes stay below the cap plus
  // one output chunk per worker and one more.
  int64_t output_cap = int64_t{8} << 20;
  // Where the memory of a worker's output chunk comes from, for each chunk
  // a worker takes (BlockPipeline::kOutputChunk bytes); it may throw
  // std::bad_alloc. Empty: the chunks the reader is done with, else new
  // memory. Tests give a source that fails on demand.
  std::function<std::unique_ptr<char[]>()> chunk_source = nullptr;
};

class BlockPipeline {
 public:
  static constexpr int kMaxAutoWorkers = 8;
  static constexpr int kMaxWorkers = 64;
  // Bytes a worker decodes into before it hands them over.
  static constexpr int64_t kOutputChunk = int64_t{128} << 10;

  // Reads the source from its current position on. The source is not owned
  // and must outlive the pipeline.
  BlockPipeline(platform::TStream& source, const ParallelBZOptions& options);
  // Ends the workers (a worker in a libbz2 step finishes that step first)
  // and joins them.
  ~BlockPipeline();
  BlockPipeline(const BlockPipeline&) = delete;
  BlockPipeline& operator=(const BlockPipeline&) = delete;

  enum class PullResult {
    Filled,   // count bytes were placed
    Ended,    // the stream ended cleanly after the bytes placed
    Anomaly,  // the bytes placed are good; nothing after them can be vouched for
  };
  // Places the next decoded bytes into out, up to count; placed tells how
  // many.
  PullResult Pull(char* out, int64_t count, int64_t& placed);

  int Workers() const { return workers_; }
  // The most decoded bytes held at one time.
  int64_t PeakBuffered() const;
  // How the blocks handed out so far were decoded.
  BlockCounts Counts() const;

  // --- The workers' side (BlockDecoder) -------------------------------------

  // The stream's block-size digit, '1' .. '9'.
  char LevelDigit() const { return level_digit_; }
  // The count of wrapped bytes (stream header, then the job's bits from its
  // marker on) to have fed once the next feeding is done: at most a slab
  // ahead, and stopping one byte before and at the byte that completes the
  // bits before each marker pattern. Waits while the source has not been
  // read that far. -1: the job cannot go on (dropped, stopping, the source
  // ended, or longer than any block).
  int64_t NextStop(BlockJob& job, int64_t fed);
  // The wrapped bytes [from, to) of the job into out, which has room for one
  // byte more; false when the job is dropped or the stream is going away.
  bool WrappedBytes(const BlockJob& job, int64_t from, int64_t to, uint8_t* out);
  // The one marker pattern whose preceding bits the first `fed` wrapped bytes
  // just complete; false when there is none or more than one.
  bool EndMarkerAt(const BlockJob& job, int64_t fed, Bzip2Marker& marker);
  // The marker pattern found at source bit `bit`; false when there is none
  // (or the source has not been scanned that far).
  bool MarkerAtBit(int64_t bit, Bzip2Marker& marker) const;
  // Room for kOutputChunk decoded bytes, from the chunks the reader is done
  // with when there are any.
  std::unique_ptr<char[]> TakeChunk();
  // Hands over decoded bytes of the job and waits while the cap holds it
  // back. False when the job is no longer wanted.
  bool Publish(BlockJob& job, OutputChunk&& chunk);
  // The job is over: done with its end marker and checksum, or failed;
  // `refusal` tells why the worker's own reader left it to libbz2.
  void Finish(BlockJob& job, bool done, const Bzip2Marker& end, uint32_t block_crc, BlockRefusal refusal);

 private:
  // The stream's bytes read so far that some job may still need.
  struct SourcePiece {
    int64_t first_byte;
    std::vector<uint8_t> bytes;
  };
  enum class HeadCheck { Ended, Anomaly, NeedSource, Retry };

  void StartWorkers();
  void WorkerLoop();
  std::shared_ptr<BlockJob> FirstPending() const;
  BlockJob* Head() const;
  bool IsHead(const BlockJob& job) const { return job.start_bit == head_bit_; }
  bool WantSource() const;
  // Reads and scans the next piece of the source (lock released meanwhile).
  void ReadSource(std::unique_lock<std::mutex>& lock);
  void CreateJobs();
  void Advance();
  void Drop(BlockJob& job);
  void Recycle(std::unique_ptr<char[]> bytes);
  // The head is not a block job: the first marker is not known yet, or it is
  // the end-of-stream marker, or no marker at all.
  HeadCheck CheckHeadMarker();
  const Bzip2Marker* MarkerAt(int64_t bit) const;
  // Copies source bytes [first, first + n); bytes past the end read as 0.
  bool CopySource(int64_t first, int64_t n, uint8_t* out) const;
  void CopyOut(BlockJob& head, char* out, int64_t count, int64_t& placed);

  platform::TStream& source_;
  int64_t source_position_;
  int workers_;
  int64_t output_cap_;
  std::function<std::unique_ptr<char[]>()> chunk_source_;

  mutable std::mutex mutex_;
  std::condition_variable worker_cv_;  // jobs, room under the cap, source read
  std::condition_variable reader_cv_;  // output of the head, jobs over, source wanted
  std::vector<std::thread> threads_;
  bool stopping_ = false;

  // Reading thread only.
  Bzip2MarkerScanner scanner_;

  // Guarded by mutex_.
  std::deque<SourcePiece> pieces_;
  int64_t scanned_ = 0;  // bytes of the stream read and scanned
  bool eof_ = false;
  bool source_failed_ = false;
  char level_digit_ = '9';
  std::deque<Bzip2Marker> markers_;  // every marker pattern at or after the head
  std::deque<std::shared_ptr<BlockJob>> jobs_;  // by start, all at or after the head
  int64_t last_job_bit_ = -1;  // markers after this one have no job yet
  int64_t head_bit_ = 32;      // the block (or end marker) the reader is at
  uint32_t combined_crc_ = 0;  // of the blocks handed out
  std::vector<std::unique_ptr<char[]>> spare_chunks_;
  int64_t buffered_ = 0;
  int64_t peak_buffered_ = 0;
  BlockCounts counts_;
  int cap_waiters_ = 0;
  int false_starts_ = 0;
  bool anomaly_ = false;
  bool ended_ = false;
};

}  // namespace setup
