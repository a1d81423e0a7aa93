#include "tivra/ticket_draw.h"

#include <algorithm>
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
  if (count < 1 || count > 10 || count > range || range > kMaxDrawRange)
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

void TicketDrawer::Draw(RandomSource& random, std::vector<int>& numbers) const {
  numbers.clear();
  const auto taken = [&numbers](int x) {
    return std::find(numbers.begin(), numbers.end(), x) != numbers.end();
  };
  const uint32_t bound = static_cast<uint32_t>(range_) + 1;
  for (int p = 0; p < count_; ++p) {
    if (p < static_cast<int>(sure_.size())) {
      const std::optional<int>& sure = sure_[static_cast<size_t>(p)];
      if (sure && *sure >= 1 && *sure <= range_ && !taken(*sure)) {
        numbers.push_back(*sure);
        continue;
      }
    }
    for (;;) {
      const int x = passed_[random.Draw(bound)];
      if (x != 0 && !taken(x)) {
        numbers.push_back(x);
        break;
      }
    }
  }
}

std::vector<int> DrawTicket(RandomSource& random, int count, int range, const TicketFilter& filter) {
  std::vector<int> numbers;
  numbers.reserve(static_cast<size_t>(count > 0 ? count : 0));
  TicketDrawer(count, range, filter).Draw(random, numbers);
  return numbers;
}

}  // namespace tivra
