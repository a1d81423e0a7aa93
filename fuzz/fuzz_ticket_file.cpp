// Fuzzes the reading of ticket files: any bytes give a list (empty when the
// first line holds no count) of exactly the announced length, made up with
// empty lines when the file is short; a list that was read is written and
// read back to the same lines. The same bytes are also read from a file: the
// block reader, with blocks as small as one byte, gives the lines that
// SplitLines gives, and a ticket file read from disk holds what its split
// lines hold. The duplicate control's index over the lines read answers as a
// scan does.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "forms/strings.h"
#include "platform/files.h"
#include "platform/text_file.h"
#include "tivra/ticket_file.h"
#include "tivra/ticket_line.h"
#include "tivra/ticket_tail_index.h"

namespace {

// One scratch file for the whole run, removed at exit.
const std::string& ScratchFile() {
  static const std::string path = [] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "fuzz_ticket_file_XXXXXX").string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0) std::abort();
    close(fd);
    return pattern;
  }();
  static const struct Remover {
    ~Remover() { unlink(path.c_str()); }
  } remover;
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> file_lines = platform::SplitLines(bytes);
  const tivra::TicketFileContents contents = tivra::ParseTicketFile(file_lines);
  const int64_t count = contents.count ? *contents.count : 0;
  const int64_t present = static_cast<int64_t>(file_lines.size()) - 1;
  const int64_t expected =
      count <= 0 ? 0
                 : std::min<int64_t>(count, std::max<int64_t>(present, tivra::kMaxPaddedLines));
  if (static_cast<int64_t>(contents.lines.size()) != expected) std::abort();
  const auto again =
      tivra::ParseTicketFile(platform::SplitLines(tivra::FormatTicketFile(contents.lines)));
  if (again.lines != contents.lines) std::abort();

  const std::string& path = ScratchFile();
  platform::WriteFileBytes(path, bytes);
  // Lines one by one and in small batches, alternately.
  platform::TextFileReader reader(path, size == 0 ? 1 : 1 + data[0] % 7);
  std::vector<std::string> read;
  for (std::string line;;) {
    if (!reader.ReadLine(line)) break;
    read.push_back(line);
    if (reader.ReadLines(read, 3) < 3) break;
  }
  if (read != file_lines || !reader.Eof()) std::abort();
  const tivra::TicketFileContents from_disk = tivra::ReadTicketFile(path);
  if (from_disk.count_text != contents.count_text || from_disk.count != contents.count ||
      from_disk.lines != contents.lines)
    std::abort();

  // The duplicate control's tail index over the list read answers as a scan
  // of the list does: for the tails of its first lines, for those tails with
  // a character more or less, and for the file's first bytes.
  forms::Strings list;
  list.Assign(contents.lines);
  tivra::TicketTailIndex index;
  std::vector<std::string> probes{bytes.substr(0, 16)};
  for (size_t i = 0; i < contents.lines.size() && i < 32; ++i) {
    const std::string tail = tivra::LineNumbersText(contents.lines[i]);
    probes.push_back(tail);
    probes.push_back(tail + ",");
    if (!tail.empty()) probes.push_back(tail.substr(0, tail.size() - 1));
  }
  for (const std::string& probe : probes)
    if (index.Contains(list, probe) != tivra::ContainsNumbersText(list.Items(), probe)) std::abort();
  return 0;
}
