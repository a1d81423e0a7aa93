#include "platform/safe_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/host_path.h"

namespace platform {
namespace {

constexpr size_t kFlushSize = 64 * 1024;
constexpr int kNameAttempts = 16;

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

SafeTextFileWriter::SafeTextFileWriter(const std::string& path)
    : path_(path), host_path_(ToHostPath(path)) {
  // A hidden name of its own in the same folder, so that the final rename
  // stays on one file system. The mode honours the user's umask like any
  // newly created file. Both names are the host's from here on.
  std::random_device random;
  const std::string folder = ToHostPath(ExtractFilePath(path));
  const std::string name = ToHostPath(ExtractFileName(path));
  for (int attempt = 0; attempt < kNameAttempts && fd_ < 0; ++attempt) {
    temp_path_ = folder + "." + name + ".new" + std::to_string(random() % 1000000);
    fd_ = ::open(temp_path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    temp_path_.clear();
    throw EInOutError("Cannot create file \"" + path + "\"");
  }
}

SafeTextFileWriter::~SafeTextFileWriter() {
  if (!committed_) Discard();
}

void SafeTextFileWriter::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_path_.empty()) ::unlink(temp_path_.c_str());
  temp_path_.clear();
}

void SafeTextFileWriter::WriteLine(const std::string& line) {
  if (fd_ < 0) throw EInOutError("File not open \"" + path_ + "\"");
  buffer_ += line;
  buffer_ += "\r\n";
  if (buffer_.size() >= kFlushSize) {
    if (!WriteAll(fd_, buffer_.data(), buffer_.size()))
      throw EInOutError("Write error on file \"" + path_ + "\"");
    buffer_.clear();
  }
}

void SafeTextFileWriter::Commit() {
  if (fd_ < 0) throw EInOutError("File not open \"" + path_ + "\"");
  const bool written = WriteAll(fd_, buffer_.data(), buffer_.size()) && ::fsync(fd_) == 0;
  buffer_.clear();
  const bool closed = ::close(fd_) == 0;
  fd_ = -1;
  if (!written || !closed || std::rename(temp_path_.c_str(), host_path_.c_str()) != 0)
    throw EInOutError("Write error on file \"" + path_ + "\"");
  committed_ = true;
}

void SafeWriteLines(const std::string& path, const std::vector<std::string>& lines) {
  SafeTextFileWriter writer(path);
  for (const std::string& line : lines) writer.WriteLine(line);
  writer.Commit();
}

}  // namespace platform
