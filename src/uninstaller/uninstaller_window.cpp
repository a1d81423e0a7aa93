/*
 * Builds the uninstall window from a plan and carries out the removal when the first button is
 * pressed. The constructor lays out the counts and the folder from the plan. Button1Click hands
 * the log, the plan and the environment to RemoveInstallation, drives the gauge from its progress
 * callback, then shows ResultMessage and closes. Button2Click closes without removing anything.
 */
#include "uninstaller/uninstaller_window.h"

#include "forms/label_setup.h"
#include "platform/convert.h"
#include "uninstaller/removal.h"
#include "uninstaller/uninstall_run.h"

namespace uninstaller {

namespace {

constexpr forms::TColor kYellow = 0xFFFF00;

using forms::SetUpLabel;

// The end of a long folder for a one-line label.
std::string Shortened(const std::string& text, size_t most) {
  // Text over the limit keeps its last `most` characters behind "...": a 60-character folder with
  // most 50 becomes 53 characters.
  return text.size() <= most ? text : "..." + text.substr(text.size() - most);
}

}  // namespace

TUninstallForm::TUninstallForm(forms::Application& app, LogText log, RemovalPlan plan,
                               std::string log_path, const std::string& language_code,
                               setup::EnvironmentLookup env)
    : forms::Form(app, "UninstallForm"),
      log_(std::move(log)),
      plan_(std::move(plan)),
      log_path_(std::move(log_path)),
      env_(std::move(env)),
      texts_(UninstallTextsFor(language_code)) {
  Caption = texts_.caption + " - " + plan_.product_name;
  ClientWidth = kUninstallClientWidth;
  ClientHeight = kUninstallClientHeight;
  Icons = forms::BorderIcons{.SystemMenu = true, .Minimize = false, .Maximize = false};
  Position = forms::FormPosition::DesktopCenter;

  Image1.SetBounds(0, 0, kUninstallClientWidth, kUninstallClientHeight);
  Image1.Picture = "Background";
  Image1.Stretch = true;
  // Only the first 30 characters of the product name go into the large heading.
  SetUpLabel(Label1, 20, 16, plan_.product_name.substr(0, 30), 24, true, forms::colors::White);

  Panel1.SetBounds(20, 56, 380, 128);
  Panel1.Color = forms::colors::Silver;
  SetUpLabel(Label2, 12, 8, texts_.will_remove, 13, true);
  // [TMP] names are counted with the files, so one number shows both kinds.
  const size_t files = plan_.Count(ItemKind::File) + plan_.Count(ItemKind::TempName);
  SetUpLabel(Label3, 24, 32, texts_.files + " " + platform::IntToStr(static_cast<int>(files)));
  SetUpLabel(Label4, 24, 52,
             texts_.shortcuts + " " +
                 platform::IntToStr(static_cast<int>(plan_.Count(ItemKind::Shortcut))));
  SetUpLabel(Label5, 24, 72,
             texts_.folders + " " +
                 platform::IntToStr(static_cast<int>(plan_.Count(ItemKind::Folder))));
  SetUpLabel(Label6, 24, 96, texts_.target + " " + Shortened(plan_.target_folder, 50));

  Button1.SetBounds(112, 200, 100, 25);
  Button1.Caption = texts_.uninstall;
  Button1.OnClick = [this] { Button1Click(); };
  Button2.SetBounds(220, 200, 100, 25);
  Button2.Caption = texts_.cancel;
  Button2.OnClick = [this] { Button2Click(); };

  SetUpLabel(Label7, 20, 192, texts_.removing, 13, true, kYellow);
  Label7.Visible = false;
  Gauge1.SetBounds(20, 212, 380, 20);
  Gauge1.ForeColor = 0x0000FF;
  Gauge1.Visible = false;
}

void TUninstallForm::Button1Click() {
  Button1.Visible = Button2.Visible = false;
  Label7.Visible = Gauge1.Visible = true;
  Gauge1.Progress = 0;
  // Lets the hidden buttons and the shown gauge paint before the removal, which does not return
  // until it has finished.
  App().ProcessMessages();
  const RemovalResult result =
      RemoveInstallation(plan_, log_, log_path_, [this](size_t done, size_t total) {
        // The gauge shows percent done, and a total of 0 is divided as 1 so the gauge stays at 0.
        // Example: 3 of 8 names gives 300/8 = 37. Each step processes messages so the gauge
        // repaints.
        Gauge1.Progress = static_cast<int>(done * 100 / (total == 0 ? 1 : total));
        App().ProcessMessages();
      }, env_);
  // From here on Removed() is true whatever the result. ExitStatus still tells whether anything
  // was left.
  removed_ = true;
  ExitStatus = ExitStatusOf(result);
  App().ShowMessage(ResultMessage(result, texts_));
  Close();
}

void TUninstallForm::Button2Click() {
  // Cancel leaves everything in place, so it reports 1, like a removal that left something.
  ExitStatus = kSomethingLeft;
  Close();
}

}  // namespace uninstaller
