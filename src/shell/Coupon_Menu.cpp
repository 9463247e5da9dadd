#include "shell/Coupon_Menu.h"

#include <cstdio>
#include <limits>

#include "platform/CouponService.h"
#include "shell/Localizing.h"
#include "shell/UI_Control.h"

namespace tl {

namespace {

// The highest fish level the stages open.
constexpr int kTopFishLevel = 79;

// ASCII white space and the no-break and ideographic spaces a paste brings.
size_t SpaceAt(std::string_view s, size_t i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
  if (s.substr(i, 2) == "\xC2\xA0") return 2;
  if (s.substr(i, 3) == "\xE3\x80\x80") return 3;
  return 0;
}

size_t SpaceEndingAt(std::string_view s, size_t end) {
  unsigned char c = static_cast<unsigned char>(s[end - 1]);
  if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
  if (end >= 2 && s.substr(end - 2, 2) == "\xC2\xA0") return 2;
  if (end >= 3 && s.substr(end - 3, 3) == "\xE3\x80\x80") return 3;
  return 0;
}

std::string_view Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e) {
    size_t n = SpaceAt(s, b);
    if (!n) break;
    b += n;
  }
  while (e > b) {
    size_t n = SpaceEndingAt(s.substr(0, e), e);
    if (!n) break;
    e -= n;
  }
  return s.substr(b, e - b);
}

// An optional sign and one or more decimal digits that fit 32 bits.
std::optional<int32_t> ParseInt32(std::string_view s) {
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  if (i == s.size()) return std::nullopt;
  int64_t v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    v = v * 10 + (s[i] - '0');
    if (v > int64_t{std::numeric_limits<int32_t>::max()} + 1) return std::nullopt;
  }
  if (negative) v = -v;
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(v);
}

}  // namespace

std::optional<int32_t> Coupon_Menu::ParseCouponText(std::string_view typed) {
  std::string_view t = Trim(typed);
  // Any character beyond ASCII fails the parse, so bytes count as characters.
  if (t.size() != 8) return std::nullopt;
  return ParseInt32(t);
}

std::optional<int32_t> Coupon_Menu::ParseAnswer(std::string_view body) {
  return ParseInt32(Trim(body));
}

void Coupon_Menu::SetStatus(CouponStatus s) {
  status_ = s;
  statusFor_ = CouponText();
  StatusText->text = CouponStatusText(s, localizing->GameLanguage);
}

void Coupon_Menu::Coupon_Menu_Open() {
  // Each opening starts from an empty field: a number from before is spent
  // or wrong.
  if (CouponInput) {
    CouponInput->text.clear();
    CouponInput->caret = 0;
  }
  SetStatus(CouponStatus::None);
  Show();
}

void Coupon_Menu::Update() {
  if (status_ != CouponStatus::None && status_ != CouponStatus::Applying &&
      CouponText() != statusFor_)
    SetStatus(CouponStatus::None);
}

void Coupon_Menu::InsertBtn_OnClick() {
  if (status_ == CouponStatus::Applying) return;
  SetStatus(CouponStatus::Applying);
  std::optional<int32_t> number = ParseCouponText(CouponText());
  if (!number) return SetStatus(CouponStatus::WrongNumber);
  CouponService* host = ctx_.engine.coupons;
  if (!host) return SetStatus(CouponStatus::NoConnection);
  host->Spend(*number, [this](const HttpResult& r) { ApplyAnswer(r); });
}

void Coupon_Menu::ApplyAnswer(const HttpResult& result) {
  if (!result.ok()) {
    if (ctx_.verbose)
      std::fprintf(stderr, "[services] coupon request failed: %s (status %ld)\n",
                   result.error.c_str(), result.status);
    return SetStatus(CouponStatus::NoConnection);
  }
  std::optional<int32_t> answer = ParseAnswer(result.body);
  if (!answer) return SetStatus(CouponStatus::Unusable);
  if (*answer > 0) {
    SetStatus(CouponStatus::Done);
    PayCoins(*answer);
  } else {
    // The magnitude in 64 bits: -2^31 has none in 32.
    int64_t m = -static_cast<int64_t>(*answer);
    if (m > kTopFishLevel) m = kTopFishLevel;
    if (ctx_.data.GameFinalFishLevel >= m) {
      // Nothing to open: the coupon cannot be used, and may be retried.
      return SetStatus(CouponStatus::Unusable);
    }
    ctx_.data.GameFinalFishLevel = static_cast<int>(m);
    SetStatus(CouponStatus::Done);
    // The menu closes below; the player is told what opened.
    const std::string opened = "Stages are open up to fish level {}";
    if (uiControl)
      uiControl->ShowMessage(localizing ? localizing->Format(opened, {std::to_string(m)})
                                        : "Stages are open up to fish level " + std::to_string(m));
  }
  // One step back, which closes this menu; an answer that comes after the
  // player closed it steps nothing else back.
  if (ActiveStateGet()) uiControl->MenuActiveCheckAndClose();
}

void Coupon_Menu::PayCoins(int32_t coins) {
  // The floating reward display pays the coins into the purse when it ends.
  uiControl->RewardItemValue_Insert(coins);
}

void Coupon_Menu::Register(Registry& r) {
  RegisterMenu(r, "Coupon_Menu", this);
  BindActions(
      r, "Coupon_Menu", *this,
      {TL_ACTION(Coupon_Menu, Coupon_Menu_Open, "open the coupon menu with a clear status"),
       TL_ACTION(Coupon_Menu, InsertBtn_OnClick,
                 "send the typed coupon number to the coupon host; the answer pays its coins"),
       TL_ACTION(Coupon_Menu, ColseBtn_OnClick, "close the coupon menu")});
  r.AddField(
      "Coupon_Menu.CouponText", [this] { return Json(CouponText()); },
      [this](const Json& v) {
        if (!v.is_string()) throw ConsoleError("CouponText takes a text");
        CouponInput->text = v.get<std::string>();
        CouponInput->caret = CouponInput->text.size();
      });
  r.BindReadOnly("Coupon_Menu.StatusText", [this] { return Json(StatusText->text); });
}

}  // namespace tl
