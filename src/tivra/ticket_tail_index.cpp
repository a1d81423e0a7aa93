#include "tivra/ticket_tail_index.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

#include "tivra/control_group.h"
#include "tivra/ticket_line.h"

namespace tivra {

// A hash for short texts (a tail is at most a few dozen characters): eight
// characters at a time, each word mixed in by a multiplication; the last
// word overlaps the one before it rather than being read byte by byte.
uint32_t TicketTailHash(std::string_view tail) {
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

namespace {

// The seven bits of a hash kept in the control byte: its top bits, as the
// group is chosen by its low ones.
uint8_t Tag(uint32_t hash) { return static_cast<uint8_t>(hash >> 25); }

}  // namespace

void TicketTailIndex::Rebuild(const forms::Strings& lines) {
  std::fill(control_.begin(), control_.end(), kFreeControl);
  missed_ = false;
  indexed_ = 0;
  source_ = &lines;
  rewrites_ = lines.Rewrites();
  ++rebuilds_;
}

void TicketTailIndex::Reserve(size_t lines) {
  if (!control_.empty() && control_.size() >= 2 * lines) return;
  size_t size = control_.empty() ? kControlGroup : control_.size();
  while (size < 2 * lines) size *= 2;
  std::vector<uint8_t> old_control(size, kFreeControl);
  std::vector<Slot> old_slots(size);
  old_control.swap(control_);
  old_slots.swap(slots_);
  missed_ = false;  // every place moves
  // Every indexed tail is distinct, so each moves to the first free place of
  // its probe sequence in the larger table.
  for (size_t i = 0; i < old_control.size(); ++i)
    if (old_control[i] != kFreeControl) Put(FreePlace(old_slots[i].hash), old_slots[i].hash, old_slots[i].line);
}

ControlProbe TicketTailIndex::Find(const std::vector<std::string>& lines, std::string_view tail,
                                   uint32_t hash) const {
  const ControlProbe probe = ProbeControl(control_, hash, Tag(hash), [&](size_t place) {
    const Slot& slot = slots_[place];
    return slot.hash == hash && LineNumbersView(lines[static_cast<size_t>(slot.line)]) == tail;
  });
  // The table is at most half full, so a probe always ends at a place.
  if (!probe.found && probe.place == control_.size()) throw std::logic_error("TicketTailIndex: the table is full");
  return probe;
}

size_t TicketTailIndex::FreePlace(uint32_t hash) const {
  const ControlProbe probe = ProbeControl(control_, hash, 0, [](size_t) { return false; });
  if (probe.place == control_.size()) throw std::logic_error("TicketTailIndex: the table is full");
  return probe.place;
}

void TicketTailIndex::Put(size_t place, uint32_t hash, int32_t line) {
  control_[place] = Tag(hash);
  slots_[place] = {hash, line};
}

void TicketTailIndex::Insert(const std::vector<std::string>& lines, int32_t line) {
  const std::string_view tail = LineNumbersView(lines[static_cast<size_t>(line)]);
  // The free place a look-up of this very text ended at is still free only
  // if nothing went in since, and then it is a place this probe could end
  // at: the groups before it are as full as they were.
  if (missed_ && control_[missed_place_] == kFreeControl && tail == missed_text_) {
    Put(missed_place_, missed_hash_, line);
    missed_ = false;
    return;
  }
  const uint32_t hash = TicketTailHash(tail);
  const ControlProbe probe = Find(lines, tail, hash);
  if (!probe.found) Put(probe.place, hash, line);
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
  const uint32_t hash = TicketTailHash(numbers_text);
  const ControlProbe probe = Find(lines.Items(), numbers_text, hash);
  if (probe.found) return true;
  missed_text_.assign(numbers_text);
  missed_hash_ = hash;
  missed_place_ = probe.place;
  missed_ = true;
  return false;
}

}  // namespace tivra
