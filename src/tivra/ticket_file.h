#pragma once
// The ticket file: a saved ticket list as plain single-byte text with CR LF
// line ends. The first line is the number of ticket lines that follow, in
// decimal; then come the ticket lines in list order, exactly as held. There is
// no header, checksum or end marker.
//
// Reading takes the first line as the count n and then exactly n lines;
// anything after them is ignored and the lines are taken as they are, whatever
// their bytes. A file that ends early gives empty lines for the missing ones.
// A first line that is no integer (an empty file included) gives no count and
// no lines; a count of 0 or less gives no lines.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tivra {

// Missing lines of a file shorter than its count are made up as empty lines
// only until the list holds this many; lines present in the file are always
// read. This keeps a damaged count from filling memory.
constexpr int64_t kMaxPaddedLines = 1000000;

// What a ticket file holds.
struct TicketFileContents {
  std::string count_text;        // the first line as read ("" for an empty file)
  std::optional<int32_t> count;  // the count, when the first line holds one
  std::vector<std::string> lines;
};

// The file's bytes for a list: the count line, then every line, each with CR LF.
std::string FormatTicketFile(const std::vector<std::string>& lines);

// The contents of a ticket file split into lines.
TicketFileContents ParseTicketFile(const std::vector<std::string>& file_lines);

// Writes the list into `path`; a failed write leaves any file that was there
// untouched (EInOutError).
void WriteTicketFile(const std::string& path, const std::vector<std::string>& lines);

// Reads the file at `path` (EInOutError when it cannot be opened or read).
// The ticket lines are read in blocks of kLinesPerBlock; `between_blocks`, when
// given, runs before each block, so a window stays served during a long file.
constexpr size_t kLinesPerBlock = 4096;
TicketFileContents ReadTicketFile(const std::string& path,
                                  const std::function<void()>& between_blocks = {});

}  // namespace tivra
