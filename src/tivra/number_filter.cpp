/*
 * Gives the texts of the filter choice and the tests a drawn number goes through, plus the reading
 * of the forbidden and sure fields, where text with no integer counts as 0 or as no number.
 */
#include "tivra/number_filter.h"

#include <algorithm>

#include "platform/convert.h"
#include "platform/cp1250.h"

namespace tivra {

std::vector<std::string> FilterItems() {
  using platform::W;
  return {W("Žiadny"), W("Filter 1: Zakázané čísla"), "Filter 2:Tutovky",
          W("Filter 3:Párne čísla"), W("Filter 4:Nepárne čísla")};
}

int ForbiddenValue(const std::string& field_text) {
  return platform::TryStrToInt(field_text).value_or(0);
}

int ForbiddenTest(int x, const std::vector<int>& forbidden_values) {
  return std::find(forbidden_values.begin(), forbidden_values.end(), x) != forbidden_values.end()
             ? 0
             : x;
}

int EvenTest(int x) { return x % 2 != 0 ? 0 : x; }

int OddTest(int x) { return x % 2 == 0 ? 0 : x; }

int SureNumberCount(const std::vector<std::string>& field_texts) {
  int count = 0;
  for (const std::string& text : field_texts) {
    // Fields after the first empty one are not counted even when they hold integers: {"3", "",
    // "9"} gives 1.
    if (text.empty()) break;
    if (platform::TryStrToInt(text)) ++count;
  }
  return count;
}

std::optional<int> SureNumber(const std::string& field_text) {
  if (auto value = platform::TryStrToInt(field_text)) return static_cast<int>(*value);
  return std::nullopt;
}

bool SureNumbersUsable(const std::vector<std::optional<int>>& sure, int range) {
  for (size_t i = 0; i < sure.size(); ++i) {
    if (!sure[i]) continue;
    // With range 35, {5, none, 5} fails at the second 5 and {none, 40} fails because 40 exceeds
    // the range; empty positions are skipped.
    if (*sure[i] < 1 || *sure[i] > range) return false;
    for (size_t j = 0; j < i; ++j)
      if (sure[j] == sure[i]) return false;
  }
  return true;
}

}  // namespace tivra
