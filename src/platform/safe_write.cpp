/*
 * Lines are collected with CR LF in a memory buffer, and the buffer goes to the FileReplacer each
 * time it reaches 64 KiB. Commit passes on whatever is left before the replacer's own Commit.
 * SafeWriteLines runs one writer over a whole list of lines.
 */
#include "platform/safe_write.h"

#include "platform/host_path.h"

namespace platform {
namespace {

constexpr size_t kFlushSize = 64 * 1024;

}  // namespace

SafeTextFileWriter::SafeTextFileWriter(const std::string& path)
    : replacer_(ToHostPath(path), PathForMessage(path)) {}

void SafeTextFileWriter::WriteLine(const std::string& line) {
  buffer_ += line;
  buffer_ += "\r\n";
  if (buffer_.size() >= kFlushSize) {
    replacer_.Write(buffer_);
    buffer_.clear();
  }
}

void SafeTextFileWriter::Commit() {
  replacer_.Write(buffer_);
  buffer_.clear();
  replacer_.Commit();
}

void SafeWriteLines(const std::string& path, const std::vector<std::string>& lines) {
  SafeTextFileWriter writer(path);
  for (const std::string& line : lines) writer.WriteLine(line);
  writer.Commit();
}

}  // namespace platform
