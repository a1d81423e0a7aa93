/*
 * Turns author texts into Windows-1250 in two steps. SequenceAt decodes one UTF-8 sequence at a
 * time and refuses overlong forms, surrogates and values above U+10FFFF. ConvertStrict then feeds
 * each sequence through platform::Utf8ToCp1250 and refuses any character that comes back as '?'.
 * CommandLineText demands valid UTF-8 first. WizardTextFile keeps invalid UTF-8 or Keep-mode bytes
 * untouched as Windows-1250, drops a leading byte order mark, and names the line of a refused
 * character.
 */
#include "packbuilder/author_text.h"

#include <cstdint>
#include <cstdio>

#include "platform/cp1250.h"

namespace packbuilder {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The length of the UTF-8 sequence starting at `pos` and its code point, or
// 0 when the bytes there are no well-formed sequence.
size_t SequenceAt(std::string_view s, size_t pos, uint32_t& code_point) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) {
    code_point = lead;
    return 1;
  }
  size_t length = 0;
  uint32_t min = 0;
  // 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms. Lead bytes
  // above 0xF4 would exceed U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) length = 2, min = 0x80, code_point = lead & 0x1F;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3, min = 0x800, code_point = lead & 0x0F;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4, min = 0x10000, code_point = lead & 0x07;
  else return 0;
  // A sequence cut off at the end of the text counts as malformed rather than reading past it.
  if (pos + length > s.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    const unsigned char c = byte(pos + i);
    if ((c & 0xC0) != 0x80) return 0;
    code_point = (code_point << 6) | (c & 0x3F);
  }
  // min refuses overlong forms: E0 80 80 decodes to 0, below 0x800, and gives 0.
  if (code_point < min || code_point > 0x10FFFF || (code_point >= 0xD800 && code_point <= 0xDFFF))
    return 0;
  return length;
}

std::string CodePointName(uint32_t code_point) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code_point));
  return name;
}

// Converts valid UTF-8; `where(line)` names the place of a refused character.
template <typename Where>
std::string ConvertStrict(std::string_view utf8, const Where& where) {
  std::string out;
  out.reserve(utf8.size());
  size_t line = 1;
  for (size_t pos = 0; pos < utf8.size();) {
    uint32_t code_point = 0;
    const size_t length = SequenceAt(utf8, pos, code_point);
    // A malformed position is taken as one byte, so the loop still advances. Both callers check
    // validity first.
    const std::string_view sequence = utf8.substr(pos, length == 0 ? 1 : length);
    const std::string converted = platform::Utf8ToCp1250(sequence);
    // Utf8ToCp1250 gives "?" for a character it cannot map, so "α" (U+03B1) is refused while a
    // literal "?" passes.
    if (converted == "?" && sequence != "?")
      throw EAuthorInput(where(line) + ": the character \"" + std::string(sequence) + "\" (" +
                         CodePointName(code_point) +
                         ") has no place in Windows-1250, the code page of the setup's texts");
    out += converted;
    // Counts decoded line feeds, so the message names the 1-based line where the refused character
    // sits.
    if (code_point == '\n') ++line;
    pos += sequence.size();
  }
  return out;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  for (size_t pos = 0; pos < bytes.size();) {
    uint32_t code_point = 0;
    const size_t length = SequenceAt(bytes, pos, code_point);
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

std::string CommandLineText(std::string_view utf8, std::string_view what) {
  if (!IsValidUtf8(utf8))
    throw EAuthorInput(std::string(what) + ": the text is not UTF-8");
  return ConvertStrict(utf8, [&](size_t) { return std::string(what); });
}

std::string WizardTextFile(std::string_view bytes, TextFileBytes mode, std::string_view what) {
  // Non-UTF-8 bytes are taken to be Windows-1250 already and returned unchanged, including the
  // byte order mark case.
  if (mode == TextFileBytes::Keep || !IsValidUtf8(bytes)) return std::string(bytes);
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark)
    bytes.remove_prefix(kByteOrderMark.size());
  return ConvertStrict(bytes, [&](size_t line) {
    return std::string(what) + " line " + std::to_string(line);
  });
}

}  // namespace packbuilder
