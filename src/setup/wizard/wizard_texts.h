#pragma once
// The wizard's three text tables (Slovak "1", Czech "2", English "3"): every
// caption and message that depends on the chosen language, as Windows-1250.
#include <string>

namespace setup {

struct WizardTexts {
  std::string GroupBox1, GroupBox3, GroupBox4, GroupBox5;
  std::string Label1, Label13, Label6, Label8, Label14, Label17, Label29, Label31;
  std::string Button3, Button4, Button5, Button6, Button7, Button8, Button9, Button10;
  std::string Button11, Button12, Button13, Button14, Button15;
  std::string installation_failed;
  std::string folder_not_created;
  std::string installation_done;
  std::string package_note;
};

// The web page named in the Slovak and Czech package notes: the build's
// TIVRA_HOMEPAGE setting.
#ifndef TIVRA_HOMEPAGE
#define TIVRA_HOMEPAGE "https://tivra.example/"
#endif
inline constexpr const char* kMakerWebPage = TIVRA_HOMEPAGE;

// The table of a language code "1", "2" or "3"; any other code gives English.
const WizardTexts& TextsFor(const std::string& language_code);

// The failure message of the start-up and payload steps for a language code:
// Slovak, Czech, and English for any other code (empty included).
std::string FailureMessage(const std::string& language_code);

// Shown when no temporary folder can be found or made (always English).
inline constexpr const char* kNoTempDirMessage = "No exists Temp Directory! Application Closed!";

}  // namespace setup
