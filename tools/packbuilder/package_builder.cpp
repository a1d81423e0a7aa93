/*
 * Builds setup packages. It lays the licence and files out as one payload and encodes that payload
 * as a container by the chosen method. It then writes the INI-style configuration, which records
 * each entry's byte range and, for LZRW1/KH, each block's size. The result is either one setup
 * file (image, fillers, container, configuration and trailer) or two side files (configuration and
 * container). BuildCommon fixes the order of the shared steps: the container must exist before its
 * CRC-32, and entry ranges and block sizes must exist before the configuration. The configuration
 * key is appended after any padding, so it covers the finished text.
 */
#include "packbuilder/package_builder.h"

#include <bzlib.h>

#include <algorithm>
#include <climits>
#include <map>

#include "platform/errors.h"
#include "platform/files.h"
#include "install_rules/entry_safety.h"
#include "setup/package/package_config.h"
#include "setup/package/package_integrity.h"

#include "packbuilder/lzrw1kh_compressor.h"

namespace packbuilder {
namespace {

using setup::PayloadMethod;

// Every chunk that BuildContainer hands to CompressLzrw1Block must fit one block's input; this
// ties the two constants together at compile time.
static_assert(kLzrw1ChunkSize <= kLzrw1MaxBlockInput);

std::string Num(int64_t v) { return std::to_string(v); }

// Throws, naming `what`, for a negative value or one above INT32_MAX, and otherwise returns it
// narrowed. Some callers ignore the result and use the call only as a check.
int32_t CheckedInt32(int64_t v, const char* what) {
  if (v < 0 || v > INT32_MAX)
    throw EBuildError(std::string("The package is too large: ") + what +
                      " does not fit 32 bits");
  return static_cast<int32_t>(v);
}

// Lines of one INI section, in order.
struct Section {
  std::string name;
  std::vector<std::pair<std::string, std::string>> keys;
  // Duplicates are kept and keys are written in the order they were added.
  void Add(const std::string& key, const std::string& value) { keys.emplace_back(key, value); }
};

// Indices into this vector are the entry numbers used by the configuration, by FindNameClash and
// by the [SuboryProjekt] keys, so the group order must match the group counts Pocet, WRP and WSP.
std::vector<PackageFile> AllFiles(const PackageInput& input) {
  std::vector<PackageFile> files;
  files.reserve(input.program_files.size() + input.windows_files.size() +
                input.system_files.size());
  for (const auto* group : {&input.program_files, &input.windows_files, &input.system_files})
    files.insert(files.end(), group->begin(), group->end());
  return files;
}

// Refuses files that Windows would install as one (names that differ at
// most in letter case, a file where another needs a folder), by the setup's
// own rule.
void CheckNoNameClash(const PackageInput& input) {
  // A throwaway configuration that fills only the group counts and each entry's index, folder and
  // file name, so setup::FindNameClash can apply the setup's own rule.
  setup::PackageConfig config;
  config.Pocet = static_cast<int32_t>(input.program_files.size());
  config.WRP = static_cast<int32_t>(input.windows_files.size());
  config.WSP = static_cast<int32_t>(input.system_files.size());
  const std::vector<PackageFile> files = AllFiles(input);
  for (size_t i = 0; i < files.size(); ++i) {
    setup::ZaznamProg& e = config.entries.emplace_back();
    e.index = static_cast<int32_t>(i);
    setup::SplitPackagePath(files[i].payload_path, e.folder, e.file_name);
  }
  const auto clash = setup::FindNameClash(config);
  if (!clash) return;
  // The clash holds two indices into `files`; as_folder chooses between the folder message and the
  // same-name message.
  const std::string& a = files[clash->first].payload_path;
  const std::string& b = files[clash->second].payload_path;
  if (clash->as_folder)
    throw EBuildError("The file \"" + a + "\" stands where \"" + b +
                      "\" needs a folder: Windows names ignore letter case");
  throw EBuildError("The files \"" + a + "\" and \"" + b +
                    "\" would be installed as one: Windows names ignore letter case");
}

// Payload, container and configuration: what both forms share.
BuiltPackage BuildCommon(const PackageInput& input) {
  if (input.refuse_name_clash) CheckNoNameClash(input);
  BuiltPackage p;
  // Fills p.entries with each file's range; BuildConfig needs these, so the payload is built
  // first.
  p.payload = BuildPayload(input.licence, AllFiles(input), p.entries);
  p.container = BuildContainer(p.payload, input.method, p.block_sizes);
  std::optional<uint32_t> crc;
  // The CRC covers the container bytes, not the payload. An empty optional makes BuildConfig leave
  // the Crc32 key out.
  if (input.settings.write_crc32) crc = setup::Crc32Of(p.container);
  p.config = BuildConfig(input.settings, input.method,
                         static_cast<int32_t>(input.program_files.size()),
                         static_cast<int32_t>(input.windows_files.size()),
                         static_cast<int32_t>(input.system_files.size()), p.entries,
                         p.block_sizes, crc);
  return p;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  return platform::IncludeTrailingDelimiter(folder) + name;
}

}  // namespace

// A value outside the three enumerators falls through the switch and gets '0'.
char MethodDigit(PayloadMethod method) {
  switch (method) {
    case PayloadMethod::Stored: return '0';
    case PayloadMethod::Lzrw1Blocks: return '1';
    case PayloadMethod::PowerArc: return '2';
  }
  return '0';
}

// Ranges are 1-based and inclusive. With a 10-byte licence and a 5-byte first file, AdrZac = 11
// and AdrKon = 15; an empty file gets AdrKon = AdrZac - 1. The total is checked first, so every
// offset written below fits int32.
std::string BuildPayload(const std::string& licence, const std::vector<PackageFile>& files,
                         std::vector<EntryLayout>& entries) {
  entries.clear();
  int64_t total = static_cast<int64_t>(licence.size());
  for (const auto& f : files) total += static_cast<int64_t>(f.bytes.size());
  CheckedInt32(total, "the payload");
  std::string payload;
  payload.reserve(static_cast<size_t>(total));
  payload += licence;
  for (const auto& f : files) {
    EntryLayout e;
    e.payload_path = f.payload_path;
    // payload.size() is the 0-based offset of the file's first byte, so adding 1 makes it 1-based.
    e.AdrZac = static_cast<int32_t>(payload.size() + 1);
    payload += f.bytes;
    e.AdrKon = static_cast<int32_t>(payload.size());
    entries.push_back(std::move(e));
  }
  return payload;
}

// Feeds the data to libbz2 at block size 9 in pieces of at most 2^30 bytes, in each direction. The
// loop ends only at BZ_STREAM_END; any return code other than BZ_RUN_OK or BZ_FINISH_OK ends the
// stream and throws.
std::string CompressBzip2(std::string_view data) {
  bz_stream strm{};
  if (BZ2_bzCompressInit(&strm, 9, 0, 0) != BZ_OK)
    throw EBuildError("bzip2: cannot start compression");
  std::string out;
  out.resize(data.size() + data.size() / 100 + 1024);
  size_t in_done = 0;
  size_t out_done = 0;
  // libbz2 counts in unsigned int: feed the input in pieces.
  constexpr size_t kPiece = 1u << 30;
  int rc = BZ_RUN_OK;
  while (true) {
    const size_t in_piece = std::min(kPiece, data.size() - in_done);
    // True for the piece that reaches data.size(). An empty input sends one zero-length piece with
    // BZ_FINISH.
    const bool last = in_done + in_piece == data.size();
    strm.next_in = const_cast<char*>(data.data() + in_done);
    strm.avail_in = static_cast<unsigned>(in_piece);
    // Under 64 KiB of room left: double the buffer and add 64 KiB before the next call.
    if (out.size() - out_done < 65536) out.resize(out.size() * 2 + 65536);
    const size_t room = std::min(kPiece, out.size() - out_done);
    strm.next_out = out.data() + out_done;
    strm.avail_out = static_cast<unsigned>(room);
    rc = BZ2_bzCompress(&strm, last ? BZ_FINISH : BZ_RUN);
    // Advances by what libbz2 actually consumed and produced; unconsumed input is offered again on
    // the next round.
    in_done += in_piece - strm.avail_in;
    out_done += room - strm.avail_out;
    if (rc == BZ_STREAM_END) break;
    if (rc != BZ_RUN_OK && rc != BZ_FINISH_OK) {
      BZ2_bzCompressEnd(&strm);
      throw EBuildError("bzip2: compression failed with " + Num(rc));
    }
  }
  BZ2_bzCompressEnd(&strm);
  out.resize(out_done);
  return out;
}

std::string BuildContainer(std::string_view payload, PayloadMethod method,
                           std::vector<int32_t>& block_sizes) {
  // Cleared first, so Stored and PowerArc leave it empty, as BuildConfig expects.
  block_sizes.clear();
  switch (method) {
    case PayloadMethod::Stored:
      return std::string(payload);
    case PayloadMethod::PowerArc:
      return "BZIP0001" + CompressBzip2(payload);
    case PayloadMethod::Lzrw1Blocks: {
      std::string out;
      size_t pos = 0;
      // The do-while always emits at least one block, so an empty payload still yields one block
      // of empty input. A 70000-byte payload gives chunks of 32768, 32768 and 4464 bytes.
      do {
        const size_t n = std::min(kLzrw1ChunkSize, payload.size() - pos);
        const std::string block = CompressLzrw1Block(payload.substr(pos, n));
        block_sizes.push_back(static_cast<int32_t>(block.size()));
        out += block;
        pos += n;
      } while (pos < payload.size());
      return out;
    }
  }
  // Reached only for a method value outside the enum.
  throw EBuildError("Unknown payload method");
}

// Sections are gathered first and rendered at the end, so extra keys can join a section built
// here. Optional text keys are skipped when empty, while the counts Pocet, WRP, WSP, TMP, PF and
// PL are always written. PF, PL, TMP and entry keys count from 0; NovPak keys count from 1.
std::string BuildConfig(const PackageSettings& s, PayloadMethod method, int32_t pocet,
                        int32_t wrp, int32_t wsp, const std::vector<EntryLayout>& entries,
                        const std::vector<int32_t>& block_sizes,
                        std::optional<uint32_t> container_crc) {
  std::vector<Section> sections;
  Section inst{"InstalSub", {}};
  inst.Add("Meno", s.Meno);
  if (!s.MenoTitul.empty()) inst.Add("MenoTitul", s.MenoTitul);
  if (!s.NText.empty()) inst.Add("NText", s.NText);
  if (!s.DefDir.empty()) inst.Add("DefDir", s.DefDir);
  inst.Add("Pocet", Num(pocet));
  inst.Add("WRP", Num(wrp));
  inst.Add("WSP", Num(wsp));
  inst.Add("TMP", Num(static_cast<int64_t>(s.TMP.size())));
  if (!s.Task4.empty()) inst.Add("Task4", s.Task4);
  // Written as the same digit that BuildTrailer places at index 299.
  inst.Add("Task8", std::string(1, MethodDigit(method)));
  if (!s.Task10.empty()) inst.Add("Task10", s.Task10);
  if (!s.Task17.empty()) inst.Add("Task17", s.Task17);
  if (!s.Task18.empty()) inst.Add("Task18", s.Task18);
  inst.Add("PF", Num(static_cast<int64_t>(s.PF.size())));
  for (size_t i = 0; i < s.PF.size(); ++i) {
    inst.Add("PF" + Num(static_cast<int64_t>(i)), Num(s.PF[i].entry));
    inst.Add("PFM" + Num(static_cast<int64_t>(i)), s.PF[i].name);
  }
  inst.Add("PL", Num(static_cast<int64_t>(s.PL.size())));
  for (size_t i = 0; i < s.PL.size(); ++i) {
    inst.Add("PL" + Num(static_cast<int64_t>(i)), Num(s.PL[i].entry));
    inst.Add("PLM" + Num(static_cast<int64_t>(i)), s.PL[i].name);
  }
  if (!s.Lic.empty()) inst.Add("Lic", s.Lic);
  // Written last in [InstalSub], but extra keys for InstalSub still follow it.
  if (container_crc) inst.Add(setup::kIntegrityKey, setup::IntegrityKeyText(*container_crc));
  sections.push_back(std::move(inst));

  Section lg{"LG", {}};
  lg.Add("SK", s.SK ? "1" : "0");
  lg.Add("CZ", s.CZ ? "1" : "0");
  lg.Add("EN", s.EN ? "1" : "0");
  sections.push_back(std::move(lg));

  Section files{"SuboryProjekt", {}};
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string n = Num(static_cast<int64_t>(i));
    // For entry n: key n holds the path, and AdrZacn and AdrKonn hold its range.
    files.Add(n, entries[i].payload_path);
    files.Add("AdrZac" + n, Num(entries[i].AdrZac));
    files.Add("AdrKon" + n, Num(entries[i].AdrKon));
  }
  sections.push_back(std::move(files));

  if (!s.TMP.empty()) {
    Section tmp{"TMP", {}};
    for (size_t i = 0; i < s.TMP.size(); ++i) tmp.Add(Num(static_cast<int64_t>(i)), s.TMP[i]);
    sections.push_back(std::move(tmp));
  }

  if (method == PayloadMethod::Lzrw1Blocks) {
    Section sum{"SUM", {}};
    sum.Add("Pak", Num(static_cast<int64_t>(block_sizes.size())));
    sections.push_back(std::move(sum));
    Section pak{"PAK", {}};
    for (size_t i = 0; i < block_sizes.size(); ++i)
      pak.Add("NovPak" + Num(static_cast<int64_t>(i + 1)), Num(block_sizes[i]));
    sections.push_back(std::move(pak));
  }

  // Sections are matched by exact name, and the first match takes the key. A section created here
  // is found again by later extras of the same name.
  for (const auto& extra : s.extra) {
    auto it = std::find_if(sections.begin(), sections.end(),
                           [&](const Section& sec) { return sec.name == extra.section; });
    if (it == sections.end()) {
      sections.push_back(Section{extra.section, {}});
      it = sections.end() - 1;
    }
    it->Add(extra.key, extra.value);
  }

  // CR LF after every line, with no blank line between sections.
  std::string text;
  for (const auto& sec : sections) {
    text += "[" + sec.name + "]\r\n";
    for (const auto& [key, value] : sec.keys) text += key + "=" + value + "\r\n";
  }
  return text;
}

// Starts from 400 '0' characters and overwrites some of them. For X=1001, Y=5001 and S=6002,
// "1001X5001Y" goes at index 0 and "5602X" at index 200, then the method digit at 299 and 'L',
// '0', 'D' at 349, 359 and 369. Throws unless 0 <= X <= Y and S >= 400.
std::string BuildTrailer(int64_t X, int64_t Y, int64_t S, char method_digit) {
  if (X < 0 || Y < X || S < kTrailerSize)
    throw EBuildError("Trailer: impossible range");
  std::string t(static_cast<size_t>(kTrailerSize), '0');
  const std::string head = Num(X) + "X" + Num(Y) + "Y";
  const std::string own = Num(S - kTrailerSize) + "X";
  t.replace(0, head.size(), head);
  t.replace(200, own.size(), own);
  t[299] = method_digit;
  t[349] = 'L';
  t[359] = '0';
  t[369] = 'D';
  return t;
}

BuiltPackage BuildEmbedded(const PackageInput& input) {
  BuiltPackage p = BuildCommon(input);
  // The key line is appended before the offsets are computed, because it changes config.size() and
  // so S.
  if (input.settings.write_config_key) p.config = setup::WithConfigKey(std::move(p.config));
  // The image fills bytes 0..n-1 and the filler sits at n, so the container starts at X = n + 1. Y
  // is the offset just past the container, where container_filler goes, and the configuration
  // starts at Y + 1. For a 1000-byte image, a 4000-byte container and a 600-byte configuration:
  // X=1001, Y=5001, S=6002.
  const int64_t x = static_cast<int64_t>(input.image.size()) + 1;
  const int64_t y = x + static_cast<int64_t>(p.container.size());
  const int64_t s = y + 1 + static_cast<int64_t>(p.config.size()) + kTrailerSize;
  p.X = CheckedInt32(x, "X");
  p.Y = CheckedInt32(y, "Y");
  // Only checked: S is not stored in BuiltPackage.
  CheckedInt32(s, "the setup file");
  p.trailer = BuildTrailer(x, y, s, MethodDigit(input.method));
  p.setup_file.reserve(static_cast<size_t>(s));
  p.setup_file += input.image;
  p.setup_file += static_cast<char>(input.image_filler);
  p.setup_file += p.container;
  p.setup_file += static_cast<char>(input.container_filler);
  p.setup_file += p.config;
  p.setup_file += p.trailer;
  return p;
}

BuiltPackage BuildSideFiles(const PackageInput& input) {
  BuiltPackage p = BuildCommon(input);
  // The key line, added last, counts towards the 400 bytes.
  const size_t padded =
      400 - (input.settings.write_config_key ? setup::kConfigKeyLineSize : 0);
  // Without the key, a 350-byte configuration gets fill 50: ';', 47 dashes and CR LF, which gives
  // exactly 400 bytes. A fill of 1 or 2 still adds a 3-byte line.
  if (input.pad_side_config && p.config.size() < padded) {
    const size_t fill = padded - p.config.size();  // ";" + dashes + CR LF
    p.config += ';' + std::string(fill > 3 ? fill - 3 : 0, '-') + "\r\n";
  }
  if (input.settings.write_config_key) p.config = setup::WithConfigKey(std::move(p.config));
  return p;
}

BuiltPackage WriteEmbedded(const PackageInput& input, const std::string& path) {
  BuiltPackage p = BuildEmbedded(input);
  // The package is built completely before anything is written; write errors come out as
  // EBuildError.
  try {
    platform::WriteFileBytes(path, p.setup_file);
  } catch (const platform::EInOutError& e) {
    throw EBuildError(e.what());
  }
  return p;
}

BuiltPackage WriteSideFiles(const PackageInput& input, const std::string& folder) {
  BuiltPackage p = BuildSideFiles(input);
  // Checked after building, so build errors come first. Both files go into the same folder, so a
  // Meno of install.dat would make the second write replace the configuration.
  if (input.settings.Meno.empty() || input.settings.Meno == "install.dat")
    throw EBuildError("The side-file form needs a payload name (Meno) other than install.dat");
  try {
    // The configuration is written first; if the payload write fails, the configuration file stays
    // on disk.
    platform::WriteFileBytes(JoinPath(folder, "install.dat"), p.config);
    platform::WriteFileBytes(JoinPath(folder, input.settings.Meno), p.container);
  } catch (const platform::EInOutError& e) {
    throw EBuildError(e.what());
  }
  return p;
}

}  // namespace packbuilder
