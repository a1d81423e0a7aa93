#pragma once
// A guard against hangs in the tests of threads: runs fn and fails the test,
// ending the test program, when it has not returned within the limit.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>

namespace archive_test {

template <typename Fn>
void FinishesWithin(std::chrono::seconds limit, Fn fn) {
  auto done = std::async(std::launch::async, fn);
  if (done.wait_for(limit) != std::future_status::ready) {
    ADD_FAILURE() << "still running after " << limit.count() << " s";
    std::_Exit(1);
  }
  done.get();
}

}  // namespace archive_test
