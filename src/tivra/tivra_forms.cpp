/*
 * Sets the application title, creates the three windows in order and links the first window to the
 * other two.
 */
#include "tivra/tivra_forms.h"

#include "tivra/main_menu.h"
#include "tivra/generator_window.h"
#include "tivra/language_form.h"

namespace tivra {

TivraForms CreateTivraForms(forms::Application& app) {
  app.Title = "Tivra 10";
  TForm1& form1 = app.CreateForm<TForm1>();
  TForm2& form2 = app.CreateForm<TForm2>();
  TForm3& form3 = app.CreateForm<TForm3>();
  form1.Connect(form2, form3);
  return TivraForms{form1, form2, form3};
}

}  // namespace tivra
