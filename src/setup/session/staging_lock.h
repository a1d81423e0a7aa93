#pragma once
// The temporary folder taken for one setup run: an exclusive lock on the
// folder itself (nothing is created for it), so that a second setup staging
// into the same folder is refused before it touches the first one's files.
// The lock ends with the object or the process.
#include <string>

namespace setup {

class StagingLock {
 public:
  StagingLock() = default;
  ~StagingLock();
  StagingLock(const StagingLock&) = delete;
  StagingLock& operator=(const StagingLock&) = delete;

  // Locks the folder (a host path in program text). False when another run
  // holds it; true when this object holds it now, or when the folder cannot
  // be opened or locked at all (the staging itself then reports the folder).
  bool Take(const std::string& folder);
  void Release();

 private:
  int fd_ = -1;
};

}  // namespace setup
