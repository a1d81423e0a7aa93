#pragma once
// Key codes of the key-down events, as the platform numbers its keys.
#include <cstdint>

namespace forms {

constexpr uint16_t kVkReturn = 0x0D;
constexpr uint16_t kVkEscape = 0x1B;
constexpr uint16_t kVkSpace = 0x20;
constexpr uint16_t kVkUp = 0x26;
constexpr uint16_t kVkDown = 0x28;

}  // namespace forms
