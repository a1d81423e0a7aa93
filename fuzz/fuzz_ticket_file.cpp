// Fuzzes the reading of ticket files: any bytes give a list (empty when the
// first line holds no count) of exactly the announced length, made up with
// empty lines when the file is short; a list that was read is written and
// read back to the same lines.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/text_file.h"
#include "tivra/ticket_file.h"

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
  return 0;
}
