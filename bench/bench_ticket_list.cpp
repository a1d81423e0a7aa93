// The ticket list in the generator window, headless: checking 30000 lines
// against a draw, saving and opening a 30000-line ticket file. Opening is
// shown side by side with reading the same file's lines with plain
// standard-library code (goal: at most 2 times its CPU time; each operation
// under 30 ms). bench/run.sh runs them with repetitions and prints the ratio
// of the medians.
#include <malloc.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "forms/application.h"
#include "forms/headless.h"
#include "tivra/generator_window.h"
#include "tivra/ticket_file.h"
#include "tivra/ticket_line.h"
#include "tivra/tivra_forms.h"

namespace {

constexpr int kLines = 30000;

std::vector<std::string> TenNumberTickets() {
  std::vector<std::string> lines;
  unsigned seed = 12345;
  for (int i = 1; i <= kLines; ++i) {
    std::vector<int> numbers;
    for (int k = 0; k < 10; ++k) {
      seed = seed * 134775813u + 1u;
      numbers.push_back(static_cast<int>(seed >> 25) % 80 + 1);
    }
    lines.push_back(tivra::TicketLine(i, tivra::kGeneratedMarker, numbers));
  }
  return lines;
}

// The program on the headless back-end with its file in a folder of its own.
struct Program {
  Program() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tivra_bench_XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    folder = pattern;
    backend = new forms::HeadlessBackend;
    app = std::make_unique<forms::Application>(std::unique_ptr<forms::Backend>(backend),
                                               folder + "/tivra");
    window = &tivra::CreateTivraForms(*app).Form2;
    window->TextListBox1.Items.Assign(TenNumberTickets());
  }
  ~Program() {
    app.reset();
    std::filesystem::remove_all(folder);
  }
  std::string folder;
  forms::HeadlessBackend* backend;
  std::unique_ptr<forms::Application> app;
  tivra::TForm2* window;
};

void BM_CheckList30000(benchmark::State& state) {
  Program p;
  tivra::TForm2& g = *p.window;
  g.ReportDateTime = [] { return std::string("1.1.2025 12:00:00"); };
  forms::Edit* fields[] = {&g.Edit2,  &g.Edit3,  &g.Edit4,  &g.Edit5,  &g.Edit6,
                           &g.Edit7,  &g.Edit8,  &g.Edit9,  &g.Edit10, &g.Edit11,
                           &g.Edit13, &g.Edit14, &g.Edit15, &g.Edit16, &g.Edit17,
                           &g.Edit18, &g.Edit19, &g.Edit20, &g.Edit21, &g.Edit22};
  for (int i = 0; i < 20; ++i) fields[i]->Text = std::to_string(i * 4 + 1);
  g.Edit12.Text = "10";
  g.ComboBox1.ItemIndex = 0;
  g.CheckBox13.Checked = true;
  for (auto _ : state) {
    g.Button5Click();
    benchmark::DoNotOptimize(g.RichEdit1.Lines.Count());
  }
  if (g.RichEdit1.Lines.Count() < 5) state.SkipWithError("no report");
}
BENCHMARK(BM_CheckList30000)->Unit(benchmark::kMillisecond);

void BM_SaveList30000(benchmark::State& state) {
  Program p;
  const std::string path = p.folder + "/archiv/list.txt";
  for (auto _ : state) {
    p.backend->AnswerFileDialog(path);
    p.window->SaveTicketList();
  }
  if (std::filesystem::file_size(path) < 30000 * 20) state.SkipWithError("file not written");
}
BENCHMARK(BM_SaveList30000)->Unit(benchmark::kMillisecond);

std::string WrittenFile(const Program& p) {
  const std::string path = p.folder + "/list.txt";
  tivra::WriteTicketFile(path, p.window->TextListBox1.Items.Items());
  return path;
}

void BM_OpenList30000(benchmark::State& state) {
  Program p;
  const std::string path = WrittenFile(p);
  for (auto _ : state) {
    p.window->LoadTicketList(path);
    benchmark::DoNotOptimize(p.window->TextListBox1.Items.Count());
  }
  if (p.window->TextListBox1.Items.Count() != kLines) state.SkipWithError("wrong line count");
}
BENCHMARK(BM_OpenList30000)->Unit(benchmark::kMillisecond);

// The reference: the same file's lines into a vector with std::getline.
void BM_ReadLinesPlainStd30000(benchmark::State& state) {
  Program p;
  const std::string path = WrittenFile(p);
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    benchmark::DoNotOptimize(lines.size());
  }
}
BENCHMARK(BM_ReadLinesPlainStd30000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Both sides build about a megabyte of lines per pass. Under glibc's
  // sliding thresholds such blocks are now and then given back to the system
  // and faulted in anew, which made a side's figure jump several times over
  // at random; fixed thresholds keep the memory in the process for both.
  mallopt(M_MMAP_THRESHOLD, 16 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
