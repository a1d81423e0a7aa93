/*
 * Converts a ticket list to and from the ticket file format: a count line, then the lines.
 * FormatTicketFile builds the bytes in memory, and WriteTicketFile writes the same layout line by
 * line to a file. ParseTicketFile reads lines that are already split, while ReadTicketFile reads
 * from disk in blocks. Both readers take the count as the limit and fill short files through the
 * same padding helper.
 */
#include "tivra/ticket_file.h"

#include <algorithm>
#include <cstddef>

#include "platform/convert.h"
#include "platform/safe_write.h"
#include "platform/text_file.h"

namespace tivra {

std::string FormatTicketFile(const std::vector<std::string>& lines) {
  std::vector<std::string> file_lines;
  file_lines.reserve(lines.size() + 1);
  file_lines.push_back(platform::IntToStr(static_cast<int64_t>(lines.size())));
  file_lines.insert(file_lines.end(), lines.begin(), lines.end());
  return platform::JoinLinesCrLf(file_lines);
}

namespace {

// How many lines a list of `count` lines takes from a file that holds
// `present` lines after its count line.
size_t CountedLines(int32_t count, size_t present) {
  // A count of 5 with 3 lines present gives 3, and a count of -2 gives 0, so the copy never runs
  // past the lines that are there.
  return count <= 0 ? 0 : std::min(static_cast<size_t>(count), present);
}

// Makes up the lines a short file lacks as empty ones (see kMaxPaddedLines).
void PadCountedLines(int32_t count, std::vector<std::string>& lines) {
  // The clamp is done in int64_t so that a huge count such as 2147483647 ends at 1000000. A count
  // of 10 with 4 lines read adds 6 empty lines.
  const size_t padded = static_cast<size_t>(std::clamp<int64_t>(count, 0, kMaxPaddedLines));
  if (lines.size() < padded) lines.resize(padded);
}

}  // namespace

TicketFileContents ParseTicketFile(const std::vector<std::string>& file_lines) {
  TicketFileContents contents;
  if (file_lines.empty()) return contents;
  contents.count_text = file_lines.front();
  contents.count = platform::TryStrToInt(contents.count_text);
  // A first line that is not an integer ends here, with no count and no lines.
  if (!contents.count) return contents;
  const auto first = file_lines.begin() + 1;
  contents.lines.assign(first, first + static_cast<std::ptrdiff_t>(
                                           CountedLines(*contents.count, file_lines.size() - 1)));
  PadCountedLines(*contents.count, contents.lines);
  return contents;
}

void WriteTicketFile(const std::string& path, const std::vector<std::string>& lines) {
  platform::SafeTextFileWriter writer(path);
  writer.WriteLine(platform::IntToStr(static_cast<int64_t>(lines.size())));
  for (const std::string& line : lines) writer.WriteLine(line);
  writer.Commit();
}

TicketFileContents ReadTicketFile(const std::string& path,
                                  const std::function<void()>& between_blocks) {
  platform::TextFileReader reader(path);
  TicketFileContents contents;
  reader.ReadLine(contents.count_text);
  contents.count = platform::TryStrToInt(contents.count_text);
  // A count of 0 or less keeps the count but reads no lines.
  if (!contents.count || *contents.count <= 0) return contents;
  const auto count = static_cast<size_t>(*contents.count);
  // Never more than the list will hold once padded, however few lines follow.
  contents.lines.reserve(std::min(count, static_cast<size_t>(kMaxPaddedLines)));
  while (contents.lines.size() < count) {
    if (between_blocks) between_blocks();
    const size_t wanted = std::min(kLinesPerBlock, count - contents.lines.size());
    // Each pass asks for at most kLinesPerBlock lines, so a count of 10000 reads 4096, 4096 and
    // then 1808. A short read means the file ended, and the padding below makes up the rest.
    if (reader.ReadLines(contents.lines, wanted) < wanted) break;
  }
  PadCountedLines(*contents.count, contents.lines);
  return contents;
}

}  // namespace tivra
