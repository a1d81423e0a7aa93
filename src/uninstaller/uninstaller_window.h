#pragma once
// The uninstaller's one window, in the setup's look: the product's name, what
// will be removed (counts and the folder), "Odinštalovať" (focused, so Enter
// presses it) and "Zrušiť"; then a gauge while the names are removed; then
// one message with the result, after which the window closes.
#include <string>

#include "forms/application.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "uninstaller/log_reader.h"
#include "uninstaller/removal_plan.h"
#include "uninstaller/uninstaller_texts.h"

namespace uninstaller {

inline constexpr int kUninstallClientWidth = 420;
inline constexpr int kUninstallClientHeight = 250;

class TUninstallForm : public forms::Form {
 public:
  // `env` tells where the removal's journal goes.
  TUninstallForm(forms::Application& app, LogText log, RemovalPlan plan, std::string log_path,
                 const std::string& language_code, setup::EnvironmentLookup env = nullptr);

  // Made first of the controls that take the focus, so it has it.
  forms::Button Button1{*this, "Button1"};  // "Odinštalovať"
  forms::Button Button2{*this, "Button2"};  // "Zrušiť"
  forms::Image Image1{*this, "Image1"};
  forms::Label Label1{*this, "Label1"};      // the product's name
  forms::Panel Panel1{*this, "Panel1"};
  forms::Label Label2{*this, "Label2", &Panel1};  // "Odstráni sa:"
  forms::Label Label3{*this, "Label3", &Panel1};  // files
  forms::Label Label4{*this, "Label4", &Panel1};  // shortcuts
  forms::Label Label5{*this, "Label5", &Panel1};  // folders
  forms::Label Label6{*this, "Label6", &Panel1};  // the target folder
  forms::Label Label7{*this, "Label7"};      // "Odstraňujem..."
  forms::Gauge Gauge1{*this, "Gauge1"};

  void Button1Click();
  void Button2Click();

  // The exit status: 0 everything gone, 1 something left (or cancelled).
  int ExitStatus = 1;
  bool Removed() const { return removed_; }

 private:
  LogText log_;
  RemovalPlan plan_;
  std::string log_path_;
  setup::EnvironmentLookup env_;
  const UninstallTexts& texts_;
  bool removed_ = false;
};

}  // namespace uninstaller
