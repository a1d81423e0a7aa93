#pragma once
// <windows.h> without the macros that would rename our own functions: it
// maps DeleteFile and ReplaceFile to their A/W forms, which would turn
// platform::DeleteFile and platform::ReplaceFile into other names. Our code
// includes this header instead and calls the W functions by their names.
#include <windows.h>

#undef DeleteFile
#undef ReplaceFile
