/*
 * Keeps a per-user registry as an INI-style text file in which keys are sections and values are
 * name=value lines. Every call loads the whole file afresh through Load, and every change writes
 * the whole file back through ReplaceHostFile. No state is kept between calls except the file
 * name. A missing file reads as an empty registry.
 */
#include "platform/registry.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/errors.h"
#include "platform/ini_file.h"
#include "platform/replace_file.h"
#include "platform/windows_paths.h"

namespace platform {
namespace {

// Files larger than 16 MiB are refused rather than loaded.
constexpr int64_t kMaxRegistryBytes = 16 * 1024 * 1024;

IniText Load(const std::string& file_name) {
  const int fd = open(file_name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // A missing file is an empty registry, so reads before the first write succeed and simply find
    // nothing.
    if (errno == ENOENT) return IniText();
    throw EInOutError("Cannot read the registry file");
  }
  std::string bytes;
  char buf[65536];
  for (;;) {
    const ssize_t n = read(fd, buf, sizeof buf);
    // A read interrupted by a signal is retried; other errors close the descriptor before
    // throwing.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      close(fd);
      throw EInOutError("Cannot read the registry file");
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<size_t>(n));
    // The size is checked after each chunk of up to 64 KiB, so reading stops soon after the limit
    // is passed rather than after the whole file.
    if (static_cast<int64_t>(bytes.size()) > kMaxRegistryBytes) {
      close(fd);
      throw EInOutError("The registry file is too large");
    }
  }
  close(fd);
  return IniText(bytes);
}

void Store(const std::string& file_name, const IniText& text) {
  try {
    ReplaceHostFile(file_name, text.Bytes(), CurrentUserRegistry::kFileName);
  } catch (const EInOutError&) {
    // The more detailed message from the replacement is swapped for one fixed registry message.
    throw EInOutError("Cannot write the registry file");
  }
}

void CheckKey(const std::string& key) {
  // A line break or a bracket in a key would break the [key] section header it is written into.
  if (key.empty() || key.find_first_of("\r\n[]") != std::string::npos)
    throw EInOutError("Invalid registry key \"" + key + "\"");
}

}  // namespace

CurrentUserRegistry::CurrentUserRegistry(const WindowsFileSystem& fs)
    : file_name_(fs.PrefixFolder() + "/" + kFileName) {}

CurrentUserRegistry::CurrentUserRegistry(std::string file_name) : file_name_(std::move(file_name)) {}

bool CurrentUserRegistry::KeyExists(const std::string& key) const {
  return Load(file_name_).SectionExists(key);
}

void CurrentUserRegistry::CreateKey(const std::string& key) {
  CheckKey(key);
  IniText text = Load(file_name_);
  if (text.SectionExists(key)) return;
  // A new key is appended after the existing text as a bare header line ending in CRLF.
  Store(file_name_, IniText(text.Bytes() + "[" + key + "]\r\n"));
}

bool CurrentUserRegistry::ValueExists(const std::string& key, const std::string& name) const {
  return Load(file_name_).Read(key, name).has_value();
}

std::string CurrentUserRegistry::ReadString(const std::string& key, const std::string& name) const {
  return Load(file_name_).ReadString(key, name, "");
}

void CurrentUserRegistry::WriteString(const std::string& key, const std::string& name,
                                      const std::string& value) {
  CheckKey(key);
  // Names that could split the line or read back as something else are refused: empty names, line
  // breaks, '=', a leading '[' or ';', and leading or trailing spaces.
  if (name.empty() || name.find_first_of("\r\n=") != std::string::npos || name[0] == '[' ||
      name[0] == ';' || name.front() == ' ' || name.back() == ' ')
    throw EInOutError("Invalid registry value name \"" + name + "\"");
  // Values may be empty, but line breaks and spaces or tabs at either end are refused, since such
  // a value could not be written on one name=value line and read back the same.
  if (value.find_first_of("\r\n") != std::string::npos ||
      (!value.empty() && (value.front() == ' ' || value.back() == ' ' || value.front() == '\t' ||
                          value.back() == '\t')))
    throw EInOutError("The registry value of \"" + name + "\" cannot be kept as given");
  // The current file is loaded first, so all other keys and values are kept when the whole text is
  // stored again.
  IniText text = Load(file_name_);
  text.Write(key, name, value);
  Store(file_name_, text);
}

}  // namespace platform
