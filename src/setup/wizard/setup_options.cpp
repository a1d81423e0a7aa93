#include "setup/wizard/setup_options.h"

namespace setup {

namespace {

SetupOptions Bad(const std::string& problem) {
  SetupOptions bad;
  bad.mode = SetupMode::BadOption;
  bad.problem = problem;
  return bad;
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
    if (a == "--help") {
      help = true;
    } else if (a == "--silent") {
      silent = true;
    } else if (a == "--lang" || a == "--dir") {
      if (i + 1 >= arguments.size()) return Bad(a + " needs a value");
      const std::string& value = arguments[++i];
      if (a == "--lang") {
        if (value == "sk") options.language_code = "1";
        else if (value == "cs") options.language_code = "2";
        else if (value == "en") options.language_code = "3";
        else return Bad("--lang takes sk, cs or en, not \"" + value + "\"");
        lang_given = true;
      } else {
        if (value.empty()) return Bad("--dir needs a folder");
        options.dir = value;
        dir_given = true;
      }
    }
    // Any other argument is ignored, as the setup always did.
  }
  if (help) {
    options.mode = SetupMode::Help;
    return options;
  }
  if (!silent && (lang_given || dir_given)) return Bad("--lang and --dir go with --silent");
  options.mode = silent ? SetupMode::Silent : SetupMode::Wizard;
  return options;
}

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
         "Exit status: 0 installed, 1 failed, 2 refused at start (no or damaged package,\n"
         "not enough space, a bad option), 3 cancelled, 128+N ended by signal N.\n";
}

}  // namespace setup
