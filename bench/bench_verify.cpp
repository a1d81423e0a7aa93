// makesetup --verify side by side in one run with the system's tools that
// answer the same question for one kind of file, and its peak memory.
//
//   bench_verify [--size-mb N] [--big-mb M] [--runs R]
//
// A fresh temporary folder gets, made in a forked process (so this process
// never holds a payload):
//   powerarc.setup  a PowerArc package of N MB (default 100) of text-like
//                   bytes, and its bzip2 stream alone as stream.bz2;
//   stored.setup    the same payload stored;
//   big_*.setup     a PowerArc and a stored package of M MB (default 1024) of
//                   zero bytes, written piece by piece.
// Each round times, page cache warm, alternating:
//   makesetup --verify powerarc.setup   against  bzip2 -t stream.bz2
//   makesetup --verify stored.setup     against  sha256sum stored.setup
// and prints the medians of the wall-clock and of the CPU time (user +
// system) and their ratios (goal: at most 1.1 each). The peak
// resident memory (ru_maxrss from wait4) of makesetup --verify is printed for
// all four packages (goal: under 16 MB whatever the size). The folder is
// removed at the end.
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
#include <string>
#include <vector>

#include "packbuilder/package_builder.h"
#include "platform/files.h"
#include "platform/stream.h"
#include "setup/package/package_integrity.h"

#include "bench_support.h"

extern char** environ;

namespace {

using bench::Median;
using bench::TextLikeBytes;

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

packbuilder::PackageInput TextPackage(int64_t mb, setup::PayloadMethod method) {
  packbuilder::PackageInput in;
  in.method = method;
  in.image = std::string(4096, 'i');
  in.licence = "Licence\r\n";
  const size_t part = static_cast<size_t>(mb << 20) / 4;
  for (int i = 0; i < 4; ++i)
    in.program_files.push_back({"data\\part" + std::to_string(i) + ".txt",
                                TextLikeBytes(part, 17 + static_cast<uint64_t>(i) * 7919)});
  in.settings.MenoTitul = "BENCH";
  return in;
}

// A package of `mb` MB of zero bytes in one entry, written piece by piece:
// image, filler, container, filler, configuration (with the key), trailer.
void WriteZeroPackage(const std::string& path, int64_t mb, setup::PayloadMethod method) {
  const int64_t payload_size = mb << 20;
  const std::string image(4096, 'i');
  platform::TFileStream out(path, platform::FileMode::Create);
  out.WriteBuffer(image.data(), static_cast<int64_t>(image.size()));
  out.WriteBuffer("\xB6", 1);
  const int64_t x = static_cast<int64_t>(image.size()) + 1;
  setup::Crc32Sum crc;
  const std::string zeros(1 << 20, '\0');
  auto put = [&](const char* p, size_t n) {
    crc.Add(p, n);
    out.WriteBuffer(p, static_cast<int64_t>(n));
  };
  if (method == setup::PayloadMethod::Stored) {
    for (int64_t left = payload_size; left > 0; left -= static_cast<int64_t>(zeros.size()))
      put(zeros.data(), static_cast<size_t>(std::min<int64_t>(left, zeros.size())));
  } else {
    put("BZIP0001", 8);
    bz_stream s{};
    BZ2_bzCompressInit(&s, 9, 0, 0);
    std::vector<char> buf(1 << 20);
    int64_t fed = 0;
    for (int rc = BZ_RUN_OK; rc != BZ_STREAM_END;) {
      if (s.avail_in == 0 && fed < payload_size) {
        s.next_in = const_cast<char*>(zeros.data());
        s.avail_in = static_cast<unsigned>(std::min<int64_t>(payload_size - fed, zeros.size()));
        fed += s.avail_in;
      }
      s.next_out = buf.data();
      s.avail_out = static_cast<unsigned>(buf.size());
      rc = BZ2_bzCompress(&s, fed == payload_size && s.avail_in == 0 ? BZ_FINISH : BZ_RUN);
      put(buf.data(), buf.size() - s.avail_out);
    }
    BZ2_bzCompressEnd(&s);
  }
  const int64_t y = out.Position();
  out.WriteBuffer("", 1);
  packbuilder::PackageSettings settings;
  settings.MenoTitul = "BENCH";
  const std::vector<packbuilder::EntryLayout> entries = {
      {"zeros.bin", 1, static_cast<int32_t>(payload_size)}};
  const std::string config =
      packbuilder::BuildConfig(settings, method, 1, 0, 0, entries, {}, crc.Value());
  out.WriteBuffer(config.data(), static_cast<int64_t>(config.size()));
  const int64_t s = out.Position() + packbuilder::kTrailerSize;
  const std::string trailer = packbuilder::BuildTrailer(x, y, s, packbuilder::MethodDigit(method));
  out.WriteBuffer(trailer.data(), static_cast<int64_t>(trailer.size()));
}

struct Run {
  double seconds = 0;
  double cpu_seconds = 0;  // user + system, steadier than the wall clock on a shared machine
  long max_rss_kb = 0;
};

// Runs the program (looked up in PATH), its output thrown away; a failure
// ends the benchmark.
Run Spawn(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const auto t0 = Clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    std::fprintf(stderr, "cannot start %s\n", argv[0]);
    std::exit(1);
  }
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const auto cpu = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  Run r{std::chrono::duration<double>(Clock::now() - t0).count(),
        cpu(usage.ru_utime) + cpu(usage.ru_stime), usage.ru_maxrss};
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s %s failed\n", args[0].c_str(), args.back().c_str());
    std::exit(1);
  }
  return r;
}

void MakeFixtures(const std::string& dir, int64_t mb, int64_t big_mb) {
  const pid_t pid = fork();
  if (pid == 0) {
    try {
      {
        const auto built = packbuilder::WriteEmbedded(
            TextPackage(mb, setup::PayloadMethod::PowerArc), dir + "powerarc.setup");
        platform::WriteFileBytes(dir + "stream.bz2", built.container.substr(8));
      }
      packbuilder::WriteEmbedded(TextPackage(mb, setup::PayloadMethod::Stored),
                                 dir + "stored.setup");
      WriteZeroPackage(dir + "big_powerarc.setup", big_mb, setup::PayloadMethod::PowerArc);
      WriteZeroPackage(dir + "big_stored.setup", big_mb, setup::PayloadMethod::Stored);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "making the packages: %s\n", e.what());
      _exit(1);
    }
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (pid < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) std::exit(1);
}

void Compare(const char* what, const std::vector<std::string>& ours,
             const std::vector<std::string>& ref, int runs) {
  std::vector<double> a, b, ca, cb;
  Spawn(ours);  // warms the page cache
  Spawn(ref);
  for (int i = 0; i < runs; ++i) {
    const Run ro = Spawn(ours);
    const Run rr = Spawn(ref);
    a.push_back(ro.seconds);
    b.push_back(rr.seconds);
    ca.push_back(ro.cpu_seconds);
    cb.push_back(rr.cpu_seconds);
  }
  const double ma = Median(a), mb = Median(b), mca = Median(ca), mcb = Median(cb);
  std::printf("%-30s wall %7.3f s  cpu %7.3f s | %-9s wall %7.3f s  cpu %7.3f s | ratio wall %.2f, cpu %.2f (goal: at most 1.1)\n",
              what, ma, mca, ref[0].c_str(), mb, mcb, ma / mb, mca / mcb);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  int64_t mb = 100, big_mb = 1024;
  int runs = 5;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string opt = argv[i];
    if (opt == "--size-mb") mb = std::atoll(argv[i + 1]);
    else if (opt == "--big-mb") big_mb = std::atoll(argv[i + 1]);
    else if (opt == "--runs") runs = std::atoi(argv[i + 1]);
  }
  std::string dir = (fs::temp_directory_path() / "bench_verify_XXXXXX").string();
  if (!mkdtemp(dir.data())) return 1;
  dir += "/";
  MakeFixtures(dir, mb, big_mb);
  const std::string makesetup = MAKESETUP_PROGRAM;

  std::printf("payload %lld MB of text-like bytes, median of %d rounds\n",
              static_cast<long long>(mb), runs);
  Compare("makesetup --verify (PowerArc)", {makesetup, "--verify", dir + "powerarc.setup"},
          {"bzip2", "-t", dir + "stream.bz2"}, runs);
  Compare("makesetup --verify (stored)", {makesetup, "--verify", dir + "stored.setup"},
          {"sha256sum", dir + "stored.setup"}, runs);

  for (const auto& [name, size] : std::vector<std::pair<std::string, int64_t>>{
           {"powerarc", mb}, {"stored", mb}, {"big_powerarc", big_mb}, {"big_stored", big_mb}}) {
    const Run r = Spawn({makesetup, "--verify", dir + name + ".setup"});
    std::printf("peak memory of makesetup --verify, %-12s %5lld MB payload: %6.1f MB (goal: under 16 MB)\n",
                name.c_str(), static_cast<long long>(size), r.max_rss_kb / 1024.0);
  }
  std::error_code ignored;
  fs::remove_all(dir, ignored);
  return 0;
}
