#pragma once
// Replacing a file as a whole, the one way every program file is rewritten
// (ticket lists, reports, the language file, the registry, the uninstall
// log). The new content goes into a new file beside the target, named from
// the target's own name (".<name>.new"); only once all of it is written,
// flushed to the disk and the file closed does it take the target's name. A
// failure at any point, or an abandoned write, leaves the old file as it was
// (or no file) and removes the new one. A save killed half-way leaves only
// that new file, which the next save of the same file takes over and
// replaces. A replaced file keeps its permission bits; a new one gets the
// user's default.
//
// Two saves of one file at the same time do not mix: the new file is locked
// while it is written, and a second save finds it locked and fails with
// EInOutError instead of taking it over.
#include <string>
#include <string_view>

namespace platform {

class FileReplacer {
 public:
  // Makes the new file beside `host_path` (the target as the host names it,
  // UTF-8). `shown_name` names the target in messages. EInOutError when the
  // new file cannot be made.
  FileReplacer(std::string host_path, std::string shown_name);
  // Removes the new file unless Commit succeeded.
  ~FileReplacer();
  FileReplacer(const FileReplacer&) = delete;
  FileReplacer& operator=(const FileReplacer&) = delete;

  // Appends bytes to the new file; EInOutError on failure.
  void Write(std::string_view bytes);
  // Flushes the new file to the disk and puts it in the target's place;
  // EInOutError on failure (the target then keeps its old content).
  void Commit();

  // The new file's host path for a target's host path.
  static std::string NewFileName(const std::string& host_path);

 private:
  [[noreturn]] void Fail(const std::string& what);
  [[noreturn]] void FailBusy();
  void Discard();

  std::string host_path_;
  std::string shown_name_;
  std::string new_path_;
  int fd_ = -1;
  bool committed_ = false;
};

// Replaces the file at `path` (program text) with the bytes.
void ReplaceFile(const std::string& path, std::string_view bytes);
// The same for a host path (UTF-8), shown in messages as `shown_name`.
void ReplaceHostFile(const std::string& host_path, std::string_view bytes,
                     const std::string& shown_name);

}  // namespace platform
