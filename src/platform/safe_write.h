#pragma once
// Replacing a text file safely: the lines go through a FileReplacer, so the
// file takes its new content only once all of it is written, flushed and
// closed. A failure at any point, or an abandoned write, leaves the file that
// was there untouched and removes the new one.
#include <string>
#include <vector>

#include "platform/replace_file.h"

namespace platform {

class SafeTextFileWriter {
 public:
  // Makes the new file in the target's folder; EInOutError when it cannot.
  explicit SafeTextFileWriter(const std::string& path);
  SafeTextFileWriter(const SafeTextFileWriter&) = delete;
  SafeTextFileWriter& operator=(const SafeTextFileWriter&) = delete;

  // Writes one line ended by CR LF; EInOutError on failure.
  void WriteLine(const std::string& line);
  // Flushes the new file to disk and puts it in the target's place;
  // EInOutError on failure (the target then keeps its old content).
  void Commit();

 private:
  FileReplacer replacer_;
  std::string buffer_;
};

// Writes the lines (each with CR LF) into `path` through SafeTextFileWriter.
void SafeWriteLines(const std::string& path, const std::vector<std::string>& lines);

}  // namespace platform
