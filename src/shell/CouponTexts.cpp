#include "shell/CouponTexts.h"

#include <array>
#include <utility>

namespace tl {

namespace {

struct Row {
  const char* language;
  std::array<std::string, 5> texts;  // Applying, Done, WrongNumber, Unusable, NoConnection
};

const std::array<Row, 7>& Table() {
  static const std::array<Row, 7> kRows = {{
      {"Korean",
       {"적용중..", "완 료", "잘못된 쿠폰 번호입니다.", "사용할 수 없는 쿠폰 번호입니다.",
        "사용할 수 없는 쿠폰이거나\n 인터넷이 연결되지 않았습니다."}},
      {"English",
       {"Applying..", "Done", "The coupon number is wrong.", "This coupon number cannot be used.",
        "The coupon cannot be used\n or there is no internet connection."}},
      {"Japanese",
       {"適用中..", "完 了", "クーポン番号が正しくありません。", "使用できないクーポン番号です。",
        "使用できないクーポンか、\n インターネットに接続されていません。"}},
      {"Chinese",
       {"正在使用..", "完 成", "优惠券号码错误。", "此优惠券号码无法使用。",
        "优惠券无法使用，\n 或未连接到互联网。"}},
      {"French",
       {"Application..", "Terminé", "Le numéro de coupon est erroné.",
        "Ce numéro de coupon ne peut pas être utilisé.",
        "Le coupon est inutilisable\n ou il n'y a pas de connexion Internet."}},
      {"German",
       {"Wird angewendet..", "Fertig", "Die Gutscheinnummer ist falsch.",
        "Diese Gutscheinnummer kann nicht verwendet werden.",
        "Der Gutschein ist nicht verwendbar\n oder es besteht keine Internetverbindung."}},
      {"Russian",
       {"Применение..", "Готово", "Неверный номер купона.",
        "Этот номер купона нельзя использовать.",
        "Купон нельзя использовать\n или нет подключения к Интернету."}},
  }};
  return kRows;
}

}  // namespace

const std::string& CouponStatusText(CouponStatus status, const std::string& language) {
  static const std::string kEmpty;
  if (status == CouponStatus::None) return kEmpty;
  const auto& rows = Table();
  const Row* row = &rows[1];
  for (const Row& r : rows)
    if (language == r.language) row = &r;
  return row->texts[static_cast<size_t>(status) - 1];
}

}  // namespace tl
