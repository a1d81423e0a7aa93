#include "tivra/ticket_draw.h"

#include <algorithm>
#include <stdexcept>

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

std::vector<int> DrawTicket(RandomSource& random, int count, int range, const TicketFilter& filter) {
  if (count < 1 || count > 10 || count > range)
    throw std::invalid_argument("ticket of " + std::to_string(count) + " numbers from 1 to " +
                                std::to_string(range));
  // Enough numbers must pass the filter, or the candidate loop below would
  // never end; the walk stops as soon as there are enough.
  int passing = 0;
  for (int x = 1; x <= range && passing < count; ++x)
    if (ApplyFilter(filter, x) == x) ++passing;
  if (passing < count)
    throw std::invalid_argument("the filter leaves fewer than " + std::to_string(count) +
                                " numbers");
  std::vector<int> numbers;
  numbers.reserve(static_cast<size_t>(count));
  const auto acceptable = [&](int x) {
    return x >= 1 && x <= range && std::find(numbers.begin(), numbers.end(), x) == numbers.end();
  };
  for (int p = 0; p < count; ++p) {
    if (filter.kind == NumberFilter::Sure && p < static_cast<int>(filter.sure.size()) &&
        filter.sure[static_cast<size_t>(p)] && acceptable(*filter.sure[static_cast<size_t>(p)])) {
      numbers.push_back(*filter.sure[static_cast<size_t>(p)]);
      continue;
    }
    for (;;) {
      const int x = ApplyFilter(filter, static_cast<int>(random.Draw(static_cast<uint32_t>(range) + 1)));
      if (acceptable(x)) {
        numbers.push_back(x);
        break;
      }
    }
  }
  return numbers;
}

}  // namespace tivra
