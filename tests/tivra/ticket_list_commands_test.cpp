/*
 * Tests the generator window's list commands on the headless back-end. Button1 saves the list into
 * the archiv folder through a save dialog. Button7 opens a ticket file through an open dialog,
 * replacing the list and putting the count into Edit1. Button10 empties the list. The backend
 * hands out the answers queued with AnswerFileDialog to the dialogs in the order given;
 * std::nullopt stands for a cancel. It records every dialog, every message and every message pump.
 * Inside runs the clicks while the window is shown, so assertions on the window come after it.
 */
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <csignal>
#include <filesystem>

#include <gtest/gtest.h>

#include "list_window_fixture.h"
#include "platform/cp1250.h"
#include "platform/files.h"
#include "platform/safe_write.h"

namespace tivra {
namespace {

using platform::W;
using Lines = std::vector<std::string>;

class TicketListCommands : public testing::GeneratorWindowFixture {};

// Only the fork test uses this, hence [[maybe_unused]] on Windows. Names are sorted so that
// comparisons do not depend on the order the directory lists them in.
[[maybe_unused]] Lines NamesIn(const std::string& folder) {
  Lines names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The dialog answers "zoznam" without an extension, and the file lands at "zoznam.txt". The archiv
// folder is made on the way.
TEST_F(TicketListCommands, SavingThreeLinesWritesFourIntoArchiv) {
  const Lines list{"00001>   4,18,25", W("ABCDE*   5,12,33"), ""};
  const std::string archiv = ProgramFolder() + "archiv";
  backend.AnswerFileDialog(archiv + "/zoznam");  // the dialog adds ".txt"
  long pumps = 0;
  Inside([&] {
    SetList(list);
    // Pumps are counted only across the click, so the pumps of SetList and of opening the window
    // do not count.
    const long before = backend.Pumps;
    g.Button1.Click();
    pumps = backend.Pumps - before;
  });
  EXPECT_TRUE(backend.Messages.empty());
  EXPECT_EQ(platform::ReadFileBytes(archiv + "/zoznam.txt"),
            "3\r\n00001>   4,18,25\r\n" + W("ABCDE*   5,12,33") + "\r\n\r\n");
  EXPECT_GE(pumps, 3);  // the window is served after every line
  ASSERT_EQ(backend.FileDialogs.size(), 1u);
  EXPECT_EQ(backend.FileDialogs[0].Kind, forms::FileDialogKind::Save);
  EXPECT_EQ(backend.FileDialogs[0].Filter, W("Textové súbory|*.txt"));
  EXPECT_EQ(backend.FileDialogs[0].DefaultExt, "txt");
  // After a save the current folder is archiv. Both sides get a trailing delimiter so the
  // comparison does not hinge on how either path ends.
  EXPECT_EQ(platform::IncludeTrailingDelimiter(platform::GetCurrentDir()),
            platform::IncludeTrailingDelimiter(archiv));
}

// With nothing to save, no dialog is shown and archiv is not even created.
TEST_F(TicketListCommands, SavingAnEmptyListDoesNothing) {
  Inside([&] { g.Button1.Click(); });
  EXPECT_TRUE(backend.FileDialogs.empty());
  EXPECT_FALSE(platform::DirectoryExists(ProgramFolder() + "archiv"));
}

// The old file is longer than the new text, so an exact match shows the file was replaced, not
// written over in place. The second click gets the queued cancel and must leave the first save
// intact.
TEST_F(TicketListCommands, SavingReplacesAFileAndACancelWritesNothing) {
  const std::string path = ProgramFolder() + "archiv/zoznam.txt";
  platform::CreateDir(ProgramFolder() + "archiv");
  platform::WriteFileBytes(path, "old content that is longer than the new one\r\n");
  backend.AnswerFileDialog(path);
  backend.AnswerFileDialog(std::nullopt);
  Inside([&] {
    SetList({"00001>   7"});
    g.Button1.Click();
    SetList({"00001>   9"});
    g.Button1.Click();  // cancelled
  });
  EXPECT_EQ(platform::ReadFileBytes(path), "1\r\n00001>   7\r\n");
  EXPECT_EQ(backend.FileDialogs.size(), 2u);
}

TEST_F(TicketListCommands, ASaveFolderThatCannotBeMadeIsReportedBeforeAnyDialog) {
  // A plain file named archiv takes the folder's place, so the folder cannot be created.
  platform::WriteFileBytes(ProgramFolder() + "archiv", "a file in the folder's place");
  Inside([&] {
    SetList({"00001>   7"});
    g.Button1.Click();
  });
  EXPECT_TRUE(backend.FileDialogs.empty());
  ASSERT_EQ(backend.Messages.size(), 1u);
  EXPECT_NE(backend.Messages[0].find("archiv"), std::string::npos);
}

#ifndef _WIN32  // a killed child process needs fork
// A save killed half-way leaves its new file beside the list; the next save
// of the same list file takes it over, so nothing is left but the list.
TEST_F(TicketListCommands, TheNextSaveClearsWhatAKilledSaveLeft) {
  const std::string archiv = ProgramFolder() + "archiv";
  const std::string path = archiv + "/zoznam.txt";
  platform::CreateDir(archiv);
  platform::WriteFileBytes(path, "1\r\n00001>   1\r\n");
  // The child writes through SafeTextFileWriter and is killed by SIGKILL, so no destructor or
  // clean-up of its writer runs. Only the parent goes on past this block.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    platform::SafeTextFileWriter killed(path);
    for (int i = 0; i < 10000; ++i) killed.WriteLine("00001>   1,2,3,4,5,6");  // some reach the disk
    raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // This checks the child died of the signal itself, not by exiting, so its half-written file is
  // really left behind.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  ASSERT_EQ(NamesIn(archiv).size(), 2u);  // the list and the killed save's file

  backend.AnswerFileDialog(path);
  Inside([&] {
    SetList({"00001>   7"});
    g.Button1.Click();
  });
  EXPECT_TRUE(backend.Messages.empty());
  EXPECT_EQ(platform::ReadFileBytes(path), "1\r\n00001>   7\r\n");
  // Only the list remains, holding the new save's contents.
  EXPECT_EQ(NamesIn(archiv), Lines{"zoznam.txt"});
}
#endif

// The same path answers both dialogs: first the save, then the open. Edit1 is set to 100 before
// opening, so the final "3" must come from the file's count line.
TEST_F(TicketListCommands, SavedListOpensBackWithItsCountInEdit1) {
  const Lines list{"00001>   1,2", "00002>   3,4", "00003*   5"};
  const std::string path = ProgramFolder() + "archiv/tikety.txt";
  backend.AnswerFileDialog(path);
  backend.AnswerFileDialog(path);
  Lines reopened;
  Inside([&] {
    SetList(list);
    g.Button1.Click();
    g.Button10.Click();
    g.Edit1.Text = "100";
    g.Button7.Click();
    reopened = List();
  });
  EXPECT_EQ(reopened, list);
  EXPECT_EQ(g.Edit1.Text, "3");
  ASSERT_EQ(backend.FileDialogs.size(), 2u);
  const forms::FileDialogRequest& open = backend.FileDialogs[1];
  EXPECT_EQ(open.Kind, forms::FileDialogKind::Open);
  EXPECT_EQ(open.Filter, "txt|*.txt");
  EXPECT_EQ(open.InitialDir, ProgramFolder());  // the program's folder, not archiv
}

// edit1 is the text Edit1 must hold after the open.
struct OpenCase {
  const char* name;
  std::string bytes;
  Lines list;
  std::string edit1;  // "77" when left unchanged
};

class OpenTicketFile : public testing::GeneratorWindowFixture,
                           public ::testing::WithParamInterface<OpenCase> {};

// The list starts as "old line" and Edit1 as "77". A file without a valid count leaves Edit1 alone
// and empties the list. No case may raise a message.
TEST_P(OpenTicketFile, ReplacesTheListWithTheCountedLines) {
  const std::string path = ProgramFolder() + "file.txt";
  platform::WriteFileBytes(path, GetParam().bytes);
  backend.AnswerFileDialog(path);
  Inside([&] {
    SetList({"old line"});
    g.Edit1.Text = "77";
    g.Button7.Click();
  });
  EXPECT_EQ(List(), GetParam().list);
  EXPECT_EQ(g.Edit1.Text, GetParam().edit1);
  EXPECT_TRUE(backend.Messages.empty());
}

// AnyBytesTakenAsTheyAre uses bare LF line ends and checks that tabs, commas and high bytes stay
// in the line untouched.
INSTANTIATE_TEST_SUITE_P(
    Files, OpenTicketFile,
    ::testing::Values(
        OpenCase{"CountTwoWithFiveLines", "2\r\na\r\nb\r\nc\r\nd\r\ne\r\n", {"a", "b"}, "2"},
        OpenCase{"ShortFilePadded", "4\r\n00001>   7\r\n", {"00001>   7", "", "", ""}, "4"},
        OpenCase{"EmptyFile", "", {}, "77"},
        OpenCase{"WordOnFirstLine", "tikety\r\n00001>   7\r\n", {}, "77"},
        OpenCase{"ZeroCount", "0\r\n00001>   7\r\n", {}, "0"},
        OpenCase{"AnyBytesTakenAsTheyAre", "1\n\x8a\xff\t,,\n", {"\x8a\xff\t,,"}, "1"}),
    [](const ::testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

// Three opens in turn: a missing file, a folder named like a text file, and a cancel. Each failure
// gives exactly one message naming its file, and the cancel gives none. List and Edit1 stay as
// they were throughout.
TEST_F(TicketListCommands, AnUnreadableFileIsReportedAndTheListKept) {
  platform::CreateDir(ProgramFolder() + "folder.txt");
  backend.AnswerFileDialog(ProgramFolder() + "missing.txt");
  backend.AnswerFileDialog(ProgramFolder() + "folder.txt");  // opens, but cannot be read
  backend.AnswerFileDialog(std::nullopt);
  Inside([&] {
    SetList({"00001>   7"});
    g.Edit1.Text = "77";
    g.Button7.Click();
    g.Button7.Click();
    g.Button7.Click();  // cancelled
  });
  EXPECT_EQ(List(), Lines{"00001>   7"});
  EXPECT_EQ(g.Edit1.Text, "77");
  ASSERT_EQ(backend.Messages.size(), 2u);
  EXPECT_NE(backend.Messages[0].find("missing.txt"), std::string::npos);
  EXPECT_NE(backend.Messages[1].find("folder.txt"), std::string::npos);
}

// A long file with mixed line ends comes in whole, and the window is served
// while it is read.
TEST_F(TicketListCommands, ALongFileOpensWholeWhileTheWindowIsServed) {
  Lines list;
  std::string bytes = "30000\r\n";
  for (int i = 1; i <= 30000; ++i) {
    list.push_back(W("00001>   ľ,") + std::to_string(i));
    // Line ends cycle by i % 3 through LF, CR LF and CR, so all three kinds occur and CR must end
    // a line as well.
    bytes += list.back() + (i % 3 == 0 ? "\n" : i % 3 == 1 ? "\r\n" : "\r");
  }
  const std::string path = ProgramFolder() + "long.txt";
  platform::WriteFileBytes(path, bytes);
  backend.AnswerFileDialog(path);
  long pumps = 0;
  Inside([&] {
    SetList({"old line"});
    const long before = backend.Pumps;
    g.Button7.Click();
    pumps = backend.Pumps - before;
  });
  EXPECT_EQ(List(), list);
  EXPECT_EQ(g.Edit1.Text, "30000");
  EXPECT_TRUE(backend.Messages.empty());
  EXPECT_GE(pumps, 3);
}

// A list of 30000 lines must be emptied completely, not just partly.
TEST_F(TicketListCommands, EmptyingTheListTakesAllOfIt) {
  Lines list(30000, "00001>   1,2,3,4,5,6");
  Inside([&] {
    SetList(list);
    g.Button10.Click();
  });
  EXPECT_TRUE(List().empty());
  EXPECT_TRUE(backend.Messages.empty());
}

}  // namespace
}  // namespace tivra
