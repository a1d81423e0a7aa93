/*
 * Turns the texts of a draw check into numbers and a report. ReadDrawnNumbers turns the twenty
 * field texts into an array. ReadTicketSlots splits each ticket line into up to ten slots,
 * HitCount scores those slots, and KenoMultiplier looks the result up in the payout table.
 * ReportLines builds the report from a tally the caller fills with those hit counts, working
 * amounts out in 128 bits so that lines times stake times multiplier stays exact. HitClassHeader
 * and ReportSeparator give 54-character rules, and ReportFilePath settles the saved file's name.
 */
#include "tivra/draw_check.h"

#include <string_view>

#include "platform/convert.h"
#include "platform/cp1250.h"
#include "platform/errors.h"
#include "tivra/ticket_line.h"

namespace tivra {
namespace {

using platform::IntToStr;
using platform::W;

// Multipliers by count of numbers (row) and hits (column); 0 pays nothing.
constexpr std::array<std::array<int, kHitClasses>, kHitClasses> kKenoPayoutTable{{
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 2, 16, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 8, 50, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 2, 16, 200, 0, 0, 0, 0, 0},
    {1, 0, 0, 1, 2, 20, 200, 0, 0, 0, 0},
    {1, 0, 0, 0, 2, 10, 100, 4000, 0, 0, 0},
    {1, 0, 0, 0, 1, 4, 40, 400, 20000, 0, 0},
    {1, 0, 0, 0, 0, 3, 20, 200, 2000, 50000, 0},
    {1, 0, 0, 0, 0, 3, 10, 20, 500, 10000, 200000},
}};

// Amounts: tickets times stake times multiplier reaches beyond 64 bits for
// large lists with large stakes, so they are computed exactly in 128.
__extension__ typedef __int128 Amount;

// Digits come from the low end by % 10; for a negative value the remainder is negative, so each
// digit is negated instead of the whole value, which cannot be negated at the type's smallest
// value. For -120 the remainders are 0, -2 and -1, giving "-120"; the do-while gives "0" for zero.
std::string AmountText(Amount value) {
  const bool negative = value < 0;
  std::string digits;
  do {
    const int digit = static_cast<int>(value % 10);
    digits.insert(digits.begin(), static_cast<char>('0' + (negative ? -digit : digit)));
    value /= 10;
  } while (value != 0);
  return negative ? "-" + digits : digits;
}

// The label of a hit class in the report lines.
std::string ClassLabel(int hits) {
  // One hit takes the singular text; every other count gets the plural text after its number.
  if (hits == 1) return W("1 číslo: ");
  return IntToStr(hits) + W(" čísla: ");
}

}  // namespace

std::optional<DrawnNumbers> ReadDrawnNumbers(const std::array<std::string, kDrawnFields>& fields) {
  DrawnNumbers drawn{};
  for (int i = 0; i < kDrawnFields; ++i) {
    const std::string& text = fields[static_cast<size_t>(i)];
    // An empty field keeps the 0 of the value-initialised array, and a drawn 0 never hits because
    // HitCount skips zero slots.
    if (text.empty()) continue;
    const auto value = platform::TryStrToInt(text);
    if (!value) return std::nullopt;
    drawn[static_cast<size_t>(i)] = *value;
  }
  return drawn;
}

int ReadTicketSlots(const std::string& line, TicketSlots& slots) {
  slots.fill(0);
  int numbers = 0;
  size_t slot = 0;
  size_t piece_start = kPrefixLength;  // where the current number text begins
  int64_t value = 0;
  for (size_t i = kPrefixLength; i < line.size(); ++i) {
    const char c = line[i];
    // A comma moves to the next slot and resets the running value, so ",," leaves a slot at 0,
    // which HitCount treats as empty.
    if (c == ',') {
      ++slot;
      piece_start = i + 1;
      value = 0;
      continue;
    }
    // Characters after the tenth piece are skipped unchecked, so a bad tail there never throws.
    if (slot >= kTicketSlots) continue;
    // The number text so far plus this character must be an integer: a
    // digit string within 32 bits (a sign or a blank alone is none).
    if (c < '0' || c > '9' || (value = value * 10 + (c - '0')) > INT32_MAX)
      throw platform::EConvertError("'" + line.substr(piece_start, i + 1 - piece_start) +
                                    "' is not a valid integer value");
    slots[slot] = static_cast<int32_t>(value);
    // This records the slot of the latest digit, so "5,,7" after the prefix gives 3 even though
    // slot 1 is empty.
    numbers = static_cast<int>(slot) + 1;
  }
  return numbers;
}

// A non-zero slot counts at most once, because the search stops at the first equal drawn number;
// the same number in two slots counts twice.
int HitCount(const TicketSlots& slots, const DrawnNumbers& drawn) {
  int hits = 0;
  for (const int32_t number : slots) {
    if (number == 0) continue;
    for (const int32_t d : drawn) {
      if (d == number) {
        ++hits;
        break;
      }
    }
  }
  return hits;
}

int KenoMultiplier(int numbers, int hits) {
  // Counts outside 0 to 10 give 0 instead of reading past the table. For example, row 7 with 7
  // hits gives 4000, and rows 6 to 10 with 0 hits give 1, the stake back.
  if (numbers < 0 || numbers >= kHitClasses || hits < 0 || hits >= kHitClasses) return 0;
  return kKenoPayoutTable[static_cast<size_t>(numbers)][static_cast<size_t>(hits)];
}

std::string ReportSeparator() { return std::string(54, '-'); }

std::string HitClassHeader(int hits) {
  // A single-digit count gets two spaces and a two-digit count one, so the word starts at the same
  // column; hyphens then fill the header to 54 characters.
  std::string header = "---- " + IntToStr(hits) + (hits < 10 ? "  " : " ") + W("číslo ");
  header.append(54 - header.size(), '-');
  return header;
}

std::string ReportFilePath(const std::string& chosen) {
  static constexpr std::string_view kExt = ".txt";
  // The last four characters are compared with ".txt", folding ASCII capitals only: "REPORT.TXT"
  // is kept, "a.tx" becomes "a.tx.txt".
  if (chosen.size() >= kExt.size()) {
    bool ends = true;
    for (size_t i = 0; i < kExt.size(); ++i) {
      const char c = chosen[chosen.size() - kExt.size() + i];
      if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != kExt[i]) ends = false;
    }
    if (ends) return chosen;
  }
  return chosen + std::string(kExt);
}

std::vector<std::string> ReportLines(const CheckTally& tally, const ReportInput& input) {
  const int n = tally.numbers;
  std::vector<std::string> lines;
  // The cost counts every line of the list, empty ones included, times the stake.
  lines.push_back(W("Počet čísel: ") + IntToStr(n) + " z " + IntToStr(input.range_top) +
                  W(" >> náklady : ") + AmountText(Amount{input.lines} * input.stake) + W("  Dátum:") +
                  input.date_time);
  lines.push_back(ReportSeparator());
  const int64_t no_hit = tally.tickets[0];
  if (input.keno) {
    Amount total = 0;
    for (int hits = 1; hits <= 10; ++hits) {
      const int multiplier = KenoMultiplier(n, hits);
      if (multiplier == 0) continue;
      const int64_t tickets = tally.tickets[static_cast<size_t>(hits)];
      // For example, n 5, three tickets with 4 hits and stake 2 give 3 × 2 × 16 = 96; classes with
      // multiplier 0 print no line.
      const Amount win = Amount{tickets} * input.stake * multiplier;
      total += win;
      lines.push_back(ClassLabel(hits) + IntToStr(tickets) + "  vyhra: " + AmountText(win));
    }
    const Amount returned = Amount{no_hit} * input.stake * KenoMultiplier(n, 0);
    total += returned;
    lines.push_back(W("Tikety bez čísla: ") + IntToStr(no_hit) + W("  vratené: ") +
                    AmountText(returned));
    lines.push_back("Spolu: " + AmountText(total));
  } else {
    // Other games list classes 1 to n only, with no amounts, where n comes from the last line that
    // held numbers.
    for (int hits = 1; hits <= n; ++hits)
      lines.push_back(ClassLabel(hits) + IntToStr(tally.tickets[static_cast<size_t>(hits)]));
    lines.push_back(W("Tikety bez čísla: ") + IntToStr(no_hit));
  }
  lines.push_back(ReportSeparator());
  return lines;
}

}  // namespace tivra
