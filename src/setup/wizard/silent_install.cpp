#include "setup/wizard/silent_install.h"

#include <exception>
#include <optional>
#include <stdexcept>

#include "platform/convert.h"
#include "platform/cp1250.h"
#include "platform/files.h"
#include "setup/exit_status.h"
#include "setup/install/installer.h"
#include "setup/package/package_config.h"
#include "setup/package/package_integrity.h"
#include "setup/package/package_trailer.h"
#include "setup/payload_pipeline.h"
#include "setup/setup_stopped.h"
#include "setup/wizard/wizard_texts.h"

namespace setup {

namespace {

constexpr int64_t kTask18Unit = 1000000;

// A refusal at start, with its message.
struct Refused {
  std::string message;
};

std::string WithBackslash(const std::string& folder) {
  return !folder.empty() && folder.back() == '\\' ? folder : folder + "\\";
}

// The language of the messages: the one asked for, else the one the package
// offers, the first of English, Slovak, Czech when it offers several (as the
// wizard's list shows them), English when it offers none.
std::string ChooseLanguage(const std::string& asked, const LanguageOffer& offer) {
  if (!asked.empty()) return asked;
  if (offer.EN) return "3";
  if (offer.SK) return "1";
  if (offer.CZ) return "2";
  return "3";
}

class SilentProgress : public InstallProgress {
 public:
  SilentProgress(const SilentRun& run, const std::string& language_code)
      : run_(run), language_code_(language_code) {}

  void EntryStarted(const EntryStart& entry) override {
    Say('[' + platform::IntToStr(entry.index) + " -> " + platform::IntToStr(entry.count) + "] " +
        entry.full_path);
  }
  void FolderNotMade(const std::string& folder) override {
    Say(TextsFor(language_code_).folder_not_created + " " + folder);
  }
  void Pump() override {
    if (run_.stop_signal.load() != 0) throw SetupStopped{};
  }
  void Say(const std::string& program_text) const {
    run_.messages << "setup: " << platform::Cp1250ToUtf8(program_text) << "\n" << std::flush;
  }

 private:
  const SilentRun& run_;
  std::string language_code_;
};

}  // namespace

int RunSilentInstall(const SilentRun& run) {
  platform::WindowsFileSystem& files = run.system.Files();
  std::string language_code = run.options.language_code;
  auto say = [&](const std::string& program_text) {
    run.messages << "setup: " << platform::Cp1250ToUtf8(program_text) << "\n" << std::flush;
  };

  // The start-up checks: a package beside or inside the program file.
  PayloadPlace place;
  place.setup_path = run.setup_path;
  std::optional<PayloadMethod> trailer_method;
  switch (CheckPackageForm(platform::ExtractFilePath(run.setup_path))) {
    case PackageFormCheck::TooShort:
      say("The package beside the setup is damaged.");
      return kExitRefused;
    case PackageFormCheck::SideFiles:
      place.source = PackageSource::SideFiles;
      break;
    case PackageFormCheck::Embedded:
      try {
        const TrailerCheck check = CheckTrailer(run.setup_path);
        place.marks_valid = check.marks_valid;
        trailer_method = check.method;
      } catch (const std::exception&) {
      }
      if (!place.marks_valid) {
        say("The setup file holds no package or a damaged one.");
        return kExitRefused;
      }
      break;
  }

  // The Windows side's prefix is made only for a package that passed.
  try {
    files.MakePrefix();
  } catch (const std::exception& e) {
    say(e.what());
    return kExitFailed;
  }

  // The temporary folder, as the wizard chooses it.
  std::string temp_dir = run.system.TempPath();
  // A current folder whose host name has no Windows path (one named in
  // Greek) is still reached through its host path; only an installation
  // into it, below, needs the Windows path.
  const WizardSystem::StartFolder start = run.system.CurrentFolder();
  const std::string start_dir = start.windows;
  std::string current = start_dir;
  if (!current.empty() && current.back() != '\\') current += '\\';
  if (temp_dir.empty() || temp_dir == current) {
    if (!files.DirectoryExists("C:\\Temp") && !files.CreateDir("C:\\Temp")) {
      say(kNoTempDirMessage);
      return kExitFailed;
    }
    temp_dir = "C:\\Temp\\";
  }
  // Every staging file is named, made and removed through the staging
  // folder, which removes only what this run created.
  std::optional<StagingFolder> staging;
  try {
    staging.emplace(run.system.HostPath(temp_dir));
    if (start.host.empty()) throw std::runtime_error(start.problem);
    place.start_dir = start.host;
  } catch (const std::exception& e) {
    say(e.what());
    say(FailureMessage(language_code));
    return kExitFailed;
  }
  place.staging = &*staging;

  PackageConfig config;
  try {
    // Staging, the configuration and the working payload.
    PackageRange range;
    if (place.source == PackageSource::Embedded) range = StageAtStart(place, trailer_method);
    // A container that does not match the package's integrity key: refused
    // before anything else, as the wizard refuses it.
    if (const auto damaged = CheckPackageIntegrity(place, range)) {
      staging->RemoveAll(run.messages);
      say(*damaged);
      return kExitRefused;
    }
    language_code = ChooseLanguage(language_code, ReadLanguageOffer(ConfigPath(place)));
    const TBigIniFile ini(ConfigPath(place));
    config = ReadPackageConfig(ini);
    int last_tenth = -1;
    PayloadActivity last_activity = PayloadActivity::ContainerStaging;
    const std::string working = PrepareWorkingPayload(
        place, range, config, ini, run.registry, [&](PayloadActivity activity, int percent) {
          if (run.stop_signal.load() != 0) throw SetupStopped{};
          if (activity != last_activity) last_tenth = -1;
          last_activity = activity;
          if (percent / 10 == last_tenth) return;
          last_tenth = percent / 10;
          run.messages << "setup: "
                       << (activity == PayloadActivity::ContainerStaging ? "staging " : "unpacking ")
                       << percent << " %\n"
                       << std::flush;
        });

    // The target folder and the free-space check.
    InstallRequest request;
    request.start_dir = start_dir;
    request.working_payload = working;
    request.environment = ProcessEnvironment();
    const int32_t task18 = platform::TryStrToInt(config.Task18).value_or(0);
    int64_t needed = 0;
    int64_t available = 0;
    std::string target;
    if (run.options.dir.empty()) {
      request.variant = InstallTarget::DefaultLocation;
      // A package that installs into the current folder needs its Windows
      // path.
      if (config.DefDir.empty() && start_dir.empty()) throw std::runtime_error(start.problem);
      target = WithBackslash(config.DefDir.empty() ? start_dir : "C:\\" + config.DefDir);
      const platform::DiskSpace space = run.system.DiskSpace(target);
      needed = task18 != 0 ? task18 * kTask18Unit + config.PayloadSize : config.PayloadSize;
      available = space.free_bytes - config.PayloadSize;
      request.space = space;
    } else {
      request.variant = InstallTarget::ChosenLocation;
      const std::string& dir = run.options.dir;
      const bool windows_path = dir.size() >= 2 && dir[1] == ':';
      target = files.ExpandFileName(windows_path ? platform::Utf8ToCp1250(dir)
                                                 : files.ToWindowsPath(dir));
      const platform::DiskSpace space = run.system.DiskSpace(target);
      needed = task18 != 0 ? task18 * kTask18Unit : config.PayloadSize;
      available = space.free_bytes;
      request.space = space;
    }
    if (needed > available) {
      staging->RemoveAll(run.messages);
      say(TextsFor(language_code).Label14 + " " + platform::IntToStr(needed) + " B");
      return kExitRefused;
    }
    // The folder is made as the wizard makes it: the default folder one
    // level deep when missing (its log records no made folder), a chosen one
    // with its parents, recorded as made by this run.
    if (!files.DirectoryExists(target)) {
      if (request.variant == InstallTarget::ChosenLocation) {
        if (files.ForceDirectories(target)) request.created_dir = target;
      } else {
        files.CreateDir(target);
      }
    }
    request.target = target;
    request.language_code = language_code;
    request.space = run.system.DiskSpace(target);

    SilentProgress progress(run, language_code);
    Installer(config, files, progress).Run(request);
  } catch (const SetupStopped&) {
    staging->RemoveAll(run.messages);
    say("stopped");
    return ExitStatusForSignal(run.stop_signal.load());
  } catch (const std::exception& e) {
    staging->RemoveAll(run.messages);
    say(e.what());
    say(FailureMessage(language_code));
    return kExitFailed;
  }
  staging->RemoveAll(run.messages);
  say(TextsFor(language_code).installation_done);
  return kExitInstalled;
}

}  // namespace setup
