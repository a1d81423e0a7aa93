#pragma once
// What the benchmark programs share: timing figures and the text-like bytes
// their packages carry.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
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

// Text-like bytes: words of 2..9 letters from a vocabulary of 8192, picked by
// a xorshift generator, separated by spaces and now and then a line break
// (compressible, but not trivially).
inline std::string TextLikeBytes(size_t size, uint64_t seed) {
  uint64_t x = seed | 1;
  const auto next = [&x] {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    return x;
  };
  std::vector<std::string> words(8192);
  for (auto& w : words) {
    const size_t len = 2 + next() % 8;
    for (size_t i = 0; i < len; ++i) w += static_cast<char>('a' + next() % 26);
  }
  std::string out;
  out.reserve(size + 16);
  while (out.size() < size) {
    const uint64_t r = next();
    out += words[r % words.size()];
    out += (r >> 40) % 12 == 0 ? '\n' : ' ';
  }
  out.resize(size);
  return out;
}

}  // namespace bench
