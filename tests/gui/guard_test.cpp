#include "forms/fltk/guard.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/headless.h"

namespace {

using Messages = std::vector<std::string>;

class Guard : public testing::Test {
 protected:
  Guard() : backend_(new forms::HeadlessBackend), app(std::unique_ptr<forms::Backend>(backend_), "/tmp/x") {}
  forms::HeadlessBackend* backend_;  // owned by app
  forms::Application app;
};

// Nothing unwinds into FLTK, and nothing is swallowed without a word: a
// failure with a text shows it, anything else shows the unknown-error text.
TEST_F(Guard, EveryFailureReachingAnFltkCallbackIsShown) {
  forms::fltk::Guarded(app, [] { throw std::runtime_error("Disk full"); });
  forms::fltk::Guarded(app, [] { throw 42; });
  forms::fltk::Guarded(app, [] { throw forms::HeadlessStall{"TForm3"}; });
  int runs = 0;
  forms::fltk::Guarded(app, [&] { ++runs; });
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(backend_->Messages,
            (Messages{"Disk full", forms::kUnknownErrorText, forms::kUnknownErrorText}));
}

}  // namespace
