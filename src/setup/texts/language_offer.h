#pragma once
// The languages a package offers, read by its configuration's reader and
// judged by the setup's texts (TextLanguage).
#include <string>

namespace setup {

// What the language step reads: "LG" SK, CZ, EN (each offered when "1") and
// "InstalSub" MenoTitul, NText.
struct LanguageOffer {
  bool SK = false;
  bool CZ = false;
  bool EN = false;
  std::string MenoTitul;
  std::string NText;
};

}  // namespace setup
