// The generation run without a window: a window of the test's own gives the
// inputs and counts the pumps.
#include "tivra/generation_run.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "forms/strings.h"
#include "tivra/ticket_line.h"

namespace tivra {
namespace {

constexpr uint32_t kSeed = 45296789;  // 12:34:56.789

// Inputs that never change; a stop is asked for at the chosen pump, which
// is then the only one that handles anything.
class FixedWindow : public RunWindow {
 public:
  explicit FixedWindow(RunInputs inputs, int stop_at_pump = 0) : inputs_(std::move(inputs)), stop_at_(stop_at_pump) {}
  bool Pump(int next) override {
    ++pumps_;
    progress_.push_back(next);
    if (pumps_ != stop_at_) return false;
    inputs_.stop_requested = true;
    return true;
  }
  RunInputs Inputs() override {
    ++reads_;
    return inputs_;
  }
  int reads_ = 0;
  int pumps_ = 0;
  std::vector<int> progress_;

 private:
  RunInputs inputs_;
  int stop_at_;
};

// The run written out with a scan of every line for its duplicate control.
std::vector<std::string> ScanRun(std::vector<std::string> lines, int tickets, int count, int range) {
  RandomSource random(kSeed);
  const TicketDrawer drawer(count, range, {});
  char text[kMaxTicketNumbers * 4];
  for (int made = 0; made < tickets;) {
    const char* const end = WriteTicketBitsText(text, drawer.DrawBits(random), count);
    const std::string_view numbers(text, static_cast<size_t>(end - text));
    if (ContainsNumbersText(lines, numbers)) continue;
    lines.push_back(SerialPrefix(++made, kGeneratedMarker) + std::string(numbers));
  }
  return lines;
}

struct ScanCase {
  const char* name;
  std::vector<std::string> before;  // lines in the list when the run starts
};

class GenerationRunAgainstScan : public testing::TestWithParam<ScanCase> {};

// Two of thirty, 400 tickets: nearly every second ticket is a duplicate. On
// an empty list the run's own set answers; on a list holding own tickets the
// tail index does. Both must refuse exactly what the scan refuses.
TEST_P(GenerationRunAgainstScan, RefusesWhatAScanRefuses) {
  forms::Strings list;
  for (const std::string& line : GetParam().before) list.Add(line);
  RunInputs inputs;
  inputs.duplicate_control = true;
  inputs.count = 2;
  FixedWindow window(inputs);
  GenerationRun run;
  EXPECT_EQ(run.Run(list, 400, 30, kSeed, window), 400);
  EXPECT_EQ(list.Items(), ScanRun(GetParam().before, 400, 2, 30));
}

INSTANTIATE_TEST_SUITE_P(Lists, GenerationRunAgainstScan,
                         testing::Values(ScanCase{"empty", {}},
                                         ScanCase{"own_tickets", {"00001*   1,2", "00002*   3,30", "00003*   7,19"}}),
                         [](const testing::TestParamInfo<ScanCase>& info) { return info.param.name; });

// The inputs are read before the first attempt and after a pump that
// handled something, and a stop read there ends the run before its ticket.
TEST(GenerationRun, StopsAtThePumpThatAsksForIt) {
  forms::Strings list;
  RunInputs inputs;
  inputs.count = 6;
  FixedWindow window(inputs, 8);
  GenerationRun run;
  EXPECT_EQ(run.Run(list, 100, 49, kSeed, window), 7);
  EXPECT_EQ(list.Items().size(), 7u);
  EXPECT_EQ(window.progress_, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(window.reads_, 2);
}

TEST(GenerationRun, RefusesRangesBeyondItsBits) {
  forms::Strings list;
  FixedWindow window(RunInputs{});
  GenerationRun run;
  EXPECT_THROW(run.Run(list, 10, kTicketBitsLimit, kSeed, window), std::invalid_argument);
  EXPECT_TRUE(list.Items().empty());
  EXPECT_EQ(window.pumps_, 0);
}

}  // namespace
}  // namespace tivra
