/*
 * Opens files by path as C runtime descriptors, then reads, writes, seeks and sizes them, turning
 * failures into errno values or EInOutError. OpenFd refuses folders, maps FileMode to CreateFileW
 * access, disposition and runtime flags, and opens with every kind of sharing. It then wraps the
 * handle with _open_osfhandle, so the descriptor owns the handle from then on. Reads and writes
 * loop in pieces of at most kMaxChunk, because each runtime call takes an unsigned int count.
 */
#include "platform/fd_io.h"

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include "platform/win/windows_api.h"

#include <algorithm>
#include <cerrno>
#include <climits>

#include "platform/errors.h"
#include "platform/host_path.h"
#include "platform/win/wide_text.h"

namespace platform {
namespace {

// One call of the C runtime reads or writes at most this many bytes.
constexpr int64_t kMaxChunk = 1 << 30;

// The C runtime's errno for the last Win32 error of a failed open.
int ErrnoOfLastError() {
  // Any code not listed becomes EIO; for example, a file held open without sharing by another
  // process gives ERROR_SHARING_VIOLATION, which becomes EACCES.
  switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT: return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    default: return EIO;
  }
}

}  // namespace

int OpenFd(const std::string& path, FileMode mode) {
  if (!HostCanReach(path)) ToHostPath(path);  // raises EHostNameError naming the folder
  const std::wstring wide = WidePath(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  // A missing path gives INVALID_FILE_ATTRIBUTES and falls through, so CreateFileW reports it.
  // Only an existing folder is turned away here, which is why IsDirectoryFd can answer false.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    errno = EISDIR;
    return -1;
  }
  DWORD access = GENERIC_READ;
  DWORD disposition = OPEN_EXISTING;
  int flags = _O_BINARY | _O_NOINHERIT;
  // Only Create makes or truncates the file (CREATE_ALWAYS); every other mode needs it to exist.
  // OpenWrite replaces GENERIC_READ instead of adding to it.
  switch (mode) {
    case FileMode::OpenRead: flags |= _O_RDONLY; break;
    case FileMode::OpenWrite: access = GENERIC_WRITE; flags |= _O_WRONLY; break;
    case FileMode::OpenReadWrite: access |= GENERIC_WRITE; flags |= _O_RDWR; break;
    case FileMode::Create:
      access |= GENERIC_WRITE;
      disposition = CREATE_ALWAYS;
      flags |= _O_RDWR;
      break;
  }
  // Others may read, write, rename and delete the file while it is open, as
  // on other systems.
  const HANDLE handle =
      CreateFileW(wide.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    errno = ErrnoOfLastError();
    return -1;
  }
  // Once this succeeds, _close of the descriptor also closes the handle. On failure the handle is
  // still separate and must be closed here.
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), flags);
  if (fd < 0) {
    CloseHandle(handle);
    errno = EMFILE;
  }
  return fd;
}

void CloseFileFd(int fd) { _close(fd); }

// OpenFd opens no folders here.
bool IsDirectoryFd(int) { return false; }

std::FILE* CreateCFile(const std::string& path) {
  const int fd = OpenFd(path, FileMode::Create);
  if (fd < 0) return nullptr;
  // After a successful _fdopen, fclose on the FILE closes both descriptor and handle; the
  // descriptor is closed directly only when _fdopen fails.
  std::FILE* file = _fdopen(fd, "wb");
  if (!file) _close(fd);
  return file;
}

// Returns fewer than count bytes only at end of file, where n == 0 ends the loop. A 3 GiB request
// takes three 1 GiB reads.
int64_t ReadFd(int fd, void* buffer, int64_t count, const std::string& name) {
  if (count <= 0) return 0;
  int64_t done = 0;
  auto* p = static_cast<char*>(buffer);
  while (done < count) {
    const int n = _read(fd, p + done, static_cast<unsigned>(std::min(count - done, kMaxChunk)));
    if (n < 0) throw EInOutError("Read error on file \"" + name + "\"");
    if (n == 0) break;
    done += n;
  }
  return done;
}

// Returns false with errno set. A write of zero bytes counts as failure with EIO, so the loop
// cannot spin without progress; short writes just advance p.
bool WriteAll(int fd, const void* buffer, size_t count) {
  const auto* p = static_cast<const char*>(buffer);
  while (count > 0) {
    const size_t chunk = std::min<size_t>(count, kMaxChunk);
    const int n = _write(fd, p, static_cast<unsigned>(chunk));
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    p += n;
    count -= static_cast<size_t>(n);
  }
  return true;
}

// Returns count unchanged, since WriteAll either writes everything or fails.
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
  // The 64-bit seek lets offsets past 2 GiB work; the result is the new position from the start.
  const int64_t r = _lseeki64(fd, offset, whence);
  if (r < 0) throw EInOutError("Seek error on file \"" + name + "\"");
  return r;
}

int64_t SizeOfFd(int fd, const std::string& name) {
  const int64_t size = _filelengthi64(fd);
  if (size < 0) throw EInOutError("Cannot read size of \"" + name + "\"");
  return size;
}

}  // namespace platform
