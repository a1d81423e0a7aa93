/*
 * Converts between the program's Windows-1250 byte strings and UTF-16 with the Win32 code-page
 * functions.
 */
#include "forms/win32/wide_text.h"

#include <windows.h>

#include "platform/host_path.h"

namespace forms::win32 {
namespace {
constexpr UINT kCodePage = 1250;
}

std::wstring Wide(const std::string& cp1250) {
  if (cp1250.empty()) return {};
  // The first call measures the UTF-16 length and the second fills the buffer. A failed measure (n
  // of 0) gives an empty string.
  const int n = MultiByteToWideChar(kCodePage, 0, cp1250.data(), static_cast<int>(cp1250.size()),
                                    nullptr, 0);
  std::wstring out(static_cast<size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0)
    MultiByteToWideChar(kCodePage, 0, cp1250.data(), static_cast<int>(cp1250.size()), out.data(),
                        n);
  return out;
}

std::string Narrow(const std::wstring& utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (wchar_t c : utf16) {
    char byte = '?';
    BOOL unheld = FALSE;
    // Each character is converted alone, so each becomes exactly one byte; one with no single-byte
    // form, or a failed call, gives '?'.
    const int n = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, &c, 1, &byte, 1, "?",
                                      &unheld);
    out += n == 1 ? byte : '?';
  }
  return out;
}

std::string NarrowPath(const std::wstring& utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (wchar_t c : utf16) {
    char byte = 0;
    BOOL unheld = FALSE;
    const int n = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, &c, 1, &byte, 1, "?",
                                      &unheld);
    // Unlike Narrow, a character replaced by the default '?' counts as unheld, so a real '?' in a
    // path and a lost character stay apart.
    out += n == 1 && !unheld ? byte : platform::kUnheldCharacter;
  }
  return out;
}

}  // namespace forms::win32
