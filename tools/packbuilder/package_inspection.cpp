/*
 * Reads a setup package back in either form. The embedded form is a setup file whose trailer gives
 * the container range; the side-file form is install.dat plus the payload file it names. It checks
 * the configuration's own key, parses the configuration, and decodes the container into any sink.
 * ContainerWindow is the only view decoders read the container through, and it sums the CRC-32 of
 * the bytes they consume. FinishCrc then reads the rest, so the integrity check covers the whole
 * container. ListPackage, VerifyPackage and ExtractPackage all work on an InspectedPackage.
 * Extraction plans and checks every output name, decodes the payload (to a temporary file unless
 * stored), then cuts each entry's range out of it.
 */
#include "packbuilder/package_inspection.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <vector>

#include "platform/cp1250.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/host_path.h"
#include "setup/package/lzrw1kh_payload.h"
#include "setup/archive/power_arc.h"
#include "install_rules/entry_safety.h"
#include "install_rules/program_mode.h"
#include "setup/package/package_errors.h"
#include "setup/package/package_integrity.h"
#include "setup/package/payload_cut.h"

namespace packbuilder {
namespace {

using platform::TStream;
using setup::PayloadMethod;

// Larger than the configuration of any real package (a hundred thousand
// entries take a few megabytes); a bigger one is refused before it is read.
constexpr int64_t kMaxConfigSize = int64_t{64} << 20;
// The read buffer of the decoding loops.
constexpr int64_t kReadBlock = int64_t{1} << 18;

// Eight hexadecimal digits, the same text the integrity keys use.
std::string Hex(uint32_t v) { return setup::IntegrityKeyText(v); }

// Bytes offset .. offset+size-1 of a file as a stream of their own, with the
// CRC-32 of the bytes read in order from the window's start.
class ContainerWindow : public TStream {
 public:
  ContainerWindow(TStream& file, int64_t offset, int64_t size)
      : file_(file), offset_(offset), size_(size) {}

  // Seeks the shared file before every read, so other reads of the same stream cannot shift the
  // window. Reads are clamped to the window's end. Only bytes that extend the summed prefix are
  // added: with summed_=100, pos_=60 and got=80, skip is 40, bytes 100..139 are summed and summed_
  // becomes 140. A read that starts past summed_ after a forward seek adds nothing, so the sum is
  // always that of bytes 0..summed_-1 in order.
  int64_t Read(void* buffer, int64_t count) override {
    if (count <= 0 || pos_ >= size_) return 0;
    const int64_t n = std::min(count, size_ - pos_);
    file_.SetPosition(offset_ + pos_);
    const int64_t got = platform::ReadUpTo(file_, buffer, n);
    // Bytes that reach past what was summed so far extend the sum.
    if (pos_ <= summed_ && pos_ + got > summed_) {
      const int64_t skip = summed_ - pos_;
      crc_.Add(static_cast<const char*>(buffer) + skip, static_cast<size_t>(got - skip));
      summed_ = pos_ + got;
    }
    pos_ += got;
    return got;
  }
  int64_t Write(const void*, int64_t) override {
    throw platform::EInOutError("The package is read only");
  }
  int64_t Seek(int64_t offset, platform::SeekOrigin origin) override {
    int64_t base = 0;
    if (origin == platform::SeekOrigin::Current) base = pos_;
    if (origin == platform::SeekOrigin::End) base = size_;
    // Refuses only a negative result; a position past size_ is accepted and Read then returns 0.
    if (offset < -base) throw platform::EInOutError("Seek before the start of the container");
    pos_ = base + offset;
    return pos_;
  }
  int64_t Size() const { return size_; }
  // Reads whatever the decoder left unread, so that the sum covers the whole
  // container; a container cut short raises EInOutError.
  uint32_t FinishCrc() {
    std::vector<char> buffer(static_cast<size_t>(kReadBlock));
    // Resumes exactly at the end of the summed prefix, whatever position the decoder left. A Read
    // of 0 bytes before size_ means the file is shorter than the window.
    pos_ = summed_;
    while (summed_ < size_) {
      if (Read(buffer.data(), kReadBlock) <= 0)
        throw platform::EInOutError("The file ends before its container does");
    }
    return crc_.Value();
  }

 private:
  TStream& file_;
  int64_t offset_;
  int64_t size_;
  int64_t pos_ = 0;
  int64_t summed_ = 0;
  setup::Crc32Sum crc_;
};

// Keeps nothing; counts what is written.
class CountingSink : public TStream {
 public:
  int64_t Read(void*, int64_t) override { return 0; }
  int64_t Write(const void*, int64_t count) override {
    written_ += count;
    return count;
  }
  int64_t Seek(int64_t offset, platform::SeekOrigin origin) override {
    if (offset == 0 && origin != platform::SeekOrigin::Beginning) return written_;
    throw platform::EInOutError("Invalid stream operation");
  }

 private:
  int64_t written_ = 0;
};

const char* MethodName(PayloadMethod m) {
  switch (m) {
    case PayloadMethod::Stored: return "0 (stored)";
    case PayloadMethod::Lzrw1Blocks: return "1 (LZRW1/KH blocks)";
    case PayloadMethod::PowerArc: return "2 (PowerArc, bzip2)";
  }
  return "?";
}

std::string Utf8(const std::string& text) { return platform::Cp1250ToUtf8(text); }

// The steps of a name below the extraction folder.
std::vector<std::string> Steps(const std::string& path) {
  std::vector<std::string> steps;
  std::string step;
  for (const char c : path) {
    if (c == '\\' || c == '/') {
      if (!step.empty()) steps.push_back(step);
      step.clear();
    } else {
      step += c;
    }
  }
  if (!step.empty()) steps.push_back(step);
  return steps;
}

// Joins with '/' only, the separator ExtractPackage uses below its folder.
std::string Join(const std::vector<std::string>& steps) {
  std::string path;
  for (const auto& s : steps) path += (path.empty() ? "" : "/") + s;
  return path;
}

}  // namespace

// A folder reads install.dat and the payload file named by its [InstalSub] Meno, and the
// configuration's size is checked before it is read whole. For a file, CheckPackageForm is asked
// about the file's folder; unless it reports Embedded, the package is reopened as that folder ("."
// when the path has no folder part).
InspectedPackage InspectedPackage::Open(const std::string& path) {
  const std::string host = platform::ToHostPath(path);
  std::error_code ec;
  // An error in ec counts as "not a folder", and the file branch handles the path.
  if (std::filesystem::is_directory(host, ec)) {
    const std::string folder = platform::IncludeTrailingDelimiter(path);
    if (!platform::FileExists(folder + setup::kSideConfigName))
      throw EPackageProblem("No " + std::string(setup::kSideConfigName) + " in the folder " + path);
    const int64_t size = std::filesystem::file_size(platform::ToHostPath(folder + setup::kSideConfigName), ec);
    if (ec || size > kMaxConfigSize)
      throw EPackageProblem(std::string(setup::kSideConfigName) + " is not a package configuration");
    std::string text = platform::ReadFileBytes(folder + setup::kSideConfigName);
    const std::string meno =
        setup::TBigIniFile::FromBytes(text).ReadString("InstalSub", "Meno", "");
    if (meno.empty() || !platform::FileExists(folder + meno))
      throw EPackageProblem("The payload file \"" + meno + "\" (Meno) is missing from " + path);
    return FromSideFiles(std::move(text), std::make_unique<platform::TFileStream>(
                                              folder + meno, platform::FileMode::OpenRead));
  }
  if (!platform::FileExists(path)) throw EPackageProblem("No such file: " + path);
  // A setup program with "install.dat" beside it reads its side files, as
  // the setup itself does.
  const std::string folder = platform::ExtractFilePath(path);
  if (setup::CheckPackageForm(folder) !=
      setup::PackageFormCheck::Embedded)
    return Open(folder.empty() ? "." : folder);
  return FromSetupFile(std::make_unique<platform::TFileStream>(path, platform::FileMode::OpenRead));
}

// The checks run in order: trailer marks, the trailer's range, the fit of X, Y and S, and the
// configuration's size. Only then is the configuration read. It lies from Y+1 up to S-400
// exclusive, so with Y=5001 and S=6002 it is bytes 5002..5601. An empty configuration passes here
// and meets the key check.
InspectedPackage InspectedPackage::FromSetupFile(std::unique_ptr<TStream> setup_file) {
  InspectedPackage p;
  p.source_ = setup::PackageSource::Embedded;
  p.file_ = std::move(setup_file);
  const setup::TrailerCheck check = setup::CheckTrailer(*p.file_);
  if (!check.marks_valid)
    throw EPackageProblem("Not a setup package: the trailer's marks are missing");
  // Kept to compare with the configuration's Task8 in DecodePayload; side files leave it empty.
  p.trailer_method_ = check.method;
  try {
    p.range_ = setup::ReadPackageRange(*p.file_);
  } catch (const setup::EPackageError& e) {
    throw EPackageProblem(std::string("The trailer: ") + e.what());
  }
  const auto& r = p.range_;
  const int64_t config_start = int64_t{r.Y} + 1;
  const int64_t config_end = r.S - setup::kTrailerSize;
  if (r.X < 1 || r.Y < r.X || config_start > config_end)
    throw EPackageProblem("The trailer's range X=" + std::to_string(r.X) + " Y=" +
                          std::to_string(r.Y) + " does not fit a file of " +
                          std::to_string(r.S) + " bytes");
  if (config_end - config_start > kMaxConfigSize)
    throw EPackageProblem("The configuration is larger than any package's");
  std::string text(static_cast<size_t>(config_end - config_start), '\0');
  p.file_->SetPosition(config_start);
  p.file_->ReadBuffer(text.data(), static_cast<int64_t>(text.size()));
  // The window excludes the filler byte at Y.
  p.container_size_ = int64_t{r.Y} - r.X;
  p.container_ = std::make_unique<ContainerWindow>(*p.file_, r.X, p.container_size_);
  p.ReadConfiguration(std::move(text));
  return p;
}

// The window spans the whole payload file from offset 0. A configuration below kMinSideConfigSize
// is refused, as the setup refuses it.
InspectedPackage InspectedPackage::FromSideFiles(std::string config_text,
                                                 std::unique_ptr<TStream> payload_file) {
  InspectedPackage p;
  p.source_ = setup::PackageSource::SideFiles;
  p.file_ = std::move(payload_file);
  p.container_size_ = platform::StreamSize(*p.file_);
  p.container_ = std::make_unique<ContainerWindow>(*p.file_, 0, p.container_size_);
  if (static_cast<int64_t>(config_text.size()) < setup::kMinSideConfigSize)
    throw EPackageProblem(std::string(setup::kSideConfigName) + " holds fewer than " +
                          std::to_string(setup::kMinSideConfigSize) +
                          " bytes: the setup refuses it");
  p.ReadConfiguration(std::move(config_text));
  return p;
}

// The key is checked on the raw bytes before parsing, so a damaged configuration is not
// interpreted. config_key_ must be stored before CheckConfigKey(), which reads the member. Parse
// failures of any std::exception kind become EPackageProblem, and the integrity key is read last
// from the parsed file.
void InspectedPackage::ReadConfiguration(std::string text) {
  // A damaged configuration is refused before anything is read from it.
  try {
    config_key_ = setup::CheckConfigKey(text);
  } catch (const setup::EPackageError& e) {
    throw EPackageProblem(e.what());
  }
  CheckConfigKey();
  ini_ = setup::TBigIniFile::FromBytes(text);
  try {
    config_ = setup::ReadPackageConfig(ini_);
  } catch (const std::exception& e) {
    throw EPackageProblem(std::string("The configuration: ") + e.what());
  }
  try {
    crc_key_ = setup::ReadIntegrityKey(ini_);
  } catch (const setup::EPackageError& e) {
    throw EPackageProblem(e.what());
  }
}

// The bytes before the first entry's AdrZac: an AdrZac of 11 gives 10. Returns 0 with no entries
// or an AdrZac of 1 or less.
int64_t InspectedPackage::LicenceSize() const {
  if (config_.entries.empty()) return 0;
  return std::max<int64_t>(0, int64_t{config_.entries.front().AdrZac} - 1);
}

// Rewinding resets only the read position, not the running CRC, so a later decode rereads without
// changing the sum already taken.
platform::TStream& InspectedPackage::Container() {
  container_->SetPosition(0);
  return *container_;
}

// Throws with the computed and stored values in hex when Matches() is false.
void InspectedPackage::CheckConfigKey() const {
  if (!config_key_.Matches())
    throw EPackageProblem("The configuration does not match its integrity key: its CRC-32 is " +
                          Hex(config_key_.actual) + ", " +
                          setup::kConfigKey + " says " + Hex(*config_key_.key));
}

void InspectedPackage::CheckNames() const {
  try {
    setup::CheckPackageNames(config_);
  } catch (const setup::EPackageError& e) {
    throw EPackageProblem(e.what());
  }
  // The setup splits folders at '\' only: a '/' stays in the file's name,
  // which no Windows folder can hold.
  for (const setup::ZaznamProg& e : config_.entries)
    if (e.file_name.find('/') != std::string::npos)
      throw EPackageProblem("Package entry " + std::to_string(e.index) + " \"" + e.folder +
                            e.file_name + "\" holds '/', which the setup cannot install: "
                            "its folders are separated by '\\'");
}

// Steps run in order: the trailer method is compared with Task8, names are checked, the payload is
// decoded, then the whole container's CRC is finished. Decoder errors are held until the CRC is
// known, so a damaged container reports the integrity mismatch rather than the decoder's symptom.
// The entry ranges are then checked against the bytes actually produced. Returns that byte count.
int64_t InspectedPackage::DecodePayload(const setup::ModuleRegistry& registry, TStream& sink) {
  const PayloadMethod method = config_.payload_method;
  if (trailer_method_ && *trailer_method_ != method)
    throw EPackageProblem("The trailer's method " + std::string(MethodName(*trailer_method_)) +
                          " differs from the configuration's Task8 " + MethodName(method));
  CheckNames();

  auto& window = static_cast<ContainerWindow&>(Container());
  // The size is measured as a change of position, so a sink that already holds data still gives
  // the payload size.
  const int64_t start = sink.Position();
  std::string decode_error;
  try {
    switch (method) {
      case PayloadMethod::Stored: {
        std::vector<char> buffer(static_cast<size_t>(kReadBlock));
        for (int64_t n; (n = window.Read(buffer.data(), kReadBlock)) > 0;)
          sink.WriteBuffer(buffer.data(), n);
        break;
      }
      case PayloadMethod::Lzrw1Blocks:
        // The embedded variant is given the window from 0 to its size; the side-file variant takes
        // the window alone.
        if (source_ == setup::PackageSource::Embedded)
          setup::DecompressLzrw1Embedded(ini_, window, 0, window.Size(), sink, {});
        else
          setup::DecompressLzrw1SideFile(ini_, window, sink, {});
        break;
      case PayloadMethod::PowerArc: {
        setup::TPowerArcDecompressStream stream(registry, window);
        std::vector<char> buffer(static_cast<size_t>(kReadBlock));
        for (int64_t n; (n = stream.Read(buffer.data(), kReadBlock)) > 0;)
          sink.WriteBuffer(buffer.data(), n);
        break;
      }
    }
  } catch (const std::exception& e) {
    decode_error = e.what();
  }
  uint32_t crc = 0;
  try {
    // Reads whatever the decoder left, which also catches a container cut short.
    crc = window.FinishCrc();
  } catch (const std::exception& e) {
    throw EPackageProblem(std::string("The container cannot be read: ") + e.what());
  }
  // With no Crc32 key, the sum is computed but not compared.
  if (crc_key_ && crc != *crc_key_)
    throw EPackageProblem("The container does not match its integrity key: its CRC-32 is " +
                          Hex(crc) + ", " + setup::kIntegrityKey + " says " + Hex(*crc_key_));
  if (!decode_error.empty())
    throw EPackageProblem("The payload cannot be decoded: " + decode_error);
  const int64_t payload_size = sink.Position() - start;
  try {
    setup::CheckEntryRanges(config_.entries, payload_size);
  } catch (const setup::EPackageError& e) {
    throw EPackageProblem(e.what());
  }
  return payload_size;
}

// One "\n"-terminated line per fact, with package texts converted from Windows-1250 to UTF-8. Each
// entry line holds the index, the size AdrKon - AdrZac + 1 (AdrZac 11 and AdrKon 15 give 5), the
// destination and name, then any shortcut names for that entry.
std::string ListPackage(const InspectedPackage& package) {
  const auto& c = package.Config();
  const auto offer = setup::ReadLanguageOffer(package.Ini());
  std::string out;
  auto line = [&](const std::string& s) { out += s + "\n"; };
  if (package.Source() == setup::PackageSource::Embedded) {
    const auto& r = package.Range();
    line("form: embedded (container at " + std::to_string(r.X) + ".." + std::to_string(r.Y) +
         " of " + std::to_string(r.S) + " bytes)");
  } else {
    line("form: side files (install.dat and " + Utf8(c.Meno) + ")");
  }
  line(std::string("method: ") + MethodName(c.payload_method) + ", container " +
       std::to_string(package.ContainerSize()) + " bytes");
  std::string langs;
  if (offer.SK) langs += " SK";
  if (offer.CZ) langs += " CZ";
  if (offer.EN) langs += " EN";
  line("languages:" + (langs.empty() ? std::string(" none (the wizard runs in English)") : langs));
  line("title: " + Utf8(c.MenoTitul));
  if (!c.NText.empty()) line("subtitle: " + Utf8(c.NText));
  line("default folder: C:\\" + Utf8(c.DefDir));
  line("licence: " + std::to_string(package.LicenceSize()) + " bytes" +
       (c.licence_wanted ? ", must be accepted" : ", not shown"));
  line("integrity key: " + (package.IntegrityKey()
                                ? std::string(setup::kIntegrityKey) + "=" + Hex(*package.IntegrityKey())
                                : std::string("none")));
  const auto& config_key = package.ConfigKey().key;
  line("configuration key: " +
       (config_key ? std::string(setup::kConfigKeyName) + Hex(*config_key) : std::string("none")));
  line("entries: " + std::to_string(c.entries.size()) + ", payload " +
       std::to_string(c.PayloadSize) + " bytes");
  for (const auto& e : c.entries) {
    std::string where;
    // Windows-folder and system-folder entries drop e.folder and show only the file name.
    switch (c.DestinationOf(e.index)) {
      case setup::EntryDestination::TargetFolder: where = "<target>\\" + e.folder; break;
      case setup::EntryDestination::WindowsFolder: where = "<Windows>\\"; break;
      case setup::EntryDestination::SystemFolder: where = "<system>\\"; break;
    }
    std::string text = std::to_string(e.index) + "\t" +
                       std::to_string(int64_t{e.AdrKon} - e.AdrZac + 1) + "\t" +
                       Utf8(where + e.file_name);
    for (const auto& s : c.ProgramFiles)
      if (s.entry == e.index && !s.name.empty()) text += "\tprogram group: " + Utf8(s.name);
    for (const auto& s : c.PlochaFiles)
      if (s.entry == e.index && !s.name.empty()) text += "\tdesktop: " + Utf8(s.name);
    line(text);
  }
  return out;
}

// Decodes into a CountingSink, so nothing is kept. Any failed check leaves DecodePayload as
// EPackageProblem, and the flags only record which checks stood behind the success.
VerifiedPackage VerifyPackage(InspectedPackage& package, const setup::ModuleRegistry& registry) {
  CountingSink sink;
  package.DecodePayload(registry, sink);
  VerifiedPackage verified;
  verified.container_key = package.IntegrityKey().has_value();
  verified.config_key = package.ConfigKey().key.has_value();
  // Set for every PowerArc package, whether or not it also has a Crc32 key.
  verified.bzip2_checked = package.Config().payload_method == PayloadMethod::PowerArc;
  return verified;
}

std::string VerifiedText(const VerifiedPackage& verified) {
  const std::string config = verified.config_key
                                 ? "the configuration matches its key (Crc32Config)"
                                 : "the configuration has no key of its own";
  // The container key takes precedence over the bzip2 checksums in the message.
  if (verified.container_key)
    return "ok: the container matches its integrity key (Crc32); " + config;
  if (verified.bzip2_checked)
    return "ok: the package has no integrity key, the bzip2 stream's own checksums match; " +
           config;
  return "ok, but the payload could not be checked: the package has no integrity key (Crc32); " +
         config;
}

namespace {

// Makes the folders of `steps` (all but the last) below `root`, refusing a
// step that exists as anything but a real folder; removes a file or link in
// the last step's place. Returns the program-text path of the file.
std::string PrepareOutput(const std::string& root, const std::vector<std::string>& steps) {
  std::string path = root;
  for (size_t i = 0; i < steps.size(); ++i) {
    path += "/" + steps[i];
    const std::string host = platform::ToHostPath(path);
    struct stat st {};
    const bool exists = lstat(host.c_str(), &st) == 0;
    if (i + 1 < steps.size()) {
      if (!exists) {
        if (mkdir(host.c_str(), 0777) != 0)
          throw EPackageProblem("Cannot create the folder " + path);
      } else if (!S_ISDIR(st.st_mode)) {
        throw EPackageProblem(path + " is in the way of a folder");
      }
    } else if (exists) {
      if (S_ISDIR(st.st_mode)) throw EPackageProblem(path + " is a folder");
      if (unlink(host.c_str()) != 0) throw EPackageProblem("Cannot replace " + path);
    }
  }
  return path;
}

// Removes the decoded payload however the extraction ends.
struct TemporaryFile {
  std::string path;
  // Deletes the file on any exit; an empty path means nothing to delete.
  ~TemporaryFile() {
    if (!path.empty()) platform::DeleteFile(path);
  }
};

}  // namespace

// Trailing '/' characters are trimmed, but a lone "/" is kept. Every output is planned and checked
// for clashes first. The folder is created only after these checks, and the payload is decoded
// only after that. Returns the number of files written, licence.txt included.
int ExtractPackage(InspectedPackage& package, const setup::ModuleRegistry& registry,
                   const std::string& folder_arg, bool force) {
  std::string folder = folder_arg;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  const std::string host_folder = platform::ToHostPath(folder);
  std::error_code ec;
  if (std::filesystem::exists(host_folder, ec)) {
    // An existing target must be a folder, and it must be empty unless force is set.
    if (!std::filesystem::is_directory(host_folder, ec))
      throw EPackageProblem(folder + " is not a folder");
    if (!force && !std::filesystem::is_empty(host_folder, ec))
      throw EPackageProblem("The folder " + folder + " is not empty (--force writes into it)");
  }

  // Where every file goes, checked for names and clashes before anything is
  // decoded or written.
  const auto& config = package.Config();
  struct Output {
    std::vector<std::string> steps;
    int64_t adr_zac, adr_kon;
  };
  std::vector<Output> outputs;
  // licence.txt takes part in the clash check like any entry, so a top-level entry named
  // licence.txt in any letter case aborts the extraction.
  if (package.LicenceSize() > 0) outputs.push_back({{"licence.txt"}, 1, package.LicenceSize()});
  try {
    setup::CheckPackageNames(config);
  } catch (const setup::EPackageError& e) {
    throw EPackageProblem(e.what());
  }
  for (const auto& e : config.entries) {
    std::vector<std::string> steps;
    switch (config.DestinationOf(e.index)) {
      case setup::EntryDestination::TargetFolder: steps = Steps(e.folder); break;
      // Windows-folder and system-folder entries go to "Windows" and "Windows/system" below the
      // extraction folder.
      case setup::EntryDestination::WindowsFolder: steps = {"Windows"}; break;
      case setup::EntryDestination::SystemFolder: steps = {"Windows", "system"}; break;
    }
    // The file name is split too, so any separator in it becomes a further folder step.
    for (auto& s : Steps(e.file_name)) steps.push_back(std::move(s));
    outputs.push_back({std::move(steps), e.AdrZac, e.AdrKon});
  }
  // Names are Windows names: folders whose names differ only in letter case
  // are one folder, written under the spelling that came first, and two
  // files whose names differ only in case are one file.
  // (parent folder, folded name) -> the folder and its spelling
  std::map<std::pair<size_t, std::string>, std::pair<size_t, std::string>> folders;
  std::map<std::string, size_t> taken;
  for (size_t i = 0; i < outputs.size(); ++i) {
    auto& steps = outputs[i].steps;
    size_t parent = 0;
    for (size_t k = 0; k + 1 < steps.size(); ++k) {
      // The key is the parent folder's id plus the folded name, and the value is the folder's id
      // plus its first spelling. The root is id 0 and new ids are the map's size plus one. For
      // "Doc\a.txt" followed by "DOC\b.txt", the second finds the first's id and has its step
      // rewritten to "Doc".
      const auto& folder =
          folders.try_emplace({parent, platform::FoldCp1250(steps[k])}, folders.size() + 1, steps[k])
              .first->second;
      parent = folder.first;
      steps[k] = folder.second;
    }
    const std::string name = Join(steps);
    // Whole paths are compared folded, so "Doc/A.txt" and "DOC/a.txt" clash.
    const auto [it, fresh] = taken.emplace(platform::FoldCp1250(name), i);
    if (!fresh)
      throw EPackageProblem("Two files would be written to " + name + ": nothing extracted");
  }

  // Decided after every refusal above, so those refusals leave nothing behind.
  const bool made_folder = !std::filesystem::exists(host_folder, ec);
  if (made_folder && !platform::ForceDirectories(folder))
    throw EPackageProblem("Cannot create the folder " + folder);

  // The payload: the container itself when stored, otherwise decoded into a
  // file of the extraction folder that goes again at the end. A package with
  // a problem leaves nothing behind, not even the folder made for it.
  TemporaryFile decoded;
  std::unique_ptr<platform::TFileStream> decoded_stream;
  try {
    if (config.payload_method == PayloadMethod::Stored) {
      // A stored payload is the container itself: decoding only runs the checks, and the entries
      // are cut from Container() below.
      CountingSink sink;
      package.DecodePayload(registry, sink);
    } else {
      // The temporary name includes the process id and lies inside the extraction folder.
      decoded.path = folder + "/.makesetup-" + std::to_string(getpid()) + ".payload";
      decoded_stream =
          std::make_unique<platform::TFileStream>(decoded.path, platform::FileMode::Create);
      package.DecodePayload(registry, *decoded_stream);
    }
  } catch (...) {
    // The stream is closed before its file is deleted. The path is then cleared so the destructor
    // does not delete it again. std::filesystem::remove removes the folder only if nothing else is
    // in it.
    decoded_stream.reset();
    if (!decoded.path.empty()) platform::DeleteFile(decoded.path);
    decoded.path.clear();
    if (made_folder) std::filesystem::remove(host_folder, ec);
    throw;
  }
  // Container() rewinds the window after DecodePayload has read it to the end.
  TStream& payload = decoded_stream ? static_cast<TStream&>(*decoded_stream) : package.Container();

  for (const auto& o : outputs) {
    const std::string path = PrepareOutput(folder, o.steps);
    {
      // The block closes the output file before its permission is set.
      platform::TFileStream out(path, platform::FileMode::Create);
      setup::CutRange(payload, o.adr_zac, o.adr_kon, out);
    }
    setup::ApplyProgramPermission(path);  // programs can be run, as installed
  }
  return static_cast<int>(outputs.size());
}

}  // namespace packbuilder
