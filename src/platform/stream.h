#pragma once
// Byte streams: the base every reader and decoder stream derives from, a file
// stream and a memory stream. Sizes and counts are 64-bit; a Read returns the
// number of bytes delivered (0 at the end, negative where a stream says so).
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

namespace platform {

enum class SeekOrigin { Beginning, Current, End };

class TStream {
 public:
  virtual ~TStream() = default;
  virtual int64_t Read(void* buffer, int64_t count) = 0;
  virtual int64_t Write(const void* buffer, int64_t count) = 0;
  virtual int64_t Seek(int64_t offset, SeekOrigin origin) = 0;

  // The open file descriptor of a stream over a file on disk, for the copies
  // the kernel makes between files (CopyBlocks); -1 for any other stream.
  virtual int Handle() const { return -1; }

  int64_t Position() { return Seek(0, SeekOrigin::Current); }
  void SetPosition(int64_t pos) { Seek(pos, SeekOrigin::Beginning); }
  // Reads exactly count bytes or raises EInOutError.
  void ReadBuffer(void* buffer, int64_t count);
  // Writes exactly count bytes or raises EInOutError.
  void WriteBuffer(const void* buffer, int64_t count);
};

// The size of a seekable stream; the stream is left positioned at its end.
int64_t StreamSize(TStream& stream);

// Reads until count bytes are in or the stream has no more (a Read giving 0,
// or below 0, ends it); returns how many bytes arrived. A Read that claims
// more bytes than asked for raises EInOutError.
int64_t ReadUpTo(TStream& stream, void* buffer, int64_t count);

enum class FileMode {
  OpenRead,        // existing file, read only; others may read and write it
  OpenWrite,       // existing file, write only, not truncated, not created
  OpenReadWrite,   // existing file, read and write
  Create,          // created anew (or emptied), read and write
};

// A stream over a file descriptor it owns and closes: the reads, writes,
// seeks and size that every stream over a file on disk shares. Failures
// raise EInOutError naming the file by the path it was opened by.
class DescriptorStream : public TStream {
 public:
  ~DescriptorStream() override;
  DescriptorStream(const DescriptorStream&) = delete;
  DescriptorStream& operator=(const DescriptorStream&) = delete;

  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, SeekOrigin origin) override;
  int64_t Size();
  int Handle() const override { return fd_; }
  // The path the file was opened by.
  const std::string& FileName() const { return path_; }

 protected:
  explicit DescriptorStream(std::string path) : path_(std::move(path)) {}

  std::string path_;
  int fd_ = -1;
};

// A file on disk by its path. Opening failures raise EInOutError.
class TFileStream : public DescriptorStream {
 public:
  TFileStream(const std::string& path, FileMode mode);
};

// A growable block of memory.
class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::string bytes) : data_(std::move(bytes)) {}
  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, SeekOrigin origin) override;
  const std::string& Bytes() const { return data_; }

 private:
  std::string data_;
  int64_t pos_ = 0;
};

}  // namespace platform
