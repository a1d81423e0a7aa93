#pragma once
// Runs code from an FLTK callback. Handlers already run through the model's
// error handler; this is the last line so that nothing ever unwinds through
// FLTK's C-style event code. Whatever reaches it is shown like any other
// failure: its text, or kUnknownErrorText for something that is not a
// std::exception.
#include <exception>

#include "forms/application.h"

namespace forms::fltk {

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

}  // namespace forms::fltk
