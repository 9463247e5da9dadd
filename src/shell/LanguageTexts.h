#pragma once
// The game's texts in its seven languages: the menu texts the language step
// writes into named fields, their font sizes, and the layout texts table that
// translates every other word on screen.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

// Order of the texts in every table row.
enum class TextLanguage { English, Korean, Japanese, Chinese, French, German, Russian };
constexpr int kTextLanguageCount = 7;

// "en", "ko", "ja", "zh", "fr", "de", "ru".
const char* LanguageCode(TextLanguage l);
// "English", "Korean", ...
const char* LanguageName(TextLanguage l);
// The set a system language chooses. Takes locale codes ("ko_KR.UTF-8",
// "zh_TW", "zh-Hant", "de@euro") and the languages' English names
// ("Korean", "ChineseSimplified"); every other language, and an empty or
// unknown code, chooses English.
TextLanguage LanguageOfCode(std::string_view code);

// The menu texts, entries 1 to 19 at [0..18] (see Localizing for the fields).
constexpr int kMenuTextCount = 19;
const std::array<const char*, kMenuTextCount>& MenuTexts(TextLanguage l);

// A font size the language step sets on a named field for one language.
struct FontSizeRule {
  TextLanguage language;
  const char* field;  // console name of the text field, "Option_Menu.CloudLoadText"
  float size;         // canvas units
};
const std::vector<FontSizeRule>& FontSizeRules();

// One layout text: the English text the layout writes (its key) and its text
// in each language, in TextLanguage order.
struct LayoutTextRow {
  const char* key;
  std::array<const char*, kTextLanguageCount> texts;
};
const std::vector<LayoutTextRow>& LayoutTexts();
// The text of `key` in `l`, or nullptr when the table has no such entry.
const char* LayoutTextFor(std::string_view key, TextLanguage l);

}  // namespace tl
