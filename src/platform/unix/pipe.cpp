#include "platform/pipe.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>

#include "platform/errors.h"
#include "platform/fd_io.h"

namespace platform {

namespace {

// Writing into a pipe whose read end is closed raises SIGPIPE, whose default
// action ends the whole process. Changing the process-wide disposition would
// reach into every other part of the program, so the writing thread instead
// blocks SIGPIPE for the length of its own write: a blocked SIGPIPE caused by
// a write stays pending on that thread, the write fails with EPIPE, and the
// pending signal is taken off again before the old mask comes back. A SIGPIPE
// that was already pending before the write is left alone.
class SigPipeBlock {
 public:
  SigPipeBlock() {
    sigemptyset(&pipe_set_);
    sigaddset(&pipe_set_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_set_, &old_mask_);
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    was_pending_ = sigismember(&pending, SIGPIPE) == 1;
  }

  ~SigPipeBlock() { pthread_sigmask(SIG_SETMASK, &old_mask_, nullptr); }

  SigPipeBlock(const SigPipeBlock&) = delete;
  SigPipeBlock& operator=(const SigPipeBlock&) = delete;

  // Takes off the SIGPIPE that a failed write left pending on this thread.
  void DiscardRaised() {
    if (was_pending_) return;
    const timespec zero{0, 0};
    while (sigtimedwait(&pipe_set_, nullptr, &zero) < 0 && errno == EINTR) {
    }
  }

 private:
  sigset_t pipe_set_{};
  sigset_t old_mask_{};
  bool was_pending_ = false;
};

void CloseFd(int& fd) {
  if (fd >= 0) {
    ::close(fd);
    fd = -1;
  }
}

}  // namespace

AnonymousPipe::AnonymousPipe(int buffer_size) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    throw EInOutError(std::string("Cannot create a pipe. ") + std::strerror(errno));
  }
  read_fd_ = fds[0];
  write_fd_ = fds[1];
#ifdef F_SETPIPE_SZ
  if (buffer_size > 0) fcntl(write_fd_, F_SETPIPE_SZ, buffer_size);
#else
  (void)buffer_size;
#endif
}

AnonymousPipe::~AnonymousPipe() {
  CloseFd(read_fd_);
  CloseFd(write_fd_);
}

int64_t AnonymousPipe::Read(void* buffer, int64_t count) {
  if (read_fd_ < 0) return -1;
  if (count <= 0) return 0;
  for (;;) {
    const ssize_t n = ::read(read_fd_, buffer, static_cast<size_t>(count));
    if (n >= 0) return n;
    if (errno != EINTR) return -1;
  }
}

int64_t AnonymousPipe::Write(const void* buffer, int64_t count) {
  if (write_fd_ < 0) return -1;
  if (count <= 0) return 0;
  SigPipeBlock block;
  if (WriteAll(write_fd_, buffer, static_cast<size_t>(count))) return count;
  if (errno == EPIPE) block.DiscardRaised();
  return -1;
}

void AnonymousPipe::CloseReadEnd() { CloseFd(read_fd_); }

void AnonymousPipe::CloseWriteEnd() { CloseFd(write_fd_); }

int AnonymousPipe::BufferSize() const {
#ifdef F_GETPIPE_SZ
  const int fd = read_fd_ >= 0 ? read_fd_ : write_fd_;
  if (fd >= 0) return fcntl(fd, F_GETPIPE_SZ);
#endif
  return -1;
}

void Yield() { std::this_thread::yield(); }

}  // namespace platform
