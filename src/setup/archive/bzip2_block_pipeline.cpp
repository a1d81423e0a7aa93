#include "setup/archive/bzip2_block_pipeline.h"

#include <algorithm>
#include <cstring>

#include "setup/archive/bzip2_block_decoder.h"

namespace setup {

namespace {

// The source is read in pieces of this size.
constexpr int64_t kSourcePiece = int64_t{256} << 10;
// A worker feeds its decoder at most this much at a time, so that a stop
// reaches it within one short libbz2 step.
constexpr int64_t kSlab = int64_t{64} << 10;
// Source bytes held past the block being read, unless that block needs more.
constexpr int64_t kMaxWindow = int64_t{16} << 20;
// Jobs begun at marker patterns inside compressed data: past this many the
// stream is decoded serially instead (a stream made to be full of them would
// otherwise keep the workers busy with dead ends).
constexpr int kMaxFalseStarts = 256;
// The wrapped stream header: "BZh" and the level digit.
constexpr int64_t kHeaderBytes = 4;

int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

// Wrapped bytes that hold every bit before a marker pattern at marker_bit,
// for a job beginning at start_bit.
int64_t BytesBefore(int64_t marker_bit, int64_t start_bit) {
  return CeilDiv(kHeaderBytes * 8 + marker_bit - start_bit, 8);
}

bool ByBit(const Bzip2Marker& m, int64_t bit) { return m.bit < bit; }

}  // namespace

BlockPipeline::BlockPipeline(platform::TStream& source, const ParallelBZOptions& options)
    : source_(source),
      source_position_(source.Position()),
      output_cap_(options.output_cap),
      chunk_source_(options.chunk_source) {
  int workers = options.workers;
  if (workers <= 0) {
    workers = static_cast<int>(std::thread::hardware_concurrency());
    workers = std::clamp(workers, 1, kMaxAutoWorkers);
  }
  workers_ = std::min(workers, kMaxWorkers);
  if (output_cap_ < 2 * kOutputChunk) output_cap_ = 2 * kOutputChunk;
}

BlockPipeline::~BlockPipeline() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  worker_cv_.notify_all();
  reader_cv_.notify_all();
  for (std::thread& t : threads_) t.join();
}

int64_t BlockPipeline::PeakBuffered() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return peak_buffered_;
}

BlockCounts BlockPipeline::Counts() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return counts_;
}

void BlockPipeline::StartWorkers() {
  threads_.reserve(static_cast<size_t>(workers_));
  for (int i = 0; i < workers_; ++i) threads_.emplace_back([this] { WorkerLoop(); });
}

BlockPipeline::PullResult BlockPipeline::Pull(char* out, int64_t count, int64_t& placed) {
  placed = 0;
  std::unique_lock<std::mutex> lock(mutex_);
  if (threads_.empty()) StartWorkers();
  // Each pass hands out bytes, moves the head on, reads the source, or waits
  // for a worker; every wait ends when a worker publishes, finishes or asks
  // for the source.
  for (;;) {
    if (anomaly_) return PullResult::Anomaly;
    if (ended_) return PullResult::Ended;
    if (WantSource()) {
      ReadSource(lock);
      continue;
    }
    BlockJob* head = Head();
    if (head != nullptr) {
      if (head->buffered > 0) {
        CopyOut(*head, out, count, placed);
        if (placed == count) return PullResult::Filled;
        continue;
      }
      if (head->state == BlockJob::State::Done) {
        Advance();
        continue;
      }
      if (head->state == BlockJob::State::Failed) {
        anomaly_ = true;
        continue;
      }
    } else {
      switch (CheckHeadMarker()) {
        case HeadCheck::Ended: ended_ = true; continue;
        case HeadCheck::Anomaly: anomaly_ = true; continue;
        case HeadCheck::NeedSource: ReadSource(lock); continue;
        case HeadCheck::Retry: continue;
      }
    }
    reader_cv_.wait(lock);
  }
}

BlockJob* BlockPipeline::Head() const {
  if (jobs_.empty() || jobs_.front()->start_bit != head_bit_) return nullptr;
  return jobs_.front().get();
}

std::shared_ptr<BlockJob> BlockPipeline::FirstPending() const {
  for (const auto& job : jobs_)
    if (job->state == BlockJob::State::Pending) return job;
  return nullptr;
}

bool BlockPipeline::WantSource() const {
  if (eof_) return false;
  const BlockJob* head = Head();
  if (head == nullptr) return false;  // CheckHeadMarker decides
  if (head->waiting_for_source) return true;
  if (buffered_ > output_cap_ / 2) return false;
  if (scanned_ - head_bit_ / 8 >= kMaxWindow) return false;
  int pending = 0;
  for (const auto& job : jobs_) {
    if (job->waiting_for_source) return true;
    if (job->state == BlockJob::State::Pending) ++pending;
  }
  return pending < workers_;
}

void BlockPipeline::ReadSource(std::unique_lock<std::mutex>& lock) {
  lock.unlock();
  SourcePiece piece;
  piece.bytes.resize(static_cast<size_t>(kSourcePiece));
  int64_t n = 0;
  bool failed = false;
  try {
    // Someone else may have moved the source since the last read.
    if (source_.Position() != source_position_) source_.SetPosition(source_position_);
    n = platform::ReadUpTo(source_, piece.bytes.data(), kSourcePiece);
    source_position_ = source_.Position();
  } catch (...) {
    // The serial decoder meets the same failure where it reads that far.
    failed = true;
    n = 0;
  }
  piece.bytes.resize(static_cast<size_t>(n));
  std::vector<Bzip2Marker> found;
  scanner_.Feed(piece.bytes.data(), piece.bytes.size(), found);
  lock.lock();

  if (scanned_ == 0) {
    const uint8_t* b = piece.bytes.data();
    if (n < 4 || std::memcmp(b, "BZh", 3) != 0 || b[3] < '1' || b[3] > '9') {
      anomaly_ = true;
    } else {
      level_digit_ = static_cast<char>(b[3]);
    }
  }
  piece.first_byte = scanned_;
  scanned_ += n;
  if (n > 0) pieces_.push_back(std::move(piece));
  if (failed) source_failed_ = true;
  if (failed || n < kSourcePiece) eof_ = true;
  for (const Bzip2Marker& m : found)
    if (m.bit >= head_bit_) markers_.push_back(m);
  CreateJobs();
  worker_cv_.notify_all();
}

void BlockPipeline::CreateJobs() {
  if (anomaly_ || stopping_) return;
  last_job_bit_ = std::max(last_job_bit_, head_bit_ - 1);
  int pending = 0;
  for (const auto& job : jobs_)
    if (job->state == BlockJob::State::Pending) ++pending;
  auto it = std::upper_bound(markers_.begin(), markers_.end(), last_job_bit_,
                             [](int64_t bit, const Bzip2Marker& m) { return bit < m.bit; });
  for (; it != markers_.end(); ++it) {
    // The head's own job is always made; the others while workers lack work.
    if (it->bit != head_bit_ && pending >= workers_) break;
    if (it->kind == Bzip2MarkerKind::Block) {
      auto job = std::make_shared<BlockJob>();
      job->start_bit = it->bit;
      jobs_.push_back(std::move(job));
      ++pending;
    }
    last_job_bit_ = it->bit;
  }
}

void BlockPipeline::Advance() {
  const std::shared_ptr<BlockJob> done = jobs_.front();
  jobs_.pop_front();
  combined_crc_ = ((combined_crc_ << 1) | (combined_crc_ >> 31)) ^ done->block_crc;
  if (done->refusal == BlockRefusal::None) {
    ++counts_.own_reader;
  } else {
    ++counts_.libbz2[static_cast<size_t>(done->refusal)];
  }
  head_bit_ = done->end_bit;
  // Jobs that began before the next block began at patterns inside this one.
  while (!jobs_.empty() && jobs_.front()->start_bit < head_bit_) {
    Drop(*jobs_.front());
    jobs_.pop_front();
    ++false_starts_;
  }
  if (false_starts_ > kMaxFalseStarts) anomaly_ = true;
  while (!markers_.empty() && markers_.front().bit < head_bit_) markers_.pop_front();
  const int64_t keep_from = head_bit_ / 8;
  while (!pieces_.empty() &&
         pieces_.front().first_byte + static_cast<int64_t>(pieces_.front().bytes.size()) <= keep_from)
    pieces_.pop_front();
  CreateJobs();
  worker_cv_.notify_all();
}

void BlockPipeline::Drop(BlockJob& job) {
  job.cancelled = true;
  buffered_ -= job.buffered;
  job.buffered = 0;
  for (OutputChunk& chunk : job.output) Recycle(std::move(chunk.bytes));
  job.output.clear();
  job.front_used = 0;
}

void BlockPipeline::Recycle(std::unique_ptr<char[]> bytes) {
  // As many as the cap lets the workers fill, and one each being filled.
  const auto keep = static_cast<size_t>(output_cap_ / kOutputChunk + workers_ + 2);
  if (spare_chunks_.size() < keep) spare_chunks_.push_back(std::move(bytes));
}

std::unique_ptr<char[]> BlockPipeline::TakeChunk() {
  if (chunk_source_) return chunk_source_();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!spare_chunks_.empty()) {
      std::unique_ptr<char[]> bytes = std::move(spare_chunks_.back());
      spare_chunks_.pop_back();
      return bytes;
    }
  }
  return std::unique_ptr<char[]>(new char[static_cast<size_t>(kOutputChunk)]);
}

const Bzip2Marker* BlockPipeline::MarkerAt(int64_t bit) const {
  const auto it = std::lower_bound(markers_.begin(), markers_.end(), bit, ByBit);
  return it != markers_.end() && it->bit == bit ? &*it : nullptr;
}

BlockPipeline::HeadCheck BlockPipeline::CheckHeadMarker() {
  const Bzip2Marker* m = MarkerAt(head_bit_);
  if (m == nullptr) {
    // The stream must go on with a marker right here.
    if (eof_ || scanned_ * 8 >= head_bit_ + kBzip2MagicBits) return HeadCheck::Anomaly;
    return HeadCheck::NeedSource;
  }
  if (m->kind == Bzip2MarkerKind::Block) {
    CreateJobs();
    return Head() != nullptr ? HeadCheck::Retry : HeadCheck::Anomaly;
  }
  // The end of the stream: the combined checksum, padding to a whole byte,
  // and nothing after.
  const int64_t crc_bit = head_bit_ + kBzip2MagicBits;
  const int64_t stream_bytes = CeilDiv(crc_bit + 32, 8);
  if (source_failed_ || scanned_ > stream_bytes) return HeadCheck::Anomaly;
  if (!eof_) return HeadCheck::NeedSource;
  if (scanned_ < stream_bytes) return HeadCheck::Anomaly;
  uint8_t bytes[5] = {};
  if (!CopySource(crc_bit / 8, 5, bytes)) return HeadCheck::Anomaly;
  const auto stored = static_cast<uint32_t>(ReadBits(bytes, crc_bit & 7, 32));
  return stored == combined_crc_ ? HeadCheck::Ended : HeadCheck::Anomaly;
}

bool BlockPipeline::CopySource(int64_t first, int64_t n, uint8_t* out) const {
  if (n <= 0) return true;
  if (pieces_.empty()) {
    if (first < scanned_) return false;
    std::memset(out, 0, static_cast<size_t>(n));
    return true;
  }
  if (first < pieces_.front().first_byte) return false;
  auto it = std::upper_bound(pieces_.begin(), pieces_.end(), first,
                             [](int64_t b, const SourcePiece& p) { return b < p.first_byte; });
  --it;
  int64_t pos = first;
  while (n > 0) {
    if (it == pieces_.end() || pos >= scanned_) {
      std::memset(out, 0, static_cast<size_t>(n));  // past the end of the source
      break;
    }
    const int64_t offset = pos - it->first_byte;
    const int64_t take = std::min<int64_t>(n, static_cast<int64_t>(it->bytes.size()) - offset);
    std::memcpy(out, it->bytes.data() + offset, static_cast<size_t>(take));
    out += take;
    pos += take;
    n -= take;
    ++it;
  }
  return true;
}

void BlockPipeline::CopyOut(BlockJob& head, char* out, int64_t count, int64_t& placed) {
  while (placed < count && head.buffered > 0) {
    OutputChunk& front = head.output.front();
    const int64_t n = std::min<int64_t>(count - placed, front.size - head.front_used);
    std::memcpy(out + placed, front.bytes.get() + head.front_used, static_cast<size_t>(n));
    placed += n;
    head.front_used += n;
    head.buffered -= n;
    buffered_ -= n;
    if (head.front_used == front.size) {
      Recycle(std::move(front.bytes));
      head.output.pop_front();
      head.front_used = 0;
    }
  }
  // Wake a worker held back by the cap only once there is room for it.
  const int64_t half = output_cap_ / 2;
  const int others_waiting = cap_waiters_ - (head.waiting_for_room ? 1 : 0);
  if ((head.waiting_for_room && head.buffered <= half) || (others_waiting > 0 && buffered_ <= half))
    worker_cv_.notify_all();
}

void BlockPipeline::WorkerLoop() {
  // The tables of one block's decoder serve the next.
  Bz2MemoryCache memory;
  Bzip2BlockReader reader;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    std::shared_ptr<BlockJob> job;
    worker_cv_.wait(lock, [&] { return stopping_ || (job = FirstPending()) != nullptr; });
    if (stopping_) return;
    job->state = BlockJob::State::Running;
    CreateJobs();
    reader_cv_.notify_one();  // the reader may read on for the next jobs
    lock.unlock();
    BlockDecoder(*this, *job, memory, reader).Run();
    lock.lock();
  }
}

int64_t BlockPipeline::NextStop(BlockJob& job, int64_t fed) {
  std::unique_lock<std::mutex> lock(mutex_);
  const int64_t s = job.start_bit;
  // No block of a stream from any encoder we know comes near this length.
  const int64_t max_wrapped = kHeaderBytes + (level_digit_ - '0') * int64_t{150000} + kSlab;
  for (;;) {
    if (stopping_ || job.cancelled) return -1;
    if (fed >= max_wrapped) return -1;
    // Bytes the job can be given: all of the source once it has ended;
    // before that, none whose stop points a marker not yet found could
    // still fall among (a marker is found once its last byte is scanned).
    const int64_t usable_bits = eof_ ? scanned_ * 8 : scanned_ * 8 - 56;
    const int64_t available = eof_ ? kHeaderBytes + CeilDiv(usable_bits - s, 8)
                                   : kHeaderBytes + FloorDiv(usable_bits - s, 8);
    int64_t stop = std::min(fed + kSlab, max_wrapped);
    auto it = std::upper_bound(markers_.begin(), markers_.end(), s,
                               [](int64_t bit, const Bzip2Marker& m) { return bit < m.bit; });
    for (; it != markers_.end(); ++it) {
      const int64_t f = BytesBefore(it->bit, s);
      if (f > fed) {
        stop = std::min(stop, f - 1 > fed ? f - 1 : f);
        break;
      }
    }
    stop = std::min(stop, available);
    if (stop > fed) {
      job.waiting_for_source = false;
      return stop;
    }
    if (eof_) return -1;
    job.waiting_for_source = true;
    reader_cv_.notify_one();
    worker_cv_.wait(lock);
  }
}

bool BlockPipeline::WrappedBytes(const BlockJob& job, int64_t from, int64_t to, uint8_t* out) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (stopping_ || job.cancelled) return false;
  const uint8_t header[kHeaderBytes] = {'B', 'Z', 'h', static_cast<uint8_t>(level_digit_)};
  int64_t j = from;
  for (; j < to && j < kHeaderBytes; ++j) out[j - from] = header[j];
  if (j == to) return true;
  // Wrapped byte j >= 4 holds source bits start + 8 (j - 4) onwards: bytes
  // q + j - 4 and the one after, shifted left by r.
  const int64_t q = job.start_bit >> 3;
  const int r = static_cast<int>(job.start_bit & 7);
  const int64_t n = to - j;
  uint8_t* p = out + (j - from);
  if (!CopySource(q + j - kHeaderBytes, n + 1, p)) return false;
  lock.unlock();
  if (r != 0) {
    for (int64_t k = 0; k < n; ++k)
      p[k] = static_cast<uint8_t>((p[k] << r) | (p[k + 1] >> (8 - r)));
  }
  return true;
}

bool BlockPipeline::EndMarkerAt(const BlockJob& job, int64_t fed, Bzip2Marker& marker) {
  std::lock_guard<std::mutex> lock(mutex_);
  const int64_t s = job.start_bit;
  int found = 0;
  auto it = std::upper_bound(markers_.begin(), markers_.end(), s,
                             [](int64_t bit, const Bzip2Marker& m) { return bit < m.bit; });
  for (; it != markers_.end(); ++it) {
    const int64_t f = BytesBefore(it->bit, s);
    if (f > fed) break;
    if (f == fed) {
      marker = *it;
      ++found;
    }
  }
  return found == 1;
}

bool BlockPipeline::MarkerAtBit(int64_t bit, Bzip2Marker& marker) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Bzip2Marker* m = MarkerAt(bit);
  if (m == nullptr) return false;
  marker = *m;
  return true;
}

bool BlockPipeline::Publish(BlockJob& job, OutputChunk&& chunk) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (stopping_ || job.cancelled) return false;
  const int64_t n = chunk.size;
  if (n == 0) {
    Recycle(std::move(chunk.bytes));
    return true;
  }
  job.output.push_back(std::move(chunk));
  job.buffered += n;
  buffered_ += n;
  peak_buffered_ = std::max(peak_buffered_, buffered_);
  if (IsHead(job)) reader_cv_.notify_one();
  const int64_t half = output_cap_ / 2;
  const auto held_back = [&] {
    if (stopping_ || job.cancelled) return false;
    return IsHead(job) ? job.buffered > half : buffered_ > half;
  };
  if (held_back()) {
    ++cap_waiters_;
    job.waiting_for_room = true;
    worker_cv_.wait(lock, [&] { return !held_back(); });
    job.waiting_for_room = false;
    --cap_waiters_;
  }
  return !stopping_ && !job.cancelled;
}

void BlockPipeline::Finish(BlockJob& job, bool done, const Bzip2Marker& end, uint32_t block_crc,
                           BlockRefusal refusal) {
  std::lock_guard<std::mutex> lock(mutex_);
  job.waiting_for_source = false;
  job.refusal = refusal;
  if (done) {
    job.state = BlockJob::State::Done;
    job.end_bit = end.bit;
    job.block_crc = block_crc;
  } else {
    job.state = BlockJob::State::Failed;
  }
  reader_cv_.notify_one();
}

}  // namespace setup
