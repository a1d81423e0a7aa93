#pragma once
// The stop signals (SIGINT, SIGTERM and the hang-up SIGHUP of a closed
// terminal or a logout) turned into a call on a thread of the watcher's own,
// so that the program can end in order (remove its staging files) instead of
// dying where it stands.
#include <poll.h>

#include <functional>
#include <thread>

namespace setup {

class StopSignalWatcher {
 public:
  using PollFn = std::function<int(pollfd* fds, nfds_t count, int timeout_ms)>;

  // Blocks the stop signals in the calling thread (make the watcher before
  // any other thread) and waits for them; on_signal runs on the watcher's
  // thread once per signal with its number and must only hand the request
  // over to the user-interface thread. `wait` is the poll the watcher uses
  // (tests hand in a failing one). When polling fails persistently the
  // watcher says so on standard error, unblocks the signals in its own thread
  // (so that they end the program the default way) and waits there for its
  // end.
  explicit StopSignalWatcher(std::function<void(int signal_number)> on_signal,
                             PollFn wait = ::poll);
  ~StopSignalWatcher();
  StopSignalWatcher(const StopSignalWatcher&) = delete;
  StopSignalWatcher& operator=(const StopSignalWatcher&) = delete;

  // Consecutive failed polls after which the watcher gives up, and the pause
  // after each.
  static constexpr int kMaxPollFailures = 20;
  static constexpr int kPollFailurePauseMs = 10;

 private:
  void Watch();

  std::function<void(int)> on_signal_;
  PollFn wait_;
  int signal_fd_ = -1;
  int stop_fd_ = -1;
  std::thread thread_;
};

}  // namespace setup
