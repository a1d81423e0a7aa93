/*
 * Turns a removal's result into what the user sees and into an exit status, builds the context for
 * a prefix, and runs the whole uninstallation without a window. RunSilent reads the log, has
 * PlanRemoval work out the plan and RemoveInstallation carry it out, then writes ProblemLines to
 * the error stream. The window uses ResultMessage and ExitStatusOf on the same kind of result.
 * Texts come from the language tables as Windows-1250 and are converted to UTF-8 only for the
 * lines written to standard error.
 */
#include "uninstaller/uninstall_run.h"

#include "platform/cp1250.h"
#include "platform/host_path.h"
#include "platform/registry.h"
#include "install_rules/log_keys.h"

namespace uninstaller {

namespace {

// Each heading lists at most this many names, and longer lists end in a line "...": 15 left names
// show the first 12, then "...".
constexpr size_t kMaxListed = 12;

void AppendList(std::string& out, const std::string& heading, const std::vector<std::string>& names) {
  if (names.empty()) return;
  // Sections after the first are set off by a blank line. The heading and each name then take a
  // line of their own.
  if (!out.empty()) out += "\n\n";
  out += heading;
  for (size_t i = 0; i < names.size() && i < kMaxListed; ++i) out += "\n" + names[i];
  if (names.size() > kMaxListed) out += "\n...";
}

}  // namespace

std::string LogBesideProgram(const std::filesystem::path& program_file) {
  return (program_file.parent_path() / setup::log_keys::kFileName).string();
}

UninstallContext ContextFor(const platform::WindowsFileSystem& files, const std::string& log_path,
                            const std::filesystem::path& own_file,
                            const setup::EnvironmentLookup& env) {
  UninstallContext c;
  c.files = &files;
  c.log_path = log_path;
  c.own_file = own_file;
  c.env = env;
  // A folder that is not read because of a thrown error stays empty. Programs is read first, so it
  // can be set while Desktop stays empty.
  try {
    const platform::CurrentUserRegistry registry(files);
    const char* key = platform::CurrentUserRegistry::kShellFoldersKey;
    c.programs_folder = registry.ReadString(key, "Programs");
    c.desktop_folder = registry.ReadString(key, "Desktop");
  } catch (const std::exception&) {
    // Without the registry the shortcuts cannot be found: their lines are
    // skipped and reported.
  }
  return c;
}

int ExitStatusOf(const RemovalResult& result) {
  // 0 when the result reports everything gone, else 1. The refused-log status 2 comes only from
  // RunSilent.
  return result.EverythingGone() ? kAllGone : kSomethingLeft;
}

std::string ResultMessage(const RemovalResult& result, const UninstallTexts& texts) {
  std::string out;
  std::vector<std::string> left, skipped;
  for (const LeftName& l : result.left) left.push_back(l.shown);
  for (const SkippedLine& s : result.skipped) skipped.push_back(s.line);
  AppendList(out, texts.left, left);
  AppendList(out, texts.skipped, skipped);
  AppendList(out, texts.kept, result.kept_folders);
  std::vector<std::string> protected_folders;
  for (const ProtectedFolder& f : result.protected_folders) protected_folders.push_back(f.shown);
  AppendList(out, texts.kept_protected, protected_folders);
  // The success text leads only when everything is gone, and any listed names follow it. Otherwise
  // the message holds only the headed lists.
  if (result.EverythingGone()) out = out.empty() ? texts.done : texts.done + "\n\n" + out;
  return out;
}

std::string ProblemLines(const RemovalResult& result, const std::string& language_code) {
  const UninstallTexts& texts = UninstallTextsFor(language_code);
  auto line = [&](const std::string& pattern, const std::string& name,
                  const std::string& reason = "") {
    // ReasonText translates the reason first, and kept-folder lines pass an empty one. The filled
    // pattern is Windows-1250, so it is converted to UTF-8 for standard error.
    return "uninstaller: " +
           platform::Cp1250ToUtf8(ProblemText(pattern, name, ReasonText(reason, language_code))) +
           "\n";
  };
  std::string out;
  // Lines come in the order skipped, left, kept, protected, and each group keeps the result's
  // order.
  for (const SkippedLine& s : result.skipped) out += line(texts.line_skipped, s.line, s.reason);
  for (const LeftName& l : result.left) out += line(texts.line_left, l.shown, l.reason);
  for (const std::string& f : result.kept_folders) out += line(texts.line_kept, f);
  for (const ProtectedFolder& f : result.protected_folders)
    out += line(texts.line_protected, f.shown, f.reason);
  return out;
}

std::string RefusedLine(const std::string& log_path, const std::string& reason,
                        const std::string& language_code) {
  const std::string shown = platform::PathForMessage(platform::FromHostPath(log_path));
  return "uninstaller: " +
         platform::Cp1250ToUtf8(
             ProblemText(UninstallTextsFor(language_code).line_refused, shown, reason)) +
         "\n";
}

namespace {

std::string LanguageOf(const UninstallContext& context) {
  // Without an environment lookup the locale cannot be asked, so the English code "3" is used.
  return context.env ? LanguageFromLocale(context.env) : "3";
}

}  // namespace

int RunSilent(const UninstallContext& context, std::ostream& err) {
  LogText log;
  try {
    log = ReadLog(context.log_path);
  } catch (const ELogRefused& e) {
    // Only when FinishFromJournal yields nothing is the refusal itself reported, with status 2 and
    // nothing removed.
    if (const std::optional<RemovalResult> rest = FinishFromJournal(context.log_path, context.env)) {
      err << ProblemLines(*rest, LanguageOf(context));
      return ExitStatusOf(*rest);
    }
    err << RefusedLine(context.log_path, e.what(), LanguageOf(context));
    return kLogRefused;
  }
  return RunSilent(log, context, err);
}

int RunSilent(const LogText& log, const UninstallContext& context, std::ostream& err) {
  const RemovalPlan plan = PlanRemoval(log, context);
  // nullptr leaves the removal without a progress callback, since a silent run shows no gauge.
  const RemovalResult result =
      RemoveInstallation(plan, log, context.log_path, nullptr, context.env);
  err << ProblemLines(result, LanguageOf(context));
  return ExitStatusOf(result);
}

}  // namespace uninstaller
