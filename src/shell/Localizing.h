#pragma once
// Localized texts: applies the phone's language to the menus once at start-up.
#include <string>

#include "platform/Scene.h"
#include "state/GameContext.h"

namespace tl {

class Localizing : public Component {
 public:
  explicit Localizing(GameContext& ctx) : ctx_(ctx) {}
  std::string GameLanguage = "English";
  std::string saveIngText, loadIngText;
  // Reads the system language and applies it.
  void LanguageSet();
  // Applies one language by its two-letter code; unknown codes mean English.
  void LanguageSetByCode(const std::string& code);
  void Register(Registry& r);

 private:
  GameContext& ctx_;
};

}  // namespace tl
