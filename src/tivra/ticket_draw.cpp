#include "tivra/ticket_draw.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace tivra {

namespace {

// The numbers of one ticket as bits, bit x for the number x. The usual
// ranges (up to 127) fit in two words that stay in registers while a ticket
// is drawn.
class TwoWordSet {
 public:
  static constexpr int kLimit = 128;  // holds 0 to kLimit - 1
  explicit TwoWordSet(int) {}
  // Without branches: which word a number falls into is a coin toss for
  // the branch predictor, and a mispredicted branch costs more than a draw.
  bool Has(int x) const {
    const uint64_t in_high = HighMask(x);
    return (((low_ & ~in_high) | (high_ & in_high)) >> (x & 63)) & 1;
  }
  void Add(int x) {
    const uint64_t bit = uint64_t{1} << (x & 63);
    const uint64_t in_high = HighMask(x);
    low_ |= bit & ~in_high;
    high_ |= bit & in_high;
  }
  // All ones when x lies in the high word (64 to 127), else all zeros.
  static uint64_t HighMask(int x) { return uint64_t{0} - static_cast<uint64_t>(x >> 6); }

  // The `count` numbers held, ascending, into `out`; the same number of
  // steps for every ticket, so nothing depends on where the numbers lie.
  void Ascending(int* out, int count) const {
    uint64_t low = low_, high = high_;
    for (int i = 0; i < count; ++i) {
      const bool in_low = low != 0;
      const uint64_t word = in_low ? low : high;
      out[i] = (in_low ? 0 : 64) + std::countr_zero(word);
      const uint64_t rest = word & (word - 1);
      low = in_low ? rest : low;
      high = in_low ? high : rest;
    }
  }

 private:
  uint64_t low_ = 0, high_ = 0;
};

// The same for any range up to kMaxDrawRange.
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
}

template <class Set>
void TicketDrawer::DrawInto(RandomSource& random, Set& taken, int* in_order) const {
  const auto is_taken = [&taken](int x) { return taken.Has(x); };
  const auto take = [&](int x) {
    taken.Add(x);
    if (in_order) *in_order++ = x;
  };
  const uint32_t bound = static_cast<uint32_t>(range_) + 1;
  for (int p = 0; p < count_; ++p) {
    if (p < static_cast<int>(sure_.size())) {
      const std::optional<int>& sure = sure_[static_cast<size_t>(p)];
      if (sure && *sure >= 1 && *sure <= range_ && !is_taken(*sure)) {
        take(*sure);
        continue;
      }
    }
    for (;;) {
      const int x = passed_[random.Draw(bound)];
      if (x != 0 && !is_taken(x)) {
        take(x);
        break;
      }
    }
  }
}

void TicketDrawer::Draw(RandomSource& random, std::vector<int>& numbers) const {
  numbers.resize(static_cast<size_t>(count_));
  WideSet taken(range_);
  DrawInto(random, taken, numbers.data());
}

void TicketDrawer::DrawSorted(RandomSource& random, std::span<int, kMaxTicketNumbers> numbers) const {
  // The numbers are distinct, so their bits in ascending order are the
  // sorted ticket.
  if (range_ < TwoWordSet::kLimit) {
    TwoWordSet taken(range_);
    DrawInto(random, taken, nullptr);
    taken.Ascending(numbers.data(), count_);
  } else {
    WideSet taken(range_);
    DrawInto(random, taken, nullptr);
    taken.Ascending(numbers.data(), count_);
  }
}

std::vector<int> DrawTicket(RandomSource& random, int count, int range, const TicketFilter& filter) {
  std::vector<int> numbers;
  TicketDrawer(count, range, filter).Draw(random, numbers);
  return numbers;
}

}  // namespace tivra
