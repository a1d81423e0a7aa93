/*
 * Implements the exact-count helpers of the stream base and three streams. DescriptorStream passes
 * reads, writes, seeks and size to the fd_io functions, along with its path for error messages.
 * TFileStream opens that descriptor according to a FileMode. TMemoryStream keeps its bytes and a
 * position in a string. ReadUpTo loops over Read for callers that can accept a short result.
 */
#include "platform/stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/errors.h"
#include "platform/fd_io.h"
#include "platform/host_path.h"

namespace platform {

void TStream::ReadBuffer(void* buffer, int64_t count) {
  // A count of 0 or less never calls Read, so an empty request cannot fail, while a short read of
  // any length raises.
  if (count > 0 && Read(buffer, count) != count) throw EInOutError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, int64_t count) {
  if (count > 0 && Write(buffer, count) != count) throw EInOutError("Stream write error");
}

int64_t StreamSize(TStream& stream) { return stream.Seek(0, SeekOrigin::End); }

int64_t ReadUpTo(TStream& stream, void* buffer, int64_t count) {
  auto* p = static_cast<char*>(buffer);
  int64_t done = 0;
  while (done < count) {
    const int64_t n = stream.Read(p + done, count - done);
    if (n <= 0) break;
    // A Read that reports more than was still wanted would carry done past count, so it counts as
    // a read error.
    if (n > count - done) throw EInOutError("Stream read error");
    done += n;
  }
  return done;
}

DescriptorStream::~DescriptorStream() {
  // A TFileStream whose constructor throws still runs this destructor for its base, so fd_ is left
  // negative on those paths and nothing is closed.
  if (fd_ >= 0) CloseFileFd(fd_);
}

int64_t DescriptorStream::Read(void* buffer, int64_t count) { return ReadFd(fd_, buffer, count, path_); }

int64_t DescriptorStream::Write(const void* buffer, int64_t count) {
  return WriteFd(fd_, buffer, count, path_);
}

int64_t DescriptorStream::Seek(int64_t offset, SeekOrigin origin) {
  return SeekFd(fd_, offset, origin, path_);
}

int64_t DescriptorStream::Size() { return SizeOfFd(fd_, path_); }

TFileStream::TFileStream(const std::string& path, FileMode mode) : DescriptorStream(path) {
  fd_ = OpenFd(path, mode);
  if (fd_ < 0) {
    throw EInOutError(std::string(mode == FileMode::Create ? "Cannot create file \""
                                                            : "Cannot open file \"") +
                      PathForMessage(path) + "\". " + std::strerror(errno));
  }
  // A directory can be opened for reading, so it is refused here; fd_ is reset before the throw so
  // the base destructor does not close it a second time.
  if (IsDirectoryFd(fd_)) {
    CloseFileFd(fd_);
    fd_ = -1;
    throw EInOutError("Cannot open file \"" + PathForMessage(path) + "\". Is a directory");
  }
}

int64_t TMemoryStream::Read(void* buffer, int64_t count) {
  const int64_t size = static_cast<int64_t>(data_.size());
  if (count <= 0 || pos_ >= size) return 0;
  const int64_t n = std::min(count, size - pos_);
  std::memcpy(buffer, data_.data() + pos_, static_cast<size_t>(n));
  pos_ += n;
  return n;
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count) {
  if (count <= 0) return 0;
  // Writing beyond the end, after a seek past it, grows the string, and resize fills the gap with
  // zero bytes.
  const auto end = static_cast<size_t>(pos_ + count);
  if (end > data_.size()) data_.resize(end);
  std::memcpy(data_.data() + pos_, buffer, static_cast<size_t>(count));
  pos_ += count;
  return count;
}

int64_t TMemoryStream::Seek(int64_t offset, SeekOrigin origin) {
  const int64_t base = origin == SeekOrigin::Beginning ? 0
                       : origin == SeekOrigin::Current ? pos_
                                                       : static_cast<int64_t>(data_.size());
  // Seeking past the end is allowed and only moves the position; Read then returns 0 until a Write
  // fills the gap.
  if (base + offset < 0) throw EInOutError("Seek before the start of a memory stream");
  pos_ = base + offset;
  return pos_;
}

}  // namespace platform
