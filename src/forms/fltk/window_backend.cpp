/*
 * Supplies the window back-end: each call makes a new FltkBackend.
 */
#include "forms/window_backend.h"

#include "forms/fltk/fltk_backend.h"

namespace forms {

std::unique_ptr<Backend> MakeWindowBackend() { return std::make_unique<FltkBackend>(); }

}  // namespace forms
