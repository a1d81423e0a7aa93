/*
 * Converts between program text, held as Windows-1250 bytes, and UTF-16 for Windows calls. Plain
 * text maps each byte through a table built once from Cp1250ToUtf8, and maps back by searching
 * that table, writing '?' for characters the code page lacks. Paths convert without loss:
 * FromWidePath writes such units, and the escape byte itself, as kWideEscape plus four hex digits,
 * and WidePath reads them back. WidePath also prefixes long absolute paths with "\\?\", and
 * FromWidePath strips that prefix again.
 */
#include "platform/win/wide_text.h"

#include "platform/win/windows_api.h"

#include <array>
#include <cstdint>

#include "platform/cp1250.h"

namespace platform {
namespace {

constexpr size_t kEscapeDigits = kWideEscapeDigits;
// Paths this long or longer need the "\\?\" prefix to reach their files.
constexpr size_t kLongPath = MAX_PATH - 12;

// UTF-16 of each Windows-1250 byte, from the one code page table
// (cp1250.h) through its UTF-8.
const std::array<wchar_t, 256>& ByteToWide() {
  // Built on first use and kept. UTF-8 of one, two or three bytes is decoded into a single UTF-16
  // unit; for example, bytes C4 8D give ((0xC4 & 0x1F) << 6) | (0x8D & 0x3F) = 0x10D.
  static const std::array<wchar_t, 256> table = [] {
    std::array<wchar_t, 256> t{};
    for (int b = 0; b < 256; ++b) {
      const std::string utf8 = Cp1250ToUtf8(std::string(1, static_cast<char>(b)));
      uint32_t cp = static_cast<unsigned char>(utf8[0]);
      if (utf8.size() == 2) cp = ((cp & 0x1F) << 6) | (utf8[1] & 0x3F);
      if (utf8.size() == 3)
        cp = ((cp & 0x0F) << 12) | ((utf8[1] & 0x3F) << 6) | (utf8[2] & 0x3F);
      t[static_cast<size_t>(b)] = static_cast<wchar_t>(cp);
    }
    return t;
  }();
  return table;
}

// The Windows-1250 byte of a UTF-16 unit; false when the code page lacks it.
bool WideToByte(wchar_t c, char& byte) {
  // ASCII maps to itself. Other units are found by a linear search of the upper half, at up to 128
  // comparisons per character.
  if (c < 0x80) {
    byte = static_cast<char>(c);
    return true;
  }
  const auto& table = ByteToWide();
  for (size_t b = 0x80; b < 256; ++b) {
    if (table[b] == c) {
      byte = static_cast<char>(b);
      return true;
    }
  }
  return false;
}

// Only uppercase digits count, matching the kHex that FromWidePath writes; a lowercase digit
// leaves the sequence as plain text.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The UTF-16 unit of an escape starting at `at`, or -1 when there is none.
long EscapeAt(std::string_view path, size_t at) {
  // The escape byte must be followed by kEscapeDigits characters, so with four digits an escape at
  // index 0 needs a string of at least five. A sequence cut short is taken as plain bytes.
  if (path[at] != kWideEscape || at + kEscapeDigits >= path.size()) return -1;
  long unit = 0;
  for (size_t k = 1; k <= kEscapeDigits; ++k) {
    const int d = HexDigit(path[at + k]);
    if (d < 0) return -1;
    unit = unit * 16 + d;
  }
  return unit;
}

bool Absolute(const std::wstring& path) {
  const bool drive = path.size() >= 3 && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/');
  const bool unc = path.size() >= 2 && (path[0] == L'\\' || path[0] == L'/') &&
                   (path[1] == L'\\' || path[1] == L'/');
  return drive || unc;
}

}  // namespace

std::wstring ToWideText(std::string_view text) {
  const auto& table = ByteToWide();
  std::wstring out;
  out.reserve(text.size());
  // Escapes are not decoded here, so text keeps kWideEscape as a literal byte.
  for (const char c : text) out += table[static_cast<unsigned char>(c)];
  return out;
}

std::string FromWideText(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char byte = '?';
    // A lone surrogate gives its own '?'.
    if (!WideToByte(text[i], byte)) {
      byte = '?';
      // A surrogate pair is one character: one '?'.
      if (text[i] >= 0xD800 && text[i] < 0xDC00 && i + 1 < text.size() &&
          text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
        ++i;
    }
    out += byte;
  }
  return out;
}

std::wstring WidePath(std::string_view path) {
  const auto& table = ByteToWide();
  std::wstring out;
  out.reserve(path.size());
  for (size_t i = 0; i < path.size(); ++i) {
    // A valid escape yields one unit, and i skips past its digits.
    const long unit = EscapeAt(path, i);
    if (unit >= 0) {
      out += static_cast<wchar_t>(unit);
      i += kEscapeDigits;
    } else {
      out += table[static_cast<unsigned char>(path[i])];
    }
  }
  // Short, relative or already prefixed paths are returned as they are; any other path of
  // kLongPath units or more is resolved and prefixed.
  if (out.size() < kLongPath || !Absolute(out) || out.compare(0, 4, L"\\\\?\\") == 0) return out;
  // The prefixed form is taken as it stands: "." and ".." are resolved and
  // slashes made backslashes first.
  const DWORD size = GetFullPathNameW(out.c_str(), 0, nullptr, nullptr);
  if (size > 0) {
    std::wstring full(size, L'\0');
    const DWORD n = GetFullPathNameW(out.c_str(), size, full.data(), nullptr);
    // If GetFullPathNameW fails, the unresolved path is still prefixed after its slashes are
    // turned into backslashes.
    if (n > 0 && n < size) out.assign(full.data(), n);
  }
  for (wchar_t& c : out)
    if (c == L'/') c = L'\\';
  // "\\server\share\x" becomes "\\?\UNC\server\share\x".
  if (out.compare(0, 2, L"\\\\") == 0) return L"\\\\?\\UNC\\" + out.substr(2);
  return L"\\\\?\\" + out;
}

std::string FromWidePath(std::wstring_view path) {
  // The "\\?\" form is ours to add; program text holds the plain path.
  if (path.substr(0, 8) == L"\\\\?\\UNC\\") {
    // The rest is converted and the two leading backslashes are restored, the reverse of
    // WidePath's UNC form.
    return "\\\\" + FromWidePath(path.substr(8));
  }
  if (path.substr(0, 4) == L"\\\\?\\") path.remove_prefix(4);
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(path.size());
  for (const wchar_t c : path) {
    char byte;
    // Escaping the escape byte itself lets a path round-trip; a unit 0x4E2D becomes the escape
    // byte followed by "4E2D".
    if (WideToByte(c, byte) && byte != kWideEscape) {
      out += byte;
      continue;
    }
    out += kWideEscape;
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
  }
  return out;
}

std::string SystemErrorText(unsigned long code) {
  wchar_t* buffer = nullptr;
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT), reinterpret_cast<wchar_t*>(&buffer),
      0, nullptr);
  // FormatMessageW allocates the buffer, and LocalFree releases it.
  std::wstring text = n > 0 && buffer ? std::wstring(buffer, n) : std::wstring();
  if (buffer) LocalFree(buffer);
  // Trailing line breaks, spaces and periods are cut so the text fits after a colon; a code with
  // no message gives "Error 5" style text.
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ' ||
                           text.back() == L'.'))
    text.pop_back();
  if (text.empty()) return "Error " + std::to_string(code);
  return FromWideText(text);
}

}  // namespace platform
