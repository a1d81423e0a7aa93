/*
 * Wraps POSIX descriptor calls for the stream and text file code. OpenFd maps a FileMode to open
 * flags on the host path. The read, write, seek and size helpers turn failures into EInOutError
 * naming the file. ReadFd and WriteAll repeat their calls until the whole count is moved, the end
 * is reached, or an error occurs.
 */
#include "platform/fd_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/errors.h"
#include "platform/host_path.h"

namespace platform {

int OpenFd(const std::string& path, FileMode mode) {
  int flags = O_CLOEXEC;
  switch (mode) {
    case FileMode::OpenRead: flags |= O_RDONLY; break;
    case FileMode::OpenWrite: flags |= O_WRONLY; break;
    case FileMode::OpenReadWrite: flags |= O_RDWR; break;
    case FileMode::Create: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
  }
  // A new file gets 0666 reduced by the process umask; the mode is ignored unless O_CREAT is set.
  return ::open(ToHostPath(path).c_str(), flags, 0666);
}

bool IsDirectoryFd(int fd) {
  struct stat st {};
  return fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

void CloseFileFd(int fd) { ::close(fd); }

// Opens in binary mode, so CR LF written through the C file passes through unchanged.
std::FILE* CreateCFile(const std::string& path) { return std::fopen(ToHostPath(path).c_str(), "wb"); }

int64_t ReadFd(int fd, void* buffer, int64_t count, const std::string& name) {
  if (count <= 0) return 0;
  int64_t done = 0;
  auto* p = static_cast<char*>(buffer);
  while (done < count) {
    const ssize_t n = ::read(fd, p + done, static_cast<size_t>(count - done));
    if (n < 0) {
      // A read interrupted by a signal is retried; any other error drops the bytes already read
      // and raises.
      if (errno == EINTR) continue;
      throw EInOutError("Read error on file \"" + name + "\"");
    }
    // A zero read is the end of the file, and the short count is returned rather than raised.
    if (n == 0) break;
    done += n;
  }
  return done;
}

bool WriteAll(int fd, const void* buffer, size_t count) {
  const auto* p = static_cast<const char*>(buffer);
  while (count > 0) {
    const ssize_t n = ::write(fd, p, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that moves nothing would loop for ever, so it is reported as EIO and callers that
      // read errno see a failure.
      if (n == 0) errno = EIO;
      return false;
    }
    p += n;
    count -= static_cast<size_t>(n);
  }
  return true;
}

int64_t WriteFd(int fd, const void* buffer, int64_t count, const std::string& name) {
  if (count <= 0) return 0;
  if (!WriteAll(fd, buffer, static_cast<size_t>(count)))
    throw EInOutError("Write error on file \"" + name + "\"");
  return count;
}

int64_t SeekFd(int fd, int64_t offset, SeekOrigin origin, const std::string& name) {
  const int whence = origin == SeekOrigin::Beginning ? SEEK_SET
                     : origin == SeekOrigin::Current ? SEEK_CUR
                                                     : SEEK_END;
  const off_t r = ::lseek(fd, static_cast<off_t>(offset), whence);
  if (r < 0) throw EInOutError("Seek error on file \"" + name + "\"");
  // lseek returns the new offset from the start of the file, which StreamSize relies on when
  // seeking to the end.
  return r;
}

int64_t SizeOfFd(int fd, const std::string& name) {
  struct stat st {};
  if (fstat(fd, &st) != 0) throw EInOutError("Cannot read size of \"" + name + "\"");
  return st.st_size;
}

}  // namespace platform
