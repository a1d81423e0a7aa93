#pragma once
// A file opened through its Windows path with a share mode, as the programs
// open payload and target files. The share mode says what other openers may
// do while this one is open; it is kept among the programs of this system
// with open-file-description locks on the host (advisory: other host
// programs are not held back). Opening against the share mode of an open
// file raises EInOutError, as does a file that cannot be opened.
#include <cstdint>
#include <string>

#include "platform/stream.h"

namespace platform {

class WindowsFileSystem;

enum class ShareMode {
  DenyNone,   // others may read and write
  DenyRead,   // others may write but not read
  DenyWrite,  // others may read but not write
  Exclusive,  // others may neither read nor write
};

class WindowsFileStream : public TStream {
 public:
  WindowsFileStream(const WindowsFileSystem& fs, const std::string& windows_path, FileMode mode,
                    ShareMode share = ShareMode::DenyNone);
  // Takes over a descriptor open for reading and writing (a file opened
  // beneath its folder, platform/beneath.h); the share mode is taken as
  // above, and FileMode::Create empties the file once let in. The stream
  // closes the descriptor, also when it throws.
  WindowsFileStream(int fd, const std::string& windows_path, FileMode mode,
                    ShareMode share = ShareMode::DenyNone);
  ~WindowsFileStream() override;
  WindowsFileStream(const WindowsFileStream&) = delete;
  WindowsFileStream& operator=(const WindowsFileStream&) = delete;

  int64_t Read(void* buffer, int64_t count) override;
  int64_t Write(const void* buffer, int64_t count) override;
  int64_t Seek(int64_t offset, SeekOrigin origin) override;
  int64_t Size();
  int Handle() const override { return fd_; }
  // The Windows path the file was opened by.
  const std::string& FileName() const { return path_; }

 private:
  void Close();
  // Takes the share marks and, for FileMode::Create, empties the file.
  void LetIn(bool reads, bool writes, FileMode mode, ShareMode share, const char* what);

  std::string path_;
  int fd_ = -1;
  int lock_fd_ = -1;  // holds the share marks: fd_, or a read-only twin

};

}  // namespace platform
