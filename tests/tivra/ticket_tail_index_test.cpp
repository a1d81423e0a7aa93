#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "forms/strings.h"
#include "tivra/random_source.h"
#include "tivra/ticket_line.h"
#include "tivra/ticket_tail_index.h"

namespace tivra {
namespace {

// After every kind of change of the list, the index answers exactly as a
// scan of the list does, for every tail in the list and for absent ones.
TEST(TicketTailIndex, AgreesWithAScanAfterEveryKindOfChange) {
  forms::Strings list;
  forms::Strings other;
  other.Add("00001>   9,10");
  other.Add("00002>   1,2");
  TicketTailIndex index;
  const std::vector<std::string> absent{"", "1,2,3", "4", "9,10", "1,2", "5,6", "7,8", "3"};
  const std::vector<std::pair<const char*, std::function<void()>>> changes{
      {"append generated", [&] { list.Add("00001>   1,2"); }},
      {"append own", [&] { list.Add("00002*   5,6"); }},
      {"append short line", [&] { list.Add("0003>"); }},
      {"edit a line", [&] { list.Set(0, "00001>   7,8"); }},
      {"delete a line", [&] { list.Delete(1); }},
      {"append after edit", [&] { list.Add("00004>   3"); }},
      {"empty", [&] { list.Clear(); }},
      {"append after emptying", [&] { list.Add("00001>   4"); }},
      {"open a file", [&] { list.Assign({"00001>   1,2,3", "00002>   4"}); }},
      {"take another list", [&] { list = other; }},
      {"append after taking", [&] { list.Add("00003>   5,6"); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    change();
    std::vector<std::string> probes = absent;
    for (const std::string& line : list.Items()) probes.push_back(LineNumbersText(line));
    for (const std::string& text : probes)
      EXPECT_EQ(index.Contains(list, text), ContainsNumbersText(list.Items(), text)) << text;
  }
}

// Look-ups and appends in any interleaving, as a run and own tickets make
// them: a text looked up and missed, then other lines appended before it or
// instead of it, short lines and repeated tails. Many short lists keep the
// table small, so lines often compete for the same places.
TEST(TicketTailIndex, AgreesWithAScanOverInterleavedLookUpsAndAppends) {
  RandomSource random(2024);
  const auto text = [&random] {
    return random.Draw(8) == 0 ? std::string() : std::to_string(random.Draw(40)) + "," + std::to_string(random.Draw(40));
  };
  for (int trial = 0; trial < 1000; ++trial) {
    forms::Strings list;
    TicketTailIndex index;
    for (int step = 0; step < 12; ++step) {
      const std::string looked_up = text();
      ASSERT_EQ(index.Contains(list, looked_up), ContainsNumbersText(list.Items(), looked_up)) << trial;
      switch (random.Draw(5)) {
        case 0: list.Add(TicketLine(step, '>', {}) + looked_up); break;  // the run's own line
        case 1: list.Add(TicketLine(step, '*', {}) + text()); break;     // another line instead
        case 2:  // another line first
          list.Add(TicketLine(step, '*', {}) + text());
          list.Add(TicketLine(step, '>', {}) + looked_up);
          break;
        case 3: list.Add(looked_up.empty() ? "0001>" : "00001>   " + looked_up); break;
        default: break;  // a duplicate, nothing appended
      }
    }
    for (const std::string& line : list.Items())
      ASSERT_TRUE(index.Contains(list, LineNumbersText(line))) << trial << " " << line;
  }
}

// Tails whose hashes all choose the same group of places fill it and the
// groups after it: every one is still found, and tails that are not there
// are not, also tails of that same group. (A list of 40 lines keeps a table
// of 128 places, eight groups of 16, chosen by the hash's low three bits.)
TEST(TicketTailIndex, FindsTailsPastFullGroups) {
  std::vector<std::string> crowded;
  for (int i = 0; crowded.size() < 60; ++i) {
    const std::string tail = std::to_string(i) + ",7";
    if ((TicketTailHash(tail) & 7) == 5) crowded.push_back(tail);
  }
  forms::Strings list;
  TicketTailIndex index;
  for (size_t i = 0; i < 40; ++i) {
    ASSERT_FALSE(index.Contains(list, crowded[i])) << i;
    list.Add(TicketLine(static_cast<int>(i) + 1, '>', {}) + crowded[i]);
  }
  for (size_t i = 0; i < crowded.size(); ++i)
    EXPECT_EQ(index.Contains(list, crowded[i]), i < 40) << crowded[i];
}

// A long list, grown through many table sizes, against a set of its tails.
TEST(TicketTailIndex, AgreesWithASetOverALongList) {
  RandomSource random(99);
  forms::Strings list;
  TicketTailIndex index;
  std::set<std::string> tails;
  for (int i = 0; i < 60000; ++i) {
    const std::string tail = std::to_string(random.Draw(300)) + "," + std::to_string(random.Draw(300));
    ASSERT_EQ(index.Contains(list, tail), tails.count(tail) == 1) << i;
    if (tails.insert(tail).second) list.Add(TicketLine(i, '>', {}) + tail);
  }
  for (const std::string& tail : tails) ASSERT_TRUE(index.Contains(list, tail));
}

// Appending lines only adds them to the index; it is built afresh only after
// other changes.
TEST(TicketTailIndex, AppendsAreIndexedWithoutRebuilding) {
  forms::Strings list;
  TicketTailIndex index;
  EXPECT_FALSE(index.Contains(list, "1"));
  const int rebuilds = index.Rebuilds();
  for (int i = 1; i <= 1000; ++i) {
    list.Add(TicketLine(i, '>', {i}));
    ASSERT_TRUE(index.Contains(list, std::to_string(i)));
    ASSERT_FALSE(index.Contains(list, std::to_string(i + 1)));
  }
  EXPECT_EQ(index.Rebuilds(), rebuilds);
  list.Clear();
  EXPECT_FALSE(index.Contains(list, "1"));
  EXPECT_EQ(index.Rebuilds(), rebuilds + 1);
}

}  // namespace
}  // namespace tivra
