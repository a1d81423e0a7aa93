#pragma once
// Reads an uninstall log the way the setup writes it: "[name]" section lines,
// "key=value" lines inside a section, empty lines, CR LF (or LF) line ends,
// Windows-1250 text, a [FROM] section whose ProgramDate is the setup's header
// line. Anything else refuses the whole log before a single name is used.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace uninstaller {

// A log that cannot be read as the setup writes it; what() says why.
class ELogRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct LogKey {
  std::string name;
  std::string value;
};

struct LogSection {
  std::string name;
  std::vector<LogKey> keys;
};

// The log as read: sections in file order, keys in section order. A section
// named twice is read as one (its later keys added), and of equal keys the
// first counts, as the setup merges them.
struct LogText {
  std::vector<LogSection> sections;

  // The section of that name (without regard to case), or null.
  const LogSection* Find(const std::string& section) const;
  // The value of a key, or "" when the section or key is missing.
  std::string Value(const std::string& section, const std::string& key) const;
};

// Logs larger than this are no log of ours.
inline constexpr int64_t kMaxLogBytes = 4 * 1024 * 1024;

// Parses the bytes; ELogRefused when they are not such a log.
LogText ParseLog(const std::string& bytes);

// Reads and parses the log at a host path (UTF-8); ELogRefused when it
// cannot be read (missing, not a plain file, too large) or parsed.
LogText ReadLog(const std::string& path);

}  // namespace uninstaller
