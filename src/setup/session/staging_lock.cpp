/*
 * Keeps an exclusive flock on the staging folder for the run, so a second setup staging there is
 * refused; a folder the host cannot reach or open counts as free.
 */
#include "setup/session/staging_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/host_path.h"

namespace setup {

StagingLock::~StagingLock() { Release(); }

bool StagingLock::Take(const std::string& folder) {
  Release();
  if (!platform::HostCanReach(folder)) return true;
  const std::string host = platform::ToHostPath(folder.empty() ? "." : folder);
  const int fd = ::open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;
  int result;
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    // Only a lock held elsewhere refuses; any other flock error lets the run go on.
    const bool held_elsewhere = errno == EWOULDBLOCK;
    ::close(fd);
    return !held_elsewhere;
  }
  fd_ = fd;
  return true;
}

void StagingLock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing the only descriptor ends the lock
  fd_ = -1;
}

}  // namespace setup
