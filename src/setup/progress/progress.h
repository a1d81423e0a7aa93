#pragma once
// Progress reports of the setup's long loops, one callback type for all of
// them. What the value means is said where a loop takes the callback: a
// percentage from 0 to 100 (the staging copies, the LZRW1/KH blocks) or the
// running total of decompressed bytes (the streams' OnProgress).
#include <cstdint>
#include <functional>

namespace setup {

using ProgressFn = std::function<void(int64_t value)>;

// part / whole * 100 to the nearest whole number, halves to the even
// neighbour, computed exactly in integers. A whole of 0 or below, or a part
// of 0 or below, gives 0; a part at or above the whole gives 100.
int ProgressPercent(int64_t part, int64_t whole);

}  // namespace setup
