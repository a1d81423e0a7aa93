// A generation run of 30000 tickets, count 10 from 100, duplicate control on,
// through the headless generator window, side by side in one run with the
// reference look-up that scans the whole list for every ticket:
//   index  the window's run (its duplicate control: the run's own set of
//          tickets, else the list's tail index);
//   scan   the same run written out here, its duplicate control a scan of
//          every line for every ticket.
// Both runs start from the same fixed clock and make the same list (checked).
// Prints the minimum and median of the index runs, the median of the same
// runs without duplicate control (what the index costs), the scan run, and the
// ratio scan / index-median with their goals (index median under 10 ms,
// ratio at least 500), the machine's load beside them, and one line per
// figure for bench/run.sh's summary:
//   RESULT generation_headless_median_ms <ms> < 10
//   RESULT generation_scan_ratio <ratio> >= 500
//
//   bench_generator_run [--runs R]   (index runs, default 21; one scan run)
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench_support.h"
#include "forms/application.h"
#include "forms/headless.h"
#include "platform/files.h"
#include "tivra/generator_window.h"
#include "tivra/main_menu.h"
#include "tivra/random_source.h"
#include "tivra/ticket_bits.h"
#include "tivra/ticket_draw.h"
#include "tivra/ticket_line.h"
#include "tivra/tivra_forms.h"

namespace {

constexpr double kMedianGoalMs = 10;
constexpr double kRatioGoal = 500;
constexpr int kTickets = 30000;
const platform::UtcTimeOfDay kClock{12, 34, 56, 789};

// The load averages of the machine, as the figures depend on them.
std::string LoadAverage() {
  std::ifstream file("/proc/loadavg");
  std::string one, five, fifteen;
  file >> one >> five >> fifteen;
  return file ? one + " " + five + " " + fifteen : "unknown";
}

struct Generator {
  explicit Generator(const std::string& folder)
      : app(std::make_unique<forms::HeadlessBackend>(), folder + "/tivra"),
        windows(tivra::CreateTivraForms(app)) {
    app.SetUtcClock([] { return kClock; });
    app.Run();  // the main menu's first show fills the choices
    tivra::TForm2& g = windows.Form2;
    g.Show();
    g.ComboBox2.UserSelect(9);   // 10 numbers
    g.ComboBox3.UserSelect(70);  // from 100
    g.CheckBox1.Click();
    g.Edit1.UserSetText("30000");
  }
  // One run; seconds.
  double Run() {
    const auto start = std::chrono::steady_clock::now();
    windows.Form2.Button4.Click();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  forms::Application app;
  tivra::TivraForms windows;
};

// The window's run with a scan for its duplicate control: the same seed,
// tickets and lines, every line's numbers compared for every ticket.
std::vector<std::string> ScanRun(double& seconds) {
  const auto start = std::chrono::steady_clock::now();
  tivra::RandomSource random(tivra::SeedFromTimeOfDay(kClock));
  const tivra::TicketDrawer drawer(10, 100, {});
  std::vector<std::string> lines;
  lines.reserve(kTickets);
  char text[tivra::kMaxTicketNumbers * 4];
  while (lines.size() < kTickets) {
    const char* const end = tivra::WriteTicketBitsText(text, drawer.DrawBits(random), drawer.Count());
    const std::string_view numbers(text, static_cast<size_t>(end - text));
    if (tivra::ContainsNumbersText(lines, numbers)) continue;
    lines.push_back(tivra::SerialPrefix(static_cast<int>(lines.size()) + 1, tivra::kGeneratedMarker) +
                    std::string(numbers));
  }
  seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return lines;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 21;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
      runs = std::clamp(std::atoi(argv[++i]), 1, 1000);
    } else {
      std::fprintf(stderr, "usage: bench_generator_run [--runs R]\n");
      return 2;
    }
  }
  std::string folder = (std::filesystem::temp_directory_path() / "tivra_bench_XXXXXX").string();
  if (!mkdtemp(folder.data())) return 1;
  platform::WriteFileBytes(folder + "/lang.ini", "[Lang]\r\nType=SK\r\n");
  int status = 0;
  {
    Generator generator(folder);
    const forms::Strings& list = generator.windows.Form2.TextListBox1.Items;
    std::vector<double> index;
    for (int i = 0; i < runs; ++i) index.push_back(generator.Run());
    const std::vector<std::string> by_index = list.Items();
    double scan = 0;
    if (ScanRun(scan) != by_index || by_index.size() != kTickets) {
      std::fprintf(stderr, "the runs differ or are incomplete (%zu lines)\n", by_index.size());
      status = 1;
    }
    // The same runs without duplicate control: what the index costs.
    std::vector<double> unchecked;
    generator.windows.Form2.CheckBox1.Click();
    for (int i = 0; i < runs; ++i) unchecked.push_back(generator.Run());
    generator.windows.Form2.CheckBox1.Click();
    const double median = bench::Median(index);
    const double ratio = scan / median;
    std::printf("generator run, 30000 tickets, count 10 of 100, duplicate control, headless\n");
    std::printf("  load average %s\n", LoadAverage().c_str());
    std::printf("  index  min %8.2f ms  median %8.2f ms  (%d runs; goal < %.0f ms)\n",
                *std::min_element(index.begin(), index.end()) * 1e3, median * 1e3, runs, kMedianGoalMs);
    std::printf("  without duplicate control  median %8.2f ms\n", bench::Median(unchecked) * 1e3);
    std::printf("  scan         %8.2f ms  (1 run)\n", scan * 1e3);
    std::printf("  ratio scan / index median: %.0f x  (goal >= %.0f x)\n", ratio, kRatioGoal);
    std::printf("RESULT generation_headless_median_ms %.2f < %.0f\n", median * 1e3, kMedianGoalMs);
    std::printf("RESULT generation_scan_ratio %.0f >= %.0f\n", ratio, kRatioGoal);
  }
  std::filesystem::remove_all(folder);
  return status;
}
