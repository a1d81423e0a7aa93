/*
 * Holds the uninstaller's three language tables and turns the removal's English reasons and the
 * problem-line patterns into finished text. UninstallTextsFor picks a table by code, and
 * LanguageFromLocale derives that code from the environment. ReasonText translates a reason, and
 * ProblemText fills a pattern's "%1" and "%2"; the silent run's ProblemLines chains all four.
 * Every Slovak and Czech text passes through W() into program text, so callers convert it before
 * writing anywhere that expects UTF-8.
 */
#include "uninstaller/uninstaller_texts.h"

#include "platform/cp1250.h"
#include "install_rules/launcher_names.h"

namespace uninstaller {

using platform::W;

const UninstallTexts& UninstallTextsFor(const std::string& language_code) {
  // Each table is built once, on the first call, and the returned reference stays valid for the
  // rest of the run. The initializers are positional, so they must follow UninstallTexts' fields
  // in order, and a new field needs its entry at the same place in all three tables.
  static const UninstallTexts kSlovak{
      W("Odinštalovanie"), W("Odstráni sa:"), W("Súbory:"), W("Zástupcovia:"),
      W("Adresáre:"), W("Adresár:"), setup::UninstallVerb("1"), W("Zrušiť"),
      W("Odstraňujem..."), W("Odinštalovanie bolo úspešné!"),
      W("Tieto položky sa nepodarilo odstrániť:"),
      W("Tieto adresáre obsahujú iné súbory, a preto zostali:"),
      W("Tieto adresáre patria systému alebo používateľovi, a preto zostali:"),
      W("Tieto riadky záznamu inštalácie boli preskočené:"),
      W("Záznam inštalácie sa nedá použiť, nič nebolo odstránené."),
      W("preskočený riadok záznamu %1: %2"), W("nepodarilo sa odstrániť %1: %2"),
      W("adresár %1 zostal: obsahuje iné súbory"), W("inštalačný adresár %1 zostal: %2"),
      W("záznam inštalácie %1 sa nedá použiť: %2")};
  static const UninstallTexts kCzech{
      W("Odinstalace"), W("Odstraní se:"), W("Soubory:"), W("Zástupci:"),
      W("Adresáře:"), W("Adresář:"), setup::UninstallVerb("2"), W("Zrušit"),
      W("Odstraňuji..."), W("Odinstalace byla úspěšná!"),
      W("Tyto položky se nepodařilo odstranit:"),
      W("Tyto adresáře obsahují jiné soubory, a proto zůstaly:"),
      W("Tyto adresáře patří systému nebo uživateli, a proto zůstaly:"),
      W("Tyto řádky záznamu instalace byly přeskočeny:"),
      W("Záznam instalace nelze použít, nic nebylo odstraněno."),
      W("přeskočený řádek záznamu %1: %2"), W("nepodařilo se odstranit %1: %2"),
      W("adresář %1 zůstal: obsahuje jiné soubory"), W("instalační adresář %1 zůstal: %2"),
      W("záznam instalace %1 nelze použít: %2")};
  // English needs no W() because its texts are ASCII. Its line_skipped reads "it %2" because the
  // reasons begin with a verb: "has a '..' step" gives "skipped the log line X: it has a '..'
  // step".
  static const UninstallTexts kEnglish{
      "Uninstall", "Will be removed:", "Files:", "Shortcuts:", "Folders:", "Folder:",
      setup::UninstallVerb("3"), "Cancel", "Removing...", "Uninstall completed successfully",
      "These items could not be removed:", "These folders hold other files and were kept:",
      "These folders belong to the system or the user and were kept:",
      "These lines of the installation log were skipped:",
      "The installation log cannot be used; nothing was removed.",
      "skipped the log line %1: it %2", "could not remove %1: %2",
      "kept the folder %1: it holds other files", "kept the installation folder %1: it %2",
      "the log %1 is refused: %2"};
  if (language_code == "1") return kSlovak;
  if (language_code == "2") return kCzech;
  return kEnglish;
}

std::string ReasonText(const std::string& english_reason, const std::string& language_code) {
  // Each row pairs one reason, worded exactly as the plan or the removal words it, with its Slovak
  // and Czech texts. A reason whose wording no longer matches its row comes out in English.
  struct Reason {
    const char* english;
    const char* slovak;  // UTF-8 here, program text once W() has it
    const char* czech;
  };
  static const Reason kReasons[] = {
      {"is not a full Windows path", "nie je úplná cesta Windows", "není úplná cesta Windows"},
      {"has a '..' step", "obsahuje krok '..'", "obsahuje krok '..'"},
      {"has a dot step", "obsahuje krok z bodiek", "obsahuje krok z teček"},
      {"has an empty step", "obsahuje prázdny krok", "obsahuje prázdný krok"},
      {"names a drive that is not mapped", "označuje nepripojený disk", "označuje nepřipojený disk"},
      {"names a drive root", "označuje koreň disku", "označuje kořen disku"},
      {"cannot be named on this system", "sa na tomto systéme nedá pomenovať",
       "nelze na tomto systému pojmenovat"},
      {"lies behind a symbolic link", "leží za symbolickým odkazom", "leží za symbolickým odkazem"},
      {"names the Windows folder", "označuje adresár Windows", "označuje adresář Windows"},
      {"names a system folder", "označuje systémový adresár", "označuje systémový adresář"},
      {"names the Start-menu folder", "označuje adresár ponuky Štart",
       "označuje adresář nabídky Start"},
      {"names the desktop folder", "označuje adresár pracovnej plochy",
       "označuje adresář pracovní plochy"},
      {"names the home folder", "označuje domovský adresár", "označuje domovský adresář"},
      {"names the host's desktop folder", "označuje pracovnú plochu systému",
       "označuje pracovní plochu systému"},
      {"names the host's applications folder", "označuje adresár aplikácií systému",
       "označuje adresář aplikací systému"},
      {"names the host's data folder", "označuje adresár údajov systému",
       "označuje adresář dat systému"},
      {"names the host's configuration folder", "označuje adresár nastavení systému",
       "označuje adresář nastavení systému"},
      {"has no installation folder to lie in", "nemá inštalačný adresár", "nemá instalační adresář"},
      {"is no shortcut name", "nie je meno zástupcu", "není jméno zástupce"},
      {"has no program group", "nemá programovú skupinu", "nemá programovou skupinu"},
      {"is no program-group name", "nie je meno programovej skupiny",
       "není jméno programové skupiny"},
      {"the user's Start-menu folder is not known", "adresár ponuky Štart nie je známy",
       "adresář nabídky Start není známý"},
      {"the user's desktop folder is not known", "adresár pracovnej plochy nie je známy",
       "adresář pracovní plochy není známý"},
      {"is no uninstaller shortcut", "nie je zástupca odinštalátora", "není zástupce odinstalátoru"},
      {"is a symbolic link, not the launcher the setup wrote",
       "je symbolický odkaz, nie spúšťač, ktorý zapísal inštalátor",
       "je symbolický odkaz, ne spouštěč, který zapsal instalátor"},
      {"is a folder", "je adresár", "je adresář"},
      {"is no folder", "nie je adresár", "není adresář"},
      {"cannot be reached from its folder", "sa nedá dosiahnuť zo svojho adresára",
       "nelze dosáhnout ze svého adresáře"},
      {"names no file", "neoznačuje súbor", "neoznačuje soubor"},
      {"is an absolute path", "je úplná cesta", "je úplná cesta"},
      {"names a drive", "označuje disk", "označuje disk"},
      {"has a '..' or '.' step", "obsahuje krok '..' alebo '.'", "obsahuje krok '..' nebo '.'"},
      {"holds a folder separator", "obsahuje oddeľovač adresárov", "obsahuje oddělovač adresářů"},
      {"holds a control character", "obsahuje riadiaci znak", "obsahuje řídicí znak"},
  };
  // English needs no lookup, so the caller's text comes back unchanged.
  if (language_code != "1" && language_code != "2") return english_reason;
  for (const Reason& r : kReasons) {
    // The match is exact and case-sensitive, and W() converts the chosen text on each call. A
    // reason found in no row, such as a system's error text, falls through and is returned as it
    // is.
    if (english_reason == r.english) return W(language_code == "1" ? r.slovak : r.czech);
  }
  return english_reason;
}

std::string ProblemText(const std::string& pattern, const std::string& first,
                        const std::string& second) {
  std::string out;
  // The pattern is scanned once: "%1" and "%2" are replaced, and any other "%", including a lone
  // trailing one, is copied. Inserted text is not scanned again, so a name holding "%1" stays as
  // it is. Example: "could not remove %1: %2" with "C:\A" and "is a folder" gives "could not
  // remove C:\A: is a folder".
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && (pattern[i + 1] == '1' || pattern[i + 1] == '2')) {
      out += pattern[i + 1] == '1' ? first : second;
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

std::string LanguageFromLocale(const setup::EnvironmentLookup& env) {
  // Only the first variable that is set and not empty decides. With LC_ALL unset, LC_MESSAGES "C"
  // and LANG "sk_SK.UTF-8", the answer is English, because LC_MESSAGES decides before LANG is
  // read.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const auto value = env(name);
    if (!value || value->empty()) continue;
    // rfind at position 0 tests a case-sensitive prefix: "sk_SK" gives "1" and "cs_CZ.UTF-8" gives
    // "2".
    if (value->rfind("sk", 0) == 0) return "1";
    if (value->rfind("cs", 0) == 0) return "2";
    return "3";
  }
  return "3";
}

}  // namespace uninstaller
