#pragma once
// The registry of the current user (HKEY_CURRENT_USER), kept as a text file
// "user.reg" in the prefix folder: one "[key]" section per key (its path
// below HKEY_CURRENT_USER, e.g. the "Shell Folders" key below
// "Software\Microsoft\Windows\CurrentVersion\Explorer") with "name=value"
// lines, Windows-1250, CR LF. Keys and names compare without regard to case.
// Every call reads the file afresh; every write replaces it as a whole
// through a FileReplacer, so a failed write leaves the old file as it was.
#include <string>

namespace platform {

class WindowsFileSystem;

class CurrentUserRegistry {
 public:
  static constexpr const char* kFileName = "user.reg";
  static constexpr const char* kShellFoldersKey =
      "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

  // The registry of a prefix.
  explicit CurrentUserRegistry(const WindowsFileSystem& fs);
  // The registry in a given file (UTF-8 host path).
  explicit CurrentUserRegistry(std::string file_name);

  bool KeyExists(const std::string& key) const;
  // Makes the key when absent; EInOutError when the file cannot be written.
  void CreateKey(const std::string& key);
  bool ValueExists(const std::string& key, const std::string& name) const;
  // The value's text; "" when the key or the value is missing.
  std::string ReadString(const std::string& key, const std::string& name) const;
  // Sets a value (making the key). Keys, names and values cannot hold line
  // breaks, names cannot hold '=' nor start with '[' or ';', and blanks
  // around a value are not kept: such input raises EInOutError and changes
  // nothing. EInOutError when the file cannot be written.
  void WriteString(const std::string& key, const std::string& name, const std::string& value);

  const std::string& FileName() const { return file_name_; }

 private:
  std::string file_name_;
};

}  // namespace platform
