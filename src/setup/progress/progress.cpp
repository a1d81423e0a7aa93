#include "setup/progress/progress.h"

namespace setup {

int ProgressPercent(int64_t part, int64_t whole) {
  if (whole <= 0 || part <= 0) return 0;
  if (part >= whole) return 100;
  // part < whole, so part * 100 cannot overflow below 2^56 bytes.
  const int64_t scaled = part * 100;
  int64_t q = scaled / whole;
  const int64_t twice_rest = 2 * (scaled % whole);
  if (twice_rest > whole || (twice_rest == whole && (q & 1) != 0)) ++q;
  return static_cast<int>(q);
}

}  // namespace setup
