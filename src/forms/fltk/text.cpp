/*
 * Each function first converts Windows-1250 to UTF-8, then adjusts characters for the way the text
 * will be drawn.
 */
#include "forms/fltk/text.h"

#include "platform/cp1250.h"

namespace forms::fltk {

std::string DisplayText(const std::string& cp1250) { return platform::Cp1250ToUtf8(cp1250); }

std::string WidgetLabel(const std::string& cp1250) {
  std::string out;
  for (char c : platform::Cp1250ToUtf8(cp1250)) {
    // Working byte by byte is enough, because every byte of a UTF-8 multibyte sequence is 0x80 or
    // above and never equals '@'.
    if (c == '@') out += '@';
    out += c;
  }
  return out;
}

std::string PlainCaption(const std::string& cp1250) {
  const std::string text = platform::Cp1250ToUtf8(cp1250);
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // "A&&B" gives "A&B", "&File" gives "File", and a lone '&' at the end is dropped.
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    else if (text[i] == '&') continue;
    out += text[i];
  }
  return out;
}

}  // namespace forms::fltk
