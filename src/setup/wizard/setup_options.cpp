/*
 * Reads the setup's arguments left to right into one SetupOptions. Flags are set while scanning, a
 * value-taking option consumes the next argument, and the mode is decided only after the whole
 * list. Help outranks everything found later, but a bad value returns BadOption at once.
 */
#include "setup/wizard/setup_options.h"

namespace setup {

namespace {

// Only mode and problem are set; the other fields keep their defaults.
SetupOptions Bad(const std::string& problem) {
  SetupOptions bad;
  bad.mode = SetupMode::BadOption;
  bad.problem = problem;
  return bad;
}

// The language code a --lang value names; empty for none. Made as a new
// string rather than assigned into one: GCC 12 at -O3 warns falsely
// (-Wrestrict) on assigning a one-character literal to a string.
std::string LanguageCodeOf(const std::string& value) {
  if (value == "sk") return "1";
  if (value == "cs") return "2";
  if (value == "en") return "3";
  return {};
}

}  // namespace

SetupOptions ParseSetupOptions(const std::vector<std::string>& arguments) {
  SetupOptions options;
  bool silent = false;
  bool help = false;
  bool lang_given = false;
  bool dir_given = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "--help" || a == "-h") {
      help = true;
    } else if (a == "--silent") {
      silent = true;
    } else if (a == "--lang" || a == "--dir") {
      if (i + 1 >= arguments.size()) return Bad(a + " needs a value");
      // The next argument is taken whatever it is: "--dir --silent" makes "--silent" the folder.
      const std::string& value = arguments[++i];
      if (a == "--lang") {
        // A repeated --lang or --dir keeps the last value.
        options.language_code = LanguageCodeOf(value);
        if (options.language_code.empty()) return Bad("--lang takes sk, cs or en, not \"" + value + "\"");
        lang_given = true;
      } else {
        if (value.empty()) return Bad("--dir needs a folder");
        options.dir = value;
        dir_given = true;
      }
    }
    // Any other argument is ignored, as the setup always did.
  }
  // Checked after the loop, so "--help --lang xx" is still BadOption, while "--help --lang sk"
  // without --silent is Help.
  if (help) {
    options.mode = SetupMode::Help;
    return options;
  }
  // Example: "--lang sk" alone is refused; "--silent --lang sk" is Silent with code "1".
  if (!silent && (lang_given || dir_given)) return Bad("--lang and --dir go with --silent");
  options.mode = silent ? SetupMode::Silent : SetupMode::Wizard;
  return options;
}

// Returned as one string that ends in a newline.
std::string SetupUsage() {
  return "Usage: setup [--silent [--lang sk|cs|en] [--dir FOLDER]]\n"
         "       setup --help\n"
         "\n"
         "Without options the setup runs its wizard.\n"
         "  --silent      install with no window; progress and problems go to standard error\n"
         "  --lang LANG   the language of the messages: sk, cs or en (default: the package's)\n"
         "  --dir FOLDER  the target folder, a Windows path (C:\\Programs\\Tivra) or a host\n"
         "                path; made when missing (default: the package's folder)\n"
         "  --help        show this text\n"
         "\n"
         "Exit status:\n"
         "  0      installed; --help\n"
         "  1      the installation failed\n"
         "  2      refused at start: no or damaged package, not enough space (--silent),\n"
         "         a bad option\n"
         "  3      cancelled by the user\n"
         "  4      no display for the wizard; nothing done\n"
         "  128+N  ended by signal N\n";
}

}  // namespace setup
