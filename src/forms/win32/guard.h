#pragma once
// Runs code from a window procedure. Handlers already run through the
// model's error handler; this is the last line so that nothing ever unwinds
// through the system's own code. Whatever reaches it is shown like any other
// failure: its text, or kUnknownErrorText for something that is not a
// std::exception.
#include <exception>

#include "forms/application.h"

namespace forms::win32 {

template <class F>
void Guarded(Application& app, F&& f) noexcept {
  try {
    f();
  } catch (const std::exception& e) {
    try {
      app.HandleException(e);
    } catch (...) {
    }
  } catch (...) {
    try {
      app.HandleUnknownException();
    } catch (...) {
    }
  }
}

}  // namespace forms::win32
