#pragma once
// One group of 16 control bytes of an open-addressing table whose places
// each have a control byte: 0x80 for a free place, or seven bits of the
// hash of what the place holds. The whole group is compared at once.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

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

// Where a probe ended: the place holding what was looked for, or the first
// free place on the way (`place` is control.size() when every place is
// taken).
struct ControlProbe {
  bool found;
  size_t place;
};

// Looks along the probe sequence of `hash` in `control` (kControlGroup times
// a power of two places): group after group from the one the hash's low
// bits choose, asking `holds(place)` at every place whose byte is `tag`,
// until one does or a group has a free place. Whatever goes in goes to the
// first free place of its sequence and nothing is ever taken out, so the
// groups before it stay full and a later probe passes them as this one did.
template <class Holds>
ControlProbe ProbeControl(const std::vector<uint8_t>& control, uint64_t hash, uint8_t tag, Holds holds) {
  const size_t groups = control.size() / kControlGroup;
  for (size_t step = 0, group = hash & (groups - 1); step < groups; ++step, group = (group + 1) & (groups - 1)) {
    const size_t first = group * kControlGroup;
    const ControlGroupBits bits = ReadControlGroup(control.data() + first, tag);
    for (uint32_t m = bits.matching; m != 0; m &= m - 1) {
      const size_t place = first + static_cast<size_t>(std::countr_zero(m));
      if (holds(place)) return {true, place};
    }
    if (bits.free != 0) return {false, first + static_cast<size_t>(std::countr_zero(bits.free))};
  }
  return {false, control.size()};
}

}  // namespace tivra
