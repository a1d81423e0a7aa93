// A whole installation of a PowerArc package with a large payload through the
// headless wizard, side by side in one run with what the same work costs the
// system's own tools, and the peak memory of the installing process.
//
//   bench_install [--size-mb N] [--small-mb M] [--runs R]
//
// At start a fresh temporary folder gets two embedded setup files made by
// the package builder (PowerArc: "BZIP0001" and one bzip2 stream): one with a
// payload of N MB (default 100) and one of M MB (default 25), each four
// entries of text-like bytes (words drawn at random from a vocabulary:
// compressible, but not trivially). Beside them lie the large package's bzip2
// stream on its own and its four entries as plain files. Each round then
// times, with the page cache warm:
//   ours  a child process (this program, --child) that runs the setup
//         headless in a prefix of its own (PAKSET_PREFIX and the wizard's
//         drive C in the round's folder): "Yes", then the default location;
//         staging, decoding into the working payload, the entries copied
//         into C:\BENCH\, the log, the clean-up;
//   ref   `sh -c 'bzip2 -dc stream > payload && cp <entries> <folder>'`.
// Rounds alternate the two; the medians and the ratio are printed (goal:
// ours <= 1.3 x ref). The peak resident memory of each installing child
// (ru_maxrss from wait4) is printed for both payload sizes (goal: under
// 40 MB whatever the size). The installed files are compared with their
// sources once. The folder is removed at the end.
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
#include <optional>
#include <string>
#include <vector>

#include "forms/application.h"
#include "forms/headless.h"
#include "packbuilder/package_builder.h"
#include "platform/files.h"
#include "platform/stream.h"
#include "platform/windows_paths.h"
#include "setup/archive/power_arc_modules.h"
#include "setup/wizard/setup_forms.h"
#include "setup/wizard/wizard_system.h"
#include "setup/wizard/wizard_window.h"

#include "bench_support.h"

extern char** environ;

namespace {

using bench::Median;
using bench::Seconds;
using bench::TextLikeBytes;

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kEntries = 4;

packbuilder::PackageInput BenchPackage(int64_t payload_mb, uint64_t seed) {
  packbuilder::PackageInput in;
  in.method = setup::PayloadMethod::PowerArc;
  in.image = std::string("\x7F" "ELF", 4) + std::string(4092, 'i');
  in.licence = "Licence\r\n";
  const size_t part = static_cast<size_t>(payload_mb << 20) / kEntries;
  for (int i = 0; i < kEntries; ++i)
    in.program_files.push_back({"data\\part" + std::to_string(i) + ".txt",
                                TextLikeBytes(part, seed + static_cast<uint64_t>(i) * 7919)});
  in.settings.MenoTitul = "BENCH";
  in.settings.DefDir = "BENCH\\";
  in.settings.SK = in.settings.CZ = false;  // English only: no language step
  in.settings.Task18 = "0";
  return in;
}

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

// ---- the parent ----------------------------------------------------------

struct ChildResult {
  double seconds = 0;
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
  ChildResult r{Seconds(t0, Clock::now()), usage.ru_maxrss};
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed\n", args[0].c_str());
    std::exit(1);
  }
  return r;
}

struct Fixture {
  std::string setup_path;
  int64_t payload_size = 0;
  int64_t container_size = 0;
};

// Makes the setup file (and, with keep_files, the reference's inputs: the
// bzip2 stream alone and the entries as files) in a forked process of its
// own, so that this process never holds the payload: a spawned child's
// ru_maxrss starts from the peak of the process it was spawned from.
Fixture MakeFixture(const std::string& dir, const std::string& name, int64_t mb, uint64_t seed,
                    bool keep_files) {
  Fixture f;
  f.setup_path = dir + name;
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("fork");
    std::exit(1);
  }
  if (pid == 0) {
    try {
      packbuilder::PackageInput in = BenchPackage(mb, seed);
      const packbuilder::BuiltPackage built = packbuilder::WriteEmbedded(in, f.setup_path);
      platform::WriteFileBytes(f.setup_path + ".sizes",
                               std::to_string(built.payload.size()) + " " +
                                   std::to_string(built.container.size()));
      if (keep_files) {
        platform::WriteFileBytes(dir + "stream.bz2", built.container.substr(8));
        fs::create_directories(dir + "entries");
        for (int i = 0; i < kEntries; ++i)
          platform::WriteFileBytes(dir + "entries/part" + std::to_string(i) + ".txt",
                                   in.program_files[i].bytes);
      }
    } catch (const std::exception& e) {
      std::fprintf(stderr, "making the package: %s\n", e.what());
      _exit(1);
    }
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::exit(1);
  const std::string sizes = platform::ReadFileBytes(f.setup_path + ".sizes");
  f.payload_size = std::atoll(sizes.c_str());
  f.container_size = std::atoll(sizes.c_str() + sizes.find(' ') + 1);
  return f;
}

bool SameFile(const std::string& a, const std::string& b) {
  if (!platform::FileExists(a) || !platform::FileExists(b) ||
      platform::FileSize(a) != platform::FileSize(b))
    return false;
  platform::TFileStream fa(a, platform::FileMode::OpenRead), fb(b, platform::FileMode::OpenRead);
  std::vector<char> ba(1 << 20), bb(1 << 20);
  for (;;) {
    const int64_t na = platform::ReadUpTo(fa, ba.data(), static_cast<int64_t>(ba.size()));
    const int64_t nb = platform::ReadUpTo(fb, bb.data(), static_cast<int64_t>(bb.size()));
    if (na != nb || std::memcmp(ba.data(), bb.data(), static_cast<size_t>(na)) != 0) return false;
    if (na == 0) return true;
  }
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

double TimeRef(const std::string& dir) {
  fs::remove_all(dir + "ref");
  fs::create_directories(dir + "ref/target");
  std::string cmd = "bzip2 -dc '" + dir + "stream.bz2' > '" + dir + "ref/payload.dat' && cp";
  for (int i = 0; i < kEntries; ++i) cmd += " '" + dir + "entries/part" + std::to_string(i) + ".txt'";
  cmd += " '" + dir + "ref/target/'";
  return Spawn({"/bin/sh", "-c", cmd}, {}).seconds;
}

bool InstalledRight(const std::string& dir) {
  for (int i = 0; i < kEntries; ++i) {
    const std::string name = "part" + std::to_string(i) + ".txt";
    if (!SameFile(dir + "prefix/drive_c/BENCH/data/" + name, dir + "entries/" + name)) return false;
  }
  return fs::is_empty(dir + "prefix/drive_c/tmp");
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
  int64_t size_mb = 100, small_mb = 25;
  int runs = 3;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--size-mb") == 0) size_mb = std::atoll(argv[i + 1]);
    else if (std::strcmp(argv[i], "--small-mb") == 0) small_mb = std::atoll(argv[i + 1]);
    else if (std::strcmp(argv[i], "--runs") == 0) runs = std::atoi(argv[i + 1]);
  }
  if (size_mb < 1 || size_mb > 1000 || small_mb < 1 || small_mb > 1000 || runs < 1) {
    std::fprintf(stderr, "usage: bench_install [--size-mb 1..1000] [--small-mb 1..1000] [--runs R]\n");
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
  std::printf("bench_install: PowerArc payloads of %lld MB and %lld MB, %d rounds, folder %s\n",
              static_cast<long long>(size_mb), static_cast<long long>(small_mb), runs, dir.c_str());

  const auto g0 = Clock::now();
  const Fixture big = MakeFixture(dir, "setup_big", size_mb, 0x9E3779B97F4A7C15ull, true);
  const Fixture small = MakeFixture(dir, "setup_small", small_mb, 0x2545F4914F6CDD1Dull, false);
  std::printf("packages made in %.1f s: payload %lld bytes -> container %lld bytes (%.1f %%)\n",
              Seconds(g0, Clock::now()), static_cast<long long>(big.payload_size),
              static_cast<long long>(big.container_size),
              100.0 * static_cast<double>(big.container_size) / static_cast<double>(big.payload_size));

  // Warm-up (untimed), which also checks the installation.
  TimeOurs(self, dir, big);
  if (!InstalledRight(dir)) {
    std::fprintf(stderr, "installed files differ from their sources, or staging was left\n");
    return 1;
  }
  std::printf("installation verified (%d entries byte for byte, staging folder empty)\n", kEntries);
  TimeRef(dir);

  std::vector<double> ours, ref;
  std::vector<long> rss_big;
  for (int r = 0; r < runs; ++r) {
    ChildResult o;
    if (r % 2 == 0) {
      o = TimeOurs(self, dir, big);
      ref.push_back(TimeRef(dir));
    } else {
      ref.push_back(TimeRef(dir));
      o = TimeOurs(self, dir, big);
    }
    ours.push_back(o.seconds);
    rss_big.push_back(o.max_rss_kb);
    std::printf("  round %2d: ours %7.0f ms (peak RSS %6.1f MB)   bzip2 -dc + cp %7.0f ms\n", r + 1,
                o.seconds * 1e3, o.max_rss_kb / 1024.0, ref.back() * 1e3);
  }
  std::vector<long> rss_small;
  for (int r = 0; r < 2; ++r) rss_small.push_back(TimeOurs(self, dir, small).max_rss_kb);

  const double ours_med = Median(ours), ref_med = Median(ref);
  const double ratio = ours_med / ref_med;
  std::printf("\n%-40s %10s %10s\n", "", "median ms", "min ms");
  std::printf("%-40s %10.0f %10.0f\n", "ours: headless setup, install", ours_med * 1e3,
              *std::min_element(ours.begin(), ours.end()) * 1e3);
  std::printf("%-40s %10.0f %10.0f\n", "ref: bzip2 -dc > file && cp entries", ref_med * 1e3,
              *std::min_element(ref.begin(), ref.end()) * 1e3);
  std::printf("\nratio ours / ref (medians): %.2f   goal <= 1.30: %s\n", ratio,
              ratio <= 1.30 ? "met" : "NOT met");
  const double big_mb = *std::max_element(rss_big.begin(), rss_big.end()) / 1024.0;
  const double small_mb_rss = *std::max_element(rss_small.begin(), rss_small.end()) / 1024.0;
  std::printf("peak RSS of the setup process: %.1f MB (%lld MB payload), %.1f MB (%lld MB payload);"
              " ratio %.2f   goal < 40 MB: %s\n",
              big_mb, static_cast<long long>(size_mb), small_mb_rss,
              static_cast<long long>(small_mb), big_mb / small_mb_rss,
              big_mb < 40 && small_mb_rss < 40 ? "met" : "NOT met");
  std::printf("(this program's own peak, a floor under the children's figures: %.1f MB)\n",
              OwnPeakRssKb() / 1024.0);

  std::error_code ignored;
  fs::remove_all(dir, ignored);
  return 0;
}
