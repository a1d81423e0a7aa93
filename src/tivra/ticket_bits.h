#pragma once
// The numbers of one ticket of a range below 128 held as bits, and what a
// generation run makes of them: the numbers in ascending order and the text
// of its line. Both come out ascending without sorting, as the bits lie in
// order.
#include <cstdint>
#include <span>

namespace tivra {

// Bit x of `low` (x < 64) or bit x - 64 of `high` stands for the number x.
// Two words only, so that it travels in registers.
struct TicketBits {
  uint64_t low = 0;
  uint64_t high = 0;
};

// The largest number TicketBits holds, plus one.
constexpr int kTicketBitsLimit = 128;

// The bits of `numbers`, each from 0 to kTicketBitsLimit - 1.
TicketBits TicketBitsOf(std::span<const int> numbers);

// The `count` numbers of `bits` (exactly `count` bits are set), ascending,
// into out[0..count).
void TicketBitsAscending(TicketBits bits, int count, int* out);

// Writes the numbers text of `bits` (the numbers in decimal joined by ",")
// at `out` and returns its end. `out` must have room for count * 4
// characters: the writing may use all of that room beyond the text.
using TicketBitsTextWriter = char* (*)(char* out, TicketBits bits, int count);

// The writer that works on any processor.
char* WriteTicketBitsText(char* out, TicketBits bits, int count);
// The writer for processors with the 512-bit byte compress and permute
// instructions, or nullptr when this processor or this build has none.
TicketBitsTextWriter WideTicketBitsTextWriter();
// The fastest writer this processor runs; the same text from all.
TicketBitsTextWriter FastestTicketBitsTextWriter();

}  // namespace tivra
