#pragma once
// The model's Windows-1250 text as the UTF-16 the wide Windows API takes,
// and back. Text crosses to UTF-16 only here, at the back-end's edge.
#include <string>

namespace forms::win32 {

std::wstring Wide(const std::string& cp1250);
// A character Windows-1250 cannot hold becomes '?'.
std::string Narrow(const std::wstring& utf16);
// For paths: a character Windows-1250 cannot hold becomes
// platform::kUnheldCharacter, so such a path never reaches a file.
std::string NarrowPath(const std::wstring& utf16);

}  // namespace forms::win32
