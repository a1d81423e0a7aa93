#pragma once
// Read-only bzip2 decoding stream that decodes the blocks of the stream on
// every core (BlockPipeline) and hands the bytes out in order. It keeps the
// contract of TBZDecompressionStream: the same bytes, the same Read results,
// and for a damaged stream the same exception with the same text at the same
// place, because whatever the blocks cannot vouch for is decoded again by a
// TBZDecompressionStream from the stream's start, skipping the bytes already
// handed out. The source must be seekable; it is not owned and must outlive
// the stream.
#include <cstdint>
#include <memory>

#include "platform/stream.h"
#include "setup/archive/bzip2_block_pipeline.h"
#include "setup/archive/bzlib.h"
#include "setup/progress/progress.h"

namespace setup {

class ParallelBZDecompressionStream : public platform::TStream {
 public:
  // Starts decoding at the source's current position. The workers start
  // with the first Read.
  explicit ParallelBZDecompressionStream(platform::TStream& source,
                                         const ParallelBZOptions& options = {});
  // Ends and joins the workers; no thread outlives the stream.
  ~ParallelBZDecompressionStream() override;
  ParallelBZDecompressionStream(const ParallelBZDecompressionStream&) = delete;
  ParallelBZDecompressionStream& operator=(const ParallelBZDecompressionStream&) = delete;

  // As TBZDecompressionStream::Read: count bytes, fewer only at the end of
  // the stream, then 0; a damaged stream raises EBZCompressionError "error
  // <libbz2 code>" (or EBZip2Error "Compression Error <n>").
  int64_t Read(void* buffer, int64_t count) override;
  // Always raises EBZDecompressionError "Invalid stream operation".
  int64_t Write(const void* buffer, int64_t count) override;
  // Seek(n >= 0, Current) returns the total handed out; any other seek raises
  // EBZDecompressionError "Invalid stream operation".
  int64_t Seek(int64_t offset, platform::SeekOrigin origin) override;

  // Called with the running total of bytes handed out.
  ProgressFn OnProgress;

  int Workers() const { return workers_; }
  // True once the stream decodes serially (see above).
  bool DecodesSerially() const { return serial_ != nullptr; }
  // The most decoded bytes the workers held at one time.
  int64_t PeakBuffered() const;
  // How the blocks the workers handed out were decoded (until the stream
  // went serial).
  BlockCounts Counts() const;

 private:
  void SwitchToSerial();

  platform::TStream& source_;
  int64_t start_position_;
  int workers_;
  std::unique_ptr<BlockPipeline> pipeline_;
  std::unique_ptr<TBZDecompressionStream> serial_;
  int64_t total_ = 0;
  int64_t peak_buffered_ = 0;
  BlockCounts counts_;
  bool ended_ = false;
};

}  // namespace setup
