#include "platform/windows_file_stream.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/errors.h"
#include "platform/windows_paths.h"

namespace platform {
namespace {

// Each opener holds shared locks on marker bytes far beyond any file's data:
// one for each access it has and one for each access it denies. An opener
// may come in when nobody denies what it asks for and nobody holds what it
// denies. An exclusive flock on the file makes the test and the taking one
// step among openers (flock and these byte locks do not meet).
constexpr off_t kMarkBase = static_cast<off_t>(0x7FFFFFFF00000000LL);
constexpr off_t kHasRead = kMarkBase + 1;
constexpr off_t kHasWrite = kMarkBase + 2;
constexpr off_t kDeniesRead = kMarkBase + 3;
constexpr off_t kDeniesWrite = kMarkBase + 4;

bool Mark(int fd, off_t at) {
  struct flock fl {};
  fl.l_type = F_RDLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = at;
  fl.l_len = 1;
  return fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

// Whether another opener holds a mark.
bool Held(int fd, off_t at) {
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = at;
  fl.l_len = 1;
  if (fcntl(fd, F_OFD_GETLK, &fl) != 0) return false;
  return fl.l_type != F_UNLCK;
}

// True when the share modes let this opener in; it then holds its marks.
// lock_fd must be open for reading.
bool TakeShare(int lock_fd, bool reads, bool writes, ShareMode share) {
  const bool deny_read = share == ShareMode::DenyRead || share == ShareMode::Exclusive;
  const bool deny_write = share == ShareMode::DenyWrite || share == ShareMode::Exclusive;
  // The flock is held only for these few calls; one held longer belongs to
  // some other program, which is not waited for beyond about a second.
  int tries = 0;
  while (flock(lock_fd, LOCK_EX | LOCK_NB) != 0) {
    if ((errno != EWOULDBLOCK && errno != EINTR) || ++tries > 200) return false;
    usleep(5000);
  }
  bool ok = !(reads && Held(lock_fd, kDeniesRead)) && !(writes && Held(lock_fd, kDeniesWrite)) &&
            !(deny_read && Held(lock_fd, kHasRead)) && !(deny_write && Held(lock_fd, kHasWrite));
  if (ok) {
    ok = (!reads || Mark(lock_fd, kHasRead)) && (!writes || Mark(lock_fd, kHasWrite)) &&
         (!deny_read || Mark(lock_fd, kDeniesRead)) && (!deny_write || Mark(lock_fd, kDeniesWrite));
  }
  flock(lock_fd, LOCK_UN);
  return ok;
}

}  // namespace

WindowsFileStream::WindowsFileStream(const WindowsFileSystem& fs, const std::string& windows_path,
                                     FileMode mode, ShareMode share)
    : DescriptorStream(windows_path) {
  const std::string host = fs.ToHostPath(windows_path);
  bool reads = true, writes = true;
  int flags = O_CLOEXEC;
  switch (mode) {
    case FileMode::OpenRead: flags |= O_RDONLY; writes = false; break;
    case FileMode::OpenWrite: flags |= O_WRONLY; reads = false; break;
    case FileMode::OpenReadWrite: flags |= O_RDWR; break;
    case FileMode::Create: flags |= O_RDWR | O_CREAT; break;  // emptied once let in
  }
  const char* what = mode == FileMode::Create ? "Cannot create file \"" : "Cannot open file \"";
  fd_ = ::open(host.c_str(), flags, 0666);
  if (fd_ < 0) throw EInOutError(what + windows_path + "\". " + std::strerror(errno));
  struct stat st {};
  if (fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
    Close();
    throw EInOutError(what + windows_path + "\". Is a directory");
  }
  // The marks are read locks, which need a descriptor open for reading: a
  // file opened for writing only gets a second one for them.
  lock_fd_ = reads ? fd_ : ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
  LetIn(reads, writes, mode, share, what);
}

WindowsFileStream::WindowsFileStream(int fd, const std::string& windows_path, FileMode mode,
                                     ShareMode share)
    : DescriptorStream(windows_path) {
  fd_ = lock_fd_ = fd;
  const char* what = mode == FileMode::Create ? "Cannot create file \"" : "Cannot open file \"";
  if (fd_ < 0) throw EInOutError(what + windows_path + "\". Bad file descriptor");
  LetIn(true, true, mode, share, what);
}

void WindowsFileStream::LetIn(bool reads, bool writes, FileMode mode, ShareMode share,
                              const char* what) {
  if (lock_fd_ < 0 || !TakeShare(lock_fd_, reads, writes, share)) {
    Close();
    throw EInOutError(what + path_ + "\". The file is being used by another process");
  }
  if (mode == FileMode::Create && ftruncate(fd_, 0) != 0) {
    Close();
    throw EInOutError(what + path_ + "\". " + std::strerror(errno));
  }
}

WindowsFileStream::~WindowsFileStream() { Close(); }

void WindowsFileStream::Close() {
  if (lock_fd_ >= 0 && lock_fd_ != fd_) ::close(lock_fd_);
  if (fd_ >= 0) ::close(fd_);
  lock_fd_ = fd_ = -1;
}

}  // namespace platform
