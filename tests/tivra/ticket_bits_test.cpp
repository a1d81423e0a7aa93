#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "tivra/random_source.h"
#include "tivra/ticket_bits.h"
#include "tivra/ticket_line.h"

namespace tivra {
namespace {

// The bits of a ticket written as a list.
TicketBits BitsOf(const std::vector<int>& numbers) { return TicketBitsOf(numbers); }

// Tickets at the edges of the two words and of the digit counts, and random
// ones of every count, in ascending order.
std::vector<std::vector<int>> Tickets() {
  std::vector<std::vector<int>> tickets{
      {1},
      {127},
      {63},
      {64},
      {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
      {9, 10, 99, 100},
      {118, 119, 120, 121, 122, 123, 124, 125, 126, 127},
      {54, 55, 56, 57, 58, 59, 60, 61, 62, 63},
      {64, 65, 66, 67, 68, 69, 70, 71, 72, 73},
      {1, 63, 64, 127},
      {5, 50, 63, 64, 100, 101, 110, 126},
  };
  RandomSource random(77);
  for (int count = 1; count <= 10; ++count) {
    for (int i = 0; i < 300; ++i) {
      std::vector<bool> taken(kTicketBitsLimit);
      for (int n = 0; n < count;) {
        const int x = 1 + static_cast<int>(random.Draw(kTicketBitsLimit - 1));
        if (!taken[static_cast<size_t>(x)]) taken[static_cast<size_t>(x)] = true, ++n;
      }
      std::vector<int> ticket;
      for (int x = 1; x < kTicketBitsLimit; ++x)
        if (taken[static_cast<size_t>(x)]) ticket.push_back(x);
      tickets.push_back(ticket);
    }
  }
  return tickets;
}

TEST(TicketBits, NumbersComeOutAscending) {
  for (const std::vector<int>& ticket : Tickets()) {
    const int count = static_cast<int>(ticket.size());
    std::vector<int> numbers(10, -1);
    TicketBitsAscending(BitsOf(ticket), count, numbers.data());
    ASSERT_EQ(std::vector<int>(numbers.begin(), numbers.begin() + count), ticket) << NumbersText(ticket);
    ASSERT_EQ(std::count(numbers.begin() + count, numbers.end(), -1), 10 - count) << "wrote past the count";
  }
}

struct WriterCase {
  const char* name;
  TicketBitsTextWriter (*writer)();  // nullptr: this processor has no such writer
};

class TicketBitsWriter : public testing::TestWithParam<WriterCase> {};

// Every writer gives the text the ticket's numbers have, and writes nothing
// beyond the room it is given. A processor without the wide writer skips
// its case, visibly.
TEST_P(TicketBitsWriter, GivesTheNumbersText) {
  const TicketBitsTextWriter write = GetParam().writer();
  if (write == nullptr) GTEST_SKIP() << "this processor has no " << GetParam().name << " writer";
  for (const std::vector<int>& ticket : Tickets()) {
    const size_t room = ticket.size() * 4;
    std::vector<char> buffer(room + 80, '#');
    char* const out = buffer.data() + 16;
    const char* const end = write(out, BitsOf(ticket), static_cast<int>(ticket.size()));
    ASSERT_EQ(std::string(static_cast<const char*>(out), end), NumbersText(ticket));
    ASSERT_EQ(std::string(buffer.data(), 16), std::string(16, '#'));
    ASSERT_EQ(std::string(out + room, buffer.data() + buffer.size()), std::string(64, '#')) << "wrote past its room";
  }
}

INSTANTIATE_TEST_SUITE_P(Writers, TicketBitsWriter,
                         testing::Values(WriterCase{"portable", [] { return &WriteTicketBitsText; }},
                                         WriterCase{"fastest", &FastestTicketBitsTextWriter},
                                         WriterCase{"wide", &WideTicketBitsTextWriter}),
                         [](const testing::TestParamInfo<WriterCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tivra
