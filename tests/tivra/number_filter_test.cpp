/*
 * Checks the number filters and ticket drawing. The per-field helpers read the sure-number fields
 * and test one number against a filter. The drawer builds a ticket of distinct numbers from a
 * RandomSource under a TicketFilter, which holds the filter kind, the forbidden numbers and the
 * sure numbers by position. Fixed seeds make each run draw the same sequence, so loops of
 * thousands of draws check invariants over many tickets, and one test compares three drawing paths
 * fed from equal seeds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tivra/number_filter.h"
#include "tivra/ticket_draw.h"

namespace tivra {
namespace {

// One parameter set: a name for the generated test, the five field texts, and the count
// SureNumberCount must give.
struct SureCountCase {
  const char* name;
  std::vector<std::string> fields;
  int count;
};

class SureNumberCounting : public ::testing::TestWithParam<SureCountCase> {};

TEST_P(SureNumberCounting, WalksToTheFirstEmptyFieldCountingIntegers) {
  EXPECT_EQ(SureNumberCount(GetParam().fields), GetParam().count);
}

// The walk stops at the first empty field, so {"7","","12"} counts 1; a word is passed over
// uncounted, so {"x","9"} counts 1; range is not checked here, so 0, 150 and -3 count 3.
INSTANTIATE_TEST_SUITE_P(
    Fields, SureNumberCounting,
    ::testing::Values(SureCountCase{"AllEmpty", {"", "", "", "", ""}, 0},
                      SureCountCase{"TwoThenEmpty", {"7", "12", "", "", ""}, 2},
                      SureCountCase{"GapEndsTheWalk", {"7", "", "12", "", ""}, 1},
                      SureCountCase{"WordIsSkipped", {"x", "9", "", "", ""}, 1},
                      SureCountCase{"AllFive", {"1", "2", "3", "4", "5"}, 5},
                      SureCountCase{"OutOfRangeStillCounts", {"0", "150", "-3", "", ""}, 3}),
    [](const ::testing::TestParamInfo<SureCountCase>& info) { return std::string(info.param.name); });

// Each test returns the number itself when it passes and 0 when it fails: 5, listed as forbidden,
// gives 0, while 6 gives 6.
TEST(NumberFilter, TestsGiveTheNumberOrZero) {
  EXPECT_EQ(ForbiddenTest(5, {0, 5, 0}), 0);
  EXPECT_EQ(ForbiddenTest(6, {0, 5, 0}), 6);
  EXPECT_EQ(EvenTest(4), 4);
  EXPECT_EQ(EvenTest(5), 0);
  EXPECT_EQ(OddTest(5), 5);
  EXPECT_EQ(OddTest(4), 0);
  EXPECT_EQ(ForbiddenValue("abc"), 0);
  EXPECT_EQ(ForbiddenValue(""), 0);
  EXPECT_EQ(ForbiddenValue("17"), 17);
  EXPECT_EQ(SureNumber("x"), std::nullopt);
  EXPECT_EQ(SureNumber("12"), 12);
}

// Missing entries are ignored; every present number must lie in 1..range and no two may be equal,
// so 31 above 30 fails, 0 fails, and 7 twice fails even with a gap between.
TEST(NumberFilter, SureNumbersMustLieInRangeAndDiffer) {
  EXPECT_TRUE(SureNumbersUsable({7, 12, std::nullopt, 30}, 30));
  EXPECT_FALSE(SureNumbersUsable({7, 31}, 30));
  EXPECT_FALSE(SureNumbersUsable({0}, 30));
  EXPECT_FALSE(SureNumbersUsable({7, std::nullopt, 7}, 30));
  EXPECT_TRUE(SureNumbersUsable({std::nullopt, std::nullopt}, 30));
}

bool Holds(const std::vector<int>& ticket, int x) {
  return std::find(ticket.begin(), ticket.end(), x) != ticket.end();
}

// Taken by value so sorting leaves the caller's ticket alone; after sorting, no equal neighbours
// means all distinct, and the two ends bound every number.
bool DistinctInRange(std::vector<int> ticket, int range) {
  std::sort(ticket.begin(), ticket.end());
  return std::adjacent_find(ticket.begin(), ticket.end()) == ticket.end() && ticket.front() >= 1 &&
         ticket.back() <= range;
}

// A position without a sure number is drawn at random and may draw a later
// sure number; that sure number is then on the ticket already and its own
// position is drawn at random rather than retried for ever.
TEST(TicketDraw, EveryTicketHoldsItsSureNumbers) {
  RandomSource random(99);
  // Sure numbers by position: 7 first, none second, 12 third.
  TicketFilter filter{NumberFilter::Sure, {}, {7, std::nullopt, 12}};
  int twelve_drawn_early = 0;
  for (int i = 0; i < 2000; ++i) {
    const std::vector<int> ticket = DrawTicket(random, 6, 49, filter);
    ASSERT_EQ(ticket.size(), 6u);
    ASSERT_TRUE(DistinctInRange(ticket, 49));
    // A placed sure number keeps its position, so 7 is always first; 12 is only required
    // somewhere, since position 1 may already have drawn it.
    EXPECT_EQ(ticket[0], 7);
    EXPECT_TRUE(Holds(ticket, 12));
    if (ticket[1] == 12) ++twelve_drawn_early;
  }
  EXPECT_GT(twelve_drawn_early, 0);  // the case above did occur
}

// Sure numbers that can never be accepted are drawn at random instead of
// looping for ever.
TEST(TicketDraw, UnacceptableSureNumbersAreDrawnInstead) {
  RandomSource random(5);
  // 50 lies above 49, the second 7 repeats the first and 0 is below range, so only the first 7 can
  // be placed.
  TicketFilter filter{NumberFilter::Sure, {}, {50, 7, 7, 0}};
  for (int i = 0; i < 100; ++i) {
    const std::vector<int> ticket = DrawTicket(random, 4, 49, filter);
    ASSERT_EQ(ticket.size(), 4u);
    EXPECT_TRUE(DistinctInRange(ticket, 49));
    EXPECT_TRUE(Holds(ticket, 7));
  }
}

// A drawer's sorted ticket is its ticket in drawing order, sorted, and
// leaves the random source where the drawing order does; across the 64-bit
// words of the number set and up to the largest range.
TEST(TicketDraw, SortedTicketIsTheDrawnOneInOrder) {
  struct Case {
    const char* name;
    int count, range;
    TicketFilter filter;
  };
  const Case cases[] = {
      {"one of thirty", 1, 30, {}},
      {"ten of a hundred", 10, 100, {}},
      {"ten of 1000", 10, kMaxDrawRange, {}},
      {"ten of 127, the last number in the top bit", 10, 127, {}},
      {"nine of ten", 9, 10, {}},
      {"forbidden of 80", 8, 80, {NumberFilter::Forbidden, {1, 5, 63, 64, 65, 80, 2, 3}, {}}},
      {"odd of 70", 10, 70, {NumberFilter::Odd, {}, {}}},
      {"sure numbers", 6, 100, {NumberFilter::Sure, {}, {64, std::nullopt, 63, 99}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TicketDrawer drawer(c.count, c.range, c.filter);
    // Three sources from one seed: equal seeds after each pass show the three paths consume
    // exactly the same draws.
    RandomSource in_order(4321), sorted(4321), as_bits(4321);
    std::vector<int> ticket;
    std::array<int, kMaxTicketNumbers> numbers{};
    // Drawing as bits is offered only for ranges below kTicketBitsLimit.
    ASSERT_EQ(drawer.DrawsBits(), c.range < kTicketBitsLimit);
    for (int i = 0; i < 2000; ++i) {
      drawer.Draw(in_order, ticket);
      drawer.DrawSorted(sorted, numbers);
      std::sort(ticket.begin(), ticket.end());
      // DrawSorted fills only the first count entries of the fixed array, so only those are
      // compared.
      ASSERT_EQ(std::vector<int>(numbers.begin(), numbers.begin() + c.count), ticket);
      ASSERT_EQ(in_order.Seed(), sorted.Seed());
      if (!drawer.DrawsBits()) continue;
      const TicketBits bits = drawer.DrawBits(as_bits);
      const TicketBits expected = TicketBitsOf(ticket);
      ASSERT_EQ(bits.low, expected.low);
      ASSERT_EQ(bits.high, expected.high);
      ASSERT_EQ(as_bits.Seed(), in_order.Seed());
    }
  }
  // A range beyond kMaxDrawRange is refused at construction; asking bits of a drawer whose range
  // reaches kTicketBitsLimit throws logic_error.
  EXPECT_THROW(TicketDrawer(10, kMaxDrawRange + 1, {}), std::invalid_argument);
  RandomSource random(1);
  EXPECT_THROW(TicketDrawer(10, kTicketBitsLimit, {}).DrawBits(random), std::logic_error);
}

// Forbidding 1 to 21 of 30 leaves 9 numbers for a ticket of 10, so the draw is refused; a count of
// zero is refused too.
TEST(TicketDraw, RefusesWhatCanNeverBeFilled) {
  RandomSource random(1);
  std::vector<int> forbidden;
  for (int x = 1; x <= 21; ++x) forbidden.push_back(x);
  EXPECT_THROW(DrawTicket(random, 10, 30, {NumberFilter::Forbidden, forbidden, {}}),
               std::invalid_argument);
  EXPECT_THROW(DrawTicket(random, 0, 30, {}), std::invalid_argument);
  // Eleven numbers are refused even though a range of 100 has room for them, so the limit here is
  // on the count itself.
  EXPECT_THROW(DrawTicket(random, 11, 100, {}), std::invalid_argument);
  forbidden.pop_back();  // 1 to 20: exactly 21 to 30 remain
  // With 20 forbidden, exactly ten numbers remain, so the draw must take all of them.
  const std::vector<int> ticket = DrawTicket(random, 10, 30, {NumberFilter::Forbidden, forbidden, {}});
  EXPECT_EQ(ticket.size(), 10u);
  for (int x : ticket) EXPECT_GE(x, 21);
}

}  // namespace
}  // namespace tivra
