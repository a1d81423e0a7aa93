#pragma once
// The uninstaller's texts in Slovak ("1"), Czech ("2") and English ("3"), as
// Windows-1250, and the choice of the language from the user's locale.
#include <string>

#include "setup/install/desktop_launcher.h"

namespace uninstaller {

struct UninstallTexts {
  std::string caption;          // the window's caption
  std::string will_remove;      // "Odstráni sa:"
  std::string files, shortcuts, folders, target;  // count and folder captions
  std::string uninstall;        // the button that removes
  std::string cancel;
  std::string removing;         // while the gauge runs
  std::string done;             // everything is gone
  std::string left;             // heading of the names that could not be removed
  std::string kept;             // heading of the folders kept for other files
  std::string skipped;          // heading of the log lines not used
  std::string refused;          // the log cannot be used
};

// The table of a language code; any code but "1" and "2" gives English.
const UninstallTexts& UninstallTextsFor(const std::string& language_code);

// The language of the user's locale: the first set of LC_ALL, LC_MESSAGES
// and LANG; "sk..." Slovak ("1"), "cs..." Czech ("2"), anything else English
// ("3").
std::string LanguageFromLocale(const setup::EnvironmentLookup& env);

}  // namespace uninstaller
