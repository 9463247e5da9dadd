#include "shell/Localizing.h"

namespace tl {

void Localizing::LanguageSet() { LanguageSetByCode(ctx_.engine.app->systemLanguage()); }

void Localizing::LanguageSetByCode(const std::string& code) {
  static const std::pair<const char*, const char*> kLanguages[] = {
      {"ko", "Korean"}, {"ja", "Japanese"}, {"zh", "Chinese"},
      {"fr", "French"}, {"de", "German"},   {"ru", "Russian"}};
  GameLanguage = "English";
  for (auto [prefix, name] : kLanguages)
    if (code.rfind(prefix, 0) == 0) GameLanguage = name;
  saveIngText = "Saving.";
  loadIngText = "Loading.";
}

void Localizing::Register(Registry& r) {
  r.AddAction("Localizing.LanguageSet", [this] { LanguageSet(); });
  r.AddProc("Localizing.LanguageSetByCode",
            [this](const Args& a) { LanguageSetByCode(ArgString(a, 0)); });
  r.Bind("Localizing.GameLanguage", GameLanguage);
  r.Bind("Localizing.saveIngText", saveIngText);
  r.Bind("Localizing.loadIngText", loadIngText);
}

}  // namespace tl
