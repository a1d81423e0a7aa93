// A removal killed at any moment is finished by running the uninstaller
// again: the removal runs in a child process killed after each of its
// steps in turn, then a second run over the same log must leave the test's
// folder as it was before the installation, with no journal left.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "installed_prefix.h"
#include "uninstaller/removal.h"
#include "uninstaller/uninstall_run.h"

namespace uninstaller {
namespace {

using testing::Installed;

// Runs the removal in a child killed after step `kill_after`; true when the
// child was killed (false when the removal ended first).
bool RemoveAndKillAfter(const Installed& p, size_t kill_after) {
  const pid_t child = fork();
  if (child == 0) {
    try {
      const LogText log = ReadLog(p.LogPath());
      const UninstallContext context = p.Context();
      const RemovalPlan plan = PlanRemoval(log, context);
      RemoveInstallation(
          plan, log, p.LogPath(),
          [kill_after](size_t done, size_t) {
            if (done == kill_after) raise(SIGKILL);
          },
          context.env);
    } catch (...) {
      _exit(3);
    }
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST(KilledRemoval, ASecondRunFinishesWhereverTheFirstWasKilled) {
  size_t killed_runs = 0;
  for (size_t step = 1;; ++step) {
    SCOPED_TRACE("killed after step " + std::to_string(step));
    Installed p;
    p.Install();
    if (!RemoveAndKillAfter(p, step)) break;
    ++killed_runs;
    std::ostringstream err;
    EXPECT_EQ(RunSilent(p.Context(), err), kAllGone) << err.str();
    EXPECT_EQ(p.Everything(), p.Before());
    std::error_code ec;
    EXPECT_TRUE(std::filesystem::is_empty(p.Host("state/pakset/uninstall"), ec) || ec)
        << "a journal is left";
    ASSERT_LT(step, 100u);
  }
  // Every step of the removal, the log's and its folder's among them.
  EXPECT_GT(killed_runs, 15u);
}

}  // namespace
}  // namespace uninstaller
