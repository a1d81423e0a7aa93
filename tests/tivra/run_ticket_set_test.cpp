#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "forms/strings.h"
#include "tivra/random_source.h"
#include "tivra/run_ticket_set.h"
#include "tivra/ticket_bits.h"
#include "tivra/ticket_line.h"

namespace tivra {
namespace {

// The bits of a ticket written as a list.
TicketBits BitsOf(const std::vector<int>& numbers) { return TicketBitsOf(numbers); }

// A run of tickets with repeats, appended as a run appends them: the set
// answers as a scan of the list does, for tickets in the list and not. Half
// the tickets share their low word and half their high word, so tickets
// that agree in one word only meet in the table.
TEST(RunTicketSet, AnswersAsTheListWhileItFollowsIt) {
  RandomSource random(5);
  forms::Strings list;
  RunTicketSet set;
  set.Start(list, 3000);
  for (int i = 0; i < 3000; ++i) {
    const int shared = i % 2 == 0 ? 0 : 64;  // the word the three random numbers go to
    std::vector<int> ticket{64 - shared + 1, 64 - shared + 2};
    while (ticket.size() < 5) {
      const int x = shared + 1 + static_cast<int>(random.Draw(20));
      if (std::find(ticket.begin(), ticket.end(), x) == ticket.end()) ticket.push_back(x);
    }
    std::sort(ticket.begin(), ticket.end());
    const std::string text = NumbersText(ticket);
    const std::optional<bool> known = set.Contains(list, BitsOf(ticket));
    ASSERT_TRUE(known.has_value()) << i;
    ASSERT_EQ(*known, ContainsNumbersText(list.Items(), text)) << i;
    if (*known) continue;
    list.AddText(TicketLine(i + 1, kGeneratedMarker, ticket));
    set.Added(list, BitsOf(ticket));
  }
}

// Once the list holds anything but the run's tickets, or more than the set
// was started for, the set has no answer, whatever is asked.
TEST(RunTicketSet, HasNoAnswerAfterAnyOtherChange) {
  forms::Strings other;
  const std::vector<std::pair<const char*, std::function<void(forms::Strings&, RunTicketSet&)>>> changes{
      {"a line appended by another", [](forms::Strings& l, RunTicketSet&) { l.Add("00009*   7"); }},
      {"a line edited", [](forms::Strings& l, RunTicketSet&) { l.Set(0, "00001>   8"); }},
      {"a line deleted", [](forms::Strings& l, RunTicketSet&) { l.Delete(0); }},
      {"the list emptied", [](forms::Strings& l, RunTicketSet&) { l.Clear(); }},
      {"another list taken", [&other](forms::Strings& l, RunTicketSet&) { l = other; }},
      {"two appended, one told",
       [](forms::Strings& l, RunTicketSet& s) {
         l.Add("00002>   9");
         l.Add("00003>   10");
         s.Added(l, BitsOf({10}));
       }},
      {"more than it was started for",
       [](forms::Strings& l, RunTicketSet& s) {
         for (int x = 20; x < 40; ++x) {
           l.Add(TicketLine(x, kGeneratedMarker, {x}));
           s.Added(l, BitsOf({x}));
         }
       }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    forms::Strings list;
    RunTicketSet set;
    set.Start(list, 10);
    list.Add("00001>   7");
    set.Added(list, BitsOf({7}));
    ASSERT_EQ(set.Contains(list, BitsOf({7})), std::optional<bool>(true));
    change(list, set);
    EXPECT_FALSE(set.Contains(list, BitsOf({7})).has_value());
    EXPECT_FALSE(set.Contains(list, BitsOf({11})).has_value());
  }
  // Started on a list that is not empty, or asked about another list.
  forms::Strings list{};
  list.Add("00001>   7");
  RunTicketSet set;
  set.Start(list, 10);
  EXPECT_FALSE(set.Contains(list, BitsOf({7})).has_value());
  forms::Strings empty;
  set.Start(empty, 10);
  EXPECT_FALSE(set.Contains(list, BitsOf({7})).has_value());
  EXPECT_EQ(set.Contains(empty, BitsOf({7})), std::optional<bool>(false));
}

}  // namespace
}  // namespace tivra
