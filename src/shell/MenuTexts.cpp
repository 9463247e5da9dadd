// The menu texts of the seven languages and the font sizes that make their
// longer words fit. Entry k of a set is written by the language step into
// the fields Localizing lists for entry k.
#include <cctype>

#include "shell/LanguageTexts.h"

namespace tl {

namespace {

// The first index is the language's TextLanguage value and the second the entry number less one,
// so entry 1 ("Boast") is at [0] and entry 19 at [18]. The sets must stand in the order of the
// enum's values, because MenuTexts casts the language straight to an index. Only position tells
// entries apart: leaving one out moves the later texts up a place and leaves a null pointer at
// [18]. Literals with no comma between them join into one entry, as in entry 18 of the English
// set.
const std::array<std::array<const char*, kMenuTextCount>, kTextLanguageCount> kMenuTexts = {{
    // English
    {{
        "Boast",
        "Close",
        "Would you like to see a simple ad and receive a bonus?",
        "Yes",
        "No",
        "We will wait for your valued feedback ~",
        "Confirm",
        "Are you sure you want to quit?",
        "Click on the same fish to create a new fish~",
        "The aquarium is full. Please increase the maximum number of fish ~",
        "Please create fish eggs to give birth to fish ~",
        "Do you have a lot of fish and feel complicated? Try adjusting your screen size ~",
        "Save",
        "Saving.",
        "Load",
        "Loading.",
        "Prevent data loss with cloud storage. (Required for cell phone replacement)",
        "We have reached the final level. Now, use all kinds of fish to decorate your own Aquarium "
        "~",
        "Please also download the [ Brookvale ] ~",
    }},
    // Korean
    {{
        "자랑 하기",
        "닫 기",
        "간단한 광고를 보시고 보너스를 받으시겠습니까?",
        "예",
        "아니오",
        "재밋게 즐겨주셔서 너무 감사해요.\n더 좋은 게임이 되도록 열심히 노력하겠습니다.\n리뷰하나 "
        "남겨주시면 정말 큰 힘이 됩니다. 부탁드려요. (*´-｀*)",
        "확 인",
        "종료하시겠습니까?",
        "같은 물고기를 터치해서 새로운 물고기를 탄생시켜보세요~",
        "수족관이 가득 찼습니다. 물고기 최대수를 증가시켜주세요~",
        "물고기알을 생성하여 물고기를 탄생시켜 주세요~",
        "물고기가 많아서 복잡하신가요? 화면 크기를 조정해 보세요~",
        "저장하기",
        "저장중입니다.",
        "불러오기",
        "로딩중입니다.",
        "클라우드 저장 기능으로 데이터 손실을 방지하세요. (핸드폰 교체시 필수)",
        "최종 레벨을 달성하였습니다. 이제, 모든 종류의 물고기를 이용하여 자신만의 수족관을 "
        "꾸며보세요~",
        "[ Brookvale ]도 한번 다운받아보세요~",
    }},
    // Japanese
    {{
        "自慢する",
        "閉じる",
        "シンプルな広告を見てボーナスを受け取りたいですか？",
        "はい",
        "いいえ",
        "貴重なフィードバックをお待ちしています",
        "確定する",
        "本当に閉じてよろしいですか？",
        "同じ魚をクリックして、新しい魚を生み出す",
        "水族館は魚で一杯ですので、魚の数の上限を増やしてください~",
        "魚を生み出すには、魚の卵を生産してください",
        "魚の数が多過ぎて混乱していますか？スクリーンサイズを調節してみましょう",
        "保存する",
        "保存中",
        "読み込む",
        "読み込み中",
        "クラウドストレージを使って、データの損失を防ぎましょう（携帯電話を替える際に必要です）",
        "最終レベルに達しました。あらゆる種類の魚で水族館を飾りましょう",
        "[Brookvale]もダウンロードしてください~",
    }},
    // Chinese
    {{
        "誇耀",
        "關閉",
        "您想看一個簡單的廣告和得到獎分嗎？",
        "是",
        "否",
        "我們會等待您的寶貴意見〜",
        "確認",
        "您確定要退出？",
        "請按一下相同的魚以創造一條新魚〜",
        "水族館已滿。請增加魚的最高數量〜",
        "請創造魚卵以產生魚〜",
        "您有很多魚和感覺心情久久不能平靜？嘗試調整螢幕尺寸〜",
        "保存",
        "保存中。",
        "載入",
        "正在載入中。",
        "以雲存儲防止資料丟失。（手機更換時所需）",
        "我們已達到了最終級別。現在，請使用各種魚裝飾您自己的水族館〜",
        "還請下載 [ Brookvale ]〜",
    }},
    // French
    {{
        "Offre",
        "Fermer",
        "Voulez-vous voir une annonce simple et recevoir un bonus ?",
        "Oui",
        "Non",
        "Nous attendons vos commentaires précieux ~",
        "Confirmer",
        "Êtes-vous sûr de vouloir quitter ?",
        "Cliquez sur le même poisson pour créer un nouveau poisson ~",
        "L'aquarium est plein. Augmentez le nombre maximum de poissons ~",
        "Créez des œufs de poisson pour donner naissance à des poissons ~",
        "Avez-vous beaucoup de poissons et cela semble compliqué ? Essayez d'ajuster votre taille "
        "d'écran ~",
        "Enregistrer",
        "Enregistrement",
        "Charger",
        "Chargement.",
        "Éviter la perte de données avec le stockage en nuage. (Obligatoire pour un remplacement "
        "de téléphone portable)",
        "Nous avons atteint le niveau final. Maintenant, utilisez toutes sortes de poissons pour "
        "décorer votre propre Aquarium ~",
        "S'il vous plaît, téléchargez aussi \n[Brookvale] ~",
    }},
    // German
    {{
        "Stolz",
        "Schließen",
        "Möchtest du eine kurze Werbung sehen und einen Bonus erhalten?",
        "Ja",
        "Nein",
        "Wir warten auf dein geschätztes Feedback ~",
        "Bestätigen",
        "Bis du sicher, dass du abbrechen willst?",
        "Klick auf den gleichen Fisch, um einen neuen Fisch zu erstellen~",
        "Das Aquarium ist voll. Bitte erhöhe die maximale Anzahl der Fische ~",
        "Bitte erstelle Fischeier für die Geburt neuer Fische ~",
        "Hast du viele Fische und findest es kompliziert? Versuche deine Bildschirmgröße zu "
        "verändern ~",
        "Speichern",
        "Speichert.",
        "Laden",
        "Lädt.",
        "Verhindere Datenverlust mit Cloud-Speicherung. (Erforderlich bei Mobiltelefon-Wechsel)",
        "Wir haben das letzte Level erreicht. Verwende jetzt alle möglichen Fischarten, um dein "
        "Aquarium zu dekorieren ~",
        "Bitte lade auch das [Brookvale] ~",
    }},
    // Russian
    {{
        "Похвастаться",
        "Закрыть",
        "Хотите просмотреть простую рекламу и получить бонус?",
        "Да",
        "Нет",
        "Ваш отзыв очень важен для нас ~",
        "Подтвердить",
        "Вы уверены, что хотите выйти?",
        "Нажмите на ту же рыбку, чтобы создать новую~",
        "Аквариум полон. Пожалуйста, увеличьте максимальное количество рыбок ~",
        "Пожалуйста, создайте икринки, чтобы родились рыбки ~",
        "У вас много рыбок и вы запутались? Попробуйте отрегулировать размер экрана ~",
        "Сохранить",
        "Сохранение.",
        "Загрузить",
        "Загрузка.",
        "Предотвратите потерю данных при помощи облачного хранилища данных. (Требуется при замене "
        "мобильного телефона)",
        "Мы достигли последнего уровня. Теперь Вы можете использовать любые виды рыбок для "
        "украшения собственного аквариума ~",
        "Пожалуйста, загрузите также [Brookvale] ~",
    }},
}};

// Links the enum value to the two spellings LanguageOfCode accepts. LanguageCode and LanguageName
// find a row by its position and do not look at its `language` field.
struct Language {
  // What LanguageOfCode returns on a match. It must equal the row's own position, or a code turned
  // into a language and back by LanguageCode would come out as another code.
  TextLanguage language;
  // Must be in lower case: it is compared as it stands with text that has been lowered, so "FR"
  // here would match nothing.
  const char* code;
  const char* name;
};
// Rows follow the same order as the sets of kMenuTexts; a new language goes at the same place in
// both.
const Language kLanguages[kTextLanguageCount] = {
    {TextLanguage::English, "en", "English"},   {TextLanguage::Korean, "ko", "Korean"},
    {TextLanguage::Japanese, "ja", "Japanese"}, {TextLanguage::Chinese, "zh", "Chinese"},
    {TextLanguage::French, "fr", "French"},     {TextLanguage::German, "de", "German"},
    {TextLanguage::Russian, "ru", "Russian"}};

std::string Lower(std::string_view s) {
  std::string out(s);
  // std::tolower is undefined for negative values other than EOF, and a plain char can be negative
  // for bytes above 127, hence the cast first.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

// There is no range check, so `l` must be one of the seven languages of the table.
const char* LanguageCode(TextLanguage l) { return kLanguages[static_cast<int>(l)].code; }
const char* LanguageName(TextLanguage l) { return kLanguages[static_cast<int>(l)].name; }

// Tries the language part against the codes and the whole text against the English names, in one
// pass over the table. "fr_FR" matches by its part "fr", while "French" matches by name. A longer
// code such as "fra" matches neither way and ends as English.
TextLanguage LanguageOfCode(std::string_view code) {
  std::string c = Lower(code);
  // The language part of a locale: "zh_TW.UTF-8" -> "zh".
  std::string lang = c.substr(0, c.find_first_of("_-.@"));
  // Without a separator `lang` is the whole of `c`, since substr then gets npos as its length; a
  // bare "de" matches that way.
  for (const Language& l : kLanguages)
    if (lang == l.code || c == Lower(l.name)) return l.language;
  // These spellings have no separator to cut at and differ from the table's "Chinese", so the loop
  // misses them. Both get the one Chinese set.
  if (c == "chinesesimplified" || c == "chinesetraditional") return TextLanguage::Chinese;
  // An empty code ends here as well, since no row has an empty spelling.
  return TextLanguage::English;
}

// Returns a reference into the constant table, where entry k is at [k - 1].
const std::array<const char*, kMenuTextCount>& MenuTexts(TextLanguage l) {
  return kMenuTexts[static_cast<size_t>(l)];
}

// Each rule is a language, a field's console name and the font size for that pair. English,
// Japanese and Chinese have no rule here. The names are plain text that the compiler cannot check,
// so each must be one Localizing::Field can resolve.
const std::vector<FontSizeRule>& FontSizeRules() {
  using L = TextLanguage;
  // Built on the first call and shared by later ones, so the reference returned at the end stays
  // valid.
  static const std::vector<FontSizeRule> kRules = {
      {L::French, "Reward_Menu.ReviewRewardYesText", 30},
      {L::French, "Option_Menu.CloudNoticeText", 30},
      {L::French, "Option_Menu.CloudLoadText", 20},
      {L::French, "Option_Menu.CloudSaveText", 20},
      {L::French, "Finish_Menu.Recommend_Text", 25},
      {L::German, "Reward_Menu.ReviewRewardYesText", 30},
      {L::German, "Option_Menu.CloudNoticeText", 30},
      {L::German, "Option_Menu.CloudLoadText", 25},
      {L::German, "Option_Menu.CloudSaveText", 25},
      {L::Korean, "Reward_Menu.ReviewAskText", 30},
      {L::Russian, "Picture_Menu.CloseText", 30},
      {L::Russian, "Picture_Menu.SaveText", 30},
      {L::Russian, "Picture_Menu.BoastText", 30},
      {L::Russian, "Option_Menu.CloudLoadText", 20},
      {L::Russian, "Option_Menu.CloudSaveText", 20},
      {L::Russian, "Option_Menu.CloudNoticeText", 30},
      {L::Russian, "Reward_Menu.ReviewRewardYesText", 25},
      {L::Russian, "Boast_Menu.ClostText", 28},
      {L::Russian, "Boast_Menu.BoastText", 28},
  };
  return kRules;
}

}  // namespace tl
