// The save and open dialogs on the headless back-end.
#include "forms/dialogs.h"

#include <optional>
#include <string>

#include "forms/controls.h"
#include "forms/form.h"
#include "headless_fixture.h"

namespace {

class Dialogs : public HeadlessTest {};

TEST_F(Dialogs, SaveAddsTheDefaultExtensionOnlyToANameWithout) {
  forms::SaveDialog save(app);
  save.Request.DefaultExt = "txt";
  save.Request.InitialDir = "/opt/tivra/archiv/";
  save.Request.Filter = "Text (*.txt)|*.txt";
  // Answers are queued and each Execute takes the next one: the first has no dot in its name and
  // gets ".txt", the second keeps ".dat".
  backend().AnswerFileDialog("/opt/tivra/archiv/tikety");
  backend().AnswerFileDialog("/opt/tivra/archiv/tikety.dat");
  ASSERT_TRUE(save.Execute());
  EXPECT_EQ(save.FileName, "/opt/tivra/archiv/tikety.txt");
  ASSERT_TRUE(save.Execute());
  EXPECT_EQ(save.FileName, "/opt/tivra/archiv/tikety.dat");
  // The back-end records each request, so the kind, the starting folder and the filter can be
  // checked as passed through.
  ASSERT_EQ(backend().FileDialogs.size(), 2u);
  EXPECT_EQ(backend().FileDialogs[0].Kind, forms::FileDialogKind::Save);
  EXPECT_EQ(backend().FileDialogs[0].InitialDir, "/opt/tivra/archiv/");
  EXPECT_EQ(backend().FileDialogs[0].Filter, "Text (*.txt)|*.txt");
}

TEST_F(Dialogs, OpenTakesThePathAsChosen) {
  forms::OpenDialog open(app);
  // DefaultExt is set, yet the open dialog returns the path without adding it.
  open.Request.DefaultExt = "txt";
  backend().AnswerFileDialog("/tmp/tikety");
  ASSERT_TRUE(open.Execute());
  EXPECT_EQ(open.FileName, "/tmp/tikety");
}

TEST_F(Dialogs, CancelOrAnEmptyAnswerLeavesTheFileNameAlone) {
  forms::SaveDialog save(app);
  save.FileName = "/before.txt";
  // A cancel and an empty answer each make Execute return false and leave the earlier FileName in
  // place.
  backend().CancelFileDialog();
  backend().AnswerFileDialog("");
  EXPECT_FALSE(save.Execute());
  EXPECT_FALSE(save.Execute());
  EXPECT_EQ(save.FileName, "/before.txt");
}

// A file dialog the test did not answer fails the test as loudly as a modal
// form that nothing closes, even when it runs from an event handler.
TEST_F(Dialogs, UnansweredFileDialogStalls) {
  forms::Form& form = app.CreateForm<forms::Form>("TForm2");
  forms::Button button{form, "Button4"};
  forms::OpenDialog open(app);
  button.OnClick = [&] { open.Execute(); };
  form.Show();
  try {
    button.Click();
    FAIL() << "an unanswered open dialog counted as an answer";
  } catch (const forms::HeadlessStall& stall) {
    // For a file dialog the stall names the dialog's class instead of a form.
    EXPECT_EQ(stall.form, "TOpenDialog");
  }
  // The stall passes through the click without reaching the general error handler, so no message
  // is shown.
  EXPECT_TRUE(backend().Messages.empty());
  forms::SaveDialog save(app);
  try {
    save.Execute();
    FAIL() << "an unanswered save dialog counted as an answer";
  } catch (const forms::HeadlessStall& stall) {
    EXPECT_EQ(stall.form, "TSaveDialog");
  }
}

struct ExtCase {
  const char* name;
  const char* path;
  const char* ext;
  const char* result;
};

class DefaultExt : public testing::TestWithParam<ExtCase> {};

TEST_P(DefaultExt, AddsTheExtensionWhenTheNameHasNoDot) {
  // Only a dot in the last path component counts, so "/a.d/b" still gets ".txt". A name ending in
  // a dot, an empty extension and a path ending in a slash come back unchanged.
  EXPECT_EQ(forms::WithDefaultExt(GetParam().path, GetParam().ext), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, DefaultExt,
    testing::Values(ExtCase{"NameWithoutDot", "/a/b", "txt", "/a/b.txt"},
                    ExtCase{"NameWithExtension", "/a/b.txt", "txt", "/a/b.txt"},
                    ExtCase{"DotOnlyInTheFolder", "/a.d/b", "txt", "/a.d/b.txt"},
                    ExtCase{"NameEndingInADot", "b.", "txt", "b."},
                    ExtCase{"NoDefaultExtension", "/a/b", "", "/a/b"},
                    ExtCase{"FolderWithoutName", "/a/", "txt", "/a/"}),
    [](const testing::TestParamInfo<ExtCase>& info) { return std::string(info.param.name); });

}  // namespace
