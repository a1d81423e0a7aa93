#pragma once
// Reads a launcher's Exec line back the way a desktop does: the file's string
// escapes first, then the quoting of the arguments and the doubled '%'.
#include <sstream>
#include <string>
#include <vector>

// The arguments of the Exec line in a launcher's text; empty when it has none.
inline std::vector<std::string> ExecArguments(const std::string& entry_text) {
  std::istringstream lines(entry_text);
  std::string line;
  std::string raw;
  bool found = false;
  while (std::getline(lines, line)) {
    if (line.rfind("Exec=", 0) == 0) {
      raw = line.substr(5);
      found = true;
      break;
    }
  }
  if (!found) return {};
  std::string value;
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '\\' || i + 1 == raw.size()) {
      value += raw[i];
      continue;
    }
    const char e = raw[++i];
    value += e == 's' ? ' ' : e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
  }
  std::vector<std::string> args;
  std::string arg;
  bool in_arg = false;
  for (size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == ' ') {
      if (in_arg) args.push_back(arg);
      arg.clear();
      in_arg = false;
    } else if (c == '"') {
      in_arg = true;
      for (++i; i < value.size() && value[i] != '"'; ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) ++i;
        if (value[i] == '%' && i + 1 < value.size() && value[i + 1] == '%') ++i;
        arg += value[i];
      }
    } else {
      in_arg = true;
      if (c == '%' && i + 1 < value.size() && value[i + 1] == '%') ++i;
      arg += c;
    }
  }
  if (in_arg) args.push_back(arg);
  return args;
}
