#pragma once
// The window back-end of this build: FLTK on Linux, Win32 on Windows. Each
// back-end library defines this, so a program picks its back-end by the
// library it links, not by conditions in its code.
#include <memory>

#include "forms/backend.h"

namespace forms {

std::unique_ptr<Backend> MakeWindowBackend();

}  // namespace forms
