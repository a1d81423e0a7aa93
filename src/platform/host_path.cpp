/*
 * Converts paths between program text and the host's UTF-8 names. FromHostPath walks the path one
 * UTF-8 sequence at a time and keeps a character only if it round-trips exactly through a single
 * code-page byte; anything else becomes kUnheldCharacter. ToHostPath refuses any path carrying
 * that marker and names the folder or file that holds it. PathForMessage shows markers and wide
 * escapes as '?'.
 */
#include "platform/host_path.h"

#include <cstdint>
#include <optional>

#include "platform/cp1250.h"
#include "platform/errors.h"

namespace platform {
namespace {

// Length of the well-formed UTF-8 sequence starting at `i`, or 0.
size_t SequenceLength(const std::string& s, size_t i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  // Only the lead-byte pattern and the continuation bits are checked here; over-long forms are
  // rejected later by the round trip in FromHostPath.
  const size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3
                                    : (c & 0xF8) == 0xF0 ? 4 : 0;
  if (len == 0 || i + len > s.size()) return 0;
  for (size_t k = 1; k < len; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
  return len;
}

bool IsUpperHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

bool IsWideEscape(const std::string& path, size_t at) {
  // Four digits must follow the escape byte. For an escape at 0, the path needs at least 5 bytes.
  if (at + kWideEscapeDigits >= path.size()) return false;
  for (size_t k = 1; k <= kWideEscapeDigits; ++k)
    if (!IsUpperHexDigit(path[at + k])) return false;
  return true;
}

}  // namespace

std::string FromHostPath(const std::string& host_path) {
  std::string out;
  out.reserve(host_path.size());
  size_t i = 0;
  while (i < host_path.size()) {
    const size_t len = SequenceLength(host_path, i);
    // A byte that starts no well-formed sequence costs one marker and one byte, so the rest of the
    // path is still read.
    if (len == 0) {
      out += kUnheldCharacter;  // not UTF-8: no Windows-1250 text names it
      ++i;
      continue;
    }
    const std::string_view sequence(host_path.data() + i, len);
    const std::string converted = Utf8ToCp1250(sequence);
    // Exact only when the one byte converts back to the same sequence (this
    // also refuses '?' standing for a character the code page lacks, and
    // over-long forms).
    if (converted.size() == 1 && Cp1250ToUtf8(converted) == sequence)
      out += converted;
    else
      out += kUnheldCharacter;
    i += len;
  }
  return out;
}

std::string PathForMessage(const std::string& path) {
  std::string out;
  out.reserve(path.size());
  for (size_t i = 0; i < path.size(); ++i) {
    if (path[i] == kUnheldCharacter) {
      out += '?';
    } else if (path[i] == kWideEscape && IsWideEscape(path, i)) {
      out += '?';
      // This skips the four digits; the loop's ++i then skips past the last one.
      i += kWideEscapeDigits;
    } else {
      out += path[i];
    }
  }
  return out;
}

bool HostCanReach(const std::string& path) {
  return path.find(kUnheldCharacter) == std::string::npos;
}

std::string ToHostPath(const std::string& path) {
  const size_t bad = path.find(kUnheldCharacter);
  if (bad == std::string::npos) return Cp1250ToUtf8(path);
  // The name holding the marker ends at the next '/'. If one exists, the message names the folder
  // path up to and including it; otherwise the last name, a file, is at fault.
  const size_t end = path.find('/', bad);
  if (end == std::string::npos) {
    throw EHostNameError("The name of the file \"" + PathForMessage(path) +
                         "\" has a character that the program cannot use");
  }
  throw EHostNameError("The name of the folder \"" + PathForMessage(path.substr(0, end + 1)) +
                       "\" has a character that the program cannot use");
}

}  // namespace platform
