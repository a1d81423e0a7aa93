#include "tivra/ticket_line.h"

#include <array>
#include <charconv>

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
  // The last five digits, zero-filled, written in place.
  const size_t at = out.size();
  out.resize(at + kPrefixLength);
  char* prefix = out.data() + at;
  int rest = serial % 100000;
  for (size_t i = kSerialWidth; i-- > 0; rest /= 10) prefix[i] = static_cast<char>('0' + rest % 10);
  prefix[kSerialWidth] = marker;
  prefix[kSerialWidth + 1] = prefix[kSerialWidth + 2] = prefix[kSerialWidth + 3] = ' ';
}

std::string NumbersText(const std::vector<int>& numbers) {
  std::string text;
  text.reserve(numbers.size() * 4);
  AppendNumbersText(text, numbers);
  return text;
}

void AppendNumbersText(std::string& out, std::span<const int> numbers) {
  // Written in place: room for the longest text (a number is at most 11
  // characters, then a comma), cut to what was written.
  constexpr size_t kLongest = 12;
  const size_t at = out.size();
  out.resize(at + numbers.size() * kLongest);
  char* const begin = out.data() + at;
  char* end = begin;
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) *end++ = ',';
    const int n = numbers[i];
    if (n >= 0 && n < kSmallNumbers) {
      const SmallNumberText& t = kSmallNumberTexts[static_cast<size_t>(n)];
      end[0] = t.digits[0];
      end[1] = t.digits[1];
      end[2] = t.digits[2];
      end += t.length;
    } else {
      end = std::to_chars(end, begin + numbers.size() * kLongest, n).ptr;
    }
  }
  out.resize(at + static_cast<size_t>(end - begin));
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
