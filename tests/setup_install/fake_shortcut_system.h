#pragma once
// In-memory stand-ins for the registry's shell folders and for the Windows
// file system that the shortcut step works on.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "setup/install/shortcuts.h"

class FakeShellFolders : public setup::ShellFolderSource {
 public:
  setup::ShellFolderValues values;
  int reads = 0;
  bool fail = false;

  setup::ShellFolderValues ReadShellFolders() override {
    if (fail) throw platform::EInOutError("registry key cannot be opened");
    ++reads;
    return values;
  }
};

class FakeShortcutFiles : public setup::ShortcutFileSystem {
 public:
  std::set<std::string> folders;
  std::map<std::string, std::string> files;
  std::vector<std::string> created;       // every successful CreateDir, in order
  std::set<std::string> refused_writes;  // paths whose WriteFile fails

  bool DirectoryExists(const std::string& path) override { return folders.count(path) != 0; }
  bool CreateDir(const std::string& path) override {
    if (!folders.insert(path).second) return false;
    created.push_back(path);
    return true;
  }
  void WriteFile(const std::string& path, const std::string& bytes) override {
    if (refused_writes.count(path) != 0) throw platform::EInOutError("cannot write " + path);
    files[path] = bytes;
  }
};
