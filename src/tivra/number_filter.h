#pragma once
// The number filters a generation run can apply, one at a time, in the order
// of the filter choice's items, and what each does to a drawn number.
#include <optional>
#include <string>
#include <vector>

namespace tivra {

enum class NumberFilter {
  None = 0,       // "Žiadny"
  Forbidden = 1,  // numbers of the last draw are refused
  Sure = 2,       // up to five sure numbers on every ticket
  Even = 3,       // even numbers only
  Odd = 4,        // odd numbers only
};

// Items of the filter choice, in NumberFilter order (Windows-1250).
std::vector<std::string> FilterItems();

constexpr int kStartFilterIndex = static_cast<int>(NumberFilter::None);
constexpr int kForbiddenFieldCount = 20;
constexpr int kSureFieldCount = 5;

// The value of a forbidden-number field: its integer; 0 when it is empty or
// holds no integer.
int ForbiddenValue(const std::string& field_text);

// The tests a drawn number x goes through; each gives x when it passes and 0
// when it is refused.
int ForbiddenTest(int x, const std::vector<int>& forbidden_values);
int EvenTest(int x);  // refuses odd numbers
int OddTest(int x);   // refuses even numbers

// How many sure numbers take part: the fields are walked in order up to the
// first empty one, and each field holding an integer counts one.
int SureNumberCount(const std::vector<std::string>& field_texts);

// The sure number a field gives: its integer; nothing (the position is drawn
// at random) when it is empty or holds no integer.
std::optional<int> SureNumber(const std::string& field_text);

// Whether sure numbers can all be accepted at their positions: each one
// given lies in 1..range and differs from the ones before it.
bool SureNumbersUsable(const std::vector<std::optional<int>>& sure, int range);

}  // namespace tivra
