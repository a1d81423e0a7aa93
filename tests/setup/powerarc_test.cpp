// The PowerArc container stream, the module registry with our own XOR test
// module libraries, the worker thread and pipe path, and the file-to-file
// decompression the setup runs.
#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <iterator>
#include <string>
#include <vector>

#include "archive_test_data.h"
#include "finishes_within.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/stream.h"
#include "setup/archive/decompress_power_arc_file.h"
#include "setup/archive/power_arc.h"
#include "setup/archive/power_arc_modules.h"
#include "temp_folder.h"

// The test process's environment, copied into the helper program's environment with any
// LD_LIBRARY_PATH entry dropped and replaced.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using archive_test::BzipContainer;
using archive_test::Drain;
using archive_test::FinishesWithin;
using archive_test::MakeNoise;
using archive_test::MakePayload;
using archive_test::XorContainer;
using platform::SeekOrigin;
using platform::TMemoryStream;
using setup::EBZCompressionError;
using setup::EBZip2Error;
using setup::EPowerArcError;
using setup::ModuleRegistry;
using setup::TPowerArcDecompressStream;

// The identifier is taken as exactly POWERARC_MODULE_ID_LENGTH bytes rather than read up to a
// terminator, so it compares directly with strings such as "BZIP0001".
std::string IdOf(const setup::TPowerArcModule& module) {
  return std::string(module.Info->ModuleId, POWERARC_MODULE_ID_LENGTH);
}

// True while the library at path is loaded in this process.
bool LibraryIsLoaded(const char* path) {
  // RTLD_NOLOAD makes dlopen return a handle only for a library that is already mapped, without
  // loading it; the reference this takes is dropped at once so the check itself never keeps a
  // library loaded.
  void* handle = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr) return false;
  dlclose(handle);
  return true;
}

// A source that fails with an I/O error once fail_at bytes have been read.
class FailingStream : public TMemoryStream {
 public:
  FailingStream(std::string bytes, int64_t fail_at) : TMemoryStream(std::move(bytes)), fail_at_(fail_at) {}
  // Reads are clipped so none crosses fail_at_, and the first read that starts at or past it
  // throws: with fail_at_ 50000 and the position at 49000, a 4096-byte request returns 1000 and
  // the next read raises EInOutError.
  int64_t Read(void* buffer, int64_t count) override {
    if (Position() >= fail_at_) throw platform::EInOutError("Read error on file \"source\"");
    return TMemoryStream::Read(buffer, std::min(count, fail_at_ - Position()));
  }

 private:
  // Byte offset in the source at which reading starts to fail.
  int64_t fail_at_;
};

using test_support::TempFolder;

// --- The container stream with the built-in module ----------------------

TEST(PowerArcDecompressStream, BuiltInModuleYieldsThePayloadThenZero) {
  ModuleRegistry registry;
  const std::string payload = MakePayload(100000);
  TMemoryStream source(BzipContainer(payload));
  // The constructor reads the container's identifier and picks the module; index 0 is the built-in
  // BZIP entry.
  TPowerArcDecompressStream stream(registry, source);
  std::vector<int64_t> totals;
  stream.OnProgress = [&totals](int64_t total) { totals.push_back(total); };
  EXPECT_EQ(stream.ModuleIndex(), 0);

  const auto drained = Drain(stream);
  // The built-in module ends the stream with a Read result of 0, while an external module ends it
  // with -1 (see the worker tests).
  EXPECT_EQ(drained.last, 0);
  EXPECT_TRUE(drained.bytes == payload);
  // Seek(0, Current) reports the decompressed bytes handed out so far, not the position in the
  // compressed source.
  EXPECT_EQ(stream.Seek(0, SeekOrigin::Current), 100000);
  ASSERT_FALSE(totals.empty());
  EXPECT_EQ(totals.back(), 100000);
}

// Every case is rejected in the constructor with the same message: containers shorter than the
// identifier, unknown or differently cased identifiers, and TEST0001, which this registry lacks
// because it holds only the built-in module.
TEST(PowerArcDecompressStream, UnknownOrShortIdentifierIsRejected) {
  ModuleRegistry registry;
  const std::string stream = archive_test::Bzip2("payload");
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty container", ""},
      {"four bytes", "BZIP"},
      {"seven bytes", "BZIP000"},
      {"unknown identifier", "ZZZZ0001" + stream},
      {"identifier in other case", "bzip0001" + stream},
      {"module not loaded", XorContainer("TEST0001", "payload")},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    TMemoryStream source(bytes);
    try {
      TPowerArcDecompressStream s(registry, source);
      ADD_FAILURE() << "accepted";
    } catch (const EPowerArcError& e) {
      EXPECT_STREQ(e.what(), "Invalid acrhive index");
    }
  }
}

TEST(PowerArcDecompressStream, ExtraByteAfterTheStreamFails) {
  ModuleRegistry registry;
  const std::string payload = MakePayload(20000);
  // One zero byte follows a complete bzip2 stream.
  TMemoryStream source(BzipContainer(payload) + std::string(1, '\0'));
  TPowerArcDecompressStream stream(registry, source);
  std::string block(4096, '\0');
  std::string got;
  try {
    for (;;) {
      const int64_t n = stream.Read(block.data(), 4096);
      if (n <= 0) break;
      got.append(block.data(), static_cast<size_t>(n));
    }
    ADD_FAILURE() << "the extra byte went unnoticed";
  } catch (const EBZCompressionError& e) {
    EXPECT_STREQ(e.what(), "error -1");
  }
  // Whatever arrived before the error is a true prefix of the payload.
  EXPECT_EQ(got, payload.substr(0, got.size()));
  // Fewer than one block may be missing, so the error surfaces only at the end: with a 20000-byte
  // payload, got must exceed 15904 bytes.
  EXPECT_GT(got.size() + 4096, payload.size());
}

TEST(PowerArcDecompressStream, SeekAnswersOnlyThePositionQueryAndWriteFails) {
  ModuleRegistry registry;
  TMemoryStream source(BzipContainer(MakePayload(20000)));
  TPowerArcDecompressStream stream(registry, source);
  std::string block(5000, '\0');
  ASSERT_EQ(stream.Read(block.data(), 5000), 5000);
  EXPECT_EQ(stream.Seek(0, SeekOrigin::Current), 5000);
  // Only the position query (0, Current) is answered; a zero offset from Beginning or End is
  // refused just like a real move.
  for (auto [offset, origin] : {std::pair{int64_t{0}, SeekOrigin::Beginning},
                                {int64_t{1}, SeekOrigin::Current},
                                {int64_t{0}, SeekOrigin::End}}) {
    try {
      stream.Seek(offset, origin);
      ADD_FAILURE() << "seek " << offset << " succeeded";
    } catch (const EPowerArcError& e) {
      EXPECT_STREQ(e.what(), "Invalid stream operation");
    }
  }
  try {
    stream.Write("x", 1);
    ADD_FAILURE() << "write succeeded";
  } catch (const EPowerArcError& e) {
    EXPECT_STREQ(e.what(), "Invalid stream operation");
  }
}

// --- The module registry --------------------------------------------------

TEST(ModuleRegistry, BuiltInModuleIsEntryZero) {
  ModuleRegistry registry;
  ASSERT_EQ(registry.Count(), 1);
  // The built-in entry has no library behind it: no name, no loaded handle, no options and null
  // function pointers.
  const auto& built_in = registry.Module(0);
  EXPECT_EQ(built_in.Name, "");
  EXPECT_FALSE(built_in.Handle.Loaded());
  EXPECT_STREQ(built_in.Info->Signature, "AA6F3C60-37D7-11D4-B4BF-D80DBEC04C01");
  EXPECT_STREQ(built_in.Info->Name, "BZIP");
  // rfind with position 0 checks that the description starts with this line.
  EXPECT_EQ(std::string(built_in.Info->Description).rfind("BWT Compression engine\r\n", 0), 0u);
  EXPECT_TRUE(built_in.Options.empty());
  EXPECT_EQ(built_in.Info->Reserved1, 209);
  EXPECT_EQ(built_in.Info->Reserved2, 209);
  EXPECT_EQ(IdOf(built_in), "BZIP0001");
  EXPECT_EQ(built_in.Decompress, nullptr);
  EXPECT_EQ(built_in.SetOptions, nullptr);
}

TEST(ModuleRegistry, NoOptionalLibrariesLeaveTheBuiltInModuleOnly) {
  ModuleRegistry registry;
  // The test process's library search path holds none of the optional libraries, so the registry
  // stays at the built-in entry and bzip2 containers still decode.
  registry.LoadOptionalModules();
  ASSERT_EQ(registry.Count(), 1);
  const std::string payload = MakePayload(30000);
  TMemoryStream source(BzipContainer(payload));
  TPowerArcDecompressStream stream(registry, source);
  EXPECT_TRUE(Drain(stream).bytes == payload);
}

// Each case uses a fresh registry; a refused library returns -1, adds no entry and must be
// unloaded again afterwards.
TEST(ModuleRegistry, UnfitLibrariesAreReleasedAndNotRegistered) {
  TempFolder temp;
  // A text file named like a module library, so only its content makes the load fail.
  const std::string text_file = temp.File("PowerPPM.dll");
  platform::WriteFileBytes(text_file, "not a library\r\n");
  struct Case {
    const char* name;
    const char* path;
    int expected;
  };
  const std::vector<Case> cases = {
      {"no such file", "/nonexistent/PowerZIP.dll", -1},
      {"not a library", text_file.c_str(), -1},
      {"lacks GetPowerArcModuleInfo", MODLIB_NO_INFO, -1},
      {"wrong signature", MODLIB_BAD_SIGNATURE, -1},
      {"lacks Decompress", MODLIB_NO_DECOMPRESS, -1},
      // The built-in module keeps its identifier: the library's load answers
      // the built-in entry.
      {"identifier BZIP0001", MODLIB_BUILTIN_ID, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModuleRegistry registry;
    // The BZIP0001 case returns 0, the existing entry; the library is still released and entry 0
    // keeps its null Decompress, so the built-in module is not replaced.
    EXPECT_EQ(registry.LoadModule(c.path), c.expected);
    EXPECT_EQ(registry.Count(), 1);
    EXPECT_FALSE(LibraryIsLoaded(c.path));
    EXPECT_EQ(IdOf(registry.Module(0)), "BZIP0001");
    EXPECT_EQ(registry.Module(0).Decompress, nullptr);
  }
}

TEST(ModuleRegistry, GoodLibraryIsAppendedOnceAndReleasedAtTearDown) {
  {
    ModuleRegistry registry;
    ASSERT_EQ(registry.LoadModule(MODLIB_GOOD), 1);
    const auto& module = registry.Module(1);
    // Name holds the path as it was passed to LoadModule.
    EXPECT_EQ(module.Name, MODLIB_GOOD);
    EXPECT_EQ(IdOf(module), "TEST0001");
    EXPECT_EQ(module.Options, (std::vector<std::string>{"key=tivra", "block=4096"}));
    EXPECT_NE(module.Decompress, nullptr);
    // A second library with the same identifier answers the first's entry.
    EXPECT_EQ(registry.LoadModule(MODLIB_GOOD), 1);
    EXPECT_EQ(registry.LoadModule(MODLIB_THROWS), 2);
    EXPECT_EQ(registry.Count(), 3);
    // MODLIB_THROWS registers under TEST0002, the identifier the decoder-failure test uses.
    EXPECT_EQ(registry.Find("TEST0002"), 2);
    EXPECT_TRUE(LibraryIsLoaded(MODLIB_GOOD));

    // Clear drops every entry, the built-in one included, and unloads each library it loaded.
    registry.Clear();
    EXPECT_EQ(registry.Count(), 0);
    EXPECT_FALSE(LibraryIsLoaded(MODLIB_GOOD));
    EXPECT_FALSE(LibraryIsLoaded(MODLIB_THROWS));
  }
  ModuleRegistry registry;
  // A new registry loads the same library again at index 1, so the earlier registry left nothing
  // behind that blocks a reload.
  ASSERT_EQ(registry.LoadModule(MODLIB_GOOD), 1);
}

TEST(ModuleRegistryStartup, FindsTheOptionalLibrariesThroughTheLibrarySearchPath) {
  // The loader reads LD_LIBRARY_PATH when a program starts, so the search is
  // tried in a helper program started with the good module's folder as its
  // search path (tests/setup/library_search_probe.cpp).
  TempFolder temp;
  const std::string log = temp.File("child.log");
  std::vector<std::string> env;
  // The 16 compared characters are exactly "LD_LIBRARY_PATH=", so only that variable is dropped
  // before the replacement is added.
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::strncmp(*e, "LD_LIBRARY_PATH=", 16) != 0) env.emplace_back(*e);
  }
  env.push_back("LD_LIBRARY_PATH=" + platform::ExtractFilePath(MODLIB_GOOD));
  std::vector<std::string> args = {LIBRARY_SEARCH_PROBE};
  std::vector<char*> argv, envp;
  // argv and envp point into the strings held by args and env, so those vectors must stay alive
  // and unresized until posix_spawn returns.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's stdout opens on the log file and stderr is duplicated onto it, so both outputs
  // land in one file.
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  // The log is read only after waitpid, once the child can no longer write to it.
  ASSERT_EQ(waitpid(pid, &status, 0), pid);

  std::ifstream in(log);
  const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  // The probe's whole output must be this one line naming PowerRANK.dll.
  EXPECT_EQ(output, "found PowerRANK.dll\n");
}

// --- External modules: the worker thread and the pipe ---------------------

TEST(PowerArcWorker, ExternalModuleDecodesThroughThePipe) {
  ModuleRegistry registry;
  ASSERT_EQ(registry.LoadModule(MODLIB_GOOD), 1);
  // Far more than the pipe holds, so the worker blocks on a full pipe.
  const std::string payload = MakeNoise(200 * 1024);
  TMemoryStream source(XorContainer("TEST0001", payload));
  TPowerArcDecompressStream stream(registry, source);
  // TEST0001 selects the external module at index 1, so decoding runs on the worker thread behind
  // the pipe.
  EXPECT_EQ(stream.ModuleIndex(), 1);
  std::vector<int64_t> totals;
  stream.OnProgress = [&totals](int64_t total) { totals.push_back(total); };

  // A zero-length read returns 0 without ending the stream: the full payload still follows.
  EXPECT_EQ(stream.Read(nullptr, 0), 0);
  const auto drained = Drain(stream);
  // An external module's stream ends with -1, and a further read at the end returns -1 again.
  EXPECT_EQ(drained.last, -1);
  EXPECT_TRUE(drained.bytes == payload);
  char more[8];
  EXPECT_EQ(stream.Read(more, sizeof more), -1);
  EXPECT_EQ(stream.Seek(0, SeekOrigin::Current), static_cast<int64_t>(payload.size()));
  ASSERT_FALSE(totals.empty());
  EXPECT_EQ(totals.back(), static_cast<int64_t>(payload.size()));
  // Progress totals only ever grow, and the last one equals the payload size.
  for (size_t i = 1; i < totals.size(); ++i) EXPECT_LT(totals[i - 1], totals[i]);
}

TEST(PowerArcWorker, FreeingTheStreamEarlyStopsTheWorker) {
  ModuleRegistry registry;
  ASSERT_EQ(registry.LoadModule(MODLIB_GOOD), 1);
  const std::string payload = MakeNoise(200 * 1024);
  const std::string container = XorContainer("TEST0001", payload);
  TMemoryStream source(container);
  // The 20-second limit covers the destructor; if freeing the stream waited for the worker to
  // decode all of its input, or hung, the test fails.
  FinishesWithin(std::chrono::seconds(20), [&] {
    TPowerArcDecompressStream stream(registry, source);
    std::string block(5000, '\0');
    ASSERT_EQ(stream.Read(block.data(), 5000), 5000);
    EXPECT_EQ(block, payload.substr(0, 5000));
    // The worker now blocks on the full pipe; freeing the stream closes the
    // read end under it. Its next write fails (no SIGPIPE ends the program)
    // and the decoder stops.
  });
  // A source position short of the container's end shows that the decoder stopped reading early.
  EXPECT_LT(source.Position(), static_cast<int64_t>(container.size()))
      << "the decoder ran to the end of its input instead of stopping";
}

TEST(PowerArcWorker, DecoderFailureIsReportedNotTakenForTheEnd) {
  ModuleRegistry registry;
  ASSERT_EQ(registry.LoadModule(MODLIB_GOOD), 1);
  ASSERT_EQ(registry.LoadModule(MODLIB_THROWS), 2);
  const std::string payload = MakePayload(100000);
  const std::string good = XorContainer("TEST0001", payload);
  struct Case {
    const char* name;
    // Held through a pointer so that FailingStream, whose Read overrides TMemoryStream's, can sit
    // in the same list.
    std::unique_ptr<TMemoryStream> source;
  };
  std::vector<Case> cases;
  // The source fails halfway, at 50000 bytes, while the worker's decoder is reading it.
  cases.push_back({"source fails under the decoder", std::make_unique<FailingStream>(good, 50000)});
  cases.push_back({"decoder raises an exception",
                   std::make_unique<TMemoryStream>(XorContainer("TEST0002", payload))});
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPowerArcDecompressStream stream(registry, *c.source);
    std::string got;
    std::string block(4096, '\0');
    try {
      for (;;) {
        const int64_t n = stream.Read(block.data(), 4096);
        if (n <= 0) break;
        got.append(block.data(), static_cast<size_t>(n));
      }
      ADD_FAILURE() << "a partial payload of " << got.size() << " bytes passed as complete";
    } catch (const EPowerArcError& e) {
      // Both failures reach the reader as "Decompression failed" instead of a 0 or -1 end, so a
      // truncated payload can't pass as complete.
      EXPECT_STREQ(e.what(), "Decompression failed");
    }
    EXPECT_LT(got.size(), payload.size());
    EXPECT_EQ(got, payload.substr(0, got.size()));
  }
}

// --- File to file ----------------------------------------------------------

TEST(DecompressPowerArcFile, WritesThePayloadIntoANewFile) {
  ModuleRegistry registry;
  ASSERT_EQ(registry.LoadModule(MODLIB_GOOD), 1);
  TempFolder temp;
  const std::string payload = MakePayload(150000);
  struct Case {
    const char* name;
    std::string container;
  };
  const std::vector<Case> cases = {
      {"built-in module", BzipContainer(payload)},
      {"external module", XorContainer("TEST0001", payload)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The container is written under the .datt name and decoded into the .dat file.
    platform::WriteFileBytes(temp.File("data.cab.datt"), c.container);
    // A longer file of the same name is replaced, not overwritten in part.
    platform::WriteFileBytes(temp.File("data.cab.dat"), std::string(400000, 'Q'));
    int64_t last_total = 0;
    // The result is the count of bytes written; the callback receives running totals, the last
    // equal to that count.
    const int64_t written = setup::DecompressPowerArcFile(
        registry, temp.File("data.cab.datt"), temp.File("data.cab.dat"),
        [&last_total](int64_t total) { last_total = total; });
    EXPECT_EQ(written, static_cast<int64_t>(payload.size()));
    EXPECT_EQ(last_total, static_cast<int64_t>(payload.size()));
    EXPECT_TRUE(platform::ReadFileBytes(temp.File("data.cab.dat")) == payload);
  }
}

TEST(DecompressPowerArcFile, DamagedOrMissingContainerFails) {
  ModuleRegistry registry;
  TempFolder temp;
  std::string damaged = BzipContainer(MakePayload(50000));
  // XOR with 0x20 flips one bit in the middle of the compressed data; the bzip2 decoder raises
  // EBZip2Error.
  damaged[damaged.size() / 2] ^= 0x20;
  platform::WriteFileBytes(temp.File("damaged"), damaged);
  EXPECT_THROW(setup::DecompressPowerArcFile(registry, temp.File("damaged"), temp.File("out")),
               EBZip2Error);
  // Four bytes cannot hold a whole identifier, so the container check fails before any decoding.
  platform::WriteFileBytes(temp.File("short"), "BZIP");
  EXPECT_THROW(setup::DecompressPowerArcFile(registry, temp.File("short"), temp.File("out")),
               EPowerArcError);
  // These calls pass no progress callback; a missing source raises EInOutError.
  EXPECT_THROW(setup::DecompressPowerArcFile(registry, temp.File("missing"), temp.File("out")),
               platform::EInOutError);
}

// --- Inputs kept from fuzzing ------------------------------------------------
// data/powerarc holds the fuzzer's minimised corpus, which reaches every
// error path of the stream; an input that ever crashes it goes there too.

// What one kept input does: the bytes it decodes to (count and FNV-1a hash)
// and the Read result that ends it, or the error it raises.
std::string Outcome(const std::string& input) {
  // A fresh registry with only the built-in module, so every input not identified as BZIP0001 is
  // rejected.
  ModuleRegistry registry;
  TMemoryStream source(input);
  try {
    TPowerArcDecompressStream stream(registry, source);
    std::string block(4096, '\0');
    int64_t total = 0;
    int64_t last = 0;
    // FNV-1a's 64-bit offset basis; each byte is XORed in and then multiplied by the FNV prime
    // below.
    uint64_t hash = 1469598103934665603ull;
    // The 64 MiB cap stops inputs that decode to very large output; it is checked before each
    // read, so the total may pass it by up to one block.
    while (total < (int64_t{64} << 20)) {
      last = stream.Read(block.data(), 4096);
      if (last <= 0) break;
      for (int64_t i = 0; i < last; ++i)
        hash = (hash ^ static_cast<unsigned char>(block[static_cast<size_t>(i)])) *
               1099511628211ull;
      total += last;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    // For example "30000 bytes 0123456789abcdef, then 0": count, hash as 16 hex digits, and the
    // Read result that ended the loop.
    return std::to_string(total) + " bytes " + hex + ", then " + std::to_string(last);
  } catch (const EPowerArcError& e) {
    return std::string("EPowerArcError: ") + e.what();
  } catch (const setup::EBZCompressionError& e) {
    return std::string("EBZCompressionError: ") + e.what();
  } catch (const setup::EBZDecompressionError& e) {
    return std::string("EBZDecompressionError: ") + e.what();
  }
}

TEST(PowerArcRegression, KeptFuzzInputsEndOrFailAsRecorded) {
  // Under the sanitizers, any memory fault here ends the run; otherwise each
  // input gives exactly the outcome recorded for it.
  const std::map<std::string, std::string> expected = {
#include "data/powerarc_outcomes.inc"
  };
  // TEST_DATA_DIR is the data folder's path, defined for the test build.
  const fs::path folder = fs::path(TEST_DATA_DIR) / "powerarc";
  ASSERT_TRUE(fs::is_directory(folder));
  std::set<std::string> seen;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    seen.insert(name);
    const auto it = expected.find(name);
    const std::string outcome = Outcome(platform::ReadFileBytes(entry.path().string()));
    // An unrecorded input's message is written in the form of an entry of the included table,
    // ready to be added to it.
    if (it == expected.end()) {
      ADD_FAILURE() << "kept input without a recorded outcome: {\"" << name << "\", \""
                    << outcome << "\"},";
      continue;
    }
    EXPECT_EQ(outcome, it->second) << name;
  }
  // Every recorded outcome must still have its input file in the folder.
  for (const auto& [name, outcome] : expected)
    EXPECT_TRUE(seen.count(name)) << "recorded outcome without its input: " << name;
}

}  // namespace
