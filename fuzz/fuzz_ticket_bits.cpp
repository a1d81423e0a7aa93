// Every ticket-text writer this processor runs against the portable one: the
// input's first 16 bytes are a ticket's bits (numbers 1 to 127, at most ten
// of them, the lowest kept); each writer must give the same text, the
// numbers ascending joined by ",", and write nothing beyond its room.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tivra/ticket_bits.h"
#include "tivra/ticket_line.h"

namespace {

constexpr int kMostNumbers = 10;
constexpr size_t kGuard = 64;

// Keeps the lowest `most` set bits of `bits`.
tivra::TicketBits LowestNumbers(tivra::TicketBits bits, int most) {
  tivra::TicketBits kept;
  int n = 0;
  for (uint64_t w = bits.low; w != 0 && n < most; w &= w - 1, ++n) kept.low |= w & -w;
  for (uint64_t w = bits.high; w != 0 && n < most; w &= w - 1, ++n) kept.high |= w & -w;
  return kept;
}

// The writer's text, and whether it kept to its room.
std::string Written(tivra::TicketBitsTextWriter write, tivra::TicketBits bits, int count, bool& in_room) {
  const size_t room = static_cast<size_t>(count) * 4;
  std::vector<char> buffer(kGuard + room + kGuard, '#');
  char* const out = buffer.data() + kGuard;
  const char* const end = write(out, bits, count);
  in_room = end >= out && end <= out + room &&
            std::string(buffer.data(), kGuard) == std::string(kGuard, '#') &&
            std::string(out + room, kGuard) == std::string(kGuard, '#');
  return in_room ? std::string(static_cast<const char*>(out), end) : std::string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 16) return 0;
  tivra::TicketBits bits;
  std::memcpy(&bits.low, data, 8);
  std::memcpy(&bits.high, data + 8, 8);
  bits.low &= ~uint64_t{1};  // the number 0 is never drawn
  bits = LowestNumbers(bits, kMostNumbers);
  const int count = std::popcount(bits.low) + std::popcount(bits.high);
  if (count == 0) return 0;

  int numbers[kMostNumbers];
  tivra::TicketBitsAscending(bits, count, numbers);
  const std::string expected = tivra::NumbersText(std::vector<int>(numbers, numbers + count));
  bool in_room = false;
  if (Written(&tivra::WriteTicketBitsText, bits, count, in_room) != expected || !in_room) std::abort();
  for (const tivra::TicketBitsTextWriter write :
       {tivra::FastestTicketBitsTextWriter(), tivra::WideTicketBitsTextWriter()}) {
    if (write == nullptr) continue;
    if (Written(write, bits, count, in_room) != expected || !in_room) std::abort();
  }
  return 0;
}
