#pragma once
// Checking a ticket list against a draw: the hit count of every ticket, the
// tallies by hit count, the Keno 10 payout table and the lines of the report.
// No window here: the draw-check panel feeds it the texts of its fields.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tivra {

constexpr int kDrawnFields = 20;    // drawn numbers of one draw
constexpr int kTicketSlots = 10;    // numbers read from one ticket line
constexpr int kHitClasses = 11;     // 0 to 10 hits

using DrawnNumbers = std::array<int32_t, kDrawnFields>;
using TicketSlots = std::array<int32_t, kTicketSlots>;

// The drawn numbers from the texts of the twenty fields: an empty field is 0
// (matches nothing); nothing at all when some other field holds no integer.
std::optional<DrawnNumbers> ReadDrawnNumbers(const std::array<std::string, kDrawnFields>& fields);

// Reads the numbers of a ticket line into ten slots, walking the line from
// its tenth character: a comma moves to the next slot, any other character is
// added to the current number, which must then still be a 32-bit decimal
// integer (EConvertError otherwise). Pieces after the tenth are ignored.
// Returns the slot index plus one of the last number character read, 0 when
// the line holds none.
int ReadTicketSlots(const std::string& line, TicketSlots& slots);

// How many of the slots' non-zero numbers are among the drawn numbers.
int HitCount(const TicketSlots& slots, const DrawnNumbers& drawn);

// The tallies of one check.
struct CheckTally {
  std::array<int64_t, kHitClasses> tickets{};  // tickets by hit count
  int numbers = 0;  // n: numbers on the last line that holds any
};

// The multiplier of the stake paid per ticket of `numbers` numbers with
// `hits` hits; hits 0 is the stake returned. 0: the class pays nothing.
int KenoMultiplier(int numbers, int hits);

// What the report needs besides the tallies.
struct ReportInput {
  bool keno = false;           // the selected game is "Keno 10"
  int64_t lines = 0;           // lines in the list, empty ones included
  int64_t stake = 0;
  int64_t range_top = 0;       // shown after " z "
  std::string date_time;       // the header's date and time text
};

// The report lines in order: header, separator, class lines, 0-hit lines,
// separator. Windows-1250 text; amounts are exact whatever their size.
std::vector<std::string> ReportLines(const CheckTally& tally, const ReportInput& input);

// The header line of the hit-class view for a hit count (54 characters).
std::string HitClassHeader(int hits);

// The separator of the report: 54 hyphens.
std::string ReportSeparator();

// The file a report is saved into: the chosen name with ".txt" added unless
// it already ends so (in any letter case).
std::string ReportFilePath(const std::string& chosen);

}  // namespace tivra
