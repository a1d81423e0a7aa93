// Decoding one bzip2 stream of 100 MB of mixed data on every core, side by
// side in one run with the tools users would reach for:
//   ours    DecompressPowerArcFile on the stream in a PowerArc container,
//           file to file as the setup decodes its payload (the built-in
//           module's blocks on one worker per core);
//   bzip2   `bzip2 -dc stream > file` (libbz2 on one core);
//   lbzip2  `lbzip2 -d -n 2 < stream > file` (its own decoder, two threads).
//
//   bench_bzip2_decode [--rounds N] [--size-mb M]
//
// At start a fresh temporary folder gets the payload (words of text, copies of
// the system's own ELF files from /usr/lib, and already-compressed bytes,
// interleaved in stretches of 192 kB so that every block holds a mix), its
// stream (libbz2, level 9) and the container. The rounds run the three in
// turn, the order rotating, so that other work on the machine falls on all
// alike; the median wall and CPU times (ours: every thread of this process)
// and the two ratios of the wall times are printed with their goals: ours at
// least 1.8 x faster than bzip2 -dc, and at most 1.25 x the time of lbzip2.
// Each output is compared with the payload once. One more decode of the
// stream, untimed, counts how its blocks were decoded: by the workers' own
// block reader, or by libbz2 and for which reason the reader left them. The
// folder is removed at the end.
#include <bzlib.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/stream.h"
#include "setup/archive/bzip2_block_refusal.h"
#include "setup/archive/decompress_power_arc_file.h"
#include "setup/archive/parallel_bzlib.h"
#include "setup/archive/power_arc_modules.h"

#include "bench_support.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using bench::Median;
using bench::Seconds;
using Clock = std::chrono::steady_clock;

constexpr size_t kStretch = size_t{192} << 10;

// ELF files of the system, read in a fixed order, until `want` bytes are in.
std::string SystemBinaries(size_t want) {
  std::vector<fs::path> paths;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator("/usr/lib", fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file(ec) && !it->is_symlink(ec) && it->file_size(ec) >= (size_t{64} << 10))
      paths.push_back(it->path());
  }
  std::sort(paths.begin(), paths.end());
  std::string out;
  for (const fs::path& p : paths) {
    if (out.size() >= want) break;
    std::ifstream in(p, std::ios::binary);
    char magic[4] = {};
    if (!in.read(magic, 4) || std::memcmp(magic, "\x7F" "ELF", 4) != 0) continue;
    in.seekg(0);
    out.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  if (out.empty()) throw std::runtime_error("no ELF files under /usr/lib");
  while (out.size() < want) out += out.substr(0, want - out.size());
  out.resize(want);
  return out;
}

// Already-compressed bytes: text and binaries through zlib, as a package
// holding archives or pictures would carry them.
std::string CompressedBytes(size_t want, const std::string& text, const std::string& binaries) {
  std::string out;
  size_t at = 0;
  while (out.size() < want) {
    const std::string& from = (at / kStretch) % 2 == 0 ? text : binaries;
    const size_t offset = at % (from.size() - kStretch * 4);
    uLongf size = compressBound(kStretch * 4);
    std::string packed(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                  reinterpret_cast<const Bytef*>(from.data() + offset), kStretch * 4, 6) != Z_OK)
      throw std::runtime_error("zlib failed");
    out.append(packed.data(), size);
    at += kStretch * 4 + 4099;
  }
  out.resize(want);
  return out;
}

void WriteAll(FILE* f, const char* p, size_t n) {
  if (n > 0 && std::fwrite(p, 1, n, f) != n) throw std::runtime_error("cannot write the bench files");
}

// Writes the payload, its bzip2 stream and the container into dir.
void MakeFiles(const std::string& dir, int64_t size) {
  const auto part = static_cast<size_t>(size / 3 + 1);
  const std::string text = bench::TextLikeBytes(part, 20261213);
  const std::string binaries = SystemBinaries(part);
  const std::string compressed = CompressedBytes(part, text, binaries);
  const std::string* sources[] = {&text, &binaries, &compressed};

  FILE* payload = std::fopen((dir + "payload.bin").c_str(), "wb");
  FILE* stream = std::fopen((dir + "payload.bz2").c_str(), "wb");
  FILE* container = std::fopen((dir + "payload.pa").c_str(), "wb");
  if (!payload || !stream || !container) throw std::runtime_error("cannot create the bench files");
  WriteAll(container, "BZIP0001", 8);
  bz_stream bz{};
  if (BZ2_bzCompressInit(&bz, 9, 0, 0) != BZ_OK) throw std::runtime_error("bzip2 init");
  std::vector<char> buf(size_t{1} << 20);
  const auto drain = [&](int action) {
    int r;
    do {
      bz.next_out = buf.data();
      bz.avail_out = static_cast<unsigned>(buf.size());
      r = BZ2_bzCompress(&bz, action);
      if (r < 0) throw std::runtime_error("bzip2 failed");
      const size_t n = buf.size() - bz.avail_out;
      WriteAll(stream, buf.data(), n);
      WriteAll(container, buf.data(), n);
    } while (action == BZ_RUN ? bz.avail_in > 0 : r != BZ_STREAM_END);
  };
  int64_t made = 0;
  for (size_t k = 0; made < size; ++k) {
    const std::string& from = *sources[k % 3];
    const size_t offset = (k / 3 * kStretch) % (from.size() - kStretch);
    const auto n = static_cast<size_t>(std::min<int64_t>(kStretch, size - made));
    WriteAll(payload, from.data() + offset, n);
    bz.next_in = const_cast<char*>(from.data() + offset);
    bz.avail_in = static_cast<unsigned>(n);
    drain(BZ_RUN);
    made += static_cast<int64_t>(n);
  }
  drain(BZ_FINISH);
  BZ2_bzCompressEnd(&bz);
  if (std::fclose(payload) != 0 || std::fclose(stream) != 0 || std::fclose(container) != 0)
    throw std::runtime_error("cannot write the bench files");
}

struct Timing {
  double wall = 0;
  double cpu = 0;  // user and system time of every thread
};

double CpuSeconds(const rusage& u) {
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Runs a program with standard input and output on the files given.
Timing RunTool(std::vector<std::string> args, const std::string& in_path,
               const std::string& out_path) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!in_path.empty()) posix_spawn_file_actions_addopen(&actions, 0, in_path.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const auto t0 = Clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
    throw std::runtime_error("cannot start " + args[0]);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(args[0] + " failed");
  return {Seconds(t0, Clock::now()), CpuSeconds(usage)};
}

// DecompressPowerArcFile in this process, its workers included.
Timing RunOurs(const setup::ModuleRegistry& registry, const std::string& container,
               const std::string& out_path) {
  rusage before{}, after{};
  getrusage(RUSAGE_SELF, &before);
  const auto t0 = Clock::now();
  setup::DecompressPowerArcFile(registry, container, out_path);
  const double wall = Seconds(t0, Clock::now());
  getrusage(RUSAGE_SELF, &after);
  return {wall, CpuSeconds(after) - CpuSeconds(before)};
}

// Decodes the bzip2 stream once more through ParallelBZDecompressionStream
// and prints how its blocks were decoded.
void PrintBlockCounts(const std::string& stream_path) {
  platform::TFileStream source(stream_path, platform::FileMode::OpenRead);
  setup::ParallelBZDecompressionStream stream(source);
  std::vector<char> buffer(size_t{1} << 20);
  while (stream.Read(buffer.data(), static_cast<int64_t>(buffer.size())) > 0) {
  }
  const setup::BlockCounts counts = stream.Counts();
  int64_t by_libbz2 = 0;
  for (const int64_t n : counts.libbz2) by_libbz2 += n;
  std::printf("blocks: %lld by the own block reader, %lld by libbz2%s\n",
              static_cast<long long>(counts.own_reader), static_cast<long long>(by_libbz2),
              stream.DecodesSerially() ? " (the stream then went serial)" : "");
  for (size_t r = 0; r < counts.libbz2.size(); ++r)
    if (counts.libbz2[r] > 0)
      std::printf("  to libbz2, %s: %lld\n", setup::BlockRefusalText(static_cast<setup::BlockRefusal>(r)),
                  static_cast<long long>(counts.libbz2[r]));
}

bool SameFiles(const std::string& a, const std::string& b) {
  std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
  std::vector<char> ba(size_t{1} << 20), bb(size_t{1} << 20);
  for (;;) {
    fa.read(ba.data(), static_cast<std::streamsize>(ba.size()));
    fb.read(bb.data(), static_cast<std::streamsize>(bb.size()));
    if (fa.gcount() != fb.gcount()) return false;
    if (fa.gcount() == 0) return true;
    if (std::memcmp(ba.data(), bb.data(), static_cast<size_t>(fa.gcount())) != 0) return false;
  }
}

bool HaveProgram(const char* name) {
  const std::string cmd = std::string("command -v ") + name + " >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string a, b, c;
  in >> a >> b >> c;
  return a + " " + b + " " + c;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 5;
  int64_t size_mb = 100;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--rounds") == 0) rounds = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--size-mb") == 0) size_mb = std::max(1, std::atoi(argv[i + 1]));
  }
  const bool have_lbzip2 = HaveProgram("lbzip2");
  char folder_template[] = "/tmp/tivra-bench-bzip2-XXXXXX";
  if (mkdtemp(folder_template) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string dir = std::string(folder_template) + "/";
  int failures = 0;
  try {
    std::fprintf(stderr, "making %lld MB of mixed data and its bzip2 stream in %s ...\n",
                 static_cast<long long>(size_mb), dir.c_str());
    MakeFiles(dir, size_mb << 20);
    const std::string container = dir + "payload.pa";
    const std::string stream = dir + "payload.bz2";
    const setup::ModuleRegistry registry;

    struct Side {
      const char* name;
      std::string out;
      std::vector<double> times;
      std::vector<double> cpu;
    };
    std::vector<Side> sides = {{"ours", dir + "out-ours.bin", {}, {}},
                               {"bzip2 -dc", dir + "out-bzip2.bin", {}, {}},
                               {"lbzip2 -d -n 2", dir + "out-lbzip2.bin", {}, {}}};
    if (!have_lbzip2) sides.pop_back();
    const std::string load_before = LoadAverage();
    for (int round = 0; round < rounds; ++round) {
      for (size_t k = 0; k < sides.size(); ++k) {
        Side& side = sides[(k + static_cast<size_t>(round)) % sides.size()];
        Timing t;
        if (side.name == std::string("ours")) {
          t = RunOurs(registry, container, side.out);
        } else if (side.name == std::string("bzip2 -dc")) {
          t = RunTool({"bzip2", "-dc", stream}, "", side.out);
        } else {
          t = RunTool({"lbzip2", "-d", "-n", "2"}, stream, side.out);
        }
        side.times.push_back(t.wall);
        side.cpu.push_back(t.cpu);
        if (round == 0) {
          const bool same = SameFiles(side.out, dir + "payload.bin");
          if (!same) std::printf("%s: the output DIFFERS from the payload\n", side.name);
          failures += same ? 0 : 1;
        }
        fs::remove(side.out);
      }
    }

    std::printf("decoding %lld MB of mixed data (text, binaries, compressed bytes; one bzip2 "
                "stream, level 9), median of %d rounds on %u cores\n",
                static_cast<long long>(size_mb), rounds, std::thread::hardware_concurrency());
    std::printf("load average before %s, after %s\n", load_before.c_str(), LoadAverage().c_str());
    for (const Side& s : sides)
      std::printf("  %-16s %7.3f s   (cpu %.3f s)\n", s.name, Median(s.times), Median(s.cpu));
    const double ours = Median(sides[0].times);
    const double bzip2 = Median(sides[1].times);
    std::printf("bzip2 -dc / ours: %.2f (goal: at least 1.8)\n", bzip2 / ours);
    std::printf("RESULT decode_speedup_vs_bzip2 %.3f >= 1.8\n", bzip2 / ours);
    if (have_lbzip2) {
      std::printf("ours / lbzip2 -d -n 2: %.2f (goal: at most 1.25)\n",
                  ours / Median(sides[2].times));
      std::printf("RESULT decode_time_vs_lbzip2 %.3f <= 1.25\n", ours / Median(sides[2].times));
    } else {
      std::printf("ours / lbzip2 -d -n 2: not measured, lbzip2 is not installed (goal: at most 1.25)\n");
      failures += 1;
    }
    PrintBlockCounts(stream);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_bzip2_decode: %s\n", e.what());
    failures += 1;
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  return failures == 0 ? 0 : 1;
}
