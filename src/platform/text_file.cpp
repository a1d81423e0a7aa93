/*
 * Writes text lines through a C stdio file and reads them from a descriptor one block at a time.
 * The reader keeps a window [begin_, end_) into its block. Fill loads a new block when the window
 * is empty, LineEnd finds the next CR or LF, and SkipLineEnd steps over it. NextLine returns a
 * line in place, or gathered in spill_ when it crosses a block boundary. after_cr_ makes a CR that
 * ends one block and an LF that opens the next count as one line end.
 */
#include "platform/text_file.h"

#include <algorithm>
#include <cstring>

#include "platform/errors.h"
#include "platform/fd_io.h"
#include "platform/host_path.h"

namespace platform {

TextFileWriter::TextFileWriter(const std::string& path) : path_(path) {
  file_ = CreateCFile(path);
  if (!file_) throw EInOutError("Cannot create file \"" + PathForMessage(path) + "\"");
}

TextFileWriter::~TextFileWriter() {
  if (file_) std::fclose(file_);
}

void TextFileWriter::WriteLine(const std::string& line) {
  if (!file_) throw EInOutError("File not open \"" + PathForMessage(path_) + "\"");
  // Either fwrite falling short raises; stdio may still be holding buffered bytes, so some write
  // errors only show up at Close.
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() ||
      std::fwrite("\r\n", 1, 2, file_) != 2)
    throw EInOutError("Write error on file \"" + PathForMessage(path_) + "\"");
}

void TextFileWriter::Close() {
  if (!file_) return;
  std::FILE* f = file_;
  // file_ is cleared before the flush and close, so a Close that throws is not repeated by a later
  // Close or by the destructor.
  file_ = nullptr;
  const bool flushed = std::fflush(f) == 0;
  const bool closed = std::fclose(f) == 0;
  if (!flushed || !closed)
    throw EInOutError("Write error on file \"" + PathForMessage(path_) + "\"");
}

TextFileReader::TextFileReader(const std::string& path, size_t block_size)
    : path_(path), block_size_(std::max<size_t>(block_size, 1)) {
  fd_ = OpenFd(path, FileMode::OpenRead);
  if (fd_ < 0) throw EInOutError("Cannot open file \"" + PathForMessage(path) + "\"");
  block_ = std::make_unique<char[]>(block_size_);
}

TextFileReader::~TextFileReader() {
  if (fd_ >= 0) CloseFileFd(fd_);
}

bool TextFileReader::Fill() {
  // This loops because a block holding only the LF of a CR LF split across blocks is empty once
  // that LF is skipped. With block size 1, "a\r\nb" gives a block "\n" that is skipped whole
  // before 'b' is read.
  while (begin_ == end_) {
    begin_ = 0;
    end_ = static_cast<size_t>(
        ReadFd(fd_, block_.get(), static_cast<int64_t>(block_size_), PathForMessage(path_)));
    // The end of the file also drops a pending CR.
    if (end_ == 0) {
      after_cr_ = false;
      return false;
    }
    if (after_cr_ && block_[0] == '\n') begin_ = 1;
    after_cr_ = false;
  }
  const void* lf = std::memchr(block_.get() + begin_, '\n', end_ - begin_);
  next_lf_ = lf ? static_cast<size_t>(static_cast<const char*>(lf) - block_.get()) : end_;
  return true;
}

size_t TextFileReader::LineEnd() {
  // The next LF is looked for once and kept, so a block of lone CRs is not
  // searched to its end for every line.
  if (next_lf_ < begin_) {
    const void* lf = std::memchr(block_.get() + begin_, '\n', end_ - begin_);
    next_lf_ = lf ? static_cast<size_t>(static_cast<const char*>(lf) - block_.get()) : end_;
  }
  // A CR before the next LF ends the line first, so CR LF and a lone CR both end at the CR; in
  // "ab\r\ncd" the line end is 2.
  const void* cr = std::memchr(block_.get() + begin_, '\r', next_lf_ - begin_);
  return cr ? static_cast<size_t>(static_cast<const char*>(cr) - block_.get()) : next_lf_;
}

void TextFileReader::SkipLineEnd(size_t at) {
  if (block_[at] != '\r') {
    begin_ = at + 1;
  } else if (at + 1 < end_) {
    begin_ = at + (block_[at + 1] == '\n' ? 2 : 1);
  } else {
    begin_ = end_;
    after_cr_ = true;
  }
}

bool TextFileReader::NextLine(std::string_view& line) {
  if (begin_ == end_ && !Fill()) return false;
  size_t at = LineEnd();
  if (at < end_) {
    line = std::string_view(block_.get() + begin_, at - begin_);
    SkipLineEnd(at);
    return true;
  }
  // The line runs over the end of the block: it is gathered block by block
  // until its end or the end of the file.
  spill_.assign(block_.get() + begin_, end_ - begin_);
  begin_ = end_;
  // Fill returning false means the file ended in the middle of a line, and the gathered bytes
  // still make up that last line.
  while (Fill()) {
    at = LineEnd();
    spill_.append(block_.get() + begin_, at - begin_);
    if (at < end_) {
      SkipLineEnd(at);
      break;
    }
    begin_ = end_;
  }
  line = spill_;
  return true;
}

bool TextFileReader::ReadLine(std::string& line) {
  std::string_view read;
  if (!NextLine(read)) {
    line.clear();
    return false;
  }
  line.assign(read.data(), read.size());
  return true;
}

size_t TextFileReader::ReadLines(std::vector<std::string>& lines, size_t max_lines) {
  size_t added = 0;
  std::string_view read;
  while (added < max_lines && NextLine(read)) {
    // The view is copied into a new string while it is still valid.
    lines.emplace_back(read);
    ++added;
  }
  return added;
}

// Eof may read the next block to decide, so it can raise on a read error; NextLine then carries on
// from that block.
bool TextFileReader::Eof() { return begin_ == end_ && !Fill(); }

std::vector<std::string> SplitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string cur;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(std::move(cur));
      cur.clear();
      // CR LF counts as one line end, so "a\r\n\nb" gives "a", "" and "b".
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      cur += c;
    }
  }
  // A trailing line end leaves cur empty and adds no line, so "a\r\n" gives one line and an empty
  // input gives none.
  if (!cur.empty()) lines.push_back(std::move(cur));
  return lines;
}

std::string JoinLinesCrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

}  // namespace platform
