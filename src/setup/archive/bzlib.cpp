#include "setup/archive/bzlib.h"

#include <cstdlib>
#include <string>

namespace setup {

namespace {

// libbz2 counts output room in an unsigned int; larger requests are served
// in part, as any stream may.
constexpr int64_t kMaxReadChunk = int64_t{1} << 30;

std::string ErrorText(int code) { return "error " + std::to_string(code); }

}  // namespace

// libbz2 asks for items * size bytes. The hooks are C functions that never
// throw: a refused or overflowing request is a null pointer, which libbz2
// turns into its own memory error.
extern "C" {
static void* BZ2AllocHook(void* /*opaque*/, int items, int size) {
  if (items <= 0 || size <= 0) return nullptr;
  const auto n = static_cast<unsigned long long>(items) * static_cast<unsigned long long>(size);
  if (n > static_cast<unsigned long long>(INT32_MAX)) return nullptr;
  return std::malloc(static_cast<size_t>(n));
}

static void BZ2FreeHook(void* /*opaque*/, void* block) { std::free(block); }

static void* BZ2CachedAllocHook(void* opaque, int items, int size) {
  if (items <= 0 || size <= 0) return nullptr;
  const auto n = static_cast<unsigned long long>(items) * static_cast<unsigned long long>(size);
  if (n > static_cast<unsigned long long>(INT32_MAX)) return nullptr;
  return static_cast<setup::Bz2MemoryCache*>(opaque)->Allocate(static_cast<size_t>(n));
}

static void BZ2CachedFreeHook(void* opaque, void* block) {
  static_cast<setup::Bz2MemoryCache*>(opaque)->Free(block);
}
}

Bz2MemoryCache::~Bz2MemoryCache() {
  for (Slot& slot : slots_) std::free(slot.block);
}

void* Bz2MemoryCache::Allocate(size_t size) noexcept {
  for (Slot& slot : slots_) {
    if (slot.block != nullptr && !slot.in_use && slot.size == size) {
      slot.in_use = true;
      return slot.block;
    }
  }
  void* block = std::malloc(size);
  if (block == nullptr) return nullptr;
  // Kept in an empty slot, or in place of a kept block of another size;
  // with every slot in use the block is simply not kept.
  Slot* keep = nullptr;
  for (Slot& slot : slots_) {
    if (slot.block == nullptr) {
      keep = &slot;
      break;
    }
    if (!slot.in_use && keep == nullptr) keep = &slot;
  }
  if (keep != nullptr) {
    std::free(keep->block);
    *keep = {block, size, true};
  }
  return block;
}

void Bz2MemoryCache::Free(void* block) noexcept {
  for (Slot& slot : slots_) {
    if (slot.block == block && block != nullptr) {
      slot.in_use = false;
      return;
    }
  }
  std::free(block);
}

#ifdef TIVRA_BZ2_INTERNAL_ERROR_HOOK
// This libbz2 was built without its own error printing and leaves its
// internal-error hook to the program. The hook runs inside libbz2's C frames,
// where no exception may pass, and it has no context argument: it notes the
// number for the step running on this thread, and the step raises EBZip2Error
// once libbz2 has returned.
namespace {
struct InternalErrorSlot {
  bool raised = false;
  int code = 0;
};
thread_local InternalErrorSlot* running_slot = nullptr;
}  // namespace

extern "C" void bz_internal_error(int errcode) {
  if (running_slot != nullptr && !running_slot->raised) {
    running_slot->raised = true;
    running_slot->code = errcode;
  }
}
#endif

void SetBz2HeapHooks(bz_stream& bz, Bz2MemoryCache* cache) {
  bz.bzalloc = cache != nullptr ? BZ2CachedAllocHook : BZ2AllocHook;
  bz.bzfree = cache != nullptr ? BZ2CachedFreeHook : BZ2FreeHook;
  bz.opaque = cache;
}

int Bz2DecompressStep(bz_stream& bz) {
#ifdef TIVRA_BZ2_INTERNAL_ERROR_HOOK
  InternalErrorSlot slot;
  running_slot = &slot;
  const int r = BZ2_bzDecompress(&bz);
  running_slot = nullptr;
  if (slot.raised) throw EBZip2Error("Compression Error " + std::to_string(slot.code));
  return r;
#else
  return BZ2_bzDecompress(&bz);
#endif
}

TCustomBZip2Stream::TCustomBZip2Stream(platform::TStream& source)
    : source_(source),
      source_position_(source.Position()),
      buffer_(new char[kInputBufferSize]) {
  SetBz2HeapHooks(bz_);
  bz_.next_in = buffer_.get();
  bz_.avail_in = 0;
}

TCustomBZip2Stream::~TCustomBZip2Stream() = default;

int64_t TCustomBZip2Stream::TotalOut() const {
  return static_cast<int64_t>((static_cast<uint64_t>(bz_.total_out_hi32) << 32) |
                              bz_.total_out_lo32);
}

void TCustomBZip2Stream::Progress() {
  if (OnProgress) OnProgress(TotalOut());
}

TBZDecompressionStream::TBZDecompressionStream(platform::TStream& source)
    : TCustomBZip2Stream(source) {
  const int r = BZ2_bzDecompressInit(&bz_, 0, 0);
  if (r < 0) throw EBZDecompressionError(ErrorText(r));
  initialised_ = true;
}

TBZDecompressionStream::~TBZDecompressionStream() {
  if (initialised_) BZ2_bzDecompressEnd(&bz_);
}

bool TBZDecompressionStream::FillInput() {
  if (bz_.avail_in > 0) return true;
  const int64_t n = source_.Read(buffer_.get(), kInputBufferSize);
  if (n <= 0) return false;
  bz_.next_in = buffer_.get();
  bz_.avail_in = static_cast<unsigned>(n);
  source_position_ = source_.Position();
  return true;
}

int TBZDecompressionStream::Step() {
  const int r = Bz2DecompressStep(bz_);
  if (r < 0) throw EBZCompressionError(ErrorText(r));
  if (r == BZ_STREAM_END) stream_ended_ = true;
  return r;
}

int64_t TBZDecompressionStream::Read(void* buffer, int64_t count) {
  if (count <= 0) return 0;
  const auto room = static_cast<unsigned>(count < kMaxReadChunk ? count : kMaxReadChunk);
  bz_.next_out = static_cast<char*>(buffer);
  bz_.avail_out = room;

  if (source_.Position() != source_position_) source_.SetPosition(source_position_);

  // Every pass either consumes input, puts out bytes or leaves the loop, so
  // the loop ends after at most (input bytes + room) passes.
  while (bz_.avail_out > 0) {
    if (!FillInput()) {
      // The source is exhausted. After the end of the stream that is the
      // clean end. Before it, libbz2 may still hold decoded bytes of its
      // current block; once it has none, the stream was cut short.
      if (stream_ended_) break;
      const unsigned before = bz_.avail_out;
      Step();
      Progress();
      if (stream_ended_ || bz_.avail_out != before) continue;
      if (bz_.avail_out < room) break;  // hand out what this call produced first
      throw EBZCompressionError(ErrorText(BZ_UNEXPECTED_EOF));
    }
    // Bytes after the end of the stream make this step answer libbz2's
    // sequence error: the container must end where the stream ends.
    const unsigned in_before = bz_.avail_in;
    const unsigned out_before = bz_.avail_out;
    const int r = Step();
    Progress();
    if (r == BZ_OK && bz_.avail_in == in_before && bz_.avail_out == out_before) {
      // libbz2 neither took input nor gave output: it cannot go on.
      throw EBZCompressionError(ErrorText(BZ_DATA_ERROR));
    }
  }
  return room - bz_.avail_out;
}

int64_t TBZDecompressionStream::Write(const void* /*buffer*/, int64_t /*count*/) {
  throw EBZDecompressionError("Invalid stream operation");
}

int64_t TBZDecompressionStream::Seek(int64_t offset, platform::SeekOrigin origin) {
  if (origin == platform::SeekOrigin::Current && offset >= 0) return TotalOut();
  throw EBZDecompressionError("Invalid stream operation");
}

}  // namespace setup
