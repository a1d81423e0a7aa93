#include "tivra/ticket_bits.h"

#include <algorithm>
#include <bit>

#include "tivra/ticket_line.h"

namespace tivra {

namespace {

constexpr int kMaxCount = 10;  // the most numbers a ticket holds

}  // namespace

TicketBits TicketBitsOf(std::span<const int> numbers) {
  TicketBits bits;
  for (const int n : numbers) (n < 64 ? bits.low : bits.high) |= uint64_t{1} << (n % 64);
  return bits;
}

void TicketBitsAscending(TicketBits bits, int count, int* out) {
  // Each word is read out on its own short chain of steps, the low word's
  // numbers first and the high word's written after them, with the same
  // number of steps for every ticket, so nothing depends on where the
  // numbers lie. A word read past its last number yields a stray value (the
  // top bit kept in it stops the bit search there) that a later write or the
  // count leaves out.
  constexpr uint64_t kStop = uint64_t{1} << 63;
  int both[2 * kMaxCount];
  count = std::clamp(count, 0, kMaxCount);
  uint64_t low = bits.low, high = bits.high;
  for (int i = 0; i < count; ++i) {
    both[i] = std::countr_zero(low | kStop);
    low &= low - 1;
  }
  const int in_low = std::min(std::popcount(bits.low), count);
  for (int i = 0; i < count; ++i) {
    both[in_low + i] = 64 + std::countr_zero(high | kStop);
    high &= high - 1;
  }
  std::copy_n(both, count, out);
}

char* WriteTicketBitsText(char* out, TicketBits bits, int count) {
  int numbers[kMaxCount];
  count = std::clamp(count, 0, kMaxCount);
  TicketBitsAscending(bits, count, numbers);
  return WriteNumbersText(out, std::span<const int>(numbers, static_cast<size_t>(count)));
}

TicketBitsTextWriter FastestTicketBitsTextWriter() {
  const TicketBitsTextWriter wide = WideTicketBitsTextWriter();
  return wide ? wide : &WriteTicketBitsText;
}

}  // namespace tivra
