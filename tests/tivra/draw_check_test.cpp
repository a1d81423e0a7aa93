/*
 * Tests for the draw-check helpers. They cover reading a ticket line's numbers from a fixed column
 * and counting how many ticket numbers appear among the drawn ones. They also cover reading the
 * drawn fields, building the report's headers and lines, and naming the report file. Malformed
 * numbers must raise platform::EConvertError, and amounts must stay exact past the signed 64-bit
 * range.
 */
#include "tivra/draw_check.h"

#include <gtest/gtest.h>

#include "platform/cp1250.h"
#include "platform/errors.h"

namespace tivra {
namespace {

using platform::W;

// One parsed line: its text, the slots ReadTicketSlots must leave behind and the count it must
// return.
struct SlotCase {
  const char* name;
  std::string line;
  TicketSlots slots;
  int numbers;
};

class TicketSlotsReading : public ::testing::TestWithParam<SlotCase> {};

TEST_P(TicketSlotsReading, ReadsTheNumbersFromTheTenthCharacter) {
  TicketSlots slots;
  // Pre-filling with 99 makes any slot the reader leaves untouched fail the comparison, so the
  // reader must clear unused slots to 0.
  slots.fill(99);
  EXPECT_EQ(ReadTicketSlots(GetParam().line, slots), GetParam().numbers);
  EXPECT_EQ(slots, GetParam().slots);
}

// In LeadingZeros, "007,0" gives slots {7} and count 2. The 0 piece is counted but looks like an
// empty slot.
INSTANTIATE_TEST_SUITE_P(
    Lines, TicketSlotsReading,
    ::testing::Values(
        SlotCase{"SixNumbers", "00001>   4,18,25,30,41,49", {4, 18, 25, 30, 41, 49}, 6},
        SlotCase{"PrefixIgnored", "12,34*   7", {7}, 1},
        SlotCase{"TrailingComma", "00001>   5,12,", {5, 12}, 2},
        SlotCase{"EmptyPiece", "00001>   5,,7", {5, 0, 7}, 3},
        SlotCase{"LeadingZeros", "00001>   007,0", {7}, 2},
        SlotCase{"PiecesAfterTheTenthIgnored", "00001>   1,2,3,4,5,6,7,8,9,10,x,12",
                 {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10},
        SlotCase{"NoNumbers", "00001>   ", {}, 0},
        SlotCase{"ShortLine", "", {}, 0}),
    [](const ::testing::TestParamInfo<SlotCase>& info) { return std::string(info.param.name); });

TEST(DrawCheck, AMalformedNumberIsAConversionError) {
  TicketSlots slots;
  // Each line holds a letter, a space before a number, a minus sign or 2147483648 (one past the
  // int maximum). Each must throw, while 2147483647 still reads.
  for (const char* line : {"00001>   1,x", "00001>   1, 2", "00001>   -5", "00001>   2147483648"}) {
    SCOPED_TRACE(line);
    EXPECT_THROW(ReadTicketSlots(line, slots), platform::EConvertError);
  }
  try {
    ReadTicketSlots("00001>   3,4x", slots);
    ADD_FAILURE() << "no error";
  } catch (const platform::EConvertError& e) {
    // The message quotes the whole offending piece, here "4x".
    EXPECT_STREQ(e.what(), "'4x' is not a valid integer value");
  }
  EXPECT_EQ(ReadTicketSlots("00001>   2147483647", slots), 1);
}

TEST(DrawCheck, HitsCountEachTicketNumberOnce) {
  DrawnNumbers drawn{};
  drawn[0] = 5;
  drawn[1] = 5;  // typed twice
  drawn[2] = 9;
  // 5 drawn twice still counts once, 9 hits, and 10 and 0 do not, so the result is 2.
  EXPECT_EQ(HitCount({5, 9, 10, 0}, drawn), 2);
  EXPECT_EQ(HitCount({0, 0, 0}, drawn), 0);  // empty slots and empty fields never match
}

TEST(DrawCheck, DrawnFieldsEmptyAreZeroAndAWordSpoilsTheDraw) {
  std::array<std::string, kDrawnFields> fields{};
  fields[0] = "7";
  fields[19] = " 80";
  // Empty fields read as 0 and a leading space is accepted. A word in any field makes the whole
  // result empty.
  const auto drawn = ReadDrawnNumbers(fields);
  ASSERT_TRUE(drawn);
  EXPECT_EQ((*drawn)[0], 7);
  EXPECT_EQ((*drawn)[1], 0);
  EXPECT_EQ((*drawn)[19], 80);
  fields[5] = "x";
  EXPECT_FALSE(ReadDrawnNumbers(fields));
}

TEST(DrawCheck, HitClassHeadersAre54Characters) {
  EXPECT_EQ(HitClassHeader(1), W("---- 1  číslo ----------------------------------------"));
  EXPECT_EQ(HitClassHeader(10), W("---- 10 číslo ----------------------------------------"));
  // Even class 0 pads its header to the full 54 characters.
  EXPECT_EQ(HitClassHeader(0).size(), 54u);
  EXPECT_EQ(ReportSeparator(), std::string(54, '-'));
}

TEST(DrawCheck, AmountsBeyond64BitsAreExact) {
  CheckTally tally;
  tally.numbers = 10;
  tally.tickets[10] = 30000;
  ReportInput input;
  input.keno = true;
  input.lines = 30000;
  input.stake = 2147483647;
  input.range_top = 80;
  // Cost is 30000 × 2147483647 = 64424509410000, and the win is that times 200000. This is above
  // 9223372036854775807, the largest signed 64-bit value.
  const auto lines = ReportLines(tally, input);
  EXPECT_EQ(lines[0],
            W("Počet čísel: 10 z 80 >> náklady : 64424509410000  Dátum:"));
  EXPECT_EQ(lines[7], W("10 čísla: 30000  vyhra: 12884901882000000000"));
  EXPECT_EQ(lines[9], "Spolu: 12884901882000000000");
}

TEST(DrawCheck, KenoOneNumberTicketsPayTwiceTheStake) {
  CheckTally tally;
  tally.numbers = 1;
  tally.tickets[0] = 3;
  tally.tickets[1] = 2;
  ReportInput input;
  input.keno = true;
  input.lines = 5;
  input.stake = -4;  // amounts keep their sign
  const auto lines = ReportLines(tally, input);
  ASSERT_EQ(lines.size(), 6u);
  // Two one-number hits at stake -4 pay 2 × 2 × -4 = -16.
  EXPECT_EQ(lines[2], W("1 číslo: 2  vyhra: -16"));
  EXPECT_EQ(lines[3], W("Tikety bez čísla: 3  vratené: 0"));
  EXPECT_EQ(lines[4], "Spolu: -16");
}

TEST(DrawCheck, ReportFileGetsExactlyOneTxtEnding) {
  // The ending check ignores case, and a name that is just "txt" still gets ".txt".
  EXPECT_EQ(ReportFilePath("/v/vysledok.txt"), "/v/vysledok.txt");
  EXPECT_EQ(ReportFilePath("/v/vysledok.TXT"), "/v/vysledok.TXT");
  EXPECT_EQ(ReportFilePath("/v/vysledok.doc"), "/v/vysledok.doc.txt");
  EXPECT_EQ(ReportFilePath("/v/txt"), "/v/txt.txt");
}

}  // namespace
}  // namespace tivra
