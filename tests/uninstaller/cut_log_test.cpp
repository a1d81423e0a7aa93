// A log cut short (a full disk, a copy broken off) no longer lists all that
// the installation made: it is refused before anything is removed, so the
// installation and the log stay for a whole log or a setup run to mend. The
// cuts are taken from a real installed log: after each of its lines, and
// inside the header line.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "installed_prefix.h"
#include "platform/files.h"
#include "uninstaller/uninstall_run.h"

namespace uninstaller {
namespace {

using testing::Installed;

struct Cut {
  size_t length;
  std::string where;  // the text the cut log ends with
};

// The log cut after every line but the last, and in the middle of the
// header line.
std::vector<Cut> CutsOf(const std::string& log) {
  std::vector<Cut> cuts;
  const size_t header = log.find("ProgramDate=");
  const size_t header_end = log.find("\r\n", header);
  cuts.push_back({(header + header_end) / 2, "inside the header line"});
  for (size_t at = log.find("\r\n"); at != std::string::npos && at + 2 < log.size();
       at = log.find("\r\n", at + 2)) {
    const size_t line_start = log.rfind("\r\n", at - 1);
    cuts.push_back({at + 2, "after line \"" +
                                log.substr(line_start == std::string::npos ? 0 : line_start + 2,
                                           at - (line_start == std::string::npos ? 0 : line_start + 2)) +
                                "\""});
  }
  return cuts;
}

TEST(CutLog, EveryCutIsRefusedBeforeAnythingIsRemoved) {
  Installed p;
  p.Install();
  const std::string log = platform::ReadFileBytes(p.LogPath());
  const std::vector<Cut> cuts = CutsOf(log);
  // The one cut that ends as every setup run ends a log: after [SUM], where
  // a package without [TMP] names ends. Its run leaves the [TMP] name, and
  // with it the folder and the log.
  const std::string sum_end = "[SUM]\r\nAll=3\r\n\r\n";
  ASSERT_NE(log.find(sum_end + "[TMP]\r\n0=lang.ini\r\n\r\n"), std::string::npos) << log;
  const auto installed = p.Everything();
  for (const Cut& cut : cuts) {
    SCOPED_TRACE("cut " + cut.where);
    const std::string bytes = log.substr(0, cut.length);
    if (bytes.size() >= sum_end.size() &&
        bytes.compare(bytes.size() - sum_end.size(), sum_end.size(), sum_end) == 0)
      continue;
    platform::WriteFileBytes(p.LogPath(), bytes);
    std::ostringstream err;
    EXPECT_EQ(RunSilent(p.Context(), err), kLogRefused) << err.str();
    EXPECT_NE(err.str().find("is refused"), std::string::npos) << err.str();
    auto now = p.Everything();
    now["prefix/drive_c/TIVRA 1.0/uninstall.log"] = installed.at("prefix/drive_c/TIVRA 1.0/uninstall.log");
    EXPECT_EQ(now, installed) << "something was touched";
    EXPECT_EQ(platform::ReadFileBytes(p.LogPath()), bytes);
  }

  platform::WriteFileBytes(p.LogPath(), log.substr(0, log.find(sum_end) + sum_end.size()));
  std::ostringstream err;
  EXPECT_EQ(RunSilent(p.Context(), err), kSomethingLeft) << err.str();
  EXPECT_TRUE(p.Exists("c/TIVRA 1.0/lang.ini"));
  EXPECT_TRUE(p.Exists("c/TIVRA 1.0/uninstall.log"));
  EXPECT_NE(err.str().find("kept the folder C:\\TIVRA 1.0: it holds other files"), std::string::npos)
      << err.str();

  // The whole log finishes the job.
  platform::WriteFileBytes(p.LogPath(), log);
  std::ostringstream whole;
  EXPECT_EQ(RunSilent(p.Context(), whole), kAllGone) << whole.str();
  EXPECT_EQ(p.Everything(), p.Before());
}

}  // namespace
}  // namespace uninstaller
