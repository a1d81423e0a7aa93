#pragma once
// Drawing the numbers of one ticket under the chosen number filter.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "tivra/number_filter.h"
#include "tivra/random_source.h"
#include "tivra/ticket_bits.h"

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

// The largest range a ticket is drawn from (the range choice ends at 100).
constexpr int kMaxDrawRange = 1000;
// The most numbers a ticket holds.
constexpr int kMaxTicketNumbers = 10;

// Draws tickets of one count and range under one filter. What the filter
// makes of every possible candidate is worked out once, when the drawer is
// made, so a run of many tickets under the same settings draws each one
// without looking at the filter again.
//
// Positions 1 to count are filled in order. Position p takes its sure number
// when there is one; otherwise a candidate is drawn with bound range + 1,
// passed through the filter, and accepted only when it lies in 1..range and
// differs from the numbers before it. A sure number that cannot be accepted
// (the run refuses such input before it starts) is replaced by a random
// draw, so the loop always ends.
class TicketDrawer {
 public:
  // Throws std::invalid_argument unless 1 <= count <= kMaxTicketNumbers,
  // count <= range <= kMaxDrawRange and at least count numbers of 1..range
  // pass the filter.
  TicketDrawer(int count, int range, const TicketFilter& filter);

  // One ticket: `numbers` becomes its numbers in drawing order.
  void Draw(RandomSource& random, std::vector<int>& numbers) const;
  // The same ticket in ascending order (what becomes its line), written
  // into the first Count() places of `numbers`.
  void DrawSorted(RandomSource& random, std::span<int, kMaxTicketNumbers> numbers) const;

  // Whether the range lies below kTicketBitsLimit, so DrawBits can draw.
  bool DrawsBits() const { return range_ < kTicketBitsLimit; }
  // The same ticket as bits (throws std::logic_error unless DrawsBits()).
  TicketBits DrawBits(RandomSource& random) const;

  int Count() const { return count_; }

 private:
  // Draws one ticket into `taken`, a set of numbers held as bits (the
  // source file has two kinds); `in_order`, when given, gets the numbers in
  // drawing order.
  template <class Set>
  void DrawInto(RandomSource& random, Set& taken, int* in_order) const;

  // What a candidate of a range below kTicketBitsLimit stands for: the bit
  // of its number in the low or the high word of the ticket's bits, the
  // other word's part 0. A candidate the filter refuses has the bit of the
  // number 0.
  struct SmallCandidate {
    uint64_t low;
    uint64_t high;
  };
  static SmallCandidate SmallCandidateOf(int number);

  int count_;
  int range_;
  // What the filter makes of each candidate 0..range: the candidate itself,
  // or 0 when it is refused (0 itself is never accepted).
  std::vector<int> passed_;
  std::vector<std::optional<int>> sure_;
  std::vector<SmallCandidate> small_candidates_;  // 0..range, when DrawsBits()
};

// One ticket through a drawer made for it. Returns the numbers in drawing
// order; throws as the drawer's constructor does.
std::vector<int> DrawTicket(RandomSource& random, int count, int range, const TicketFilter& filter);

}  // namespace tivra
