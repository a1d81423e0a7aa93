#include "uninstaller/log_reader.h"

#include <sys/stat.h>

#include <fstream>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/host_path.h"
#include "install_rules/log_keys.h"
#include "install_rules/uninstall_log.h"

namespace uninstaller {
namespace lk = setup::log_keys;

namespace {

bool HasControlByte(const std::string& s) {
  for (const char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) return true;
  }
  return false;
}

// The lines of the text: CR LF or LF ends; a lone CR inside a line is a
// control byte and refuses the log.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

bool IsDecimal(const std::string& s) {
  return !s.empty() && s.size() <= 9 && s.find_first_not_of("0123456789") == std::string::npos;
}

bool HasKey(const LogText& log, const std::string& section, const std::string& key) {
  const LogSection* s = log.Find(section);
  if (s == nullptr) return false;
  for (const LogKey& k : s->keys) {
    if (setup::SameLogName(k.name, key)) return true;
  }
  return false;
}

// Refuses the log when a closing count is missing or no number.
void CheckClosingCount(const LogText& log, const std::string& section, const std::string& key) {
  const std::string value = log.Value(section, key);
  if (!HasKey(log, section, key))
    throw ELogRefused("the log does not end as an installation ends it: [" + section + "] " +
                      key + " is missing");
  if (!IsDecimal(value))
    throw ELogRefused("[" + section + "] " + key + " is no count");
}

// A setup run writes the whole log at its end: the complete header line and
// the product's name first, the closing counts last, every section followed
// by its empty line. A log cut short (a full disk, a copy broken off) or
// otherwise damaged misses one of those and is refused before anything is
// removed, since it no longer lists all that the installation made.
void CheckWhole(const LogText& log, const std::string& bytes) {
  const std::string header = log.Value(lk::kFrom, lk::kProgramDate);
  const std::string end = lk::kHeaderEnd;
  if (header.rfind(lk::kHeaderStart, 0) != 0 || header.size() < end.size() ||
      header.compare(header.size() - end.size(), end.size(), end) != 0)
    throw ELogRefused("the log has no header line of an installation");
  if (!HasKey(log, lk::kFrom, lk::kProgramName))
    throw ELogRefused("the log's [FROM] section is not complete");
  CheckClosingCount(log, lk::kPathCount, lk::kCount);
  CheckClosingCount(log, lk::kSum, lk::kAll);
  const bool ends_with_empty_line =
      (bytes.size() >= 4 && bytes.compare(bytes.size() - 4, 4, "\r\n\r\n") == 0) ||
      (bytes.size() >= 2 && bytes.compare(bytes.size() - 2, 2, "\n\n") == 0);
  if (!ends_with_empty_line)
    throw ELogRefused("the log is cut short: its last section has no closing empty line");
}

}  // namespace

const LogSection* LogText::Find(const std::string& section) const {
  for (const LogSection& s : sections) {
    if (setup::SameLogName(s.name, section)) return &s;
  }
  return nullptr;
}

std::string LogText::Value(const std::string& section, const std::string& key) const {
  const LogSection* s = Find(section);
  if (s == nullptr) return {};
  for (const LogKey& k : s->keys) {
    if (setup::SameLogName(k.name, key)) return k.value;
  }
  return {};
}

LogText ParseLog(const std::string& bytes) {
  if (static_cast<int64_t>(bytes.size()) > kMaxLogBytes)
    throw ELogRefused("the log is larger than any log of an installation");
  LogText log;
  LogSection* current = nullptr;
  size_t number = 0;
  for (const std::string& line : Lines(bytes)) {
    ++number;
    const std::string where = "line " + std::to_string(number);
    if (line.empty()) continue;
    if (HasControlByte(line)) throw ELogRefused(where + " holds a control character");
    if (line.front() == '[') {
      if (line.size() < 3 || line.back() != ']')
        throw ELogRefused(where + " is no section line");
      const std::string name = line.substr(1, line.size() - 2);
      current = nullptr;
      for (LogSection& s : log.sections) {
        if (setup::SameLogName(s.name, name)) current = &s;
      }
      if (current == nullptr) {
        log.sections.push_back({name, {}});
        current = &log.sections.back();
      }
      continue;
    }
    const size_t eq = line.find('=');
    if (eq == std::string::npos || eq == 0) throw ELogRefused(where + " is no key line");
    if (current == nullptr) throw ELogRefused(where + " stands before the first section");
    const std::string name = line.substr(0, eq);
    bool known = false;
    for (const LogKey& k : current->keys) known = known || setup::SameLogName(k.name, name);
    if (!known) current->keys.push_back({name, line.substr(eq + 1)});
  }
  CheckWhole(log, bytes);
  return log;
}

LogText ReadLog(const std::string& host) {
  const std::string path = platform::PathForMessage(platform::FromHostPath(host));
  struct stat st {};
  if (stat(host.c_str(), &st) != 0)
    throw ELogRefused("the log " + path + " cannot be found");
  if (!S_ISREG(st.st_mode)) throw ELogRefused("the log " + path + " is not a file");
  if (st.st_size > kMaxLogBytes)
    throw ELogRefused("the log is larger than any log of an installation");
  // Read by the host's name, at most one byte past the largest log, so that
  // a file that grew since the check is still refused.
  std::ifstream in(host, std::ios::binary);
  std::string bytes(static_cast<size_t>(kMaxLogBytes) + 1, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (in.bad() || (!in && !in.eof()) || !in.is_open())
    throw ELogRefused("the log " + path + " cannot be read");
  bytes.resize(static_cast<size_t>(in.gcount()));
  if (bytes.size() > static_cast<size_t>(kMaxLogBytes))
    throw ELogRefused("the log is larger than any log of an installation");
  return ParseLog(bytes);
}

}  // namespace uninstaller
