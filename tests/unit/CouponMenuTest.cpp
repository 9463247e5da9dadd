// The coupon menu against a stand-in coupon host that records each number
// and answers what the test says.
#include <gtest/gtest.h>

#include "AquariumFixture.h"
#include "platform/CouponService.h"
#include "shell/Coupon_Menu.h"
#include "shell/Localizing.h"
#include "shell/ToastMessage.h"
#include "shell/UI_Control.h"

namespace tl {
namespace {

// Holds one request at a time. Spend only stores the callback, and Answer or Fail runs it later,
// so a test can press, close or switch things while the request is still out. A second Spend
// before the answer would replace the pending callback, but sent would list both numbers.
class FakeHost : public CouponService {
 public:
  void Spend(int32_t number, std::function<void(const HttpResult&)> done) override {
    sent.push_back(number);
    pending = std::move(done);
  }
  // Delivers the answer as the main loop would.
  void Answer(const std::string& body, long status = 200) {
    HttpResult r;
    r.transferred = true;
    r.status = status;
    r.body = body;
    Deliver(r);
  }
  void Fail() { Deliver(HttpResult{}); }
  std::vector<int32_t> sent;
  std::function<void(const HttpResult&)> pending;

 private:
  void Deliver(const HttpResult& r) {
    // The callback leaves pending before it runs, so a callback that calls Spend again can store a
    // new one without it being wiped afterwards. The explicit nullptr is needed because a
    // moved-from std::function is not guaranteed to be empty.
    auto done = std::move(pending);
    pending = nullptr;
    // Answering when no request is out fails the test here; calling an empty std::function would
    // throw instead.
    ASSERT_TRUE(done);
    done(r);
  }
};

struct CouponMenuTest : ::testing::Test {
  test::AquariumGame g;
  FakeHost host;
  // Binds to an object owned by g, so g has to be declared, and therefore built, before it.
  Coupon_Menu& menu = *g.scene().couponMenu;
  // The host is in place before any press, and Korean is chosen because the shared tests compare
  // Korean texts.
  void SetUp() override {
    g.engine().coupons = &host;
    g.scene().localizing->LanguageSetByCode("ko");
    g.scene().uiControl->Main_Menu_Open();
    menu.Coupon_Menu_Open();
  }
  std::string Status() const { return menu.StatusText->text; }
  // Sets the text directly instead of going through Type, so spaces and letters that the field
  // would filter out still reach the button's own check.
  void Press(const std::string& typed) {
    menu.CouponInput->text = typed;
    menu.InsertBtn_OnClick();
  }
};

TEST(CouponMenuParse, TypedNumbersAreTrimmedAndMustBeEightCharacters) {
  struct Case {
    const char* typed;
    std::optional<int32_t> want;
  };
  // The length is counted after trimming, and a sign counts as a character: "-1234567" passes with
  // seven digits. The escaped bytes are the UTF-8 no-break space and ideographic space; the
  // literal is split after \xA0 because a hex escape would otherwise swallow the digits that
  // follow. Full-width digits are refused although there are eight of them.
  const Case kCases[] = {{"12345678", 12345678},
                         {" 12345678 ", 12345678},
                         {"\t12345678\n", 12345678},
                         {"\xC2\xA0"
                          "12345678\xE3\x80\x80",
                          12345678},
                         {"00012345", 12345},
                         {"-1234567", -1234567},
                         {"+1234567", 1234567},
                         {"1234567", {}},
                         {"1234567a", {}},
                         {"123456789", {}},
                         {"1234 678", {}},
                         {"", {}},
                         {"１２３４５６７８", {}}};
  for (const Case& c : kCases) EXPECT_EQ(Coupon_Menu::ParseCouponText(c.typed), c.want) << c.typed;
}

TEST(CouponMenuParse, AnswersAreOneDecimal32BitInteger) {
  struct Case {
    const char* body;
    std::optional<int32_t> want;
  };
  // The value is limited, not the length: thirteen characters that make 42 are accepted, while
  // 2147483648, one past INT32_MAX, is not. Blanks are dropped at the ends but refused in the
  // middle.
  const Case kCases[] = {{"5000", 5000},
                         {" 5000\r\n", 5000},
                         {"-40", -40},
                         {"+7", 7},
                         {"0", 0},
                         {"0000000000042", 42},
                         {"2147483647", INT32_MAX},
                         {"-2147483648", INT32_MIN},
                         {"2147483648", {}},
                         {"abc", {}},
                         {"", {}},
                         {"50 00", {}},
                         {"5000abc", {}},
                         {"1.5", {}},
                         {"-", {}},
                         {"99999999999999999999", {}}};
  for (const Case& c : kCases) EXPECT_EQ(Coupon_Menu::ParseAnswer(c.body), c.want) << c.body;
}

TEST_F(CouponMenuTest, OpeningClearsTheStatusAndInvalidInputSendsNothing) {
  EXPECT_EQ(Status(), "");
  for (const char* typed : {"1234567", "1234567a", ""}) {
    Press(typed);
    EXPECT_EQ(Status(), "잘못된 쿠폰 번호입니다.") << typed;
  }
  EXPECT_TRUE(host.sent.empty());
  menu.Coupon_Menu_Open();
  EXPECT_EQ(Status(), "");
}

// The field takes digits only, starts empty at each opening, and a status
// about one number goes once another is typed.
TEST_F(CouponMenuTest, TheFieldTakesDigitsStartsEmptyAndDropsAnOldStatusOnTyping) {
  menu.CouponInput->Type("12ab34 5-6");
  EXPECT_EQ(menu.CouponText(), "123456");
  Press("1234567");
  ASSERT_EQ(Status(), "잘못된 쿠폰 번호입니다.");
  // The status is dropped during a frame, once the text has changed. Frames without typing must
  // therefore leave it alone, and one frame has to run after Type before it is gone.
  g.Frames(2);
  EXPECT_EQ(Status(), "잘못된 쿠폰 번호입니다.") << "cleared with nothing typed";
  menu.CouponInput->Type("8");
  g.Frames(1);
  EXPECT_EQ(Status(), "");
  menu.Coupon_Menu_Open();
  EXPECT_EQ(menu.CouponText(), "");
}

TEST_F(CouponMenuTest, ACoinAnswerPaysAndStepsBack) {
  const int64_t before = g.d().fishCoin;
  Press(" 12345678 ");
  EXPECT_EQ(Status(), "적용중..");
  // A press while the answer is out does nothing.
  Press("87654321");
  ASSERT_EQ(host.sent, std::vector<int32_t>{12345678});
  host.Answer("5000");
  EXPECT_EQ(Status(), "완 료");
  EXPECT_FALSE(menu.ActiveStateGet());
  // The purse is compared only after 150 frames, because a payout need not be complete when the
  // answer arrives.
  g.Frames(150);
  EXPECT_EQ(g.d().fishCoin, before + 5000);
}

TEST_F(CouponMenuTest, LevelAnswersRaiseTheOpenedLevelOnly) {
  struct Case {
    int before;
    const char* answer;
    int after;
    bool done;
  };
  // An answer of -n opens levels up to n, capped at 79, and counts as done only if that is above
  // the current level: from 25, -40 gives 40, -20 changes nothing and -500 gives 79. The last case
  // is INT32_MIN, whose positive counterpart does not fit in 32 bits, so a plain negation would
  // overflow.
  const Case kCases[] = {{25, "-40", 40, true},       {25, "-20", 25, false},
                         {25, "-25", 25, false},      {25, "0", 25, false},
                         {25, "-500", 79, true},      {79, "-500", 79, false},
                         {2, "-2147483648", 79, true}};
  for (const Case& c : kCases) {
    menu.Coupon_Menu_Open();
    g.d().GameFinalFishLevel = c.before;
    Press("11112222");
    host.Answer(c.answer);
    EXPECT_EQ(g.d().GameFinalFishLevel, c.after) << c.answer;
    EXPECT_EQ(Status(), c.done ? "완 료" : "사용할 수 없는 쿠폰 번호입니다.") << c.answer;
    // Nothing opened: the menu stays for another try, and the button works.
    EXPECT_EQ(menu.ActiveStateGet(), !c.done) << c.answer;
    // What opened is told, as the coins of a coin coupon show.
    if (c.done) {
      EXPECT_EQ(g.scene().toast->MessageText->text,
                "물고기 레벨 " + std::to_string(c.after) + "까지 스테이지가 열렸습니다")
          << c.answer;
    } else {
      Press("11112222");
      EXPECT_EQ(Status(), "적용중..");
      // Finishes the extra request, so the next case starts with none pending and its press is not
      // ignored.
      host.Answer("0");
    }
  }
}

TEST_F(CouponMenuTest, FailuresShowTheirTextsAndChangeNothing) {
  const int64_t coins = g.d().fishCoin;
  Press("12345678");
  host.Answer("abc");
  EXPECT_EQ(Status(), "사용할 수 없는 쿠폰 번호입니다.");
  Press("12345678");
  host.Fail();
  EXPECT_EQ(Status(), "사용할 수 없는 쿠폰이거나\n 인터넷이 연결되지 않았습니다.");
  Press("12345678");
  host.Answer("5000", 500);  // an error status is a failed request
  EXPECT_EQ(Status(), "사용할 수 없는 쿠폰이거나\n 인터넷이 연결되지 않았습니다.");
  // Runs as long as the paying test does, so a coin payment started by mistake would show up in
  // the purse.
  g.Frames(150);
  EXPECT_EQ(g.d().fishCoin, coins);
  EXPECT_TRUE(menu.ActiveStateGet());
  // No coupon host at all fails the same way.
  g.engine().coupons = nullptr;
  Press("12345678");
  EXPECT_EQ(Status(), "사용할 수 없는 쿠폰이거나\n 인터넷이 연결되지 않았습니다.");
}

TEST_F(CouponMenuTest, AnAnswerAfterTheMenuClosedStepsNothingElseBack) {
  // With the aquarium menu open underneath, a late answer must still raise the level but may step
  // back only from the coupon menu, which is already closed by then.
  g.scene().uiControl->AquariumMenuBtn();
  menu.Coupon_Menu_Open();
  Press("12345678");
  menu.ColseBtn_OnClick();
  host.Answer("-40");
  EXPECT_EQ(g.d().GameFinalFishLevel, 40);
  EXPECT_TRUE(g.scene().uiControl->Aquarium_Menu->activeSelf());
}

TEST_F(CouponMenuTest, OtherLanguagesReadTheirTranslation) {
  // SetUp has already opened the menu in Korean, so these texts must be looked up when they are
  // shown, not when the menu opens.
  g.scene().localizing->LanguageSetByCode("en");
  Press("1234567");
  EXPECT_EQ(Status(), "The coupon number is wrong.");
  Press("12345678");
  EXPECT_EQ(Status(), "Applying..");
  host.Fail();
  EXPECT_EQ(Status(), "The coupon cannot be used\n or there is no internet connection.");
}

}  // namespace
}  // namespace tl
