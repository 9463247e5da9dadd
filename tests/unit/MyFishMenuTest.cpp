// The my-fish book in a headless game: how it is built, how the list
// scrolls under the pointer, and the boast menu's box layout.
#include <gtest/gtest.h>

#include "AquariumFixture.h"
#include "collection/Boast_Menu.h"
#include "collection/MyFish_Menu.h"
#include "platform/UiScrollView.h"
#include "shell/UI_Control.h"

namespace tl {
namespace {

struct Book : test::AquariumGame {
  Book() {
    d().GameFinalFishLevel = 79;
    scene().uiControl->AquariumMenuBtn();
    scene().uiControl->MyFish_Menu_Open();
    Frames(1);
  }
  MyFish_Menu& m() { return *scene().myFishMenu; }
  UiScrollView& scroll() { return *m().MyFishScrollView; }
  Vec2 CentreOf(int level) {
    UiRect r =
        engine().ui.ScreenRect(m().MyFish_Button_List[static_cast<size_t>(level)]->gameObject());
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
  }
  bool Shown(int level) {
    return m().MyFish_Button_List[static_cast<size_t>(level)]->gameObject().activeInHierarchy();
  }
};

TEST(MyFishMenu, BuildsEveryLevelOnceInRowsAndLastPanels) {
  Book b;
  MyFish_Menu& m = b.m();
  ASSERT_EQ(m.MyFish_Button_List.size(), 79u);
  for (const auto* list : {&m.MyFish_BackImg_List, &m.MyFish_LockImg_List})
    EXPECT_EQ(list->size(), 79u);
  EXPECT_EQ(m.MyFish_Object_List.size(), 79u);
  EXPECT_EQ(m.MyFish_Material_Color_List.size(), 79u);
  // 25 rows and the four last panels.
  EXPECT_EQ(m.MyFishContentPanel->children().size(), 29u);
  // Level 73 stands in the 25th row beside 72; the third slot is empty and
  // its background hidden.
  SceneObject* row25 = m.MyFishContentPanel->children()[24];
  EXPECT_EQ(m.MyFish_Button_List[72]->gameObject().parent()->parent(), row25);
  EXPECT_EQ(m.MyFish_Button_List[73]->gameObject().parent()->parent(), row25);
  EXPECT_FALSE(row25->Find("Back_2")->activeSelf());
  EXPECT_TRUE(row25->Find("Back_1")->activeSelf());
  // Rows are scaled, the last panels are not; each button holds one model.
  EXPECT_FLOAT_EQ(row25->localScale.x, 0.85f);
  EXPECT_FLOAT_EQ(m.MyFishContentPanel->children()[25]->localScale.x, 1.0f);
  for (int level = 0; level < 79; ++level) ASSERT_NE(m.MyFish_Object_List[level], nullptr) << level;
  // Built once: a second start-up step adds nothing.
  m.FirstSetting();
  EXPECT_EQ(m.MyFish_Button_List.size(), 79u);
  EXPECT_EQ(m.MyFishContentPanel->children().size(), 29u);
  // Levels 74 and 75 share the first last panel.
  EXPECT_EQ(m.MyFish_Button_List[74]->gameObject().parent()->parent(),
            m.MyFish_Button_List[75]->gameObject().parent()->parent());
}

TEST(MyFishMenu, PressingAnItemSelectsItAndADragScrollsInstead) {
  Book b;
  Input& in = b.engine().input;
  ASSERT_TRUE(b.Shown(4));
  const Vec2 p = b.CentreOf(4);
  in.PointerPress(p);
  b.Frames(1);
  in.PointerRelease();
  b.Frames(1);
  EXPECT_EQ(b.m().selectedFishIndex, 4);

  // A press that moves turns into a drag: the list follows the pointer and
  // the item it began on is not chosen.
  const Vec2 q = b.CentreOf(7);
  in.PointerPress(q);
  b.Frames(1);
  for (int i = 1; i <= 10; ++i) {
    in.PointerMove({q.x, q.y + 20.0f * static_cast<float>(i)});
    b.Frames(1);
  }
  in.PointerRelease();
  b.Frames(1);
  EXPECT_EQ(b.m().selectedFishIndex, 4);
  EXPECT_GT(b.scroll().offset, 100.0f);
  EXPECT_FALSE(b.Shown(0));
}

TEST(MyFishMenu, WheelAndBarScrollWithinTheList) {
  Book b;
  Input& in = b.engine().input;
  UiScrollView& s = b.scroll();
  in.PointerMove(b.CentreOf(1));
  in.wheel = 1;  // up at the top: nothing to scroll
  b.Frames(1);
  EXPECT_FLOAT_EQ(s.offset, 0.0f);
  in.wheel = -2;
  b.Frames(1);
  EXPECT_FLOAT_EQ(s.offset, 2 * s.wheelStep);
  in.wheel = -1000;
  b.Frames(1);
  EXPECT_FLOAT_EQ(s.offset, s.MaxOffset());
  EXPECT_TRUE(b.Shown(78));
  EXPECT_FALSE(b.Shown(0));
  // A press at the top of the bar goes back to the top.
  UiRect bar = b.engine().ui.ScreenRect(*s.scrollBar);
  in.PointerPress({bar.x + bar.w * 0.5f, bar.y + bar.h - 1});
  b.Frames(1);
  in.PointerRelease();
  b.Frames(1);
  EXPECT_LT(s.NormalizedPosition(), 0.01f);
  EXPECT_TRUE(b.Shown(0));
  // Every item shown lies wholly inside the viewport.
  UiRect view = b.engine().ui.ScreenRect(s.gameObject());
  for (int level = 0; level < 79; ++level) {
    if (!b.Shown(level)) continue;
    UiRect r = b.engine().ui.ScreenRect(*b.m().MyFish_BackImg_List[level]->gameObject().parent());
    EXPECT_GE(r.y, view.y - 1) << level;
    EXPECT_LE(r.y + r.h, view.y + view.h + 1) << level;
  }
}

TEST(MyFishMenu, SelectingAnItemOutOfViewScrollsToIt) {
  Book b;
  b.m().FishSetAndActive(76);
  b.Frames(1);
  EXPECT_TRUE(b.Shown(76));
  EXPECT_EQ(b.m().selectedFishIndex, 76);
}

struct BoastCase {
  int level;
  const char* picture;
  bool pedestal;
  Vec2 size;
  Vec2 offset;
  float extraScale;
};

class BoastLayout : public ::testing::TestWithParam<BoastCase> {};

TEST_P(BoastLayout, BoxPictureSizeAndModelPlacement) {
  const BoastCase& c = GetParam();
  test::AquariumGame g;
  Boast_Menu& b = *g.scene().boastMenu;
  g.scene().uiControl->Unlock_Boast_Menu_Open(c.level);
  ASSERT_TRUE(b.ActiveStateGet());
  EXPECT_EQ(b.boxPictureName, c.picture);
  EXPECT_EQ(b.FishBaseImg->gameObject().activeSelf(), c.pedestal);
  EXPECT_FLOAT_EQ(b.BackImgRect->sizeDelta.x, c.size.x);
  EXPECT_FLOAT_EQ(b.BackImgRect->sizeDelta.y, c.size.y);
  ASSERT_NE(b.objectFishNow, nullptr);
  EXPECT_FLOAT_EQ(b.objectFishNow->localPosition.x, c.offset.x);
  EXPECT_FLOAT_EQ(b.objectFishNow->localPosition.y, c.offset.y);
  EXPECT_FLOAT_EQ(b.objectFishNow->localPosition.z, -100.0f);
  EXPECT_NEAR(b.objectFishNow->localScale.x, b.scaleFact * 290.0f * c.extraScale, 1e-3f);
  EXPECT_EQ(b.objectFishNow->parent(), &b.FishBtnImg->gameObject());
}

INSTANTIATE_TEST_SUITE_P(
    Levels, BoastLayout,
    ::testing::Values(BoastCase{0, "SmallBoxImg_2", true, {500, 500}, {0, 0}, 1},
                      BoastCase{72, "SmallBoxImg_2", true, {500, 500}, {0, 0}, 1},
                      BoastCase{73, "SmallBoxImg_1", true, {500, 500}, {0, 0}, 1},
                      BoastCase{74, "BicBoxImg", false, {600, 370}, {0, -5}, 1.7f},
                      BoastCase{75, "BicBoxImg", false, {640, 390}, {50, -25}, 1.1f},
                      BoastCase{76, "BicBoxImg", false, {670, 400}, {0, -10}, 1.85f},
                      BoastCase{77, "BicBoxImg", false, {700, 430}, {0, -20}, 2.2f},
                      BoastCase{78, "BicBoxImg", false, {770, 460}, {0, -40}, 2.5f}));

}  // namespace
}  // namespace tl
