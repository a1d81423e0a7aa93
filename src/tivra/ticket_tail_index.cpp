#include "tivra/ticket_tail_index.h"

#include <algorithm>
#include <cstring>

#include "tivra/ticket_line.h"

namespace tivra {

namespace {

// A hash for short texts (a tail is at most a few dozen characters): eight
// characters at a time, each word mixed in by a multiplication; the last
// word overlaps the one before it rather than being read byte by byte.
uint32_t TailHash(std::string_view tail) {
  constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
  const char* p = tail.data();
  size_t n = tail.size();
  uint64_t h = n * kMultiplier;
  const auto mix = [&h](uint64_t word) {
    h = (h ^ word) * kMultiplier;
    h ^= h >> 29;
  };
  if (n < 8) {
    uint64_t word = 0;
    if (n > 0) std::memcpy(&word, p, n);  // an empty view may hold no pointer
    mix(word);
  } else {
    for (; n > 8; p += 8, n -= 8) {
      uint64_t word;
      std::memcpy(&word, p, 8);
      mix(word);
    }
    uint64_t word;
    std::memcpy(&word, p + n - 8, 8);
    mix(word);
  }
  h *= kMultiplier;
  return static_cast<uint32_t>(h >> 32);
}

}  // namespace

void TicketTailIndex::Rebuild(const forms::Strings& lines) {
  std::fill(slots_.begin(), slots_.end(), Slot{});
  missed_ = false;
  indexed_ = 0;
  source_ = &lines;
  rewrites_ = lines.Rewrites();
  ++rebuilds_;
}

void TicketTailIndex::Reserve(size_t lines) {
  size_t size = slots_.empty() ? 16 : slots_.size();
  while (size < 2 * lines) size *= 2;
  if (size == slots_.size()) return;
  std::vector<Slot> old(size);
  old.swap(slots_);
  missed_ = false;  // every place moves
  // Every indexed tail is distinct, so each moves to the first free place of
  // its probe sequence in the larger table.
  const size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.line == kNoLine) continue;
    size_t i = slot.hash & mask;
    while (slots_[i].line != kNoLine) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

void TicketTailIndex::Insert(const std::vector<std::string>& lines, int32_t line) {
  const std::string_view tail = LineNumbersView(lines[static_cast<size_t>(line)]);
  // The free place a look-up of this very text ended at is still free only
  // if nothing went in since, and then it is where this probe would end.
  if (missed_ && slots_[missed_slot_].line == kNoLine && tail == missed_text_) {
    slots_[missed_slot_] = {missed_hash_, line};
    missed_ = false;
    return;
  }
  const uint32_t hash = TailHash(tail);
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    Slot& slot = slots_[i];
    if (slot.line == kNoLine) {
      slot = {hash, line};
      return;
    }
    if (slot.hash == hash && LineNumbersView(lines[static_cast<size_t>(slot.line)]) == tail) return;
  }
}

void TicketTailIndex::Refresh(const forms::Strings& lines) {
  if (source_ == &lines && revision_ == lines.Revision()) return;
  if (source_ != &lines || rewrites_ != lines.Rewrites() || lines.Count() < indexed_)
    Rebuild(lines);
  // Room for the whole list at once, whether it grew by one line or by a
  // whole opened file.
  Reserve(static_cast<size_t>(lines.Count()));
  const std::vector<std::string>& items = lines.Items();
  for (; indexed_ < lines.Count(); ++indexed_) Insert(items, indexed_);
  revision_ = lines.Revision();
}

bool TicketTailIndex::Contains(const forms::Strings& lines, std::string_view numbers_text) {
  Refresh(lines);
  const std::vector<std::string>& items = lines.Items();
  const uint32_t hash = TailHash(numbers_text);
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.line == kNoLine) {
      missed_text_.assign(numbers_text);
      missed_hash_ = hash;
      missed_slot_ = i;
      missed_ = true;
      return false;
    }
    if (slot.hash == hash && LineNumbersView(items[static_cast<size_t>(slot.line)]) == numbers_text)
      return true;
  }
}

}  // namespace tivra
