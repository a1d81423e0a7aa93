#include "tivra/ticket_draw.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string>

namespace tivra {

namespace {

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

void TicketDrawer::DrawInto(RandomSource& random, NumberSet& taken, int* in_order) const {
  const size_t words = static_cast<size_t>(range_) / 64 + 1;
  std::fill_n(taken.begin(), words, uint64_t{0});
  const auto is_taken = [&taken](int x) { return (taken[static_cast<size_t>(x) / 64] >> (x % 64)) & 1; };
  const auto take = [&](int x) {
    taken[static_cast<size_t>(x) / 64] |= uint64_t{1} << (x % 64);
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
  NumberSet taken;
  DrawInto(random, taken, numbers.data());
}

void TicketDrawer::DrawSorted(RandomSource& random, std::span<int, kMaxTicketNumbers> numbers) const {
  NumberSet taken;
  DrawInto(random, taken, nullptr);
  // The numbers are distinct, so their bits in ascending order are the
  // sorted ticket.
  int* out = numbers.data();
  const size_t words = static_cast<size_t>(range_) / 64 + 1;
  for (size_t w = 0; w < words; ++w)
    for (uint64_t bits = taken[w]; bits != 0; bits &= bits - 1)
      *out++ = static_cast<int>(w * 64) + std::countr_zero(bits);
}

std::vector<int> DrawTicket(RandomSource& random, int count, int range, const TicketFilter& filter) {
  std::vector<int> numbers;
  TicketDrawer(count, range, filter).Draw(random, numbers);
  return numbers;
}

}  // namespace tivra
