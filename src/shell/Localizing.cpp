/*
 * Puts the game's texts into one language. A stored choice or the system's language is turned into
 * a code, and LanguageSetByCode does the writing: menu texts into named fields, then font sizes,
 * then table texts into the rest of the scene. It also records the language that Text and Format
 * use for messages made at run time, so those follow the last switch. EntryFields and Field link
 * the text tables to the menus by console name, and the registry reads the fields through the same
 * names.
 */
#include "shell/Localizing.h"

#include <set>

#include "collection/Boast_Menu.h"
#include "shell/DisplayTextPanel.h"
#include "shell/Finish_Menu.h"
#include "shell/Option_Menu.h"
#include "shell/Picture_Menu.h"
#include "shell/Reward_Menu.h"

namespace tl {

// The position in this list is the index into MenuTexts, so the order must not change. The two
// empty entries hold places 13 and 15, whose texts go into strings instead of fields; without them
// "Option_Menu.CloudLoadText" would take text 13 instead of 14.
const std::vector<std::vector<const char*>>& Localizing::EntryFields() {
  static const std::vector<std::vector<const char*>> kFields = {
      {"Picture_Menu.BoastText", "Boast_Menu.BoastText"},
      {"Picture_Menu.CloseText", "Boast_Menu.ClostText"},
      {"Reward_Menu.CoinAskText"},
      {"Finish_Menu.FinishYesText", "Reward_Menu.CoinRewardYesText"},
      {"Finish_Menu.FinishCloseText", "Reward_Menu.CoinRewardCloseText"},
      {"Reward_Menu.ReviewAskText"},
      {"Reward_Menu.ReviewRewardYesText"},
      {"Finish_Menu.FinishAskText"},
      {"DisplayTextPanel.FirstClickText"},
      {"DisplayTextPanel.AquariumFishFullText"},
      {"DisplayTextPanel.CreateBaseFishText"},
      {"DisplayTextPanel.ViewSizeText"},
      {"Option_Menu.CloudSaveText", "Picture_Menu.SaveText"},
      {},  // saveIngText
      {"Option_Menu.CloudLoadText"},
      {},  // loadIngText
      {"Option_Menu.CloudNoticeText"},
      {"DisplayTextPanel.FinalLevelText"},
      {"Finish_Menu.Recommend_Text"},
  };
  return kFields;
}

// The array is rebuilt on each call, so it reads the menu links as they are now. A name not listed
// gives nullptr, which callers must test.
UiText* Localizing::Field(const std::string& name) const {
  const std::pair<const char*, UiText*> kFields[] = {
      {"Picture_Menu.BoastText", pictureMenu->BoastText},
      {"Picture_Menu.CloseText", pictureMenu->CloseText},
      {"Picture_Menu.SaveText", pictureMenu->SaveText},
      {"Boast_Menu.BoastText", boastMenu->BoastText},
      {"Boast_Menu.ClostText", boastMenu->ClostText},
      {"Reward_Menu.CoinAskText", rewardMenu->CoinAskText},
      {"Reward_Menu.CoinRewardYesText", rewardMenu->CoinRewardYesText},
      {"Reward_Menu.CoinRewardCloseText", rewardMenu->CoinRewardCloseText},
      {"Reward_Menu.ReviewAskText", rewardMenu->ReviewAskText},
      {"Reward_Menu.ReviewRewardYesText", rewardMenu->ReviewRewardYesText},
      {"Finish_Menu.FinishYesText", finishMenu->FinishYesText},
      {"Finish_Menu.FinishCloseText", finishMenu->FinishCloseText},
      {"Finish_Menu.FinishAskText", finishMenu->FinishAskText},
      {"Finish_Menu.Recommend_Text", finishMenu->Recommend_Text},
      {"DisplayTextPanel.FirstClickText", displayTextPanel->FirstClickText},
      {"DisplayTextPanel.AquariumFishFullText", displayTextPanel->AquariumFishFullText},
      {"DisplayTextPanel.CreateBaseFishText", displayTextPanel->CreateBaseFishText},
      {"DisplayTextPanel.ViewSizeText", displayTextPanel->ViewSizeText},
      {"DisplayTextPanel.FinalLevelText", displayTextPanel->FinalLevelText},
      {"Option_Menu.CloudSaveText", optionMenu->CloudSaveText},
      {"Option_Menu.CloudLoadText", optionMenu->CloudLoadText},
      {"Option_Menu.CloudNoticeText", optionMenu->CloudNoticeText},
  };
  for (const auto& [n, t] : kFields)
    if (name == n) return t;
  return nullptr;
}

namespace {

// Accepts only the exact short codes. "ko_KR" fails here although LanguageOfCode understands it.
bool IsLanguageCode(const std::string& code) {
  for (int i = 0; i < kTextLanguageCount; ++i)
    if (code == LanguageCode(static_cast<TextLanguage>(i))) return true;
  return false;
}

}  // namespace

void Localizing::LanguageSet() {
  // A stored choice that is not one of the seven codes means the system's,
  // and is dropped, so the next save removes it instead of writing it back
  // (however long it was).
  std::string& choice = ctx_.data.LanguageChoice;
  if (!IsLanguageCode(choice)) choice.clear();
  // With no choice stored and a system language of "ko_KR.UTF-8", this shows Korean.
  LanguageSetByCode(choice.empty() ? ctx_.engine.app->systemLanguage() : choice);
}

void Localizing::LanguageChoice_Set(const std::string& code) {
  // An unknown code, or an empty one, stores no choice, which returns the game to the system's
  // language.
  ctx_.data.LanguageChoice = IsLanguageCode(code) ? code : std::string();
  LanguageSet();
}

void Localizing::LanguageSetByCode(const std::string& code) {
  const TextLanguage lang = LanguageOfCode(code);
  language_ = lang;
  GameLanguage = LanguageName(lang);

  // Another language starts again from the layout's sizes.
  for (auto& [t, size] : layoutSizes_) t->fontSize = size;

  const auto& texts = MenuTexts(lang);
  const auto& fields = EntryFields();
  // Remembers the fields filled with menu texts, so the scene loop at the end does not replace
  // them with table texts.
  std::set<const UiText*> written;
  for (int i = 0; i < kMenuTextCount; ++i) {
    for (const char* name : fields[static_cast<size_t>(i)])
      if (UiText* t = Field(name)) {
        t->text = texts[static_cast<size_t>(i)];
        written.insert(t);
      }
  }
  saveIngText = texts[13];
  loadIngText = texts[15];

  for (const FontSizeRule& rule : FontSizeRules()) {
    if (rule.language != lang) continue;
    if (UiText* t = Field(rule.field)) {
      // Must run before the new size is set. emplace keeps the first entry, so with a layout size
      // of 20 and a rule of 14 the stored value stays 20 through later switches.
      layoutSizes_.emplace(t, t->fontSize);
      t->fontSize = rule.size;
    }
  }

  // Every other layout text from the layout texts table.
  for (const auto& o : ctx_.engine.scene.objects()) {
    UiText* t = o->GetComponent<UiText>();
    if (!t || t->textKey.empty() || written.count(t)) continue;
    // A key without a row leaves the text as it stands.
    if (const char* s = LayoutTextFor(t->textKey, lang)) t->text = s;
  }
}

std::string Localizing::Text(const std::string& key) const {
  const char* s = LayoutTextFor(key, language_);
  // Falling back to the key shows the message in English instead of leaving it blank.
  return s ? s : key;
}

// Fills each "{}" from left to right: "{} of {}" with "3" and "10" gives "3 of 10". Surplus
// arguments are dropped, and surplus "{}" stay in the text.
std::string Localizing::Format(const std::string& key,
                               std::initializer_list<std::string> args) const {
  std::string text = Text(key), out;
  size_t from = 0;
  for (const std::string& a : args) {
    size_t at = text.find("{}", from);
    if (at == std::string::npos) break;
    // The result grows in a separate string, so a "{}" inside an argument is not taken for a
    // placeholder.
    out.append(text, from, at - from).append(a);
    from = at + 2;
  }
  return out.append(text, from, std::string::npos);
}

std::vector<std::string> Localizing::MissingLayoutTexts() const {
  std::set<const UiText*> menuFields;
  for (const auto& names : EntryFields())
    for (const char* n : names)
      if (UiText* t = Field(n)) menuFields.insert(t);
  std::set<std::string> missing;
  for (const auto& o : ctx_.engine.scene.objects()) {
    const UiText* t = o->GetComponent<UiText>();
    // Menu fields are left out because they get their text without the table. English stands for
    // the whole row here, so a row lacking another language is not reported.
    if (t && !t->textKey.empty() && !menuFields.count(t) &&
        !LayoutTextFor(t->textKey, TextLanguage::English))
      missing.insert(t->textKey);
  }
  // The set has already removed repeats and sorted the keys.
  return {missing.begin(), missing.end()};
}

void Localizing::Register(Registry& r) {
  BindMembers(r, "Localizing", *this,
              {TL_FIELD(Localizing, GameLanguage), TL_FIELD(Localizing, saveIngText),
               TL_FIELD(Localizing, loadIngText)});
  BindActions(r, "Localizing", *this, {TL_ACTION(Localizing, LanguageSet)});
  r.AddProc(
      "Localizing.LanguageSetByCode", [this](const Args& a) { LanguageSetByCode(ArgString(a, 0)); },
      "CODE: show every text in the language CODE (en, ko, ja, zh, fr, de, ru)");
  r.AddProc("Localizing.LanguageChoice_Set",
            [this](const Args& a) { LanguageChoice_Set(ArgString(a, 0)); });
  // What each menu text field shows, for scripts: "Finish_Menu.FinishAskText.text".
  std::set<std::string> names;
  for (const auto& entry : EntryFields()) names.insert(entry.begin(), entry.end());
  for (const FontSizeRule& rule : FontSizeRules()) names.insert(rule.field);
  // The set makes a field named in both lists bind once.
  for (const std::string& n : names) {
    // The name is captured by value because the loop variable is gone by the time the binding is
    // read, and the field is looked up at each read.
    r.BindReadOnly(n + ".text", [this, n] {
      const UiText* t = Field(n);
      return t ? Json(t->text) : Json(nullptr);
    });
    r.BindReadOnly(n + ".fontSize", [this, n] {
      const UiText* t = Field(n);
      return t ? FloatJson(t->fontSize) : Json(nullptr);
    });
  }
  r.AddOp("Localizing.Text",
          [this](const Args& a) -> std::optional<Json> { return Json(Text(ArgString(a, 0))); });
  r.AddOp("Localizing.MissingLayoutTexts",
          [this](const Args&) -> std::optional<Json> { return Json(MissingLayoutTexts()); });
}

}  // namespace tl
