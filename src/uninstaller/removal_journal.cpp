/*
 * Records and reads back the folders still to remove once a log is gone, in a small tab-separated
 * text file in the user's state folder. JournalPath names the file from a hash of the log's host
 * path. WriteJournal writes a "log" line and then one "folder" line per folder. ReadJournal
 * accepts the file only when its first line names the same log. An empty journal path means no
 * journal: writing returns false and reading returns nothing.
 */
#include "uninstaller/removal_journal.h"

#include <cstdint>
#include <fstream>
#include <sstream>

#include "platform/replace_file.h"

namespace uninstaller {
namespace stdfs = std::filesystem;

namespace {

constexpr const char* kLogLine = "log\t";
constexpr const char* kFolderLine = "folder\t";
// A journal lists the few folders that hold a log; anything larger is none.
constexpr std::streamsize kMaxJournalBytes = 64 * 1024;
// Reading stops after this many folder lines, and any later lines are ignored.
constexpr size_t kMaxFolders = 256;

// FNV-1a over the log's path: a stable name for its journal.
std::string NameFor(const std::string& text) {
  uint64_t hash = 14695981039346656037ULL;
  for (const unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ULL;
  }
  static const char kDigits[] = "0123456789abcdef";
  std::string name;
  // Four bits at a time, highest first, giving 16 hex digits and then ".pending".
  for (int shift = 60; shift >= 0; shift -= 4) name += kDigits[(hash >> shift) & 0xF];
  return name + ".pending";
}

}  // namespace

stdfs::path JournalPath(const setup::EnvironmentLookup& env, const stdfs::path& log_host) {
  if (!env) return {};
  stdfs::path state;
  // Only absolute values count: a relative XDG_STATE_HOME falls back to HOME, and with neither the
  // path is empty.
  if (const auto s = env("XDG_STATE_HOME"); s && !s->empty() && (*s)[0] == '/') {
    state = *s;
  } else if (const auto home = env("HOME"); home && !home->empty() && (*home)[0] == '/') {
    state = stdfs::path(*home) / ".local" / "state";
  } else {
    return {};
  }
  return state / "pakset" / "uninstall" / NameFor(log_host.string());
}

bool WriteJournal(const stdfs::path& journal, const stdfs::path& log_host,
                  const std::vector<JournalFolder>& folders) {
  if (journal.empty()) return false;
  // Host names hold no line breaks or tabs that this file could not keep.
  auto plain = [](const std::string& s) { return s.find_first_of("\t\n") == std::string::npos; };
  std::string text = kLogLine + log_host.string() + "\n";
  if (!plain(log_host.string())) return false;
  for (const JournalFolder& f : folders) {
    // A tab or line break in any field would break the line format, so nothing is written at all.
    if (!plain(f.root.string()) || !plain(f.host.string()) || !plain(f.shown)) return false;
    text += kFolderLine + f.root.string() + "\t" + f.host.string() + "\t" + f.shown + "\n";
  }
  try {
    std::error_code ec;
    // An error here is ignored; only an exception from the write turns into false.
    stdfs::create_directories(journal.parent_path(), ec);
    platform::ReplaceHostFile(journal.string(), text, journal.filename().string());
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::optional<std::vector<JournalFolder>> ReadJournal(const stdfs::path& journal,
                                                      const stdfs::path& log_host) {
  if (journal.empty()) return std::nullopt;
  std::ifstream in(journal, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text(static_cast<size_t>(kMaxJournalBytes) + 1, '\0');
  // One byte past the limit is read, so a longer file shows up as too large and is rejected.
  in.read(text.data(), kMaxJournalBytes + 1);
  text.resize(static_cast<size_t>(in.gcount()));
  if (static_cast<std::streamsize>(text.size()) > kMaxJournalBytes) return std::nullopt;
  std::istringstream lines(text);
  std::string line;
  // A journal whose first line names another log, such as one whose path hashes to the same name,
  // is not used.
  if (!std::getline(lines, line) || line != kLogLine + log_host.string()) return std::nullopt;
  std::vector<JournalFolder> folders;
  while (std::getline(lines, line) && folders.size() < kMaxFolders) {
    // Any line that is not a folder line makes the whole journal unreadable.
    if (line.rfind(kFolderLine, 0) != 0) return std::nullopt;
    const std::string rest = line.substr(std::string(kFolderLine).size());
    const size_t a = rest.find('\t');
    const size_t b = a == std::string::npos ? a : rest.find('\t', a + 1);
    if (b == std::string::npos) return std::nullopt;
    // For example, "folder\t/a\t/a/b\tB" gives root "/a", host "/a/b" and shown "B".
    folders.push_back({rest.substr(0, a), rest.substr(a + 1, b - a - 1), rest.substr(b + 1)});
  }
  return folders;
}

}  // namespace uninstaller
