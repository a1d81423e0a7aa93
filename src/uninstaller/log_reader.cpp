#include "uninstaller/log_reader.h"

#include <sys/stat.h>

#include <fstream>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/host_path.h"
#include "setup/install/log_keys.h"
#include "setup/install/uninstall_log.h"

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
  if (log.Value(lk::kFrom, lk::kProgramDate).rfind(lk::kHeaderStart, 0) != 0)
    throw ELogRefused("the log has no header line of an installation");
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
