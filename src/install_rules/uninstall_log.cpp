/*
 * Keeps the uninstall log in memory as ordered sections of ordered keys, loaded once and written
 * back whole. Every way of opening sets path_ (for messages) and host_path_ (for file access)
 * before Load fills the sections. WriteString and the Log* helpers change only memory, and nothing
 * reaches the disk until WriteOut replaces the file with Bytes(). Section and key names are always
 * matched through SameLogName.
 */
#include "install_rules/uninstall_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/cp1250.h"
#include "platform/errors.h"
#include "platform/fd_io.h"
#include "platform/files.h"
#include "platform/host_path.h"
#include "platform/replace_file.h"
#include "platform/text_file.h"
#include "install_rules/log_keys.h"

namespace setup {
namespace {

// Strips blanks and tabs at both ends, so " [A]\t" gives "[A]", and an all-blank line gives an
// empty string.
std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

std::string ErrnoText() { return std::strerror(errno); }

}  // namespace

bool SameLogName(const std::string& a, const std::string& b) {
  return platform::SameTextCp1250(a, b);
}

UninstallLog::UninstallLog(std::string path)
    : path_(std::move(path)), host_path_(platform::ToHostPath(path_)) {
  LoadFromHost();
}

UninstallLog UninstallLog::OnWindowsSide(const platform::WindowsFileSystem& files,
                                         const std::string& windows_path) {
  UninstallLog log;
  log.path_ = windows_path;
  log.host_path_ = files.ToHostPath(windows_path);
  log.LoadFromHost();
  return log;
}

void UninstallLog::LoadFromHost() {
  const int fd = open(host_path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // A missing log is not an error and leaves the log empty, but any other open failure raises.
    if (errno == ENOENT) return;
    throw platform::EInOutError("Cannot read the log " + platform::PathForMessage(path_) + ": " +
                                ErrnoText());
  }
  struct stat st {};
  // Refuses a folder, a device or a failed fstat, closing the descriptor first.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    throw platform::EInOutError("The log " + platform::PathForMessage(path_) + " is not a file");
  }
  std::string bytes;
  // The catch closes the descriptor when ReadFd throws and then rethrows. Reading stops at the
  // first result of zero or below.
  try {
    char buffer[8192];
    for (;;) {
      const int64_t n = platform::ReadFd(fd, buffer, sizeof buffer, path_);
      if (n <= 0) break;
      bytes.append(buffer, static_cast<size_t>(n));
    }
  } catch (...) {
    close(fd);
    throw;
  }
  close(fd);
  Load(bytes);
}

UninstallLog UninstallLog::FromBytes(std::string path, const std::string& bytes) {
  UninstallLog log;
  log.path_ = std::move(path);
  log.host_path_ = platform::ToHostPath(log.path_);
  log.Load(bytes);
  return log;
}

UninstallLog UninstallLog::AtHostPath(std::string host_path, const std::string& bytes) {
  UninstallLog log;
  log.path_ = platform::PathForMessage(platform::FromHostPath(host_path));
  log.host_path_ = std::move(host_path);
  log.Load(bytes);
  return log;
}

// Reads an existing log: "[name]" starts a section, "key=value" adds a key
// to the current one (the first of equal keys counts); anything else, and
// keys before the first section, are not part of the log's content.
void UninstallLog::Load(const std::string& bytes) {
  Section* current = nullptr;
  for (const std::string& raw : platform::SplitLines(bytes)) {
    const std::string line = Trim(raw);
    // Both the line and the bracketed name are trimmed, so " [ FROM ] " opens section "FROM".
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      current = &FindOrAddSection(Trim(line.substr(1, line.size() - 2)));
      continue;
    }
    // The key splits at the raw line's first '=', so the value keeps its blanks and any later '='.
    // For example, "Path = a=b" gives the name "Path" and the value " a=b".
    const auto eq = raw.find('=');
    if (current == nullptr || eq == std::string::npos) continue;
    const std::string name = Trim(raw.substr(0, eq));
    if (name.empty()) continue;
    bool known = false;
    // A repeated key in the file is ignored, so the first occurrence's value stays.
    for (const Key& k : current->keys) known = known || SameLogName(k.name, name);
    if (!known) current->keys.push_back({name, raw.substr(eq + 1)});
  }
}

// The returned reference stays valid only until another section is added, because push_back may
// move the vector's elements.
UninstallLog::Section& UninstallLog::FindOrAddSection(const std::string& name) {
  for (Section& s : sections_) {
    if (SameLogName(s.name, name)) return s;
  }
  sections_.push_back({name, {}});
  return sections_.back();
}

void UninstallLog::WriteString(const std::string& section, const std::string& key,
                               const std::string& value) {
  Section& s = FindOrAddSection(section);
  for (Key& k : s.keys) {
    if (SameLogName(k.name, key)) {
      k.value = value;
      return;
    }
  }
  s.keys.push_back({key, value});
}

std::string UninstallLog::Bytes() const {
  std::string out;
  for (const Section& s : sections_) {
    // Sections left without keys are dropped, so a log opened from an empty file and never written
    // yields empty bytes.
    if (s.keys.empty()) continue;
    out += '[' + s.name + "]\r\n";
    for (const Key& k : s.keys) out += k.name + '=' + k.value + "\r\n";
    out += "\r\n";
  }
  return out;
}

void UninstallLog::WriteOut() const {
  platform::ReplaceHostFile(host_path_, Bytes(), platform::PathForMessage(path_));
}

std::string LogHeaderLine(const std::string& date_text, const std::string& time_text) {
  return log_keys::kHeaderStart + date_text + " " + time_text + log_keys::kHeaderEnd;
}

std::string LogHeaderLine(const platform::DateTime& when) {
  // Only minutes and seconds are padded to two digits. For example, 3 April 2004 at 9:05:07 gives
  // "3.4.2004 9:05:07".
  auto two = [](int v) {
    std::string digits = std::to_string(v);
    if (v < 10) digits.insert(digits.begin(), '0');
    return digits;
  };
  const std::string date = std::to_string(when.day) + "." + std::to_string(when.month) + "." +
                           std::to_string(when.year);
  const std::string time =
      std::to_string(when.hour) + ":" + two(when.minute) + ":" + two(when.second);
  return LogHeaderLine(date, time);
}

std::string ProgramGroupName(const std::string& meno_titul) {
  // Cuts at 30 bytes, which are 30 characters in single-byte Windows-1250 text, and a shorter
  // title is kept whole.
  return meno_titul.substr(0, std::min(meno_titul.size(), kProgramGroupNameLength));
}

void LogOpened(UninstallLog& log, const std::string& header_line, const std::string& meno_titul) {
  log.WriteString(log_keys::kFrom, log_keys::kProgramDate, header_line);
  log.WriteString(log_keys::kFrom, log_keys::kProgramName, ProgramGroupName(meno_titul));
}

void LogTargetFolder(UninstallLog& log, const std::string& target_folder) {
  // DefDir uses the bare prefix "Path", without a number.
  log.WriteString(log_keys::kDefDir, log_keys::kPathKeyPrefix, target_folder);
}

void LogCreatedDir(UninstallLog& log, const std::string& created_dir) {
  log.WriteString(log_keys::kCreateDir, log_keys::kNewDir, created_dir);
}

void LogNewFolder(UninstallLog& log, int32_t folder_number, const std::string& folder) {
  // The key is the prefix followed by the number, so folder 3 gives "Path3".
  log.WriteString(log_keys::kNewPath, log_keys::kPathKeyPrefix + std::to_string(folder_number),
                  folder);
}

void LogInstalledFile(UninstallLog& log, int32_t entry, const std::string& full_path) {
  log.WriteString(log_keys::kCopyPrg, log_keys::kPathKeyPrefix + std::to_string(entry), full_path);
}

void LogClosingKeys(UninstallLog& log, int32_t folder_count, int32_t entry_count,
                    const std::vector<TempFileSlot>& temp_files) {
  // Both counts are written as decimal text.
  log.WriteString(log_keys::kPathCount, log_keys::kCount, std::to_string(folder_count));
  log.WriteString(log_keys::kSum, log_keys::kAll, std::to_string(entry_count));
  // TMP keys are the slots' positions, counted from 0, so the first slot's name goes under key
  // "0".
  for (size_t slot = 0; slot < temp_files.size(); ++slot)
    log.WriteString(log_keys::kTmp, std::to_string(slot), temp_files[slot].name);
}

}  // namespace setup
