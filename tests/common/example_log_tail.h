// The lines after [CopyPrg] of the example uninstall log: the example
// package (entries manual, tivra.exe and uninstaller.exe, two program-group
// slots, one desktop slot, the uninstaller shortcut and one [TMP] name)
// writes them the same way in both target variants.
#pragma once

#include <string>

namespace test_support {

inline std::string ExampleLogTail() {
  static const char* const kLines[] = {
      "[PRF]", "1=\\Manual.lnk", "0=\\Tivra 1.0.lnk", "",
      "[PRFF]", "1=TIVRA 1.0", "0=TIVRA 1.0", "",
      "[PRFP]", "PC=2", "", "[PLFP]", "PC=1", "", "[PLF]", "0=\\Tivra 1.0.lnk", "",
      "[PRLG]", "0=uninstaller.lnk", "", "[PRLFF]", "0=TIVRA 1.0", "",
      "[PathCount]", "Count=1", "", "[SUM]", "All=3", "", "[TMP]", "0=NAME", ""};
  std::string out;
  for (const char* line : kLines) out += std::string(line) + "\r\n";
  return out;
}

}  // namespace test_support
