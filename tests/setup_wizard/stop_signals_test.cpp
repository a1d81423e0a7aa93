// The stop-signal watcher: a hang-up reaches the program like a termination,
// and a poll that keeps failing makes the watcher give up instead of spinning.
#include "setup/wizard/stop_signals.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace setup::testing {
namespace {

using namespace std::chrono_literals;

// Puts the test thread's signal mask back afterwards: the watcher blocks the
// stop signals in the thread that makes it.
class StopSignalWatch : public ::testing::Test {
 protected:
  void SetUp() override { pthread_sigmask(SIG_SETMASK, nullptr, &old_mask_); }
  void TearDown() override { pthread_sigmask(SIG_SETMASK, &old_mask_, nullptr); }

 private:
  sigset_t old_mask_;
};

TEST_F(StopSignalWatch, EveryStopSignalArrivesWithItsNumber) {
  std::mutex m;
  std::condition_variable arrived;
  std::vector<int> seen;
  StopSignalWatcher watcher([&](int signal_number) {
    std::lock_guard<std::mutex> lock(m);
    seen.push_back(signal_number);
    arrived.notify_all();
  });
  for (int signal_number : {SIGHUP, SIGTERM, SIGINT}) {
    std::unique_lock<std::mutex> lock(m);
    const size_t before = seen.size();
    ASSERT_EQ(kill(getpid(), signal_number), 0);
    ASSERT_TRUE(arrived.wait_for(lock, 5s, [&] { return seen.size() > before; }))
        << "signal " << signal_number << " did not arrive";
  }
  EXPECT_EQ(seen, (std::vector<int>{SIGHUP, SIGTERM, SIGINT}));
}

TEST_F(StopSignalWatch, PersistentPollFailureEndsTheWatchInsteadOfSpinning) {
  std::atomic<int> polls{0};
  StopSignalWatcher watcher([](int) {},
                            [&](pollfd*, nfds_t, int) {
                              ++polls;
                              errno = ENOMEM;
                              return -1;
                            });
  // The watcher pauses after each failure and gives up after a bounded number.
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (polls < StopSignalWatcher::kMaxPollFailures &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(5ms);
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(polls, StopSignalWatcher::kMaxPollFailures);
}

}  // namespace
}  // namespace setup::testing
