/*
 * Builds the Slovak, Czech and English text tables once each and hands out references to them by
 * language code. The same codes pick the failure message and the thousands separator of sizes, and
 * TextLanguage turns a chosen code or a package's offer into one of those codes. Every table fills
 * the same fields, so a caller can read any field whatever the language.
 */
#include "setup/texts/setup_texts.h"

#include "platform/convert.h"
#include "platform/cp1250.h"

namespace setup {

namespace {

using platform::W;

// Every caption and message of the wizard and the silent install gets a Slovak text here; a field
// left out would stay empty in Slovak only.
SetupTexts Slovak() {
  SetupTexts t;
  t.GroupBox1 = W("  Prehľad práce  ");
  t.GroupBox3 = W("  Sprievodca inštaláciou softwaru  ");
  t.GroupBox4 = W("  Nastavenie adresára  ");
  t.GroupBox5 = W("  Výber adresára  ");
  t.Label1 = W("Inštalujem súbor:");
  t.Label13 = W("Licencia k programu:");
  t.Label6 = W("Chcete nainštalovať software:");
  t.Label8 = W("Aktuálne nastavený adresár pre tento software je:");
  t.Label14 = W("Pre inštaláciu  je málo miesta. Vyžaduje sa:");
  t.Label17 = W("Spracovávam inštalačný súbor - načítavam subory...");
  t.Label29 = W("Rozbaľujem inštalačný súbor:");
  t.Label31 = W("Spracovávam inštalačný súbor...");
  t.Button3 = W("Áno");
  t.Button4 = W("Nie");
  t.Button5 = W("Súhlasím s umiestnením");
  t.Button6 = W("Zmeniť umiestnenie");
  t.Button7 = W("Pokračovať");
  t.Button8 = W("Nový adresár");
  t.Button9 = W("Ukočiť inštaláciu");
  t.Button10 = W("Vytvor a nastav");
  t.Button11 = W("Ukončiť inštaláciu");
  t.Button12 = W("Súhlasím");
  t.Button13 = W("Nesúhlasím");
  t.Button14 = W("Ok");
  t.Button15 = W("Vrátiť späť");
  t.installation_failed = W("Inštalácia sa nepodarila!");
  t.folder_not_created = W("Nepodarilo sa vytvoriť adresár");
  t.installation_done = W("Inštalácia bola úspešná!");
  // failure and installation_failed have the same Slovak wording, but they are separate fields
  // read at different steps.
  t.failure = W("Inštalácia sa nepodarila!");
  t.no_temp_dir = W("Dočasný adresár neexistuje! Inštalácia končí!");
  // Adjacent literals join into one string before W receives it.
  t.staging_in_use = W("V dočasnom adresári už pracuje iná inštalácia. "
                       "Skúste to znova, keď skončí:");
  t.damaged_package = W("Inštalačný balík je poškodený. Stiahnite ho znova.");
  t.no_package = W("Inštalačný súbor neobsahuje balík alebo je poškodený.");
  t.side_package_damaged = W("Balík vedľa inštalačného programu je poškodený.");
  t.stopped = W("Inštalácia bola prerušená.");
  t.dir_not_absolute = W("Adresár nie je zadaný celou cestou:");
  t.dir_unheld_name = W("Názov adresára obsahuje znak, ktorý inštalácia nevie zapísať:");
  t.dir_is_file = W("Zadaný adresár je súbor:");
  t.dir_protected = W("Do tohto adresára sa inštalovať nedá:");
  t.dir_parent_missing = W("Nadradený adresár neexistuje:");
  // The note ends with kMakerWebPage in square brackets after the converted text; the web page is
  // appended as it stands.
  t.package_note = W("Tento inštalačný balík bol vytvorený programom Pakset") + " [" +
                   kMakerWebPage + "]";
  return t;
}

// The Czech counterpart of the Slovak table, field for field.
SetupTexts Czech() {
  SetupTexts t;
  t.GroupBox1 = W("  Přehled práce  ");
  t.GroupBox3 = W("  Průvodce instalací softwaru  ");
  t.GroupBox4 = W("  Nastavení adresáře  ");
  t.GroupBox5 = W("  Výběr adresáře  ");
  t.Label1 = W("Instaluji soubor:");
  t.Label13 = W("Licence k programu:");
  t.Label6 = W("Chcete nainstalovat software:");
  t.Label8 = W("Aktuálne nastavený adresář pro tento software je:");
  t.Label14 = W("Pro instalaci je málo místa. Vyžaduje se:");
  t.Label17 = W("Spracovávam instalační soubor - načítavají se subory...");
  t.Label29 = W("Rozbaluji instalační soubor:");
  t.Label31 = W("Spracovávam instalační soubor...");
  t.Button3 = W("Ano");
  t.Button4 = W("Ne");
  t.Button5 = W("Souhlasím s cestou");
  t.Button6 = W("Změnit cestu");
  t.Button7 = W("Pokračovat");
  t.Button8 = W("Nový adresář");
  t.Button9 = W("Ukočit instalaci");
  t.Button10 = W("Vytvořit a nastavit");
  t.Button11 = W("Ukončit instalaci");
  t.Button12 = W("Souhlasím");
  t.Button13 = W("Nesouhlasím");
  t.Button14 = W("Ok");
  t.Button15 = W("Vrátit zpět");
  t.installation_failed = W("Instalace se nezdařila!");
  t.folder_not_created = W("Nepodařilo se vytvořit adresář");
  t.installation_done = W("Instalace byla úspěšná!");
  t.failure = W("Instalace se nezdařila!");
  t.no_temp_dir = W("Dočasný adresář neexistuje! Instalace končí!");
  t.staging_in_use = W("V dočasném adresáři už pracuje jiná instalace. "
                       "Zkuste to znovu, až skončí:");
  t.damaged_package = W("Instalační balíček je poškozený. Stáhněte jej znovu.");
  t.no_package = W("Instalační soubor neobsahuje balíček nebo je poškozený.");
  t.side_package_damaged = W("Balíček vedle instalačního programu je poškozený.");
  t.stopped = W("Instalace byla přerušena.");
  t.dir_not_absolute = W("Adresář není zadán celou cestou:");
  t.dir_unheld_name = W("Název adresáře obsahuje znak, který instalace neumí zapsat:");
  t.dir_is_file = W("Zadaný adresář je soubor:");
  t.dir_protected = W("Do tohoto adresáře nelze instalovat:");
  t.dir_parent_missing = W("Nadřazený adresář neexistuje:");
  t.package_note = W("Tento instalační balík byl vytvořen programem Pakset") + " [" +
                   kMakerWebPage + "]";
  return t;
}

// English texts are assigned as written, without W; the English note carries no web page.
SetupTexts English() {
  SetupTexts t;
  t.GroupBox1 = "  View work  ";
  t.GroupBox3 = "  Software installation guide  ";
  t.GroupBox4 = "  Directory setting  ";
  t.GroupBox5 = "  Select directory  ";
  t.Label1 = "Installing file:";
  t.Label13 = "Program license:";
  t.Label6 = "Do you want to install software:";
  t.Label8 = "Set directory for this software is";
  t.Label14 = "Not enough space for installation. Requested is:";
  t.Label17 = "Loading installed file - reading files...";
  t.Label29 = "Decompressing install file:";
  t.Label31 = "Loading installed files...";
  t.Button3 = "Yes";
  t.Button4 = "No";
  t.Button5 = "I agree with placement";
  t.Button6 = "Change install path";
  t.Button7 = "Continue";
  t.Button8 = "New directory";
  t.Button9 = "Cancel";
  t.Button10 = "Create and set";
  t.Button11 = "Cancel";
  t.Button12 = "I agree";
  t.Button13 = "I disagree";
  t.Button14 = "Ok";
  t.Button15 = "Back";
  t.installation_failed = "Instalation failed!";
  t.folder_not_created = "Failed to create directory";
  t.installation_done = "Setup completed successfully";
  t.failure = "Installation corrupted!";
  t.no_temp_dir = "No exists Temp Directory! Application Closed!";
  t.staging_in_use = "Another setup is working in the temporary folder. "
                     "Try again when it has ended:";
  t.damaged_package = "The setup package is damaged. Please download it again.";
  t.no_package = "The setup file holds no package or a damaged one.";
  t.side_package_damaged = "The package beside the setup is damaged.";
  t.stopped = "Installation stopped.";
  t.dir_not_absolute = "The folder is not given with its whole path:";
  t.dir_unheld_name = "The folder's name has a character the setup cannot write:";
  t.dir_is_file = "The folder given is a file:";
  t.dir_protected = "The setup does not install into this folder:";
  t.dir_parent_missing = "The folder above it does not exist:";
  t.package_note = "This instalation package was created by program Pakset";
  return t;
}

}  // namespace

// Each table is built on the first call only, as a function-local static, and the references stay
// valid until the program ends. Only "1" and "2" pick Slovak and Czech; "3", "", "sk" or any other
// code gets English.
const SetupTexts& TextsFor(const std::string& language_code) {
  static const SetupTexts kSlovak = Slovak();
  static const SetupTexts kCzech = Czech();
  static const SetupTexts kEnglish = English();
  if (language_code == "1") return kSlovak;
  if (language_code == "2") return kCzech;
  return kEnglish;
}

// For code "1" this is the Slovak failure text; for "" it is English, since TextsFor falls back to
// English.
std::string FailureMessage(const std::string& language_code) {
  return TextsFor(language_code).failure;
}

// A non-empty choice is returned unchecked, so a code other than "1", "2" or "3" passes through
// and TextsFor then gives English. Otherwise the offer is tried in order: SK=false, CZ=true,
// EN=true gives "2"; an offer with none set gives "3".
std::string TextLanguage(const std::string& chosen, const LanguageOffer& offer) {
  if (!chosen.empty()) return chosen;
  if (offer.SK) return "1";
  if (offer.CZ) return "2";
  return "3";
}

// Only "3" groups with a comma: 1030087 bytes give "1,030,087 B". Every other code, empty
// included, groups with the byte 0xA0, the no-break space of Windows-1250, so "1" gives "1 030 087
// B" with those spaces.
std::string SizeText(int64_t bytes, const std::string& language_code) {
  return platform::IntToStrGrouped(bytes, language_code == "3" ? ',' : '\xA0') + " B";
}

}  // namespace setup
