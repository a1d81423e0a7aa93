// Decimal integers as the run-time library reads them.
#include <gtest/gtest.h>

#include <optional>

#include "platform/convert.h"
#include "platform/errors.h"

namespace {

// Leading spaces, a sign of either kind and any run of leading zeros are accepted.
// "000000000002147483647" shows that the range is checked on the value, not on the count of
// digits.
TEST(TryStrToInt, ReadsTheWhole32BitRange) {
  struct Case {
    const char* text;
    int32_t value;
  };
  for (const Case& c : {Case{"0", 0}, Case{"42", 42}, Case{"-42", -42}, Case{"+7", 7},
                        Case{"  12", 12}, Case{"007", 7}, Case{"-0", 0},
                        Case{"2147483647", 2147483647}, Case{"-2147483648", INT32_MIN},
                        Case{"000000000002147483647", 2147483647}}) {
    EXPECT_EQ(platform::TryStrToInt(c.text), std::optional<int32_t>(c.value)) << c.text;
  }
}

// Only spaces may lead ("\t1" fails). Anything after the digits, other bases or number forms, and
// one past either end of int32_t are refused rather than wrapped.
TEST(TryStrToInt, RefusesEverythingElse) {
  for (const char* text :
       {"", " ", "+", "-", "2147483648", "-2147483649", "99999999999999999999", "12 ", "1 2",
        "1a", "a1", "0x10", "1.0", "1e3", "--1", "+-1", "\t1", "12\r", "\xB9"}) {
    EXPECT_EQ(platform::TryStrToInt(text), std::nullopt) << '"' << text << '"';
  }
}

// The throwing form quotes the refused text, in single quotes, in its EConvertError message.
TEST(StrToInt, RefusalNamesTheText) {
  EXPECT_EQ(platform::StrToInt("-15"), -15);
  try {
    platform::StrToInt("12a");
    FAIL() << "no error";
  } catch (const platform::EConvertError& e) {
    EXPECT_STREQ(e.what(), "'12a' is not a valid integer value");
  }
}

}  // namespace
