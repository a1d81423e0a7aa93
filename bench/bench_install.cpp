// A whole installation of a PowerArc package with a large payload through the
// headless wizard, side by side in one run with what the same work costs the
// system's own tools, and the peak memory of the installing process.
//
//   bench_install [--size-mb N] [--big-mb M] [--runs R]
//
// At start a fresh temporary folder gets two embedded setup files, each a
// PowerArc container ("BZIP0001" and one bzip2 stream of block size 9) of
// four entries of equal size, written piece by piece in a forked process
// (so that this process never holds a payload):
//   setup_mixed  N MB (default 100) of mixed data: text-like words, program
//                code (copies of the shared libraries in /usr/lib) and
//                incompressible bytes (as gzip output is), interleaved in
//                128 KiB pieces, 40 / 40 / 20 %;
//   setup_runs   M MB (default 1024), mostly run-length data: of every
//                16 MiB, 15 MiB are runs of one byte (4 to 64 KiB long),
//                the most output a bzip2 block gives (about 46 MB from
//                900 kB), and 1 MiB is mixed data as above.
// Beside the first lie its bzip2 stream alone and its four entries as plain
// files. Each round then times, with the page cache warm:
//   ours  a child process (this program, --child) that runs the setup
//         headless in a prefix of its own (PAKSET_PREFIX and the wizard's
//         drive C in the round's folder): "Yes", then the default location;
//         staging, decoding into the working payload, the entries copied
//         into C:\BENCH\, the log, the clean-up;
//   ref   `sh -c 'bzip2 -dc stream > payload && cp <entries> <folder>'`.
// Rounds alternate which of the two goes first; the medians of the wall
// clock and of the CPU time (user + system) and the ratio of the wall-clock
// medians are printed (goal: ours <= 0.7 x ref). The peak resident memory of
// the installing child (ru_maxrss from wait4) is printed for both packages
// (goal: under 64 MB whatever the size). Every installation that is checked
// (the first of each package) must give entries with the CRC-32 of their
// sources and an empty staging folder. The folder is removed at the end.
//
// Besides the text, one line per figure for bench/run.sh:
//   RESULT install_vs_bzip2_cp <ratio> <= 0.7
//   RESULT install_peak_rss_mb_at_<N>mb <MB> < 64
//   RESULT install_peak_rss_mb_at_<M>mb <MB> < 64
#include <bzlib.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/application.h"
#include "forms/headless.h"
#include "packbuilder/package_builder.h"
#include "platform/files.h"
#include "platform/stream.h"
#include "platform/windows_paths.h"
#include "setup/archive/power_arc_modules.h"
#include "setup/package/package_integrity.h"
#include "setup/wizard/setup_forms.h"
#include "setup/session/wizard_system.h"
#include "setup/wizard/wizard_window.h"

#include "bench_support.h"

extern char** environ;

namespace {

using bench::Median;
using bench::Seconds;

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kEntries = 4;
constexpr std::string_view kLicence = "Licence\r\n";
constexpr int64_t kLicenceSize = static_cast<int64_t>(kLicence.size());
constexpr double kRatioGoal = 0.7;   // ours / (bzip2 -dc + cp), at most
constexpr double kRssGoalMb = 64;    // peak RSS of the installing process, under

std::string EntryName(int i) { return "part" + std::to_string(i) + ".bin"; }

// ---- the child: one headless installation --------------------------------

class BenchSystem : public setup::WizardSystem {
 public:
  explicit BenchSystem(const std::string& prefix) : WizardSystem(files_), files_(prefix) {}
  std::string TempPath() const override { return "C:\\tmp\\"; }
  platform::DiskSpace DiskSpace(const std::string&) const override {
    return {int64_t{1} << 40, int64_t{1} << 41};
  }

 private:
  platform::WindowsFileSystem files_;
};

// argv: --child <setup file> <prefix folder>. Exit 0 when the setup said it
// completed; 1 otherwise.
int RunChild(const std::string& setup_path, const std::string& prefix) {
  fs::create_directories(prefix + "drive_c/tmp");
  BenchSystem system(prefix);
  setup::ModuleRegistry registry;
  auto* backend = new forms::HeadlessBackend;
  forms::Application app(std::unique_ptr<forms::Backend>(backend), setup_path);
  setup::SetupForms forms = setup::CreateSetupForms(app, system, registry);
  setup::TForm1& w = forms.Form1;
  w.InstallEnvironment = [](const std::string&) -> std::optional<std::string> {
    return std::nullopt;
  };
  app.Run();
  w.Button3.Click();                              // "Yes": stage and decode
  if (w.Panel7.Showing()) w.Button12.Click();     // a licence: agree
  if (!w.Panel4.Showing()) {
    std::fprintf(stderr, "child: the folder panel did not come\n");
    return 1;
  }
  w.Button5.Click();                              // the default location
  const bool done = backend->Messages == std::vector<std::string>{"Setup completed successfully"};
  if (!done) {
    std::fprintf(stderr, "child: messages:");
    for (const auto& m : backend->Messages) std::fprintf(stderr, " [%s]", m.c_str());
    std::fprintf(stderr, "\n");
  }
  return done ? 0 : 1;
}

// ---- the packages ----------------------------------------------------------

enum class PayloadKind { Mixed, MostlyRuns };

// Mostly run-length bytes: of every 16 MiB, 15 MiB of runs, then 1 MiB of
// mixed data.
class MostlyRunsSource {
 public:
  explicit MostlyRunsSource(uint64_t seed) : runs_(seed), mixed_(seed * 7 + 3) {}
  void Append(std::string& out, size_t n) {
    while (n > 0) {
      const bool in_runs = offset_ < kRunsPart;
      const size_t take = std::min(n, (in_runs ? kRunsPart : kCycle) - offset_);
      if (in_runs) runs_.Append(out, take);
      else mixed_.Append(out, take);
      offset_ = (offset_ + take) % kCycle;
      n -= take;
    }
  }

 private:
  static constexpr size_t kCycle = size_t{16} << 20;
  static constexpr size_t kRunsPart = size_t{15} << 20;
  bench::RunLengthSource runs_;
  bench::MixedSource mixed_;
  size_t offset_ = 0;
};

// One bzip2 stream (block size 9) made from bytes given piece by piece; the
// compressed bytes go to `sink` as they come.
class Bzip2Writer {
 public:
  explicit Bzip2Writer(std::function<void(const char*, size_t)> sink)
      : sink_(std::move(sink)), buffer_(1 << 20) {
    if (BZ2_bzCompressInit(&s_, 9, 0, 0) != BZ_OK) throw std::runtime_error("BZ2_bzCompressInit");
  }
  ~Bzip2Writer() { BZ2_bzCompressEnd(&s_); }
  void Add(const std::string& bytes) { Run(bytes.data(), bytes.size(), BZ_RUN); }
  void Finish() { Run(nullptr, 0, BZ_FINISH); }

 private:
  void Run(const char* p, size_t n, int action) {
    s_.next_in = const_cast<char*>(p);
    s_.avail_in = static_cast<unsigned>(n);
    for (;;) {
      s_.next_out = buffer_.data();
      s_.avail_out = static_cast<unsigned>(buffer_.size());
      const int rc = BZ2_bzCompress(&s_, action);
      if (rc < 0) throw std::runtime_error("BZ2_bzCompress failed");
      sink_(buffer_.data(), buffer_.size() - s_.avail_out);
      if (action == BZ_FINISH ? rc == BZ_STREAM_END : s_.avail_in == 0) return;
    }
  }

  std::function<void(const char*, size_t)> sink_;
  std::vector<char> buffer_;
  bz_stream s_{};
};

struct Fixture {
  std::string setup_path;
  int64_t payload_size = 0;
  int64_t container_size = 0;
  double seconds_to_make = 0;
  std::vector<uint32_t> entry_crcs;
};

// Writes the embedded setup file: image | 0xB6 | container | 0x00 |
// configuration | trailer, the payload (licence, then the entries) made and
// compressed piece by piece. With reference_dir, the bzip2 stream alone and
// the entries as files go there too. Returns the entries' CRC-32s and the
// container's size.
std::vector<uint32_t> WritePackage(const std::string& path, int64_t mb, PayloadKind kind,
                                   uint64_t seed, const std::string& reference_dir,
                                   int64_t& container_size) {
  const std::string image = std::string("\x7F" "ELF", 4) + std::string(4092, 'i');
  const std::string licence(kLicence);
  const int64_t entry_size = (mb << 20) / kEntries;
  const bool reference = !reference_dir.empty();

  platform::TFileStream out(path, platform::FileMode::Create);
  out.WriteBuffer(image.data(), static_cast<int64_t>(image.size()));
  out.WriteBuffer("\xB6", 1);
  const int64_t x = static_cast<int64_t>(image.size()) + 1;
  setup::Crc32Sum container_crc;
  container_crc.Add("BZIP0001", 8);
  out.WriteBuffer("BZIP0001", 8);
  std::unique_ptr<platform::TFileStream> stream_copy;
  if (reference)
    stream_copy = std::make_unique<platform::TFileStream>(reference_dir + "stream.bz2",
                                                          platform::FileMode::Create);
  Bzip2Writer bz([&](const char* p, size_t n) {
    container_crc.Add(p, n);
    out.WriteBuffer(p, static_cast<int64_t>(n));
    if (stream_copy) stream_copy->WriteBuffer(p, static_cast<int64_t>(n));
  });
  bz.Add(licence);

  bench::MixedSource mixed(seed);
  MostlyRunsSource runs(seed);
  std::vector<uint32_t> crcs;
  std::vector<packbuilder::EntryLayout> layout;
  std::string piece;
  int64_t next = static_cast<int64_t>(licence.size()) + 1;
  for (int i = 0; i < kEntries; ++i) {
    std::unique_ptr<platform::TFileStream> entry_copy;
    if (reference)
      entry_copy = std::make_unique<platform::TFileStream>(
          reference_dir + "entries/" + EntryName(i), platform::FileMode::Create);
    setup::Crc32Sum crc;
    for (int64_t left = entry_size; left > 0;) {
      const size_t n = static_cast<size_t>(std::min<int64_t>(left, 1 << 20));
      piece.clear();
      if (kind == PayloadKind::Mixed) mixed.Append(piece, n);
      else runs.Append(piece, n);
      crc.Add(piece.data(), n);
      bz.Add(piece);
      if (entry_copy) entry_copy->WriteBuffer(piece.data(), static_cast<int64_t>(n));
      left -= static_cast<int64_t>(n);
    }
    crcs.push_back(crc.Value());
    layout.push_back({"data\\" + EntryName(i), static_cast<int32_t>(next),
                      static_cast<int32_t>(next + entry_size - 1)});
    next += entry_size;
  }
  bz.Finish();
  const int64_t y = out.Position();
  container_size = y - x;
  out.WriteBuffer("", 1);  // the 0x00 filler

  packbuilder::PackageSettings settings;
  settings.MenoTitul = "BENCH";
  settings.DefDir = "BENCH\\";
  settings.SK = settings.CZ = false;  // English only: no language step
  settings.Task18 = "0";
  const std::string config = packbuilder::BuildConfig(
      settings, setup::PayloadMethod::PowerArc, kEntries, 0, 0, layout, {}, container_crc.Value());
  out.WriteBuffer(config.data(), static_cast<int64_t>(config.size()));
  const int64_t s = out.Position() + packbuilder::kTrailerSize;
  const std::string trailer =
      packbuilder::BuildTrailer(x, y, s, packbuilder::MethodDigit(setup::PayloadMethod::PowerArc));
  out.WriteBuffer(trailer.data(), static_cast<int64_t>(trailer.size()));
  return crcs;
}

// Makes the package in a forked process of its own, so that this process
// never holds its data: a spawned child's ru_maxrss starts from the peak of
// the process it was spawned from.
Fixture MakeFixture(const std::string& dir, const std::string& name, int64_t mb, PayloadKind kind,
                    uint64_t seed, bool reference_inputs) {
  Fixture f;
  f.setup_path = dir + name;
  f.payload_size = kLicenceSize + (mb << 20) / kEntries * kEntries;
  const auto t0 = Clock::now();
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("fork");
    std::exit(1);
  }
  if (pid == 0) {
    try {
      if (reference_inputs) fs::create_directories(dir + "entries");
      int64_t container_size = 0;
      const std::vector<uint32_t> crcs =
          WritePackage(f.setup_path, mb, kind, seed, reference_inputs ? dir : "", container_size);
      std::string facts = std::to_string(container_size);
      for (uint32_t c : crcs) {
        facts += ' ';
        facts += std::to_string(c);
      }
      platform::WriteFileBytes(f.setup_path + ".facts", facts);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "making the package: %s\n", e.what());
      _exit(1);
    }
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::exit(1);
  f.seconds_to_make = Seconds(t0, Clock::now());
  const std::string facts = platform::ReadFileBytes(f.setup_path + ".facts");
  const char* p = facts.c_str();
  char* end = nullptr;
  f.container_size = std::strtoll(p, &end, 10);
  for (int i = 0; i < kEntries; ++i) f.entry_crcs.push_back(static_cast<uint32_t>(std::strtoul(end, &end, 10)));
  return f;
}

// ---- the parent ----------------------------------------------------------

struct ChildResult {
  double seconds = 0;
  double cpu_seconds = 0;  // user + system
  long max_rss_kb = 0;
};

ChildResult Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extra_env) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> env_strings(extra_env);
  for (char** e = environ; *e; ++e) {
    const std::string s = *e;
    const bool replaced = std::any_of(extra_env.begin(), extra_env.end(), [&](const std::string& x) {
      return s.compare(0, x.find('=') + 1, x, 0, x.find('=') + 1) == 0;
    });
    if (!replaced) env_strings.push_back(s);
  }
  std::vector<char*> envp;
  for (auto& s : env_strings) envp.push_back(s.data());
  envp.push_back(nullptr);
  const auto t0 = Clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) {
    std::fprintf(stderr, "cannot start %s\n", argv[0]);
    std::exit(1);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const auto cpu = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  ChildResult r{Seconds(t0, Clock::now()), cpu(usage.ru_utime) + cpu(usage.ru_stime),
                usage.ru_maxrss};
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed\n", args[0].c_str());
    std::exit(1);
  }
  return r;
}

long OwnPeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

ChildResult TimeOurs(const std::string& self, const std::string& dir, const Fixture& f) {
  const std::string prefix = dir + "prefix/";
  fs::remove_all(prefix);
  fs::create_directories(prefix + "drive_c/tmp");
  return Spawn({self, "--child", f.setup_path, prefix},
               {"PAKSET_PREFIX=" + prefix, "XDG_DATA_HOME=" + dir + "xdg_data",
                "TMPDIR=" + prefix + "drive_c/tmp"});
}

ChildResult TimeRef(const std::string& dir) {
  fs::remove_all(dir + "ref");
  fs::create_directories(dir + "ref/target");
  std::string cmd = "bzip2 -dc '" + dir + "stream.bz2' > '" + dir + "ref/payload.dat' && cp";
  for (int i = 0; i < kEntries; ++i) cmd += " '" + dir + "entries/" + EntryName(i) + "'";
  cmd += " '" + dir + "ref/target/'";
  return Spawn({"/bin/sh", "-c", cmd}, {});
}

// The installed entries have their sources' sizes and CRC-32s, and the
// staging folder was emptied.
bool InstalledRight(const std::string& dir, const Fixture& f) {
  const int64_t entry_size = (f.payload_size - kLicenceSize) / kEntries;
  std::vector<char> buffer(1 << 20);
  for (int i = 0; i < kEntries; ++i) {
    const std::string path = dir + "prefix/drive_c/BENCH/data/" + EntryName(i);
    if (!platform::FileExists(path) || platform::FileSize(path) != entry_size) {
      std::fprintf(stderr, "%s: missing or of the wrong size\n", path.c_str());
      return false;
    }
    platform::TFileStream in(path, platform::FileMode::OpenRead);
    if (setup::StreamCrc32(in, entry_size) != f.entry_crcs[static_cast<size_t>(i)]) {
      std::fprintf(stderr, "%s: content differs from its source\n", path.c_str());
      return false;
    }
  }
  if (!fs::is_empty(dir + "prefix/drive_c/tmp")) {
    std::fprintf(stderr, "the staging folder was left with files\n");
    return false;
  }
  return true;
}

void Result(const std::string& name, double value, const char* op, double goal) {
  std::printf("RESULT %s %.3f %s %g\n", name.c_str(), value, op, goal);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--child") == 0) {
    try {
      return RunChild(argv[2], argv[3]);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "child: %s\n", e.what());
      return 1;
    }
  }
  int64_t size_mb = 100, big_mb = 1024;
  int runs = 5;
  bool usage_error = argc % 2 == 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--size-mb") == 0) size_mb = std::atoll(argv[i + 1]);
    else if (std::strcmp(argv[i], "--big-mb") == 0) big_mb = std::atoll(argv[i + 1]);
    else if (std::strcmp(argv[i], "--runs") == 0) runs = std::atoi(argv[i + 1]);
    else usage_error = true;
  }
  // Entry positions are 32-bit: 2000 MB is the most a package can hold here.
  if (usage_error || size_mb < 1 || size_mb > 2000 || big_mb < 1 || big_mb > 2000 || runs < 1 ||
      runs > 100) {
    std::fprintf(stderr, "usage: bench_install [--size-mb 1..2000] [--big-mb 1..2000] [--runs 1..100]\n");
    return 2;
  }
  const std::string self = fs::canonical("/proc/self/exe").string();
  const char* tmp = std::getenv("TMPDIR");
  std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/bench_install_XXXXXX";
  if (!mkdtemp(tmpl.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string dir = tmpl + "/";
  std::printf("bench_install: PowerArc packages, one bzip2 stream each, %d rounds, folder %s\n", runs,
              dir.c_str());

  const Fixture mixed = MakeFixture(dir, "setup_mixed", size_mb, PayloadKind::Mixed,
                                    0x9E3779B97F4A7C15ull, true);
  std::printf("  %5lld MB mixed (40 %% text-like, 40 %% program code, 20 %% incompressible):"
              " container %lld bytes (%.1f %%), made in %.1f s\n",
              static_cast<long long>(size_mb), static_cast<long long>(mixed.container_size),
              100.0 * static_cast<double>(mixed.container_size) / static_cast<double>(mixed.payload_size),
              mixed.seconds_to_make);
  const Fixture big = MakeFixture(dir, "setup_runs", big_mb, PayloadKind::MostlyRuns,
                                  0x2545F4914F6CDD1Dull, false);
  std::printf("  %5lld MB mostly run-length (of every 16 MiB: 15 MiB runs of one byte, 1 MiB mixed):"
              " container %lld bytes, made in %.1f s\n",
              static_cast<long long>(big_mb), static_cast<long long>(big.container_size),
              big.seconds_to_make);
  std::fflush(stdout);

  // Warm-up (untimed), which also checks the installation.
  TimeOurs(self, dir, mixed);
  if (!InstalledRight(dir, mixed)) return 1;
  TimeRef(dir);
  std::printf("installation of the %lld MB package verified (%d entries by CRC-32, staging folder empty)\n",
              static_cast<long long>(size_mb), kEntries);
  std::fflush(stdout);

  std::vector<double> ours, ref, ours_cpu, ref_cpu;
  std::vector<long> rss_mixed;
  for (int r = 0; r < runs; ++r) {
    ChildResult o, f;
    if (r % 2 == 0) {
      o = TimeOurs(self, dir, mixed);
      f = TimeRef(dir);
    } else {
      f = TimeRef(dir);
      o = TimeOurs(self, dir, mixed);
    }
    ours.push_back(o.seconds);
    ours_cpu.push_back(o.cpu_seconds);
    ref.push_back(f.seconds);
    ref_cpu.push_back(f.cpu_seconds);
    rss_mixed.push_back(o.max_rss_kb);
    std::printf("  round %2d: ours %7.0f ms (cpu %7.0f ms, peak RSS %6.1f MB)   bzip2 -dc + cp %7.0f ms (cpu %7.0f ms)\n",
                r + 1, o.seconds * 1e3, o.cpu_seconds * 1e3, o.max_rss_kb / 1024.0, f.seconds * 1e3,
                f.cpu_seconds * 1e3);
    std::fflush(stdout);
  }

  // The large package: one checked installation.
  const ChildResult b = TimeOurs(self, dir, big);
  if (!InstalledRight(dir, big)) return 1;
  std::printf("installation of the %lld MB package verified (%d entries by CRC-32, staging folder empty):"
              " %.1f s, peak RSS %.1f MB\n",
              static_cast<long long>(big_mb), kEntries, b.seconds, b.max_rss_kb / 1024.0);

  const double ours_med = Median(ours), ref_med = Median(ref);
  const double ratio = ours_med / ref_med;
  std::printf("\n%-40s %10s %10s %10s\n", "", "median ms", "min ms", "cpu ms");
  std::printf("%-40s %10.0f %10.0f %10.0f\n", "ours: headless setup, install", ours_med * 1e3,
              *std::min_element(ours.begin(), ours.end()) * 1e3, Median(ours_cpu) * 1e3);
  std::printf("%-40s %10.0f %10.0f %10.0f\n", "ref: bzip2 -dc > file && cp entries", ref_med * 1e3,
              *std::min_element(ref.begin(), ref.end()) * 1e3, Median(ref_cpu) * 1e3);
  std::printf("\nratio ours / ref (wall-clock medians): %.2f   goal <= %.2f: %s\n", ratio, kRatioGoal,
              ratio <= kRatioGoal ? "met" : "NOT met");
  const double mixed_rss = *std::max_element(rss_mixed.begin(), rss_mixed.end()) / 1024.0;
  const double big_rss = b.max_rss_kb / 1024.0;
  std::printf("peak RSS of the setup process: %.1f MB (%lld MB mixed), %.1f MB (%lld MB mostly runs)"
              "   goal < %.0f MB: %s\n",
              mixed_rss, static_cast<long long>(size_mb), big_rss, static_cast<long long>(big_mb),
              kRssGoalMb, mixed_rss < kRssGoalMb && big_rss < kRssGoalMb ? "met" : "NOT met");
  std::printf("(this program's own peak, a floor under the children's figures: %.1f MB)\n",
              OwnPeakRssKb() / 1024.0);
  Result("install_vs_bzip2_cp", ratio, "<=", kRatioGoal);
  Result("install_peak_rss_mb_at_" + std::to_string(size_mb) + "mb", mixed_rss, "<", kRssGoalMb);
  Result("install_peak_rss_mb_at_" + std::to_string(big_mb) + "mb", big_rss, "<", kRssGoalMb);

  std::error_code ignored;
  fs::remove_all(dir, ignored);
  return 0;
}
