// Program entry of the uninstaller: reads the uninstall log beside itself (or
// the one named as its argument) and removes what the installation made,
// in a window on the FLTK back-end or, with --silent, without one.
//
//   uninstaller [--silent] [--prefix DIR] [LOG]
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/application.h"
#include "forms/fltk/fltk_backend.h"
#include "forms/fltk/x11.h"
#include "platform/cp1250.h"
#include "platform/host_path.h"
#include "platform/windows_paths.h"
#include "uninstaller/log_prefix.h"
#include "uninstaller/log_reader.h"
#include "uninstaller/removal.h"
#include "uninstaller/uninstall_run.h"
#include "uninstaller/uninstaller_texts.h"
#include "uninstaller/uninstaller_window.h"

namespace {

constexpr const char* kUsage =
    "Usage: uninstaller [--silent] [--prefix DIR] [LOG]\n"
    "       uninstaller --help\n"
    "\n"
    "Removes what the setup installed, as its uninstall log lists it (by default\n"
    "uninstall.log beside the uninstaller), on the prefix whose drive holds the\n"
    "log.\n"
    "  --silent      work without a window; one line per problem on standard error\n"
    "  --prefix DIR  the prefix of a log that lies outside every drive\n"
    "  --help        show this text\n"
    "\n"
    "Exit status:\n"
    "  0  everything removed; --help\n"
    "  1  something was left (run the uninstaller again to finish)\n"
    "  2  the log refused, or a bad option\n"
    "  4  no display for the window; nothing removed\n";

// The window found no display; nothing was touched.
constexpr int kNoDisplay = 4;

}  // namespace

int main(int argc, char** argv) {
  bool silent = false;
  std::optional<std::string> log_argument;
  std::string named_prefix;
  // Arguments are read in order, and --help ends the run at once, even after other arguments.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--silent") {
      silent = true;
    } else if (arg == "--prefix" && i + 1 < argc && argv[i + 1][0] != '\0') {
      named_prefix = argv[++i];
    } else if (!log_argument && (arg.empty() || arg[0] != '-')) {
      log_argument = arg;
    } else {
      std::cerr << "uninstaller: " << (arg.rfind('-', 0) == 0 ? "unknown option " : "a second log ")
                << arg << " (see --help)\n";
      return uninstaller::kLogRefused;
    }
  }

  std::error_code ec;
  // On failure read_symlink yields an empty path, which is then passed on as the uninstaller's own
  // file.
  const std::filesystem::path own_file = std::filesystem::read_symlink("/proc/self/exe", ec);
  // A log given as an argument is made absolute against the current folder before it is read or
  // compared.
  const std::string log_path =
      log_argument ? std::filesystem::absolute(*log_argument).string()
                   : uninstaller::LogBesideProgram(own_file);
  const setup::EnvironmentLookup env = setup::ProcessEnvironment();
  const std::string language = uninstaller::LanguageFromLocale(env);
  const uninstaller::UninstallTexts& texts = uninstaller::UninstallTextsFor(language);
  // The display is checked before the log is read, so a run without one exits with status 4 having
  // read and removed nothing.
  if (!silent) {
    if (const auto problem = forms::fltk::ConnectDisplay()) {
      std::cerr << "uninstaller: no display: " << *problem
                << "; the window needs an X display (uninstaller --silent works without one)\n";
      return kNoDisplay;
    }
  }
  std::unique_ptr<forms::Application> app;
  // The application is built on first use only, so a silent run never creates the FLTK back-end;
  // that first call also sets the window title.
  auto window = [&]() -> forms::Application& {
    if (!app) {
      app = std::make_unique<forms::Application>(std::make_unique<forms::FltkBackend>());
      app->Title = texts.caption;
    }
    return *app;
  };

  // The log, and the prefix it belongs to; nothing is touched, and no
  // prefix made, before both are known.
  uninstaller::LogText log;
  std::string prefix;
  try {
    log = uninstaller::ReadLog(log_path);
    prefix = uninstaller::PrefixOfLog(log, log_path, named_prefix);
  } catch (const uninstaller::ELogRefused& e) {
    // A run ended after removing the log leaves its journal: finish it.
    if (const auto rest = uninstaller::FinishFromJournal(log_path, env)) {
      if (silent) {
        std::cerr << uninstaller::ProblemLines(*rest, language);
      } else {
        window().ShowMessage(uninstaller::ResultMessage(*rest, texts));
      }
      return uninstaller::ExitStatusOf(*rest);
    }
    // The refusal line goes to standard error in both modes; the window repeats it with the log's
    // path.
    std::cerr << uninstaller::RefusedLine(log_path, e.what(), language);
    if (!silent)
      window().ShowMessage(texts.refused + "\n\n" +
                           platform::PathForMessage(platform::FromHostPath(log_path)) + "\n" +
                           e.what());
    return uninstaller::kLogRefused;
  }
  std::optional<platform::WindowsFileSystem> files;
  try {
    // Building the prefix's drive map can throw; the message goes to standard error and the run
    // ends with the refused status, even in window mode.
    files.emplace(prefix, platform::PrefixMaking::Later);
  } catch (const std::exception& e) {
    std::cerr << "uninstaller: " << e.what() << "\n";
    return uninstaller::kLogRefused;
  }
  const uninstaller::UninstallContext context =
      uninstaller::ContextFor(*files, log_path, own_file, env);
  // A silent run plans and removes in one call and returns its status.
  if (silent) return uninstaller::RunSilent(log, context, std::cerr);

  // In window mode the plan is made first, and the form takes the log and plan by move; its
  // ExitStatus after Run returns is the program's status.
  uninstaller::RemovalPlan plan = uninstaller::PlanRemoval(log, context);
  auto& form = window().CreateForm<uninstaller::TUninstallForm>(
      std::move(log), std::move(plan), log_path, language, env);
  window().Run();
  return form.ExitStatus;
}
