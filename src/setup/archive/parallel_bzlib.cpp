#include "setup/archive/parallel_bzlib.h"

#include <algorithm>
#include <string>
#include <vector>

namespace setup {

namespace {

// As TBZDecompressionStream, which serves larger requests in part.
constexpr int64_t kMaxReadChunk = int64_t{1} << 30;
constexpr int64_t kSkipBlock = int64_t{1} << 16;

}  // namespace

ParallelBZDecompressionStream::ParallelBZDecompressionStream(platform::TStream& source,
                                                             const ParallelBZOptions& options)
    : source_(source),
      start_position_(source.Position()),
      pipeline_(std::make_unique<BlockPipeline>(source, options)) {
  workers_ = pipeline_->Workers();
}

ParallelBZDecompressionStream::~ParallelBZDecompressionStream() = default;

int64_t ParallelBZDecompressionStream::Read(void* buffer, int64_t count) {
  if (count <= 0) return 0;
  count = std::min(count, kMaxReadChunk);
  if (!serial_) {
    if (ended_) return 0;
    int64_t placed = 0;
    const auto result = pipeline_->Pull(static_cast<char*>(buffer), count, placed);
    if (result != BlockPipeline::PullResult::Anomaly) {
      if (result == BlockPipeline::PullResult::Ended) ended_ = true;
      if (placed > 0) {
        total_ += placed;
        if (OnProgress) OnProgress(total_);
      }
      return placed;
    }
    // The bytes placed in this call are good, but the serial decoder decides
    // what this call gives: it may raise before the end of the buffer.
    SwitchToSerial();
  }
  const int64_t n = serial_->Read(buffer, count);
  if (n > 0) total_ += n;
  return n;
}

void ParallelBZDecompressionStream::SwitchToSerial() {
  peak_buffered_ = pipeline_->PeakBuffered();
  counts_ = pipeline_->Counts();
  pipeline_.reset();
  source_.SetPosition(start_position_);
  serial_ = std::make_unique<TBZDecompressionStream>(source_);
  // What was handed out before this call comes again, unreported.
  std::vector<char> scratch(static_cast<size_t>(std::min(total_, kSkipBlock)));
  for (int64_t skipped = 0; skipped < total_;) {
    const int64_t n = serial_->Read(scratch.data(), std::min(total_ - skipped, kSkipBlock));
    // The serial decoder gave out these very bytes before; it cannot end
    // sooner unless the source changed under the stream.
    if (n <= 0) throw EBZCompressionError("error " + std::to_string(BZ_DATA_ERROR));
    skipped += n;
  }
  serial_->OnProgress = [this](int64_t total) {
    if (OnProgress) OnProgress(total);
  };
}

int64_t ParallelBZDecompressionStream::PeakBuffered() const {
  return pipeline_ ? pipeline_->PeakBuffered() : peak_buffered_;
}

BlockCounts ParallelBZDecompressionStream::Counts() const { return pipeline_ ? pipeline_->Counts() : counts_; }

int64_t ParallelBZDecompressionStream::Write(const void* /*buffer*/, int64_t /*count*/) {
  throw EBZDecompressionError("Invalid stream operation");
}

int64_t ParallelBZDecompressionStream::Seek(int64_t offset, platform::SeekOrigin origin) {
  if (origin == platform::SeekOrigin::Current && offset >= 0) return total_;
  throw EBZDecompressionError("Invalid stream operation");
}

}  // namespace setup
