#pragma once
// Replacing a text file safely: the lines go into a new file beside the
// target, and only once all of them are written, flushed and closed does the
// new file take the target's name. A failure at any point, or an abandoned
// write, leaves the file that was there untouched and removes the new one.
#include <string>
#include <vector>

namespace platform {

class SafeTextFileWriter {
 public:
  // Makes the new file in the target's folder; EInOutError when it cannot.
  explicit SafeTextFileWriter(const std::string& path);
  // Removes the new file unless Commit succeeded.
  ~SafeTextFileWriter();
  SafeTextFileWriter(const SafeTextFileWriter&) = delete;
  SafeTextFileWriter& operator=(const SafeTextFileWriter&) = delete;

  // Writes one line ended by CR LF; EInOutError on failure.
  void WriteLine(const std::string& line);
  // Flushes the new file to disk and puts it in the target's place;
  // EInOutError on failure (the target then keeps its old content).
  void Commit();

 private:
  void Discard();

  std::string path_;       // program text, for messages
  std::string host_path_;  // the target as the host names it
  std::string temp_path_;  // the new file, a host path
  int fd_ = -1;
  std::string buffer_;
  bool committed_ = false;
};

// Writes the lines (each with CR LF) into `path` through SafeTextFileWriter.
void SafeWriteLines(const std::string& path, const std::vector<std::string>& lines);

}  // namespace platform
