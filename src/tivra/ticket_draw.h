#pragma once
// Drawing the numbers of one ticket under the chosen number filter.
#include <optional>
#include <vector>

#include "tivra/number_filter.h"
#include "tivra/random_source.h"

namespace tivra {

// What the filter choice and its fields say for one ticket.
struct TicketFilter {
  NumberFilter kind = NumberFilter::None;
  // The twenty forbidden values (Forbidden).
  std::vector<int> forbidden;
  // Sure numbers of positions 1, 2, ... (Sure; at most five): a position
  // with nothing is drawn at random.
  std::vector<std::optional<int>> sure;
};

// Fills positions 1 to count in order. Position p takes its sure number when
// there is one; otherwise a candidate is drawn with bound range + 1, passed
// through the filter, and accepted only when it lies in 1..range and differs
// from the numbers before it. A sure number that cannot be accepted (the
// run refuses such input before it starts) is replaced by a random draw, so
// the loop always ends. Returns the numbers in drawing order.
// Throws std::invalid_argument unless 1 <= count <= 10 and count <= range.
std::vector<int> DrawTicket(RandomSource& random, int count, int range, const TicketFilter& filter);

}  // namespace tivra
