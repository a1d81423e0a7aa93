/*
 * Converts a model filter into the chooser's form. ChooserFilter decodes the text and splits it on
 * '|' into description and pattern pairs. Pattern merges each pair's ';'-separated patterns, and
 * Description drops a trailing bracketed part. The entries are then joined with tabs, and
 * ChooserFilterCount counts those tab-separated entries.
 */
#include "forms/fltk/file_filter.h"

#include <vector>

#include "forms/fltk/text.h"

namespace forms::fltk {
namespace {

// Empty parts are kept: "a||b" gives "a", "" and "b", and text without the separator (even empty
// text) gives one part.
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(sep, start);
    parts.push_back(text.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

// Only spaces are trimmed; tabs and other whitespace stay.
std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// "*.txt;*.log" -> "{*.txt,*.log}"; "*.*" anywhere -> "*".
std::string Pattern(const std::string& patterns) {
  std::vector<std::string> kept;
  for (const std::string& part : Split(patterns, ';')) {
    const std::string p = Trim(part);
    if (p == "*.*" || p == "*") return "*";
    if (!p.empty()) kept.push_back(p);
  }
  if (kept.empty()) return "*";
  if (kept.size() == 1) return kept[0];
  std::string joined = "{";
  for (size_t i = 0; i < kept.size(); ++i) joined += (i ? "," : "") + kept[i];
  return joined + "}";
}

// The description without the pattern it usually already names in brackets.
std::string Description(const std::string& text) {
  std::string d = Trim(text);
  if (!d.empty() && d.back() == ')') {
    const size_t open = d.rfind('(');
    if (open != std::string::npos) d = Trim(d.substr(0, open));
  }
  return d;
}

}  // namespace

std::string ChooserFilter(const std::string& filter) {
  if (Trim(filter).empty()) return {};
  const std::vector<std::string> parts = Split(DisplayText(filter), '|');
  std::string out;
  // Parts are taken in pairs, so a trailing description without a pattern is skipped:
  // "Text|*.txt|Log" gives only "Text (*.txt)".
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    const std::string pattern = Pattern(parts[i + 1]);
    std::string description = Description(parts[i]);
    if (description.empty()) description = pattern;
    if (!out.empty()) out += '\t';
    out += description + " (" + pattern + ")";
  }
  return out;
}

int ChooserFilterCount(const std::string& chooser_filter) {
  if (chooser_filter.empty()) return 0;
  return static_cast<int>(Split(chooser_filter, '\t').size());
}

}  // namespace forms::fltk
