// The layout texts table: every word the UI layout writes, in the seven
// languages. The language step writes these after the menu texts, into every
// text whose key is listed here, except the fields the menu texts fill.
#include <algorithm>

#include "shell/LanguageTexts.h"

namespace tl {

// To add an on-screen text: write it in English in the layout (UiBuilder
// keeps a text with letters as its key), then add one row here with the same
// English key and its text in English, Korean, Japanese, Chinese (traditional
// characters), French, German and Russian, in that order. A unit test fails
// on a layout text without a row and on a row missing a language; keep each
// text about as long as the English so it fits its button. A message written
// at run time takes its row the same way through Localizing::Text.
const std::vector<LayoutTextRow>& LayoutTexts() {
  // A function-local static is built on the first call, with the language guarding against two
  // threads building it at once, and then stays until static objects are destroyed at exit. Row
  // order matters only for duplicate keys, where the upper row wins the search. Position inside a
  // row does matter, because texts are picked by enum value: 0 is English, 3 Chinese, 6 Russian. A
  // row with fewer than seven texts still compiles and its tail becomes null pointers, so a text
  // left out in the middle moves the later languages into the wrong places.
  static const std::vector<LayoutTextRow> kTexts = {
      // The game's name is the same everywhere.
      {"Tidelorn",
       {"Tidelorn", "Tidelorn", "Tidelorn", "Tidelorn", "Tidelorn", "Tidelorn", "Tidelorn"}},
      {"an aquarium of your own, and a sea to hunt in",
       {"an aquarium of your own, and a sea to hunt in", "나만의 수족관, 그리고 사냥할 바다",
        "自分だけの水族館と、狩りの海", "屬於你的水族館，與狩獵的大海",
        "un aquarium à vous, et une mer où chasser", "ein eigenes Aquarium und ein Meer zum Jagen",
        "свой аквариум и море для охоты"}},
      // Main menu and aquarium screen.
      {"Aquarium", {"Aquarium", "수족관", "水族館", "水族館", "Aquarium", "Aquarium", "Аквариум"}},
      {"Hunt", {"Hunt", "사냥", "狩り", "狩獵", "Chasse", "Jagd", "Охота"}},
      {"Options", {"Options", "설정", "設定", "設定", "Options", "Optionen", "Настройки"}},
      {"Coupon", {"Coupon", "쿠폰", "クーポン", "優惠券", "Coupon", "Gutschein", "Купон"}},
      {"Ranking",
       {"Ranking", "랭킹", "ランキング", "排行榜", "Classement", "Rangliste", "Рейтинг"}},
      {"Awards", {"Awards", "업적", "実績", "成就", "Succès", "Erfolge", "Награды"}},
      {"Back", {"Back", "뒤로", "戻る", "返回", "Retour", "Zurück", "Назад"}},
      {"My Fish",
       {"My Fish", "내 물고기", "マイフィッシュ", "我的魚", "Mes poissons", "Meine Fische",
        "Мои рыбки"}},
      {"Full View",
       {"Full View", "전체 화면", "全画面", "全螢幕", "Plein écran", "Vollbild", "Весь экран"}},
      {"View Size",
       {"View Size", "화면 크기", "表示サイズ", "畫面大小", "Zoom", "Ansicht", "Масштаб"}},
      {"Picture", {"Picture", "사진", "写真", "拍照", "Photo", "Foto", "Снимок"}},
      {"Return", {"Return", "돌아가기", "戻る", "返回", "Retour", "Zurück", "Назад"}},
      // Dialogs.
      {"Close", {"Close", "닫기", "閉じる", "關閉", "Fermer", "Schließen", "Закрыть"}},
      {"Yes", {"Yes", "예", "はい", "是", "Oui", "Ja", "Да"}},
      {"No", {"No", "아니오", "いいえ", "否", "Non", "Nein", "Нет"}},
      {"OK", {"OK", "확인", "OK", "確定", "OK", "OK", "ОК"}},
      {"New fish!",
       {"New fish!", "새 물고기!", "新しい魚！", "新魚！", "Nouveau poisson !", "Neuer Fisch!",
        "Новая рыбка!"}},
      {"Bonus", {"Bonus", "보너스", "ボーナス", "獎勵", "Bonus", "Bonus", "Бонус"}},
      {"Review", {"Review", "리뷰", "レビュー", "評價", "Avis", "Bewertung", "Отзыв"}},
      // Stage selection.
      {"Choose a stage",
       {"Choose a stage", "스테이지 선택", "ステージを選ぶ", "選擇關卡", "Choisissez un niveau",
        "Wähle eine Stufe", "Выберите уровень"}},
      {"Unlock new stages",
       {"Unlock new stages", "새 스테이지 열기", "新しいステージを解放", "解鎖新關卡",
        "Débloquer des niveaux", "Neue Stufen freischalten", "Открыть новые уровни"}},
      {"Stage set",
       {"Stage set", "스테이지 묶음", "ステージセット", "關卡組", "Série", "Stufenset", "Набор"}},
      {"1 diamond = 10000 coins",
       {"1 diamond = 10000 coins", "다이아몬드 1개 = 코인 10000개", "ダイヤ1個 = コイン10000枚",
        "1顆鑽石 = 10000金幣", "1 diamant = 10000 pièces", "1 Diamant = 10000 Münzen",
        "1 алмаз = 10000 монет"}},
      {"Unlock", {"Unlock", "열기", "解放", "解鎖", "Débloquer", "Freischalten", "Открыть"}},
      // Pre-stage item menu.
      {"Power-ups", {"Power-ups", "아이템", "アイテム", "道具", "Bonus", "Extras", "Усиления"}},
      {"Shield", {"Shield", "방어막", "シールド", "護盾", "Bouclier", "Schild", "Щит"}},
      {"Magnet", {"Magnet", "자석", "マグネット", "磁鐵", "Aimant", "Magnet", "Магнит"}},
      {"Extra life",
       {"Extra life", "추가 생명", "残機+1", "額外生命", "Vie en plus", "Extraleben",
        "Доп. жизнь"}},
      {"Escort", {"Escort", "호위", "護衛", "護衛", "Escorte", "Geleit", "Эскорт"}},
      {"Bomb", {"Bomb", "폭탄", "爆弾", "炸彈", "Bombe", "Bombe", "Бомба"}},
      {"owned", {"owned", "보유", "所持", "擁有", "en stock", "im Besitz", "есть"}},
      {"Buy", {"Buy", "구매", "購入", "購買", "Acheter", "Kaufen", "Купить"}},
      {"Go!", {"Go!", "출발!", "スタート！", "出發！", "C'est parti !", "Los!", "Вперёд!"}},
      {"Continue", {"Continue", "계속하기", "続ける", "繼續", "Continuer", "Weiter", "Продолжить"}},
      // Stage result.
      {"Stage clear!",
       {"Stage clear!", "스테이지 클리어!", "ステージクリア！", "過關！", "Niveau réussi !",
        "Stufe geschafft!", "Уровень пройден!"}},
      {"Game over",
       {"Game over", "게임 오버", "ゲームオーバー", "遊戲結束", "Partie terminée", "Spiel vorbei",
        "Игра окончена"}},
      {"Small fish",
       {"Small fish", "작은 물고기", "小さな魚", "小魚", "Petits poissons", "Kleine Fische",
        "Мелкие рыбки"}},
      {"Medium fish",
       {"Medium fish", "중간 물고기", "中くらいの魚", "中魚", "Poissons moyens", "Mittlere Fische",
        "Средние рыбки"}},
      {"Big fish",
       {"Big fish", "큰 물고기", "大きな魚", "大魚", "Gros poissons", "Große Fische",
        "Крупные рыбы"}},
      {"x", {"x", "x", "x", "x", "x", "x", "x"}},
      {"x2", {"x2", "x2", "x2", "x2", "x2", "x2", "x2"}},
      {"Coins", {"Coins", "코인", "コイン", "金幣", "Pièces", "Münzen", "Монеты"}},
      {"Double your coins",
       {"Double your coins", "코인 두 배", "コイン2倍", "金幣加倍", "Doublez vos pièces",
        "Münzen verdoppeln", "Удвоить монеты"}},
      {"Watch video",
       {"Watch video", "영상 보기", "動画を見る", "觀看影片", "Voir la vidéo", "Video ansehen",
        "Смотреть видео"}},
      {"Second chance",
       {"Second chance", "한 번 더", "もう一度", "再來一次", "Seconde chance", "Zweite Chance",
        "Второй шанс"}},
      {"go on with your catch",
       {"go on with your catch", "잡은 물고기 그대로 이어서", "獲物はそのまま続行", "保留漁獲繼續",
        "gardez votre prise", "mach mit deinem Fang weiter", "продолжите с уловом"}},
      {"Stages", {"Stages", "스테이지", "ステージ", "關卡", "Niveaux", "Stufen", "Уровни"}},
      {"Replay", {"Replay", "다시 하기", "リトライ", "重玩", "Rejouer", "Nochmal", "Заново"}},
      {"Next stage",
       {"Next stage", "다음 스테이지", "次のステージ", "下一關", "Niveau suivant", "Nächste Stufe",
        "Следующий"}},
      // My-fish menu.
      {"Choose a fish",
       {"Choose a fish", "물고기를 고르세요", "魚を選んでください", "請選擇一條魚",
        "Choisissez un poisson", "Wähle einen Fisch", "Выберите рыбку"}},
      {"Level", {"Level", "레벨", "レベル", "等級", "Niveau", "Level", "Уровень"}},
      {"Locked", {"Locked", "잠김", "ロック中", "未解鎖", "Verrouillé", "Gesperrt", "Закрыто"}},
      {"Fish eaten in its stage",
       {"Fish eaten in its stage", "스테이지에서 먹은 물고기", "ステージで食べた魚",
        "在關卡中吃掉的魚", "Poissons mangés au niveau", "Im Level gefressen",
        "Съедено на уровне"}},
      {"or unlock it now for",
       {"or unlock it now for", "또는 지금 바로 열기", "または今すぐ解放", "或立即解鎖，需要",
        "ou débloquez-le pour", "oder jetzt freischalten für", "или откройте сейчас за"}},
      {"In the tank",
       {"In the tank", "수족관에", "水槽に", "水族箱中", "Dans l'aquarium", "Im Becken",
        "В аквариуме"}},
      {"Price", {"Price", "가격", "価格", "價格", "Prix", "Preis", "Цена"}},
      {"Sells for",
       {"Sells for", "판매 가격", "売値", "售價", "Revente", "Verkaufspreis", "Продажа за"}},
      {"Sell", {"Sell", "판매", "売る", "出售", "Vendre", "Verkaufen", "Продать"}},
      // Messages.
      {"Hunt, grow, and meet the great fish of the deep",
       {"Hunt, grow, and meet the great fish of the deep",
        "사냥하고 자라서 깊은 바다의 큰 물고기를 만나세요", "狩って育って、深海の大きな魚に会おう",
        "狩獵、成長，遇見深海的大魚",
        "Chassez, grandissez et rencontrez les grands poissons des abysses",
        "Jage, wachse und triff die großen Fische der Tiefe",
        "Охотьтесь, растите и встречайте больших рыб глубин"}},
      {"Your progress could not be saved. The game will try again.",
       {"Your progress could not be saved. The game will try again.",
        "진행 상황을 저장하지 못했습니다. 다시 시도합니다.",
        "進行状況を保存できませんでした。もう一度試します。", "無法儲存進度。遊戲會再試一次。",
        "Votre progression n'a pas pu être enregistrée. Le jeu va réessayer.",
        "Dein Fortschritt konnte nicht gespeichert werden. Das Spiel versucht es erneut.",
        "Не удалось сохранить прогресс. Игра попробует ещё раз."}},
      {"The screen could not be captured",
       {"The screen could not be captured", "화면을 캡처하지 못했습니다",
        "画面を撮影できませんでした", "無法擷取畫面", "Impossible de capturer l'écran",
        "Der Bildschirm konnte nicht aufgenommen werden", "Не удалось снять экран"}},
      {"The picture could not be saved",
       {"The picture could not be saved", "사진을 저장하지 못했습니다",
        "写真を保存できませんでした", "無法儲存照片", "Impossible d'enregistrer la photo",
        "Das Bild konnte nicht gespeichert werden", "Не удалось сохранить снимок"}},
      {"Take a picture first",
       {"Take a picture first", "먼저 사진을 찍으세요", "先に写真を撮ってください", "請先拍照",
        "Prenez d'abord une photo", "Mach zuerst ein Foto", "Сначала сделайте снимок"}},
      // Options menu.
      {"Music", {"Music", "음악", "音楽", "音樂", "Musique", "Musik", "Музыка"}},
      {"Sound", {"Sound", "효과음", "効果音", "音效", "Sons", "Töne", "Звуки"}},
      {"Control pad",
       {"Control pad", "조작 패드", "操作パッド", "操控盤", "Manette", "Steuerfeld", "Джойстик"}},
      {"Left", {"Left", "왼쪽", "左", "左", "Gauche", "Links", "Слева"}},
      {"Right", {"Right", "오른쪽", "右", "右", "Droite", "Rechts", "Справа"}},
      {"Swimming speed",
       {"Swimming speed", "헤엄 속도", "泳ぐ速さ", "游泳速度", "Vitesse de nage", "Schwimmtempo",
        "Скорость"}},
      {"Reset", {"Reset", "기본값", "リセット", "重設", "Défaut", "Standard", "Сброс"}},
      {"Language", {"Language", "언어", "言語", "語言", "Langue", "Sprache", "Язык"}},
      {"System", {"System", "시스템", "システム", "系統", "Système", "System", "Система"}},
  };
  // Callers share this one table and cannot alter a row through the const reference. Words that
  // look the same in every language, such as "x2", need rows too, because
  // Localizing::MissingLayoutTexts reports a key by the absence of a row, not by whether it needs
  // translating. The rate in "1 diamond = 10000 coins" is plain text in the key and its seven
  // texts. Nothing here fills it in from a setting, so another number means editing those strings
  // together with the layout's text.
  return kTexts;
}

// The search goes by the English key and not by the text on screen, because translations are not
// unique: "Back" and "Return" are both "Zurück" in German, so a German text could not be led back
// to one row. Keeping the key lets a text go from any language to any other without passing
// through English. For example, "Shield" with German finds the "Shield" row and takes texts[5],
// "Schild". A null result has two possible causes, no row for the key or a row too short for this
// language, and callers treat both alike.
const char* LayoutTextFor(std::string_view key, TextLanguage l) {
  // Bound by reference on purpose: plain auto would copy the whole vector on each lookup, and a
  // language change makes one lookup for nearly every text in the scene. The first lookup also
  // pays for building the table.
  const auto& t = LayoutTexts();
  // Comparing a string_view with a C string compares characters, not addresses, so a key built at
  // run time matches too. The match is exact in case, spaces and punctuation: "shield" and "Shield
  // " find nothing, and "x" does not stop at "x2". An empty key finds nothing, since no row has
  // one. The scan is linear, which suits a table this short that is read on language changes and
  // for single messages. A row's key must not be null, because the comparison measures its length.
  auto it = std::find_if(t.begin(), t.end(), [&](const LayoutTextRow& e) { return key == e.key; });
  // The end test has to come first, since the end iterator has no row to read. The result points
  // at a string literal, so it stays valid for the whole run and the caller must not free it. The
  // cast is needed because a scoped enum does not convert to an index by itself. The index is not
  // range-checked, so l must be one of the seven enumerators, and their order must stay that of
  // the texts in the rows.
  return it == t.end() ? nullptr : it->texts[static_cast<size_t>(l)];
}

}  // namespace tl
