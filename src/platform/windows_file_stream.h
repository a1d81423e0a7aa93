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

class WindowsFileStream : public DescriptorStream {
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
  // FileName() is the Windows path the file was opened by.

 private:
  void Close();
  // Takes the share marks and, for FileMode::Create, empties the file.
  void LetIn(bool reads, bool writes, FileMode mode, ShareMode share, const char* what);

  int lock_fd_ = -1;  // holds the share marks: fd_, or a read-only twin

};

}  // namespace platform
