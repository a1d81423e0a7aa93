#pragma once
// The setup's texts, one table per language (Slovak "1", Czech "2", English
// "3"): every caption of the wizard, every message of the wizard and of
// `setup --silent`, as Windows-1250. One rule picks the table
// (TextLanguage), for both front ends.
#include <cstdint>
#include <string>

#include "setup/texts/language_offer.h"

namespace setup {

struct SetupTexts {
  // The wizard's captions, by control.
  std::string GroupBox1, GroupBox3, GroupBox4, GroupBox5;
  std::string Label1, Label13, Label6, Label8, Label14, Label17, Label29, Label31;
  std::string Button3, Button4, Button5, Button6, Button7, Button8, Button9, Button10;
  std::string Button11, Button12, Button13, Button14, Button15;
  std::string package_note;
  // Messages.
  std::string installation_failed;  // the configuration is gone at "Yes"
  std::string failure;              // any failure of staging, payload or installation
  std::string folder_not_created;
  std::string installation_done;
  std::string no_temp_dir;
  std::string staging_in_use;    // another setup stages in the same temporary folder
  std::string damaged_package;   // the container does not match the integrity key
  std::string no_package;        // the setup file has no package, or its marks are off
  std::string side_package_damaged;  // the side configuration is too short
  std::string stopped;           // ended by a signal
  // `--dir` refused at start; the folder follows the text.
  std::string dir_not_absolute;
  std::string dir_unheld_name;
  std::string dir_is_file;
  std::string dir_protected;
  std::string dir_parent_missing;
};

// The web page named in the Slovak and Czech package notes.
#ifndef TIVRA_HOMEPAGE
#define TIVRA_HOMEPAGE "https://tivra.example/"
#endif
inline constexpr const char* kMakerWebPage = TIVRA_HOMEPAGE;

// The table of a language code "1", "2" or "3"; any other code gives English.
const SetupTexts& TextsFor(const std::string& language_code);

// A size in bytes as the language writes it, thousands grouped: a no-break
// space in Slovak and Czech, a comma in English ("1,030,087 B").
std::string SizeText(int64_t bytes, const std::string& language_code);

// The failure message of the start-up, payload and installation steps:
// Slovak, Czech, and English for any other code (empty included).
std::string FailureMessage(const std::string& language_code);

// The language of the texts: the one chosen (on the language step or with
// --lang), else the package's own: the first of Slovak, Czech, English that
// it offers, English when it offers none.
std::string TextLanguage(const std::string& chosen, const LanguageOffer& offer);

}  // namespace setup
