/*
 * Checks Button8 of the generator window, which turns a ticket typed into ten number fields into
 * one appended list line, or else shows one message and leaves both list and fields as they were.
 * Each case sets the list to a given length, fills Edit23 to Edit32 and the serial field Edit33,
 * clicks inside the shown window, and then compares the list, the fields and the backend's
 * messages.
 */
#include <array>

#include <gtest/gtest.h>

#include "list_window_fixture.h"
#include "platform/cp1250.h"

namespace tivra {
namespace {

using platform::W;

struct OwnTicketCase {
  const char* name;
  std::array<const char*, 10> fields;
  const char* serial;
  int list_length;
  std::string appended;  // empty: nothing appended
  std::string message;   // empty: no message
};

class OwnTicket : public testing::GeneratorWindowFixture,
                      public ::testing::WithParamInterface<OwnTicketCase> {};

TEST_P(OwnTicket, AppendsTheTicketOrNamesTheFault) {
  const OwnTicketCase& c = GetParam();
  std::array<std::string, 10> after;
  Inside([&] {
    // The lines are filler; only their count matters, since it gives the default serial.
    SetList(std::vector<std::string>(static_cast<size_t>(c.list_length), "00001>   1"));
    forms::Edit* fields[] = {&g.Edit23, &g.Edit24, &g.Edit25, &g.Edit26, &g.Edit27,
                             &g.Edit28, &g.Edit29, &g.Edit30, &g.Edit31, &g.Edit32};
    for (size_t i = 0; i < 10; ++i) fields[i]->Text = c.fields[i];
    g.Edit33.Text = c.serial;
    g.Button8.Click();
    for (size_t i = 0; i < 10; ++i) after[i] = fields[i]->Text;
  });
  const auto list = List();
  if (c.appended.empty()) {
    EXPECT_EQ(list.size(), static_cast<size_t>(c.list_length));
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(after[i], c.fields[i]);  // fields keep their text
  } else {
    ASSERT_EQ(list.size(), static_cast<size_t>(c.list_length) + 1);
    EXPECT_EQ(list.back(), c.appended);
    for (const std::string& text : after) EXPECT_EQ(text, "");
  }
  EXPECT_EQ(g.Edit33.Text, c.serial);  // the serial field is kept
  if (c.message.empty()) {
    EXPECT_TRUE(backend.Messages.empty());
  } else {
    EXPECT_EQ(backend.Messages, std::vector<std::string>{c.message});
  }
}

const std::string kFormat = W("Niektoré číslo je v nekorektnom formáte");
const std::string kEqual = W("Niektoré čísla sa rovnajú");

// Empty fields are skipped and the marker is '*'. With no serial typed, the serial is the list
// length plus one in five digits, so 100 lines give 00101, and 100000 lines give 100001, of which
// the last five, 00001, are kept. Zeros are dropped, negatives kept, and order is as typed. A
// typed serial is cut to its first five characters. A format error is reported before equal
// numbers, fields all empty count as a format error, and 2147483648, beyond a 32-bit int, is one
// too.
INSTANTIATE_TEST_SUITE_P(
    Rows, OwnTicket,
    ::testing::Values(
        OwnTicketCase{"ThreeNumbersInAListOf100",
                      {"5", "", "", "12", "", "", "", "", "", "33"}, "", 100,
                      "00101*   5,12,33", ""},
        OwnTicketCase{"UnsortedAndNegativeKept",
                      {"40", "-3", "0", "7", "", "", "", "", "", ""}, "", 0, "00001*   40,-3,7", ""},
        OwnTicketCase{"Serial7", {"1", "2", "", "", "", "", "", "", "", ""}, "7", 3,
                      "00007*   1,2", ""},
        OwnTicketCase{"SerialCutToFive", {"1", "", "", "", "", "", "", "", "", ""}, "ABCDEFG", 0,
                      "ABCDE*   1", ""},
        // Beyond five digits the fallback serial keeps its last five.
        OwnTicketCase{"SixDigitFallbackSerial", {"9", "", "", "", "", "", "", "", "", ""}, "",
                      100000, "00001*   9", ""},
        OwnTicketCase{"OnlyZeros", {"0", "0", "", "", "", "", "", "", "", ""}, "", 2,
                      "00003*   ", ""},
        OwnTicketCase{"FiveEmptyFive", {"5", "", "5", "", "", "", "", "", "", ""}, "", 4, "",
                      kEqual},
        OwnTicketCase{"FiveAndX", {"5", "x", "", "", "", "", "", "", "", ""}, "", 4, "", kFormat},
        OwnTicketCase{"FormatBeforeEqual", {"5", "5", "x", "", "", "", "", "", "", ""}, "", 4, "",
                      kFormat},
        OwnTicketCase{"AllEmpty", {"", "", "", "", "", "", "", "", "", ""}, "9", 4, "", kFormat},
        OwnTicketCase{"BeyondThirtyTwoBits",
                      {"2147483648", "", "", "", "", "", "", "", "", ""}, "", 0, "", kFormat}),
    [](const ::testing::TestParamInfo<OwnTicketCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
}  // namespace tivra
