#pragma once
// What the benchmark programs share: timing figures and the data their
// packages and streams carry. Every data source is a stream of bytes taken
// piece by piece (`Append`), so a payload of a gigabyte can be made and
// compressed without holding it; the same seed gives the same bytes.
//
//   TextLikeSource    words from a vocabulary (compressible, not trivially)
//   BinaryLikeSource  program code: copies of the shared libraries in /usr/lib
//   RandomSource      already-compressed bytes (incompressible)
//   MixedSource       the three interleaved, as an installation package holds
//   RunLengthSource   long runs of one byte: the most decoded bytes per
//                     bzip2 block (about 46 MB from 900 kB)
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace bench {

inline double Seconds(std::chrono::steady_clock::time_point a,
                      std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The pseudo-random generator of every source (xorshift64).
class XorShift {
 public:
  explicit XorShift(uint64_t seed) : x_(seed | 1) {}
  uint64_t Next() {
    x_ ^= x_ << 13;
    x_ ^= x_ >> 7;
    x_ ^= x_ << 17;
    return x_;
  }

 private:
  uint64_t x_;
};

// Text-like bytes: words of 2..9 letters from a vocabulary of 8192, picked at
// random, separated by spaces and now and then a line break.
class TextLikeSource {
 public:
  explicit TextLikeSource(uint64_t seed) : rng_(seed), words_(8192) {
    for (auto& w : words_) {
      const size_t len = 2 + rng_.Next() % 8;
      for (size_t i = 0; i < len; ++i) w += static_cast<char>('a' + rng_.Next() % 26);
    }
  }
  void Append(std::string& out, size_t n) {
    const size_t end = out.size() + n;
    out.reserve(end);
    // The rest of the word the last piece cut off comes first.
    const size_t from_carry = std::min(n, carry_.size());
    out.append(carry_, 0, from_carry);
    carry_.erase(0, from_carry);
    while (out.size() < end) {
      const uint64_t r = rng_.Next();
      const std::string& w = words_[r % words_.size()];
      const char sep = (r >> 40) % 12 == 0 ? '\n' : ' ';
      const size_t room = end - out.size();
      if (w.size() + 1 <= room) {
        out += w;
        out += sep;
      } else {
        carry_ = w + sep;
        out.append(carry_, 0, room);
        carry_.erase(0, room);
      }
    }
  }

 private:
  XorShift rng_;
  std::vector<std::string> words_;
  std::string carry_;
};

inline std::string TextLikeBytes(size_t size, uint64_t seed) {
  std::string out;
  TextLikeSource(seed).Append(out, size);
  return out;
}

// Already-compressed bytes: as incompressible as gzip or JPEG output.
class RandomSource {
 public:
  explicit RandomSource(uint64_t seed) : rng_(seed) {}
  void Append(std::string& out, size_t n) {
    const size_t start = out.size();
    out.resize(start + n);
    for (size_t i = 0; i < n; ++i) {
      if (used_ == 8) {
        word_ = rng_.Next();
        used_ = 0;
      }
      out[start + i] = static_cast<char>(word_ >> (8 * used_++));
    }
  }

 private:
  XorShift rng_;
  uint64_t word_ = 0;
  unsigned used_ = 8;  // bytes of word_ already given out
};

// Program code: the shared libraries of /usr/lib (ELF files whose name holds
// ".so", in the order of their paths, each up to 4 MB, together up to 32 MB)
// read once and repeated; the seed picks where the sequence starts. Without
// such files, machine-code-like bytes stand in: small opcodes and operands
// and little-endian addresses with many zero bytes.
class BinaryLikeSource {
 public:
  explicit BinaryLikeSource(uint64_t seed) {
    LoadLibraries();
    if (pool_.size() < (1u << 20)) MakeCodeLike(seed);
    pos_ = XorShift(seed).Next() % pool_.size();
  }
  void Append(std::string& out, size_t n) {
    while (n > 0) {
      const size_t take = std::min(n, pool_.size() - pos_);
      out.append(pool_, pos_, take);
      pos_ = (pos_ + take) % pool_.size();
      n -= take;
    }
  }

 private:
  static constexpr size_t kPoolLimit = size_t{32} << 20;
  static constexpr size_t kFileLimit = size_t{4} << 20;

  void LoadLibraries() {
    namespace fs = std::filesystem;
    std::vector<fs::path> paths;
    std::error_code ec;
    fs::recursive_directory_iterator it("/usr/lib", fs::directory_options::skip_permission_denied, ec);
    // The walk is bounded: a few thousand entries find enough libraries.
    for (size_t seen = 0; !ec && it != fs::recursive_directory_iterator() && seen < 200000;
         it.increment(ec), ++seen) {
      if (it->path() == "/usr/lib/debug") {
        it.disable_recursion_pending();
        continue;
      }
      std::error_code fe;
      if (it->is_regular_file(fe) && !it->is_symlink(fe) &&
          it->path().filename().string().find(".so") != std::string::npos &&
          it->file_size(fe) >= (64u << 10))
        paths.push_back(it->path());
    }
    std::sort(paths.begin(), paths.end());
    for (const auto& p : paths) {
      if (pool_.size() >= kPoolLimit) break;
      std::ifstream in(p, std::ios::binary);
      std::string bytes(std::min(kFileLimit, kPoolLimit - pool_.size()), '\0');
      in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      bytes.resize(static_cast<size_t>(in.gcount()));
      if (bytes.compare(0, 4, "\x7F" "ELF") == 0) pool_ += bytes;
    }
  }
  void MakeCodeLike(uint64_t seed) {
    XorShift rng(seed ^ 0x5DEECE66Dull);
    pool_.clear();
    while (pool_.size() < (size_t{8} << 20)) {
      const uint64_t r = rng.Next();
      pool_ += static_cast<char>(0x40 + r % 16);
      pool_ += static_cast<char>(0x80 + (r >> 8) % 8);
      const uint32_t address = static_cast<uint32_t>((r >> 16) % 65536) * 8;
      pool_.append(reinterpret_cast<const char*>(&address), 4);
    }
  }

  std::string pool_;
  size_t pos_ = 0;
};

// Text-like, binary-like and already-compressed bytes interleaved in pieces
// of 128 KiB, in the repeating order text, binary, compressed, text, binary
// (40 %, 40 %, 20 %), so every bzip2 block holds several kinds.
class MixedSource {
 public:
  explicit MixedSource(uint64_t seed)
      : text_(seed), binary_(seed * 31 + 7), random_(seed * 131 + 11) {}
  void Append(std::string& out, size_t n) {
    while (n > 0) {
      const size_t take = std::min(n, kPiece - offset_);
      switch (piece_ % 5) {
        case 0: case 3: text_.Append(out, take); break;
        case 1: case 4: binary_.Append(out, take); break;
        default: random_.Append(out, take); break;
      }
      n -= take;
      offset_ += take;
      if (offset_ == kPiece) {
        offset_ = 0;
        ++piece_;
      }
    }
  }

  static constexpr size_t kPiece = size_t{128} << 10;

 private:
  TextLikeSource text_;
  BinaryLikeSource binary_;
  RandomSource random_;
  uint64_t piece_ = 0;
  size_t offset_ = 0;
};

inline std::string MixedBytes(size_t size, uint64_t seed) {
  std::string out;
  MixedSource(seed).Append(out, size);
  return out;
}

// Runs of one byte, 4 KiB to 64 KiB long, each of a byte picked at random.
class RunLengthSource {
 public:
  explicit RunLengthSource(uint64_t seed) : rng_(seed) {}
  void Append(std::string& out, size_t n) {
    while (n > 0) {
      if (left_ == 0) {
        const uint64_t r = rng_.Next();
        byte_ = static_cast<char>(r & 0xFF);
        left_ = 4096 + (r >> 8) % (60 * 1024 + 1);
      }
      const size_t take = std::min(n, left_);
      out.append(take, byte_);
      left_ -= take;
      n -= take;
    }
  }

 private:
  XorShift rng_;
  char byte_ = 0;
  size_t left_ = 0;
};

}  // namespace bench
