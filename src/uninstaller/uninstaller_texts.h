#pragma once
// The uninstaller's texts in Slovak ("1"), Czech ("2") and English ("3"), as
// Windows-1250, and the choice of the language from the user's locale.
#include <string>

#include "install_rules/desktop_launcher.h"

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
  std::string kept_protected;   // heading of the folders never removed (a drive root ...)
  std::string skipped;          // heading of the log lines not used
  std::string refused;          // the log cannot be used
  // The problem lines of a silent run: "%1" the name or log line, "%2" the
  // reason.
  std::string line_skipped;     // "skipped the log line %1: it %2"
  std::string line_left;        // "could not remove %1: %2"
  std::string line_kept;        // "kept the folder %1: it holds other files"
  std::string line_protected;   // "kept the installation folder %1: it %2"
  std::string line_refused;     // "the log %1 is refused: %2"
};

// A reason the removal gives (English, as the plan and the removal name
// it) in the language of the table: the known ones translated, any other
// (a system's error text) as it is.
std::string ReasonText(const std::string& english_reason, const std::string& language_code);

// A problem line's text: "%1" and "%2" of the pattern replaced.
std::string ProblemText(const std::string& pattern, const std::string& first,
                        const std::string& second = "");

// The table of a language code; any code but "1" and "2" gives English.
const UninstallTexts& UninstallTextsFor(const std::string& language_code);

// The language of the user's locale: the first set of LC_ALL, LC_MESSAGES
// and LANG; "sk..." Slovak ("1"), "cs..." Czech ("2"), anything else English
// ("3").
std::string LanguageFromLocale(const setup::EnvironmentLookup& env);

}  // namespace uninstaller
