// The text of a ticket's numbers with 512-bit byte instructions: the set
// bits become the ascending numbers in one compress per word, every number
// gets four bytes (hundreds, tens, ones, comma) from three table look-ups,
// and one more compress keeps the digits that are there. No loop and no
// branch depends on the numbers.
#include "tivra/ticket_bits.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>

#include <bit>

namespace tivra {

namespace {

struct WideTables {
  alignas(64) uint8_t index[64];  // 0, 1, 2, ... 63
  alignas(64) char hundreds[kTicketBitsLimit];
  alignas(64) char tens[kTicketBitsLimit];
  alignas(64) char ones[kTicketBitsLimit];
};

constexpr WideTables MakeWideTables() {
  WideTables t{};
  for (int i = 0; i < 64; ++i) t.index[i] = static_cast<uint8_t>(i);
  for (int n = 0; n < kTicketBitsLimit; ++n) {
    t.hundreds[n] = static_cast<char>('0' + n / 100);
    t.tens[n] = static_cast<char>('0' + n / 10 % 10);
    t.ones[n] = static_cast<char>('0' + n % 10);
  }
  return t;
}

constexpr WideTables kWide = MakeWideTables();

#define TIVRA_WIDE_TARGET __attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,popcnt,bmi2")))

// A byte permute of `source` by `index` (GCC's unmasked form leaves its
// unused operand uninitialised and warns about it).
TIVRA_WIDE_TARGET __m512i PermuteBytes(__m512i index, __m512i source) {
  return _mm512_maskz_permutexvar_epi8(~__mmask64{0}, index, source);
}

TIVRA_WIDE_TARGET char* WriteWide(char* out, TicketBits bits, int count) {
  count = count < 0 ? 0 : count > 10 ? 10 : count;
  const int in_all_low = static_cast<int>(_mm_popcnt_u64(bits.low));
  const int in_low = in_all_low > count ? count : in_all_low;
  const __m512i index = _mm512_load_si512(kWide.index);
  // The numbers ascending, one per byte: the low word's, then the high
  // word's moved up behind them.
  const __m512i low = _mm512_maskz_compress_epi8(_cvtu64_mask64(bits.low), index);
  const __m512i high =
      _mm512_maskz_compress_epi8(_cvtu64_mask64(bits.high), _mm512_add_epi8(index, _mm512_set1_epi8(64)));
  const __m512i high_behind =
      PermuteBytes(_mm512_sub_epi8(index, _mm512_set1_epi8(static_cast<char>(in_low))), high);
  const __m512i numbers =
      _mm512_mask_blend_epi8(_cvtu64_mask64(_bzhi_u64(~uint64_t{0}, static_cast<unsigned>(in_low))), high_behind, low);
  // Number i in all four bytes i * 4 to i * 4 + 3.
  const __m512i spread = PermuteBytes(_mm512_srli_epi16(_mm512_and_si512(index, _mm512_set1_epi8(0x3C)), 2), numbers);
  const __m512i hundreds = _mm512_permutex2var_epi8(_mm512_load_si512(kWide.hundreds), spread,
                                                    _mm512_load_si512(kWide.hundreds + 64));
  const __m512i tens =
      _mm512_permutex2var_epi8(_mm512_load_si512(kWide.tens), spread, _mm512_load_si512(kWide.tens + 64));
  const __m512i ones =
      _mm512_permutex2var_epi8(_mm512_load_si512(kWide.ones), spread, _mm512_load_si512(kWide.ones + 64));
  constexpr uint64_t kFirst = 0x1111111111111111ull;  // the first byte of every four
  constexpr uint64_t kSecond = kFirst << 1, kThird = kFirst << 2, kFourth = kFirst << 3;
  __m512i characters = _mm512_mask_blend_epi8(kFirst, _mm512_set1_epi8(','), hundreds);
  characters = _mm512_mask_blend_epi8(kSecond, characters, tens);
  characters = _mm512_mask_blend_epi8(kThird, characters, ones);
  // The hundreds only from 100 on, the tens from 10 on, the ones and the
  // comma always; only the first `count` numbers.
  const uint64_t kept =
      ((_mm512_cmpge_epu8_mask(spread, _mm512_set1_epi8(100)) & kFirst) |
       (_mm512_cmpge_epu8_mask(spread, _mm512_set1_epi8(10)) & kSecond) | kThird | kFourth) &
      _bzhi_u64(~uint64_t{0}, static_cast<unsigned>(4 * count));
  const __m512i text = _mm512_maskz_compress_epi8(_cvtu64_mask64(kept), characters);
  const int length = count > 0 ? static_cast<int>(_mm_popcnt_u64(kept)) - 1 : 0;  // without the last comma
  _mm512_mask_storeu_epi8(out, _cvtu64_mask64(_bzhi_u64(~uint64_t{0}, static_cast<unsigned>(length))), text);
  return out + length;
}

}  // namespace

TicketBitsTextWriter WideTicketBitsTextWriter() {
  __builtin_cpu_init();
  const bool usable = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                      __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2") &&
                      __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi2");
  return usable ? &WriteWide : nullptr;
}

}  // namespace tivra

#else

namespace tivra {

TicketBitsTextWriter WideTicketBitsTextWriter() { return nullptr; }

}  // namespace tivra

#endif
