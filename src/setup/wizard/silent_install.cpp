// setup --silent: the setup session driven from the command line, each step
// a line on the message stream in the session's language.
#include "setup/wizard/silent_install.h"

#include <exception>
#include <optional>

#include "platform/convert.h"
#include "platform/cp1250.h"
#include "platform/errors.h"
#include "setup/session/exit_status.h"
#include "setup/install/installer.h"
#include "setup/session/chosen_folder.h"
#include "setup/session/setup_ended.h"
#include "setup/session/setup_session.h"
#include "setup/progress/setup_stopped.h"

namespace setup {

namespace {

// The session's steps as lines: "setup: <text>".
class SilentLines : public InstallProgress {
 public:
  // Holds references only: the run and the session must outlive the object.
  SilentLines(const SilentRun& run, const SetupSession& session) : run_(run), session_(session) {}

  void Say(const std::string& program_text) const {
    // Program text is converted from Windows-1250 to UTF-8 for the stream and flushed, so each
    // line appears at once.
    run_.messages << "setup: " << platform::Cp1250ToUtf8(program_text) << "\n" << std::flush;
  }
  // The payload's preparation, a line at each tenth: the progress panel's
  // captions with the percentage.
  void Payload(PayloadActivity activity, int percent) {
    // Raising here unwinds out of PreparePayload to RunSilentInstall's SetupStopped handler.
    if (run_.stop_signal.load() != 0) throw SetupStopped{};
    // A new activity starts its tenths afresh, so its first percentage is said. Within one
    // activity, 37 after 31 shares tenth 3 and is skipped, while 40 gets a line.
    if (activity != last_activity_) last_tenth_ = -1;
    last_activity_ = activity;
    if (percent / 10 == last_tenth_) return;
    last_tenth_ = percent / 10;
    const SetupTexts& texts = session_.Texts();
    // Container staging shows Label31; the other activity shows Label29 and the package's Meno.
    Say((activity == PayloadActivity::ContainerStaging
             ? texts.Label31
             : texts.Label29 + " " + session_.Config.Meno) +
        " " + platform::IntToStr(percent) + " %");
  }

  void EntryStarted(const EntryStart& entry) override {
    Say('[' + platform::IntToStr(entry.index) + " -> " + platform::IntToStr(entry.count) + "] " +
        entry.full_path);
  }
  void FolderNotMade(const std::string& folder) override {
    Say(session_.Texts().folder_not_created + " " + folder);
  }
  void Pump() override {
    if (run_.stop_signal.load() != 0) throw SetupStopped{};
  }

 private:
  const SilentRun& run_;
  const SetupSession& session_;
  int last_tenth_ = -1;
  PayloadActivity last_activity_ = PayloadActivity::ContainerStaging;
};

// The target, its space and the installation; false when the space is
// short (said on the stream).
bool InstallInto(SetupSession& session, const std::optional<ChosenFolder>& chosen,
                 SilentLines& lines) {
  platform::WindowsFileSystem& files = session.Files();
  const PackageConfig& config = session.Config;
  const InstallTarget variant =
      chosen ? InstallTarget::ChosenLocation : InstallTarget::DefaultLocation;
  std::string target;
  if (chosen) {
    target = chosen->target;
  } else {
    // A package that installs into the current folder needs its Windows
    // path.
    if (config.DefDir.empty() && session.StartDir.empty())
      throw platform::EInOutError(session.StartDirProblem);
    target = WithBackslash(config.DefDir.empty() ? session.StartDir : "C:\\" + config.DefDir);
  }
  // Space is weighed before any folder is made, so a short drive leaves nothing behind.
  const SpacePlan plan = session.PlanSpace(variant, session.DriveSpace(target));
  if (plan.Short()) {
    // The line is Label14 followed by the needed size, e.g. "1,030,087 B" in English.
    lines.Say(session.Texts().Label14 + " " + SizeText(plan.needed, session.LanguageCode));
    return false;
  }
  std::string created_dir;
  if (!chosen) {
    target = session.PrepareDefaultTarget(session.StartDir);
  } else if (!chosen->exists) {
    // One level: the parent was there at start.
    if (!files.CreateDir(target))
      throw platform::EInOutError(session.Texts().folder_not_created + " " + target);
    // Only a folder made here is passed to Install as created_dir; an existing chosen folder or
    // the default target passes it empty.
    created_dir = target;
  }
  // Drive space is asked again, now that the target may exist.
  session.Install(variant, target, created_dir, session.DriveSpace(target), ProcessEnvironment(),
                  lines);
  return true;
}

}  // namespace

int RunSilentInstall(const SilentRun& run) {
  SetupSession session(run.system, run.registry, run.setup_path);
  // The command-line code is used for a refusal before the package's language is read.
  session.LanguageCode = run.options.language_code;
  SilentLines lines(run, session);

  const StartCheck check = session.CheckPackage();
  if (check != StartCheck::Passed) {
    lines.Say(session.StartProblem(check));
    return kExitRefused;
  }
  int status = kExitInstalled;
  try {
    std::optional<ChosenFolder> chosen;
    // --dir is resolved before Stage, so a folder that fails there ends the run before anything is
    // staged.
    if (!run.options.dir.empty())
      chosen = ResolveChosenFolder(run.options.dir, session.Files(), session.Texts());
    session.Stage();
    session.RecordStartFolder();
    // From here on, the session's language is whatever PackageLanguage gives.
    session.LanguageCode = session.PackageLanguage();
    session.ReadConfiguration();
    session.PreparePayload(
        [&lines](PayloadActivity activity, int percent) { lines.Payload(activity, percent); });
    // Short space is not an exception: cleanup still runs and the status is kExitRefused.
    if (!InstallInto(session, chosen, lines)) status = kExitRefused;
  } catch (const SetupStopped&) {
    session.CleanUp(run.messages);
    lines.Say(session.Texts().stopped);
    // The status comes from the signal number, 128+N as the usage text states.
    return ExitStatusForSignal(run.stop_signal.load());
  } catch (const ESetupEnded& ended) {
    session.CleanUp(run.messages);
    lines.Say(ended.what());
    return ended.ExitStatus();
  } catch (const std::exception& e) {
    session.CleanUp(run.messages);
    lines.Say(e.what());
    // The exception's own text comes first, then the general failure line in the session's
    // language.
    lines.Say(FailureMessage(session.LanguageCode));
    return kExitFailed;
  }
  session.CleanUp(run.messages);
  // The done line is said only after cleanup and only when installed.
  if (status == kExitInstalled) lines.Say(session.Texts().installation_done);
  return status;
}

}  // namespace setup
