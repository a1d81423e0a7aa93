#include "platform/replace_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/errors.h"
#include "platform/fd_io.h"
#include "platform/host_path.h"

namespace platform {
namespace {

// A stale new file is removed and made afresh; another program racing for
// the same name cannot keep this going for ever.
constexpr int kCreateAttempts = 8;
// Milliseconds a new file may be held by another save's look at it.
constexpr int kLockTries = 100;

// Whether a save running now holds the new file: it keeps the file locked
// from its creation until it is renamed or removed. A name that is no plain
// file (a symbolic link) is held by nobody; unlinking it only drops the name.
bool HeldByAnotherSave(const std::string& new_path) {
  const int fd = ::open(new_path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

// Whether the name still leads to the open file.
bool NameLeadsTo(const std::string& path, int fd) {
  struct stat named {}, opened {};
  return lstat(path.c_str(), &named) == 0 && fstat(fd, &opened) == 0 &&
         named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
}

}  // namespace

std::string FileReplacer::NewFileName(const std::string& host_path) {
  const auto slash = host_path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "" : host_path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? host_path : host_path.substr(slash + 1);
  return folder + "." + name + ".new";
}

FileReplacer::FileReplacer(std::string host_path, std::string shown_name)
    : host_path_(std::move(host_path)),
      shown_name_(std::move(shown_name)),
      new_path_(NewFileName(host_path_)) {
  // The new file lies in the target's folder, so that the final rename stays
  // on one file system. It is always made new (O_EXCL never follows a link);
  // one that is there already was left by a save that was stopped, and is
  // removed first unless a save running now still writes it.
  for (int attempt = 0; attempt < kCreateAttempts && fd_ < 0; ++attempt) {
    fd_ = ::open(new_path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0) break;
    if (errno != EEXIST) Fail("Cannot create file");
    if (HeldByAnotherSave(new_path_)) FailBusy();
    if (::unlink(new_path_.c_str()) != 0 && errno != ENOENT) Fail("Cannot create file");
  }
  if (fd_ < 0) {
    errno = EEXIST;
    Fail("Cannot create file");
  }
  // Held from here until the rename or the removal. Only another save's
  // look at the file (above) can hold it for a moment; a file system without
  // locks leaves the file unlocked.
  for (int tries = 0; flock(fd_, LOCK_EX | LOCK_NB) != 0; ++tries) {
    if (errno != EWOULDBLOCK && errno != EINTR) break;
    if (tries >= kLockTries) FailBusy();
    usleep(1000);
  }
  struct stat old {};
  if (stat(host_path_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) fchmod(fd_, old.st_mode & 07777);
}

FileReplacer::~FileReplacer() {
  if (!committed_) Discard();
}

void FileReplacer::Discard() {
  if (fd_ < 0) return;
  // Only this save's own file goes; another save may own the name by now.
  if (NameLeadsTo(new_path_, fd_)) ::unlink(new_path_.c_str());
  ::close(fd_);
  fd_ = -1;
}

void FileReplacer::Fail(const std::string& what) {
  const std::string reason = std::strerror(errno);
  Discard();
  throw EInOutError(what + " \"" + shown_name_ + "\": " + reason);
}

void FileReplacer::FailBusy() {
  Discard();
  throw EInOutError("The file \"" + shown_name_ + "\" is being saved by another program");
}

void FileReplacer::Write(std::string_view bytes) {
  if (fd_ < 0 || committed_) throw EInOutError("File not open \"" + shown_name_ + "\"");
  if (!WriteAll(fd_, bytes.data(), bytes.size())) Fail("Write error on file");
}

void FileReplacer::Commit() {
  if (fd_ < 0 || committed_) throw EInOutError("File not open \"" + shown_name_ + "\"");
  if (::fsync(fd_) != 0) Fail("Write error on file");
  if (!NameLeadsTo(new_path_, fd_)) FailBusy();
  if (std::rename(new_path_.c_str(), host_path_.c_str()) != 0) Fail("Write error on file");
  committed_ = true;
  // The content is on the disk and in place; closing releases the lock.
  ::close(fd_);
  fd_ = -1;
}

void ReplaceHostFile(const std::string& host_path, std::string_view bytes,
                     const std::string& shown_name) {
  FileReplacer replacer(host_path, shown_name);
  replacer.Write(bytes);
  replacer.Commit();
}

void ReplaceFile(const std::string& path, std::string_view bytes) {
  ReplaceHostFile(ToHostPath(path), bytes, PathForMessage(path));
}

}  // namespace platform
