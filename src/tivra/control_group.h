#pragma once
// One group of 16 control bytes of an open-addressing table whose places
// each have a control byte: 0x80 for a free place, or seven bits of the
// hash of what the place holds. The whole group is compared at once.
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tivra {

constexpr uint8_t kFreeControl = 0x80;
constexpr size_t kControlGroup = 16;

// Bit i set where control byte i of the group equals `tag` (0 to 127), and
// where the place is free.
struct ControlGroupBits {
  uint32_t matching;
  uint32_t free;
};

inline ControlGroupBits ReadControlGroup(const uint8_t* control, uint8_t tag) {
#if defined(__SSE2__)
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(control));
  return {static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(tag))))),
          static_cast<uint32_t>(_mm_movemask_epi8(bytes))};
#else
  ControlGroupBits bits{0, 0};
  for (uint32_t i = 0; i < kControlGroup; ++i) {
    bits.matching |= static_cast<uint32_t>(control[i] == tag) << i;
    bits.free |= static_cast<uint32_t>(control[i] >> 7) << i;
  }
  return bits;
#endif
}

}  // namespace tivra
