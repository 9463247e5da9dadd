#pragma once
// Localized texts: writes the texts of one language into the menus, once at
// start-up from the system language (or the player's stored choice), and
// again whenever the player picks a language in the options menu.
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/Link.h"
#include "platform/Registry.h"
#include "platform/Scene.h"
#include "platform/Ui.h"
#include "shell/LanguageTexts.h"
#include "state/GameContext.h"

namespace tl {

class Boast_Menu;
class Reward_Menu;
class Finish_Menu;
class Picture_Menu;
class Option_Menu;
class DisplayTextPanel;

class Localizing : public Component {
 public:
  explicit Localizing(GameContext& ctx) : ctx_(ctx) {}
  Link<Boast_Menu> boastMenu{this, "Localizing.boastMenu"};
  Link<Reward_Menu> rewardMenu{this, "Localizing.rewardMenu"};
  Link<Finish_Menu> finishMenu{this, "Localizing.finishMenu"};
  Link<Picture_Menu> pictureMenu{this, "Localizing.pictureMenu"};
  Link<Option_Menu> optionMenu{this, "Localizing.optionMenu"};
  Link<DisplayTextPanel> displayTextPanel{this, "Localizing.displayTextPanel"};

  // The language last applied: the English name of its text set.
  std::string GameLanguage = "English";
  std::string saveIngText, loadIngText;  // cloud status texts

  // Applies the player's stored choice (Data.LanguageChoice), or the system
  // language when the choice is "system" (empty).
  void LanguageSet();
  // Applies one language: the menu texts, their font sizes, then the layout
  // texts of every other field. `code` is a system language (see
  // LanguageOfCode); unknown languages get English.
  void LanguageSetByCode(const std::string& code);
  // The options menu's choice: "" for the system language, else a language
  // code. Stored with the next save and applied at once.
  void LanguageChoice_Set(const std::string& code);

  // The menu text fields of each entry (1..19 at [0..18]), by console name,
  // first written first; entries 14 and 16 have none (the status texts).
  static const std::vector<std::vector<const char*>>& EntryFields();
  // The text field of a console name in EntryFields or FontSizeRules; nullptr
  // when the menu is not wired.
  UiText* Field(const std::string& name) const;
  // A message the game writes at run time, in the language applied: the row
  // of `key` (its English text) in the layout texts table, else `key`. A
  // text field that shows it should also take `key` as its textKey, so a
  // later language change rewrites it.
  std::string Text(const std::string& key) const;
  // Text(key) with each "{}" replaced by the next of `args`, in order.
  std::string Format(const std::string& key, std::initializer_list<std::string> args) const;
  // Layout texts in the scene without a row in the layout texts table.
  std::vector<std::string> MissingLayoutTexts() const;

  void Register(Registry& r);

 private:
  GameContext& ctx_;
  TextLanguage language_ = TextLanguage::English;
  // The layout's font size of each field the language step resized, so that
  // another language starts from the layout again.
  std::map<UiText*, float> layoutSizes_;
};

}  // namespace tl
