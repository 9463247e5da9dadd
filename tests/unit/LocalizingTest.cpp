// The language step: which text set a system language chooses, the menu
// texts and font sizes it writes, the layout texts table, and the player's
// stored language choice.
#include <gtest/gtest.h>

#include <set>

#include "TestSupport.h"
#include "app/Game.h"
#include "shell/Finish_Menu.h"
#include "shell/LanguageTexts.h"
#include "shell/Localizing.h"
#include "shell/Option_Menu.h"
#include "shell/Reward_Menu.h"
#include "state/Data.h"

namespace tl {
namespace {

struct LangGame {
  explicit LangGame(const std::string& lang, MemoryStore seed = {}) {
    auto s = std::make_unique<MemoryStore>(std::move(seed));
    store = s.get();
    GameOptions o;
    o.dataDir = dir.str();
    o.lang = lang;
    game = std::make_unique<Game>(o, std::move(s));
  }
  test::TempDir dir;
  MemoryStore* store;
  std::unique_ptr<Game> game;
  GameScene& s() { return game->scene(); }
  Localizing& loc() { return *s().localizing; }
  UiText* field(const std::string& name) { return loc().Field(name); }
};

TEST(Localizing, SystemLanguageCodesChooseTheirSet) {
  using L = TextLanguage;
  const struct {
    const char* code;
    L set;
  } kCases[] = {
      {"en_US.UTF-8", L::English},
      {"ko_KR.UTF-8", L::Korean},
      {"ko", L::Korean},
      {"ja_JP", L::Japanese},
      {"zh_CN", L::Chinese},
      {"zh_TW.UTF-8", L::Chinese},
      {"zh-Hant", L::Chinese},
      {"fr_CA", L::French},
      {"de_AT@euro", L::German},
      {"ru_RU.KOI8-R", L::Russian},
      {"es", L::English},
      {"es_ES.UTF-8", L::English},
      {"", L::English},
      {"xx-unknown", L::English},
      {"ChineseSimplified", L::Chinese},
      {"Korean", L::Korean},
      {"C", L::English},
  };
  for (const auto& c : kCases) EXPECT_EQ(LanguageOfCode(c.code), c.set) << c.code;
}

TEST(Localizing, StartupWritesTheMenuTextsOfTheSystemLanguage) {
  const struct {
    const char* lang;
    const char* quit;    // entry 8
    const char* yes;     // entry 4
    const char* saving;  // entry 14
  } kCases[] = {
      {"en", "Are you sure you want to quit?", "Yes", "Saving."},
      {"ko_KR", "종료하시겠습니까?", "예", "저장중입니다."},
      {"ja", "本当に閉じてよろしいですか？", "はい", "保存中"},
      {"zh_CN", "您確定要退出？", "是", "保存中。"},
      {"fr_FR", "Êtes-vous sûr de vouloir quitter ?", "Oui", "Enregistrement"},
      {"de_DE", "Bis du sicher, dass du abbrechen willst?", "Ja", "Speichert."},
      {"ru_RU", "Вы уверены, что хотите выйти?", "Да", "Сохранение."},
      {"es_ES", "Are you sure you want to quit?", "Yes", "Saving."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.lang);
    LangGame g(c.lang);
    EXPECT_EQ(g.field("Finish_Menu.FinishAskText")->text, c.quit);
    // The same text fills the quit confirmation's and the coin offer's buttons.
    EXPECT_EQ(g.field("Finish_Menu.FinishYesText")->text, c.yes);
    EXPECT_EQ(g.field("Reward_Menu.CoinRewardYesText")->text, c.yes);
    EXPECT_EQ(g.loc().saveIngText, c.saving);
  }
}

TEST(Localizing, LanguageDetailsOfTheMenuTexts) {
  LangGame g("ko");
  // Korean: the review request has three lines and size 30.
  const std::string review = g.field("Reward_Menu.ReviewAskText")->text;
  EXPECT_EQ(std::count(review.begin(), review.end(), '\n'), 2);
  EXPECT_FLOAT_EQ(g.field("Reward_Menu.ReviewAskText")->fontSize, 30);
  EXPECT_EQ(g.loc().GameLanguage, "Korean");

  // French breaks the recommend caption before the title and resizes.
  g.loc().LanguageSetByCode("fr");
  EXPECT_EQ(g.field("Finish_Menu.Recommend_Text")->text,
            "S'il vous plaît, téléchargez aussi \n[Brookvale] ~");
  EXPECT_FLOAT_EQ(g.field("Option_Menu.CloudLoadText")->fontSize, 20);
  EXPECT_FLOAT_EQ(g.field("Finish_Menu.Recommend_Text")->fontSize, 25);
  EXPECT_EQ(g.field("Picture_Menu.SaveText")->text, "Enregistrer");

  // Spanish gets English and the layout's sizes back.
  LangGame en("en");
  g.loc().LanguageSetByCode("es");
  EXPECT_EQ(g.loc().GameLanguage, "English");
  for (const char* f : {"Reward_Menu.ReviewAskText", "Option_Menu.CloudLoadText",
                        "Finish_Menu.Recommend_Text", "Reward_Menu.ReviewRewardYesText"}) {
    EXPECT_FLOAT_EQ(g.field(f)->fontSize, en.field(f)->fontSize) << f;
    EXPECT_EQ(g.field(f)->text, en.field(f)->text) << f;
  }
}

TEST(Localizing, EveryMenuTextFieldIsWired) {
  LangGame g("en");
  for (const auto& names : Localizing::EntryFields())
    for (const char* n : names) EXPECT_NE(g.field(n), nullptr) << n;
  for (const FontSizeRule& r : FontSizeRules()) EXPECT_NE(g.field(r.field), nullptr) << r.field;
}

TEST(LayoutTexts, EveryRowHasEveryLanguageAndEveryLayoutTextHasARow) {
  std::set<std::string> keys;
  for (const LayoutTextRow& t : LayoutTexts()) {
    EXPECT_TRUE(keys.insert(t.key).second) << "two rows for " << t.key;
    EXPECT_STREQ(t.texts[0], t.key) << "the English text is the key";
    for (int l = 0; l < kTextLanguageCount; ++l)
      EXPECT_TRUE(t.texts[static_cast<size_t>(l)] && *t.texts[static_cast<size_t>(l)])
          << t.key << " has no " << LanguageName(static_cast<TextLanguage>(l));
  }
  LangGame g("en");
  EXPECT_EQ(g.loc().MissingLayoutTexts(), std::vector<std::string>{});
}

TEST(LayoutTexts, EveryLayoutTextTakesTheLanguageAndMenuTextsWin) {
  LangGame g("de");
  std::map<std::string, std::string> shown;
  for (const auto& o : g.game->engine().scene.objects())
    if (const UiText* t = o->GetComponent<UiText>(); t && !t->textKey.empty())
      shown[t->textKey] = t->text;
  EXPECT_EQ(shown["Choose a stage"], "Wähle eine Stufe");
  EXPECT_EQ(shown["Power-ups"], "Extras");
  EXPECT_EQ(shown["Buy"], "Kaufen");
  EXPECT_EQ(shown["Go!"], "Los!");
  // "Close" has a row, but the boast menu's close caption is a menu text.
  EXPECT_EQ(g.field("Boast_Menu.ClostText")->text, "Schließen");
  EXPECT_EQ(g.field("Finish_Menu.FinishCloseText")->text, "Nein");
  // Messages written at run time take their row too; unknown ones stay.
  EXPECT_EQ(g.loc().Text("Watch video"), "Video ansehen");
  EXPECT_EQ(g.loc().Text("no such text"), "no such text");
}

TEST(LanguageChoice, OldSavesFollowTheSystemAndAChoiceIsStoredAndAppliedAtOnce) {
  MemoryStore saved;
  {
    LangGame g("ja");  // no stored choice: the system's
    EXPECT_EQ(g.game->engine().registry.Get("Data.LanguageChoice"), "");
    EXPECT_EQ(g.loc().GameLanguage, "Japanese");
    g.s().optionMenu->Language_Set("ru");
    EXPECT_EQ(g.loc().GameLanguage, "Russian");
    EXPECT_EQ(g.field("Finish_Menu.FinishAskText")->text, "Вы уверены, что хотите выйти?");
    g.s().data->DataSave();
    EXPECT_EQ(g.store->GetString("LanguageChoice"), "ru");
    saved = *g.store;
  }
  {
    LangGame g("ja", saved);
    EXPECT_EQ(g.loc().GameLanguage, "Russian");
    // Back to the system's: the key goes, so the store is as before.
    g.s().optionMenu->Language_Set("");
    EXPECT_EQ(g.loc().GameLanguage, "Japanese");
    g.s().data->DataSave();
    EXPECT_FALSE(g.store->HasKey("LanguageChoice"));
  }
  // An unknown stored choice, of any length, follows the system too and is
  // not written back: the next save removes it.
  for (const std::string& unknown : {std::string("xx"), std::string(10 << 20, 'r')}) {
    MemoryStore odd;
    odd.SetString("LanguageChoice", unknown);
    LangGame g("fr", odd);
    EXPECT_EQ(g.loc().GameLanguage, "French");
    EXPECT_EQ(g.game->engine().registry.Get("Data.LanguageChoice"), "");
    g.s().data->DataSave();
    EXPECT_FALSE(g.store->HasKey("LanguageChoice"));
  }
}

}  // namespace
}  // namespace tl
