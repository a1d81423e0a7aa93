#include "tivra/ticket_line.h"

#include <array>
#include <charconv>
#include <cstring>

#include "platform/convert.h"

namespace tivra {

namespace {

// The decimal text of 0 to 999 (the numbers a ticket holds), made once:
// up to three digits and their count.
struct SmallNumberText {
  char digits[3];
  char length;
};
constexpr int kSmallNumbers = 1000;

constexpr std::array<SmallNumberText, kSmallNumbers> MakeSmallNumberTexts() {
  std::array<SmallNumberText, kSmallNumbers> texts{};
  for (int n = 0; n < kSmallNumbers; ++n) {
    SmallNumberText& t = texts[static_cast<size_t>(n)];
    t.length = static_cast<char>(n >= 100 ? 3 : n >= 10 ? 2 : 1);
    for (int i = t.length - 1, rest = n; i >= 0; --i, rest /= 10)
      t.digits[i] = static_cast<char>('0' + rest % 10);
  }
  return texts;
}

constexpr std::array<SmallNumberText, kSmallNumbers> kSmallNumberTexts = MakeSmallNumberTexts();

}  // namespace

std::string SerialPrefix(const std::string& serial, char marker) {
  std::string prefix = serial.substr(0, kSerialWidth);
  prefix.insert(0, kSerialWidth - prefix.size(), '0');
  prefix += marker;
  prefix += "   ";
  return prefix;
}

std::string SerialPrefix(int serial, char marker) {
  std::string prefix;
  AppendSerialPrefix(prefix, serial, marker);
  return prefix;
}

void AppendSerialPrefix(std::string& out, int serial, char marker) {
  // A negative serial keeps its sign and its first digits, as typed text does.
  if (serial < 0) {
    out += SerialPrefix(platform::IntToStr(serial), marker);
    return;
  }
  const size_t at = out.size();
  out.resize(at + kPrefixLength);
  WriteSerialPrefix(out.data() + at, serial, marker);
}

char* WriteSerialPrefix(char* out, int serial, char marker) {
  // The last five digits, zero-filled.
  unsigned rest = static_cast<unsigned>(serial) % 100000;
  for (size_t i = kSerialWidth; i-- > 0; rest /= 10) out[i] = static_cast<char>('0' + rest % 10);
  out[kSerialWidth] = marker;
  out[kSerialWidth + 1] = out[kSerialWidth + 2] = out[kSerialWidth + 3] = ' ';
  return out + kPrefixLength;
}

void AdvanceSerialPrefix(char* prefix) {
  for (size_t i = kSerialWidth; i-- > 0;) {
    if (prefix[i] != '9') {
      ++prefix[i];
      return;
    }
    prefix[i] = '0';
  }
}

std::string NumbersText(const std::vector<int>& numbers) {
  std::string text;
  AppendNumbersText(text, numbers);
  return text;
}

void AppendNumbersText(std::string& out, std::span<const int> numbers) {
  // Written in place with room for the longest text, then cut to what was
  // written.
  const size_t at = out.size();
  out.resize(at + numbers.size() * kLongestNumberText);
  char* const end = WriteNumbersText(out.data() + at, numbers);
  out.resize(static_cast<size_t>(end - out.data()));
}

char* WriteNumbersText(char* out, std::span<const int> numbers) {
  // Every number is written with a comma after it, the last comma then
  // taken back: the same steps for every number. A number of the table
  // copies its four bytes at once; the bytes past its digits are
  // overwritten by what follows or lie beyond the text.
  char* end = out;
  for (const int n : numbers) {
    if (n >= 0 && n < kSmallNumbers) {
      const SmallNumberText& t = kSmallNumberTexts[static_cast<size_t>(n)];
      std::memcpy(end, &t, sizeof t);
      end += t.length;
    } else {
      end = std::to_chars(end, end + kLongestNumberText, n).ptr;
    }
    *end++ = ',';
  }
  return numbers.empty() ? out : end - 1;
}

std::string TicketLine(int serial, char marker, const std::vector<int>& numbers) {
  return SerialPrefix(serial, marker) + NumbersText(numbers);
}

std::string TicketLine(const std::string& serial, char marker, const std::vector<int>& numbers) {
  return SerialPrefix(serial, marker) + NumbersText(numbers);
}

std::string LineNumbersText(const std::string& line) {
  return line.size() > kPrefixLength ? line.substr(kPrefixLength) : std::string();
}

int FindNumbersText(const std::vector<std::string>& lines, std::string_view text) {
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // Compare in place: the tail is line[9..], or empty for a short line.
    const bool equal = line.size() > kPrefixLength
                           ? line.compare(kPrefixLength, std::string::npos, text) == 0
                           : text.empty();
    if (equal) return static_cast<int>(i);
  }
  return -1;
}

bool ContainsNumbersText(const std::vector<std::string>& lines, std::string_view text) {
  return FindNumbersText(lines, text) >= 0;
}

}  // namespace tivra
