#include "tivra/ticket_file.h"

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

void ReadCountedLines(int32_t count, const LineSource& next_line, const LineSink& add_line) {
  bool at_end = false;
  for (int64_t i = 0; i < count; ++i) {
    std::string line;
    if (!at_end && !next_line(line)) at_end = true;
    if (at_end) {
      if (i >= kMaxPaddedLines) break;
      line.clear();
    }
    add_line(std::move(line));
  }
}

TicketFileContents ReadTicketLines(const LineSource& next_line, const LineSink& add_line) {
  TicketFileContents contents;
  if (!next_line(contents.count_text)) contents.count_text.clear();
  contents.count = platform::TryStrToInt(contents.count_text);
  if (contents.count) ReadCountedLines(*contents.count, next_line, add_line);
  return contents;
}

TicketFileContents ParseTicketFile(const std::vector<std::string>& file_lines) {
  size_t next = 0;
  std::vector<std::string> lines;
  TicketFileContents contents = ReadTicketLines(
      [&](std::string& line) {
        if (next >= file_lines.size()) return false;
        line = file_lines[next++];
        return true;
      },
      [&](std::string&& line) { lines.push_back(std::move(line)); });
  contents.lines = std::move(lines);
  return contents;
}

void WriteTicketFile(const std::string& path, const std::vector<std::string>& lines) {
  platform::SafeTextFileWriter writer(path);
  writer.WriteLine(platform::IntToStr(static_cast<int64_t>(lines.size())));
  for (const std::string& line : lines) writer.WriteLine(line);
  writer.Commit();
}

TicketFileContents ReadTicketFile(const std::string& path) {
  platform::TextFileReader reader(path);
  std::vector<std::string> lines;
  TicketFileContents contents =
      ReadTicketLines([&](std::string& line) { return reader.ReadLine(line); },
                      [&](std::string&& line) { lines.push_back(std::move(line)); });
  contents.lines = std::move(lines);
  return contents;
}

}  // namespace tivra
