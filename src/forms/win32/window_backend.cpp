/*
 * Makes the Win32 back-end this library's window back-end.
 */
#include "forms/window_backend.h"

#include "forms/win32/win32_backend.h"

namespace forms {

std::unique_ptr<Backend> MakeWindowBackend() { return std::make_unique<Win32Backend>(); }

}  // namespace forms
