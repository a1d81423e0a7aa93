#include "tivra/ticket_draw.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace tivra {

namespace {

// A set of the numbers of one ticket as bits, for any range up to
// kMaxDrawRange.
class WideSet {
 public:
  explicit WideSet(int range) : words_(static_cast<size_t>(range) / 64 + 1) {
    std::fill_n(bits_.begin(), words_, uint64_t{0});
  }
  bool Has(int x) const { return (bits_[static_cast<size_t>(x) / 64] >> (x % 64)) & 1; }
  void Add(int x) { bits_[static_cast<size_t>(x) / 64] |= uint64_t{1} << (x % 64); }
  void Ascending(int* out, int) const {
    for (size_t w = 0; w < words_; ++w)
      for (uint64_t bits = bits_[w]; bits != 0; bits &= bits - 1)
        *out++ = static_cast<int>(w * 64) + std::countr_zero(bits);
  }

 private:
  size_t words_;
  std::array<uint64_t, kMaxDrawRange / 64 + 1> bits_;
};

int ApplyFilter(const TicketFilter& filter, int x) {
  switch (filter.kind) {
    case NumberFilter::Forbidden: return ForbiddenTest(x, filter.forbidden);
    case NumberFilter::Even: return EvenTest(x);
    case NumberFilter::Odd: return OddTest(x);
    case NumberFilter::None:
    case NumberFilter::Sure: break;
  }
  return x;
}

}  // namespace

TicketDrawer::TicketDrawer(int count, int range, const TicketFilter& filter)
    : count_(count), range_(range) {
  if (count < 1 || count > kMaxTicketNumbers || count > range || range > kMaxDrawRange)
    throw std::invalid_argument("ticket of " + std::to_string(count) + " numbers from 1 to " +
                                std::to_string(range));
  passed_.resize(static_cast<size_t>(range) + 1);
  int passing = 0;
  for (int x = 1; x <= range; ++x) {
    passed_[static_cast<size_t>(x)] = ApplyFilter(filter, x) == x ? x : 0;
    if (passed_[static_cast<size_t>(x)] != 0) ++passing;
  }
  // Enough numbers must pass the filter, or the candidate loop would never
  // end.
  if (passing < count)
    throw std::invalid_argument("the filter leaves fewer than " + std::to_string(count) +
                                " numbers");
  if (filter.kind == NumberFilter::Sure) sure_ = filter.sure;
  if (range < kTicketBitsLimit) {
    small_candidates_.resize(static_cast<size_t>(range) + 1);
    for (int x = 0; x <= range; ++x) {
      const int n = passed_[static_cast<size_t>(x)];
      small_candidates_[static_cast<size_t>(x)] = SmallCandidateOf(n);  // 0 when refused
    }
  }
}

template <class Set>
void TicketDrawer::DrawInto(RandomSource& random, Set& taken, int* in_order) const {
  const auto is_taken = [&taken](int x) { return taken.Has(x); };
  const auto take = [&](int x) {
    taken.Add(x);
    if (in_order) *in_order++ = x;
  };
  const uint32_t bound = static_cast<uint32_t>(range_) + 1;
  // The generator's state stays in a register for the whole ticket: written
  // back to `random` on every draw, it would be read back through memory at
  // every position, and that round trip would lengthen the chain of draws.
  RandomSource local = random;
  for (int p = 0; p < count_; ++p) {
    if (p < static_cast<int>(sure_.size())) {
      const std::optional<int>& sure = sure_[static_cast<size_t>(p)];
      if (sure && *sure >= 1 && *sure <= range_ && !is_taken(*sure)) {
        take(*sure);
        continue;
      }
    }
    for (;;) {
      const int x = passed_[local.Draw(bound)];
      if (x != 0 && !is_taken(x)) {
        take(x);
        break;
      }
    }
  }
  random = local;
}

void TicketDrawer::Draw(RandomSource& random, std::vector<int>& numbers) const {
  numbers.resize(static_cast<size_t>(count_));
  WideSet taken(range_);
  DrawInto(random, taken, numbers.data());
}

void TicketDrawer::DrawSorted(RandomSource& random, std::span<int, kMaxTicketNumbers> numbers) const {
  // The numbers are distinct, so their bits in ascending order are the
  // sorted ticket.
  if (range_ < kTicketBitsLimit) {
    TicketBitsAscending(DrawBits(random), count_, numbers.data());
  } else {
    WideSet taken(range_);
    DrawInto(random, taken, nullptr);
    taken.Ascending(numbers.data(), count_);
  }
}

TicketBits TicketDrawer::DrawBits(RandomSource& random) const {
  if (range_ >= kTicketBitsLimit) throw std::logic_error("TicketDrawer::DrawBits: the range is too large");
  // The two words stay in registers. Bit 0 stands for the number 0, which
  // is never accepted; every candidate the filter refuses has that bit, so
  // one test refuses both a number taken and a number refused.
  uint64_t low = 1, high = 0;
  const auto refused = [&](const SmallCandidate& c) { return ((low & c.low) | (high & c.high)) != 0; };
  const auto take = [&](const SmallCandidate& c) {
    low |= c.low;
    high |= c.high;
  };
  const SmallCandidate* const candidates = small_candidates_.data();
  const uint32_t bound = static_cast<uint32_t>(range_) + 1;
  const int sure_count = static_cast<int>(sure_.size());
  RandomSource local = random;  // kept in a register, as in DrawInto
  for (int p = 0; p < count_; ++p) {
    if (p < sure_count) {
      const std::optional<int>& sure = sure_[static_cast<size_t>(p)];
      if (sure && *sure >= 1 && *sure <= range_) {
        const SmallCandidate c = SmallCandidateOf(*sure);
        if (!refused(c)) {
          take(c);
          continue;
        }
      }
    }
    for (;;) {
      const SmallCandidate& c = candidates[local.Draw(bound)];
      if (!refused(c)) {
        take(c);
        break;
      }
    }
  }
  random = local;
  return {low & ~uint64_t{1}, high};
}

TicketDrawer::SmallCandidate TicketDrawer::SmallCandidateOf(int n) {
  return n < 64 ? SmallCandidate{uint64_t{1} << n, 0} : SmallCandidate{0, uint64_t{1} << (n - 64)};
}

std::vector<int> DrawTicket(RandomSource& random, int count, int range, const TicketFilter& filter) {
  std::vector<int> numbers;
  TicketDrawer(count, range, filter).Draw(random, numbers);
  return numbers;
}

}  // namespace tivra
