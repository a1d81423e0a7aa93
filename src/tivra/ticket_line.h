#pragma once
// The text form of a ticket: one line of single-byte text made of a
// nine-character prefix (five-character serial, a marker, three spaces) and
// the ticket's numbers joined by ",". Every reader takes the numbers from the
// tenth character on.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tivra {

constexpr char kGeneratedMarker = '>';  // a ticket made by the generator
constexpr char kOwnMarker = '*';        // a ticket typed in by the player

constexpr size_t kSerialWidth = 5;
constexpr size_t kPrefixLength = 9;  // the numbers start at the 10th character

// The prefix for a serial text: the text left-filled with "0" to five
// characters, the marker, three spaces. A text longer than five characters
// keeps its first five, so the numbers always start at the tenth character.
std::string SerialPrefix(const std::string& serial, char marker);

// The prefix for a serial number (decimal, no sign). A number beyond five
// digits keeps its last five, counting on from 00000 like an odometer.
std::string SerialPrefix(int serial, char marker);
// The same prefix appended to `out`.
void AppendSerialPrefix(std::string& out, int serial, char marker);
// The prefix of a serial of 0 or more written at `out` (kPrefixLength
// characters); returns the end. A generation run builds its lines in a
// buffer of its own.
char* WriteSerialPrefix(char* out, int serial, char marker);
// Turns a prefix WriteSerialPrefix wrote into the next serial's: its five
// digits count on by one, 99999 turning to 00000, as the prefix of the
// serial one greater reads.
void AdvanceSerialPrefix(char* prefix);

// The numbers in decimal joined by "," (no spaces, no trailing comma).
std::string NumbersText(const std::vector<int>& numbers);
// The same text appended to `out`.
void AppendNumbersText(std::string& out, std::span<const int> numbers);
// The most characters one number's text takes with the comma after it.
constexpr size_t kLongestNumberText = 12;
// The same text written at `out`, which must have room for
// numbers.size() * kLongestNumberText characters, or four per number when
// all lie from 0 to 999 (the writing may use all of that room); returns the
// end of the text.
char* WriteNumbersText(char* out, std::span<const int> numbers);

// A whole ticket line.
std::string TicketLine(int serial, char marker, const std::vector<int>& numbers);
std::string TicketLine(const std::string& serial, char marker, const std::vector<int>& numbers);

// The numbers part of a line: from the tenth character to the end; empty for a
// line shorter than ten characters.
std::string LineNumbersText(const std::string& line);
// The same part as a view into `line`.
inline std::string_view LineNumbersView(std::string_view line) {
  return line.size() > kPrefixLength ? line.substr(kPrefixLength) : std::string_view();
}

// Position of the first line whose numbers part equals `text` exactly,
// scanning in list order; -1 when there is none.
int FindNumbersText(const std::vector<std::string>& lines, std::string_view text);

// Whether some line's numbers part equals `text` exactly.
bool ContainsNumbersText(const std::vector<std::string>& lines, std::string_view text);

}  // namespace tivra
