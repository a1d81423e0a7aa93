#pragma once
// Interrupt and termination signals (SIGINT, SIGTERM) turned into a call on
// a thread of the watcher's own, so that the program can end in order
// (remove its staging files) instead of dying where it stands.
#include <functional>
#include <thread>

namespace setup {

class StopSignalWatcher {
 public:
  // Blocks the two signals in the calling thread (make the watcher before
  // any other thread) and waits for them; on_signal runs on the watcher's
  // thread once per signal and must only hand the request over to the
  // user-interface thread.
  explicit StopSignalWatcher(std::function<void()> on_signal);
  ~StopSignalWatcher();
  StopSignalWatcher(const StopSignalWatcher&) = delete;
  StopSignalWatcher& operator=(const StopSignalWatcher&) = delete;

 private:
  void Watch();

  std::function<void()> on_signal_;
  int signal_fd_ = -1;
  int stop_fd_ = -1;
  std::thread thread_;
};

}  // namespace setup
