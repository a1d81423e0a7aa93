#pragma once
// Text files of single-byte lines. Lines are written with carriage return and
// line feed; reading accepts CR LF, a lone LF or a lone CR as the line end.
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Writes a text file line by line; every failure is an EInOutError.
class TextFileWriter {
 public:
  // Creates the file anew (or empties it).
  explicit TextFileWriter(const std::string& path);
  ~TextFileWriter();
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  void WriteLine(const std::string& line);
  // Flushes and closes; a failure to do so is an EInOutError.
  void Close();

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
};

// Reads a text file line by line; a file that cannot be opened or read is an
// EInOutError. The file is read in blocks and the lines are cut out of the
// block in place, so a long file costs one read per block and one copy per
// line.
class TextFileReader {
 public:
  static constexpr size_t kBlockSize = 64 * 1024;

  // `block_size` (at least 1) is how many bytes one read asks for.
  explicit TextFileReader(const std::string& path, size_t block_size = kBlockSize);
  ~TextFileReader();
  TextFileReader(const TextFileReader&) = delete;
  TextFileReader& operator=(const TextFileReader&) = delete;

  // The next line without its end; false at the end of the file.
  bool ReadLine(std::string& line);
  // Appends up to `max_lines` further lines to `lines`; returns how many it
  // appended (fewer only at the end of the file).
  size_t ReadLines(std::vector<std::string>& lines, size_t max_lines);
  bool Eof();

 private:
  // The next line, valid until the next call; false at the end of the file.
  bool NextLine(std::string_view& line);
  // Reads the next block when the current one is used up; false at the end
  // of the file.
  bool Fill();
  // Where the line starting at `begin_` ends (its CR or LF, else the end of
  // the block).
  size_t LineEnd();
  // Moves past the line end at `at`.
  void SkipLineEnd(size_t at);

  std::string path_;
  int fd_ = -1;
  size_t block_size_;
  std::unique_ptr<char[]> block_;
  size_t begin_ = 0;  // the unread part of the block is [begin_, end_)
  size_t end_ = 0;
  size_t next_lf_ = 0;       // the first LF at or after begin_, or end_
  bool after_cr_ = false;    // a CR ended the last block: an LF opening the next belongs to it
  std::string spill_;        // a line that runs over the end of a block
};

// Splits bytes into lines by the rules above (no empty last line for a
// trailing line end).
std::vector<std::string> SplitLines(const std::string& bytes);
// Joins lines, each followed by CR LF.
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

}  // namespace platform
