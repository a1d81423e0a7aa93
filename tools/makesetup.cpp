// makesetup: makes a setup package from a setup program
// image, a licence text and a list of files.
//
//   makesetup --image setup --licence licence.txt --out setup_tivra
//             --method 2 --title "TIVRA 1.0" --subtitle "..."
//             --defdir 'TIVRA 1.0\' --lic licencia
//             --file 'manual\manual.html=docs/manual.html'
//             --file 'tivra.exe=build/tivra' --pf '1=Tivra 1.0'
//   (one command line; the options may come in any order)
//
// Texts on the command line are UTF-8; they go into the configuration as
// Windows-1250. Run with --help for every option.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "packbuilder/author_text.h"
#include "packbuilder/build_checks.h"
#include "packbuilder/package_builder.h"
#include "packbuilder/package_inspection.h"
#include "platform/convert.h"
#include "platform/cp1250.h"
#include "platform/files.h"
#include "platform/held_folders.h"
#include "platform/host_path.h"

namespace {

// Printed by --help. The exit statuses it lists are the ones Run, Inspect and main return: 0 on
// success, 1 for a package problem or a file error, 2 for a refused command line or refused
// contents.
const char kUsage[] =
    "Usage: makesetup [options]            build a package\n"
    "       makesetup --list SETUP         show what a package holds\n"
    "       makesetup --verify SETUP       decode and check everything: \"ok\" and what\n"
    "                                      was checked, exit 0, or the first problem,\n"
    "                                      exit 1\n"
    "       makesetup --extract SETUP DIR [--force]\n"
    "                                      write every file (and the licence as\n"
    "                                      licence.txt) under DIR, which must be\n"
    "                                      empty unless --force; Windows-folder files\n"
    "                                      go to DIR/Windows, system-folder files to\n"
    "                                      DIR/Windows/system\n"
    "       makesetup --help               this text\n"
    "SETUP is a setup file (of either form: a setup program with install.dat beside\n"
    "it reads its side files), or the folder holding install.dat and the payload.\n"
    "\n"
    "Output (one of):\n"
    "  --out FILE           embedded form: write the setup file FILE\n"
    "                       (image + container + configuration + trailer)\n"
    "  --side-dir DIR       side-file form: write DIR/install.dat and DIR/<Meno>;\n"
    "                       with --image, also copy the image into DIR\n"
    "\n"
    "Contents:\n"
    "  --image FILE         the setup program image (required for --out)\n"
    "  --licence FILE       licence text (payload bytes before entry 0); UTF-8 is\n"
    "                       converted to Windows-1250, other bytes are kept\n"
    "  --licence-cp1250     the licence is Windows-1250 already: keep its bytes\n"
    "  --file P=HOST        a program file (Pocet group): package path P (folders\n"
    "                       separated by '\\' or '/'), bytes from host file HOST\n"
    "  --windows-file P=HOST  a file for the Windows folder (WRP group)\n"
    "  --system-file P=HOST   a file for the system folder (WSP group)\n"
    "  --with-uninstaller   add the built uninstaller as uninstaller.exe with its\n"
    "                       shortcut in the program group (Task10=1)\n"
    "  --method 0|1|2       0 stored, 1 LZRW1/KH blocks, 2 PowerArc/bzip2 (default 2)\n"
    "\n"
    "Configuration ([InstalSub] unless said):\n"
    "  --meno NAME          payload name (default data.cab)\n"
    "  --title TEXT         MenoTitul\n"
    "  --subtitle TEXT      NText\n"
    "  --defdir DIR         DefDir, e.g. 'TIVRA 1.0\\'\n"
    "  --languages LIST     [LG] languages offered, e.g. SK,CZ,EN (default all three)\n"
    "  --lic VALUE          Lic ('licencia' asks for the licence)\n"
    "  --task4 V --task10 V --task17 V --task18 V\n"
    "  --pf N=NAME          program-group shortcut to entry N (PF/PFM), repeatable\n"
    "  --pl N=NAME          desktop shortcut to entry N (PL/PLM), repeatable\n"
    "  --tmp NAME           a [TMP] file for the uninstaller, repeatable\n"
    "  --image-filler HEX   byte at X-1 (default B6)\n"
    "  --container-filler HEX  byte at Y (default 00)\n"
    "Texts are UTF-8 and go into the package as Windows-1250; a character that\n"
    "Windows-1250 lacks is refused. Whatever the setup or --verify would refuse\n"
    "(a path leaving its folder, a bad name) is refused before anything is written.\n"
    "\n"
    "Exit status:\n"
    "  0  the package was written; --list, --verify, --extract succeeded; --help\n"
    "  1  the package has a problem (--list, --verify, --extract), or a file could\n"
    "     not be read or written\n"
    "  2  the command line or the package's contents are refused; nothing written\n";

// A command-line mistake, in the terminal's UTF-8.
struct Failure {
  // UTF-8 as typed, so main prints it without converting it. main maps this to exit status 2.
  std::string text;
};

// A command-line text as Windows-1250; `what` names the option in a refusal.
std::string Cp(const std::string& utf8, const std::string& what) {
  // Throws EAuthorInput (exit 2) when the text is not UTF-8 or holds a character Windows-1250
  // lacks.
  return packbuilder::CommandLineText(utf8, what);
}
// A host path from the command line as the platform functions take it; a
// folder named in a script the program cannot hold is reached through a
// handle `held` keeps open.
std::string HostArg(platform::HeldFolders& held, const std::string& utf8) {
  // The returned string, not the UTF-8 as typed, is what every platform file call in this program
  // receives.
  return held.Reach(utf8);
}

// "A=B" split at the first '='.
void SplitPair(const std::string& arg, const char* option, std::string& a, std::string& b) {
  // Only the first '=' splits, so "a=b=c" gives "a" and "b=c". A missing '=' or an empty left side
  // is refused, but an empty right side is accepted.
  const auto eq = arg.find('=');
  if (eq == std::string::npos || eq == 0)
    throw Failure{std::string(option) + " wants VALUE=VALUE, got '" + arg + "'"};
  a = arg.substr(0, eq);
  b = arg.substr(eq + 1);
}

packbuilder::PackageFile ReadFileArg(platform::HeldFolders& held, const std::string& arg,
                                     const char* option) {
  std::string path, host;
  SplitPair(arg, option, path, host);
  packbuilder::PackageFile f;
  // The package path is converted to Windows-1250 and its '/' turned into '\'. For example
  // "manual/manual.html" becomes "manual\manual.html".
  f.payload_path = packbuilder::PackagePathFromAuthor(Cp(path, option));
  // The host file is read while the options are still being parsed, so a missing file stops the
  // run before any later option is looked at.
  f.bytes = platform::ReadFileBytes(HostArg(held, host));
  return f;
}

packbuilder::Shortcut ReadShortcutArg(const std::string& arg, const char* option) {
  std::string entry, name;
  SplitPair(arg, option, entry, name);
  const auto n = platform::TryStrToInt(entry);
  // Negative numbers and non-numbers are refused here. Whether the number names an existing entry
  // is checked later by CheckPackageInput, once all files are known.
  if (!n || *n < 0) throw Failure{std::string(option) + ": '" + entry + "' is no entry number"};
  return packbuilder::Shortcut{*n, Cp(name, option)};
}

unsigned char ReadHexByte(const std::string& arg, const char* option) {
  char* end = nullptr;
  const unsigned long v = std::strtoul(arg.c_str(), &end, 16);
  // The whole text must be hex digits and fit a byte, so "B6" gives 0xB6, while "1G" (trailing
  // text) and "100" (256) are refused.
  if (arg.empty() || *end != '\0' || v > 255)
    throw Failure{std::string(option) + ": '" + arg + "' is no byte in hexadecimal"};
  return static_cast<unsigned char>(v);
}

// --list, --verify and --extract; the problem of a package that is not whole
// ends the program with status 1.
int Inspect(int argc, char** argv, platform::HeldFolders& held) {
  // The mode is argv[1], because Run only sends --list, --verify and --extract here when they come
  // first.
  const std::string mode = argv[1];
  std::vector<std::string> args(argv + 2, argv + argc);
  bool force = false;
  if (mode == "--extract") {
    // --force may stand anywhere after --extract, and only its first copy is removed. For example
    // "--extract a --force b" leaves args = {a, b}. For --list and --verify a --force stays in
    // args and fails the count below.
    const auto f = std::find(args.begin(), args.end(), "--force");
    if (f != args.end()) {
      force = true;
      args.erase(f);
    }
  }
  // For example "--verify a b" has two arguments where one is wanted and is refused with exit 2.
  const size_t wanted = mode == "--extract" ? 2 : 1;
  if (args.size() != wanted)
    throw Failure{mode + (wanted == 2 ? " wants SETUP and DIR" : " wants SETUP") + " (see --help)"};
  const std::string setup_path = HostArg(held, args[0]);
  try {
    auto package = packbuilder::InspectedPackage::Open(setup_path);
    // A single registry serves both verifying and extracting.
    setup::ModuleRegistry registry;
    if (mode == "--list") {
      std::fputs(packbuilder::ListPackage(package).c_str(), stdout);
    } else if (mode == "--verify") {
      std::puts(packbuilder::VerifiedText(packbuilder::VerifyPackage(package, registry)).c_str());
    } else {
      // DIR goes through HostArg for the file calls, but the message prints it as typed.
      const int n = packbuilder::ExtractPackage(package, registry, HostArg(held, args[1]), force);
      std::printf("%d files written under %s\n", n, args[1].c_str());
    }
  } catch (const packbuilder::EPackageProblem& e) {
    // The path is shown as typed (UTF-8); the problem text is Windows-1250 and is converted for
    // the terminal.
    std::fprintf(stderr, "makesetup: %s: %s\n", args[0].c_str(),
                 platform::Cp1250ToUtf8(e.what()).c_str());
    return 1;
  }
  return 0;
}

// Options that stand alone; every other option of the builder takes a value.
bool IsFlag(const std::string& opt) {
  // Checked before TakesValue in Run, so these two never consume the next argument.
  return opt == "--licence-cp1250" || opt == "--with-uninstaller";
}

bool TakesValue(const std::string& opt) {
  // "--license" is accepted as a spelling of "--licence". A name missing from this list is
  // reported as an unknown option.
  static const char* const kValueOptions[] = {
      "--out", "--side-dir", "--image", "--licence", "--license", "--file", "--windows-file",
      "--system-file", "--method", "--meno", "--title", "--subtitle", "--defdir", "--languages",
      "--lic", "--task4", "--task10", "--task17", "--task18", "--pf", "--pl", "--tmp",
      "--image-filler", "--container-filler"};
  return std::find(std::begin(kValueOptions), std::end(kValueOptions), opt) !=
         std::end(kValueOptions);
}

// The uninstaller built with this makesetup: installed beside it
// (<prefix>/bin/makesetup and <prefix>/lib/tivra/uninstaller), or in the build
// tree (build/tools/makesetup and build/src/uninstaller/uninstaller).
std::string BuiltUninstaller() {
  std::error_code ec;
  // The program's own path on Linux. With ec, a failure does not throw.
  const std::filesystem::path own = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::filesystem::path folder = own.parent_path();
  std::string looked;
  for (const auto& candidate : {folder / "../lib/tivra/uninstaller",
                                folder / "../src/uninstaller/uninstaller"}) {
    // Normalising removes the ".." steps: /usr/bin/makesetup leads to /usr/lib/tivra/uninstaller,
    // and build/tools/makesetup leads to build/src/uninstaller/uninstaller.
    const std::filesystem::path path = candidate.lexically_normal();
    if (std::filesystem::is_regular_file(path, ec)) return path.string();
    // Collects both paths tried, joined with " or ", for the refusal below.
    looked += (looked.empty() ? "" : " or ") + path.string();
  }
  throw Failure{"--with-uninstaller: no uninstaller at " + looked};
}

int Run(int argc, char** argv) {
  platform::HeldFolders held;
  // The inspection modes count only as the first argument; anywhere else they are unknown options.
  if (argc >= 2) {
    const std::string first = argv[1];
    if (first == "--list" || first == "--verify" || first == "--extract")
      return Inspect(argc, argv, held);
  }
  packbuilder::PackageInput in;
  // The default matches "--method ... (default 2)" in the usage text.
  in.method = setup::PayloadMethod::PowerArc;
  auto& s = in.settings;
  std::string out, side_dir, image_path;
  std::string out_shown, side_dir_shown;  // as given, for the messages
  std::string licence_path, licence_shown;
  // Detect unless --licence-cp1250 appears anywhere on the line, since the licence file is read
  // only after all options are parsed.
  auto licence_bytes = packbuilder::TextFileBytes::Detect;
  bool with_uninstaller = false;

  // Options are taken left to right. A single-valued option given twice keeps its last value;
  // --file, --pf, --pl and --tmp add one item each time.
  for (int i = 1; i < argc; ++i) {
    const std::string opt = argv[i];
    // Options before --help have already been acted on, so an earlier bad option (a missing --file
    // host file, say) fails before the usage text is printed.
    if (opt == "--help" || opt == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (IsFlag(opt)) {
      if (opt == "--licence-cp1250") licence_bytes = packbuilder::TextFileBytes::Keep;
      else with_uninstaller = true;
      continue;
    }
    if (!TakesValue(opt)) throw Failure{"unknown option " + opt + " (see --help)"};
    // A value option as the last argument is refused rather than reading past argv.
    if (i + 1 >= argc) throw Failure{"option " + opt + " needs a value (see --help)"};
    const std::string v = argv[++i];
    const char* o = opt.c_str();
    // The assignment inside the call keeps the typed text in out_shown for messages, while out
    // gets the reachable host path.
    if (opt == "--out") out = HostArg(held, out_shown = v);
    else if (opt == "--side-dir") side_dir = HostArg(held, side_dir_shown = v);
    else if (opt == "--image") image_path = HostArg(held, v);
    else if (opt == "--licence" || opt == "--license") licence_path = HostArg(held, licence_shown = v);
    else if (opt == "--file") in.program_files.push_back(ReadFileArg(held, v, o));
    else if (opt == "--windows-file") in.windows_files.push_back(ReadFileArg(held, v, o));
    else if (opt == "--system-file") in.system_files.push_back(ReadFileArg(held, v, o));
    else if (opt == "--method") {
      // Only the exact digits are accepted; "02" or "2 " are refused.
      if (v == "0") in.method = setup::PayloadMethod::Stored;
      else if (v == "1") in.method = setup::PayloadMethod::Lzrw1Blocks;
      else if (v == "2") in.method = setup::PayloadMethod::PowerArc;
      else throw Failure{"--method wants 0, 1 or 2"};
    } else if (opt == "--meno") s.Meno = Cp(v, opt);
    else if (opt == "--title") s.MenoTitul = Cp(v, opt);
    else if (opt == "--subtitle") s.NText = Cp(v, opt);
    else if (opt == "--defdir") s.DefDir = packbuilder::PackagePathFromAuthor(Cp(v, opt));
    else if (opt == "--languages") {
      // Giving --languages clears all three, so only the listed ones stay on. An empty value
      // leaves none.
      s.SK = s.CZ = s.EN = false;
      size_t pos = 0;
      // For "SK,,EN": "SK" at 0, an empty item at 3 that is skipped, then "EN" at 4 with no comma
      // after it, which ends the loop. A trailing comma yields an empty last item, which is also
      // skipped.
      while (pos <= v.size()) {
        const auto comma = v.find(',', pos);
        const std::string lang =
            v.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        if (lang == "SK") s.SK = true;
        else if (lang == "CZ") s.CZ = true;
        else if (lang == "EN") s.EN = true;
        else if (!lang.empty()) throw Failure{"--languages: unknown language '" + lang + "'"};
        if (comma == std::string::npos) break;
        pos = comma + 1;
      }
    } else if (opt == "--lic") s.Lic = Cp(v, opt);
    else if (opt == "--task4") s.Task4 = Cp(v, opt);
    else if (opt == "--task10") s.Task10 = Cp(v, opt);
    else if (opt == "--task17") s.Task17 = Cp(v, opt);
    else if (opt == "--task18") s.Task18 = Cp(v, opt);
    else if (opt == "--pf") s.PF.push_back(ReadShortcutArg(v, o));
    else if (opt == "--pl") s.PL.push_back(ReadShortcutArg(v, o));
    else if (opt == "--tmp") s.TMP.push_back(packbuilder::PackagePathFromAuthor(Cp(v, opt)));
    else if (opt == "--image-filler") in.image_filler = ReadHexByte(v, o);
    else if (opt == "--container-filler") in.container_filler = ReadHexByte(v, o);
  }

  // Both empty or both given is refused.
  if (out.empty() == side_dir.empty()) throw Failure{"give exactly one of --out and --side-dir"};
  // The side-file form may come without an image; the embedded form is built around one.
  if (!out.empty() && image_path.empty()) throw Failure{"--out needs --image"};
  if (with_uninstaller) {
    for (const auto& f : in.program_files)
      if (platform::SameTextCp1250(f.payload_path, "uninstaller.exe"))
        throw Failure{"--with-uninstaller: the package has an uninstaller.exe already"};
    // Appended after all --file entries, so its entry number is the count of program files before
    // it.
    in.program_files.push_back({"uninstaller.exe", platform::ReadFileBytes(BuiltUninstaller())});
    // This overrides any --task10 given on the line.
    s.Task10 = "1";
  }
  const size_t n_files = in.program_files.size() + in.windows_files.size() + in.system_files.size();
  // Refused here with exit 2, before the licence or the image is read.
  if (n_files == 0) throw Failure{"no files given (--file, --windows-file, --system-file)"};
  if (!licence_path.empty())
    in.licence = packbuilder::WizardTextFile(platform::ReadFileBytes(licence_path), licence_bytes,
                                             licence_shown);
  else if (s.Lic == "licencia")
    std::fputs("makesetup: warning: Lic=licencia without --licence: the licence is empty\n",
               stderr);
  // Runs after all inputs are gathered and before any output exists, so a refusal here leaves
  // nothing written.
  packbuilder::CheckPackageInput(in, out.empty() ? packbuilder::PackageForm::SideFiles
                                                 : packbuilder::PackageForm::Embedded);

  packbuilder::BuiltPackage p;
  if (!out.empty()) {
    // The image is read only for the embedded form and only after the checks pass.
    in.image = platform::ReadFileBytes(image_path);
    p = packbuilder::WriteEmbedded(in, out);
    // The setup file runs like the image did.
    std::filesystem::permissions(platform::ToHostPath(out),
                                 std::filesystem::status(platform::ToHostPath(image_path)).permissions(),
                                 std::filesystem::perm_options::replace);
    // X and Y are the offsets the builder reports; the fillers (--image-filler,
    // --container-filler) sit at X-1 and Y.
    std::printf("%s: %zu bytes, X=%d Y=%d, method %c, %zu entries, payload %zu bytes\n",
                out_shown.c_str(), p.setup_file.size(), p.X, p.Y, packbuilder::MethodDigit(in.method),
                p.entries.size(), p.payload.size());
  } else {
    // Creates the folder and its parents only when it is missing. An existing folder is written
    // into as it is.
    if (!platform::DirectoryExists(side_dir) && !platform::ForceDirectories(side_dir))
      throw Failure{"cannot create folder " + side_dir_shown};
    p = packbuilder::WriteSideFiles(in, side_dir);
    if (!image_path.empty())  // keeps the image's permissions (executable)
      std::filesystem::copy_file(platform::ToHostPath(image_path),
                                 platform::ToHostPath(platform::IncludeTrailingDelimiter(side_dir) +
                                                      platform::ExtractFileName(image_path)),
                                 std::filesystem::copy_options::overwrite_existing);
    std::printf("%s: install.dat (%zu bytes) and %s (%zu bytes), method %c, %zu entries\n",
                side_dir_shown.c_str(), p.config.size(),
                platform::Cp1250ToUtf8(s.Meno).c_str(), p.container.size(),
                packbuilder::MethodDigit(in.method), p.entries.size());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    // Failure does not derive from std::exception, so it needs its own handler; anything else
    // thrown is not caught here.
    return Run(argc, argv);
  } catch (const Failure& f) {
    std::fprintf(stderr, "makesetup: %s\n", f.text.c_str());
    return 2;
  } catch (const packbuilder::EAuthorInput& e) {  // already UTF-8
    std::fprintf(stderr, "makesetup: %s\n", e.what());
    return 2;
  } catch (const std::exception& e) {  // the platform's texts are Windows-1250
    // Other errors, such as a file that cannot be read or written, give exit 1 as the usage text
    // states.
    std::fprintf(stderr, "makesetup: %s\n", platform::Cp1250ToUtf8(e.what()).c_str());
    return 1;
  }
}
