#include "uninstaller/uninstaller_texts.h"

#include "platform/cp1250.h"
#include "setup/install/launcher_names.h"

namespace uninstaller {

using platform::W;

const UninstallTexts& UninstallTextsFor(const std::string& language_code) {
  static const UninstallTexts kSlovak{
      W("Odinštalovanie"), W("Odstráni sa:"), W("Súbory:"), W("Zástupcovia:"),
      W("Adresáre:"), W("Adresár:"), setup::UninstallVerb("1"), W("Zrušiť"),
      W("Odstraňujem..."), W("Odinštalovanie bolo úspešné!"),
      W("Tieto položky sa nepodarilo odstrániť:"),
      W("Tieto adresáre obsahujú iné súbory, a preto zostali:"),
      W("Tieto riadky záznamu inštalácie boli preskočené:"),
      W("Záznam inštalácie sa nedá použiť, nič nebolo odstránené.")};
  static const UninstallTexts kCzech{
      W("Odinstalace"), W("Odstraní se:"), W("Soubory:"), W("Zástupci:"),
      W("Adresáře:"), W("Adresář:"), setup::UninstallVerb("2"), W("Zrušit"),
      W("Odstraňuji..."), W("Odinstalace byla úspěšná!"),
      W("Tyto položky se nepodařilo odstranit:"),
      W("Tyto adresáře obsahují jiné soubory, a proto zůstaly:"),
      W("Tyto řádky záznamu instalace byly přeskočeny:"),
      W("Záznam instalace nelze použít, nic nebylo odstraněno.")};
  static const UninstallTexts kEnglish{
      "Uninstall", "Will be removed:", "Files:", "Shortcuts:", "Folders:", "Folder:",
      setup::UninstallVerb("3"), "Cancel", "Removing...", "Uninstall completed successfully",
      "These items could not be removed:", "These folders hold other files and were kept:",
      "These lines of the installation log were skipped:",
      "The installation log cannot be used; nothing was removed."};
  if (language_code == "1") return kSlovak;
  if (language_code == "2") return kCzech;
  return kEnglish;
}

std::string LanguageFromLocale(const setup::EnvironmentLookup& env) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const auto value = env(name);
    if (!value || value->empty()) continue;
    if (value->rfind("sk", 0) == 0) return "1";
    if (value->rfind("cs", 0) == 0) return "2";
    return "3";
  }
  return "3";
}

}  // namespace uninstaller
