// tivra's windows on the FLTK back-end, as the program makes them, with a
// report of every generation run for the real-window tests and the FLTK
// benchmark. Each opening of the generator window chooses the next of the
// given count and range pairs (the last one stays); each run prints
//   run lines=<n> gapfree=<0|1> distinct=<distinct tails> unlocked=<0|1> stop_hidden=<0|1> ms=<run time>
//       attempts_polled=<window-system polls> gauge_values=<distinct values seen>
//       start_ms=<realtime ms at the handler's start> end_ms=<realtime ms at its end>
// and a click on the stop button prints
//   stop lines=<n> at_ms=<realtime ms> polls=<polls so far>
// followed, when the run has ended, by "stopped polls_after_click=<k>".
// The gauge sampler runs at every poll of the window system during a run,
// right after the back-end has brought the window up to date, so it sees
// what the window shows; each change of the list's length it sees prints
// "listed <n>", so a test can wait for the tickets it needs.
//
//   tivra_run_probe <count 1-10> <range 30-100> [<count> <range> ...]
#include <FL/Fl.H>

#include <chrono>
#include <ctime>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>
#include <algorithm>

#include "forms/application.h"
#include "forms/fltk/fltk_backend.h"
#include "platform/clock.h"
#include "tivra/generator_window.h"
#include "tivra/main_menu.h"
#include "tivra/ticket_line.h"
#include "tivra/tivra_forms.h"

namespace {

void Say(const std::string& line) { std::cout << line << std::endl; }

int64_t RealtimeMs() {
  std::timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

struct Probe {
  tivra::TForm2* generator = nullptr;
  std::set<int> gauge_values;
  int listed = 0;
  bool sampling = false;
};

void SampleGauge(void* data) {
  auto* probe = static_cast<Probe*>(data);
  if (!probe->sampling) return;
  probe->gauge_values.insert(probe->generator->Gauge1.Progress);
  const int listed = probe->generator->TextListBox1.Items.Count();
  if (listed != probe->listed) {
    probe->listed = listed;
    Say("listed " + std::to_string(listed));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc % 2 != 1) {
    std::cerr << "usage: tivra_run_probe <count> <range> [<count> <range> ...]\n";
    return 2;
  }
  std::vector<std::pair<int, int>> choices;
  for (int i = 1; i + 1 < argc; i += 2) choices.emplace_back(std::stoi(argv[i]), std::stoi(argv[i + 1]));
  size_t opening = 0;
  auto backend_owned = std::make_unique<forms::FltkBackend>();
  forms::FltkBackend& backend = *backend_owned;
  forms::Application app(std::move(backend_owned));
  tivra::TivraForms windows = tivra::CreateTivraForms(app);
  tivra::TForm2& g = windows.Form2;
  Probe probe;
  probe.generator = &g;

  auto open = windows.Form1.Button1.OnClick;
  windows.Form1.Button1.OnClick = [&, open] {
    const auto [count, range] = choices[std::min(opening++, choices.size() - 1)];
    g.ComboBox2.ItemIndex = count - 1;
    g.ComboBox3.ItemIndex = range - 30;
    open();
  };
  int64_t polls_at_stop = -1;
  auto stop = g.BitBtn3.OnClick;
  g.BitBtn3.OnClick = [&, stop] {
    polls_at_stop = backend.PollCount();
    Say("stop lines=" + std::to_string(g.TextListBox1.Items.Count()) +
        " at_ms=" + std::to_string(RealtimeMs()) + " polls=" + std::to_string(polls_at_stop));
    stop();
  };
  auto run = g.Button4.OnClick;
  g.Button4.OnClick = [&, run] {
    polls_at_stop = -1;
    probe.gauge_values.clear();
    probe.listed = 0;
    probe.sampling = true;
    Fl::add_check(SampleGauge, &probe);
    const int64_t polls_before = backend.PollCount();
    const int64_t start_ms = RealtimeMs();
    const auto start = std::chrono::steady_clock::now();
    run();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    const int64_t end_ms = RealtimeMs();
    probe.sampling = false;
    Fl::remove_check(SampleGauge, &probe);
    const forms::Strings& lines = g.TextListBox1.Items;
    bool gap_free = true;
    for (int i = 0; i < lines.Count() && gap_free; ++i)
      gap_free = lines[i].compare(0, 9, tivra::SerialPrefix(i + 1, '>')) == 0;
    std::set<std::string> tails;
    for (const std::string& line : lines.Items()) tails.insert(tivra::LineNumbersText(line));
    bool unlocked = true;
    for (forms::Control* input : g.LockedInputs()) unlocked = unlocked && input->Enabled;
    Say("run lines=" + std::to_string(lines.Count()) + " gapfree=" + std::to_string(gap_free) +
        " distinct=" + std::to_string(tails.size()) +
        " unlocked=" + std::to_string(unlocked) + " stop_hidden=" + std::to_string(!g.BitBtn3.Visible) +
        " ms=" + std::to_string(ms) + " attempts_polled=" +
        std::to_string(backend.PollCount() - polls_before) +
        " gauge_values=" + std::to_string(probe.gauge_values.size()) +
        " start_ms=" + std::to_string(start_ms) + " end_ms=" + std::to_string(end_ms));
    if (polls_at_stop >= 0)
      Say("stopped polls_after_click=" + std::to_string(backend.PollCount() - polls_at_stop));
  };
  app.Run();
  return 0;
}
