#pragma once
// The notifications a window of controls (a form or a panel) gets from its
// child controls, handed to the children's views.
#include <windows.h>

namespace forms::win32 {

// Whether the message was a child's notification; its result then goes in
// `result`.
bool RouteChildMessage(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result);

}  // namespace forms::win32
