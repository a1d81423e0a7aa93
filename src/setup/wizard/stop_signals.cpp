/*
 * Turns SIGINT, SIGTERM and SIGHUP into calls of on_signal_ on a thread of the watcher's own. The
 * constructor blocks the three signals, opens a signalfd for them and an eventfd that only wakes
 * the thread for shutdown, then starts Watch, which polls both through the injected wait function.
 * The destructor writes the eventfd, joins the thread and only then closes both descriptors.
 */
#include "setup/wizard/stop_signals.h"

#include <signal.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace setup {

namespace {

// The set is shared by the blocking, the signalfd and the fallback unblocking, so a signal added
// here counts in all three.
sigset_t StopSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  return set;
}

}  // namespace

StopSignalWatcher::StopSignalWatcher(std::function<void(int)> on_signal, PollFn wait)
    : on_signal_(std::move(on_signal)), wait_(std::move(wait)) {
  const sigset_t set = StopSignals();
  if (pthread_sigmask(SIG_BLOCK, &set, nullptr) != 0)
    throw std::runtime_error("Cannot block the stop signals");
  // A signalfd only receives blocked signals, which is why blocking comes first.
  signal_fd_ = signalfd(-1, &set, SFD_CLOEXEC);
  stop_fd_ = eventfd(0, EFD_CLOEXEC);
  if (signal_fd_ < 0 || stop_fd_ < 0) {
    if (signal_fd_ >= 0) close(signal_fd_);
    if (stop_fd_ >= 0) close(stop_fd_);
    throw std::runtime_error("Cannot watch the stop signals");
  }
  thread_ = std::thread([this] { Watch(); });
}

StopSignalWatcher::~StopSignalWatcher() {
  const uint64_t one = 1;
  if (write(stop_fd_, &one, sizeof one) < 0) {
    // The thread then ends with the program.
  }
  if (thread_.joinable()) thread_.join();
  close(signal_fd_);
  close(stop_fd_);
}

void StopSignalWatcher::Watch() {
  int failures = 0;
  for (;;) {
    pollfd fds[2] = {{signal_fd_, POLLIN, 0}, {stop_fd_, POLLIN, 0}};
    // Example: 20 consecutive failures with 10 ms pauses between them give up after 19 pauses,
    // about 190 ms; an EINTR is retried without counting.
    if (wait_(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      if (++failures >= kMaxPollFailures) {
        std::fprintf(stderr, "setup: cannot wait for stop signals (%s); they now end the setup"
                     " without clean-up\n", std::strerror(errno));
        // This thread now takes the signals the default way; it stays until
        // the watcher is destroyed, so that one thread always can.
        const sigset_t set = StopSignals();
        // The signals are unblocked only in this thread, so the kernel delivers them here and
        // their default action ends the process.
        pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
        uint64_t stop = 0;
        while (read(stop_fd_, &stop, sizeof stop) < 0 && errno == EINTR) {
        }
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(kPollFailurePauseMs));
      continue;
    }
    failures = 0;
    // The stop is checked first: when both are ready, the watcher ends without reading the pending
    // signal.
    if (fds[1].revents) return;
    if (fds[0].revents) {
      signalfd_siginfo info;
      if (read(signal_fd_, &info, sizeof info) == sizeof info && on_signal_)
        on_signal_(static_cast<int>(info.ssi_signo));
    }
  }
}

}  // namespace setup
