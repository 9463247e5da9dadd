#pragma once
// The my-fish menu: the collection book of the 79 aquarium fish levels, where
// fish are bought into the tank, sold back for half their price and locked
// levels unlocked with coins. It also records each level's own model colour,
// which the stage buttons reuse.
#include <vector>

#include "platform/Link.h"
#include "platform/Math.h"
#include "platform/ObjectTemplate.h"
#include "platform/Ui.h"
#include "state/Menu.h"

namespace tl {

class Data;
class FishObject;
class Sound_Control;
class UI_Control;
class UiScrollView;

class MyFish_Menu : public Menu {
 public:
  using Menu::Menu;
  static constexpr int kLevels = 79;     // fish levels 0..78
  static constexpr int kRowLevels = 74;  // levels 0..73 stand in rows of three
  static constexpr int kRows = 25;

  Link<Data> DataControl{this, "MyFish_Menu.DataControl"};
  Link<Sound_Control> sound{this, "MyFish_Menu.sound"};
  Link<UI_Control> uiControl{this, "MyFish_Menu.uiControl"};
  Link<FishObject> fishObject{this, "MyFish_Menu.fishObject"};

  Link<UiText> MainLevelText{this, "MyFish_Menu.MainLevelText"};
  Color BackImgColor_white{1, 1, 1, 1};
  Color BackImgColor_gray{139 / 255.0f, 139 / 255.0f, 139 / 255.0f, 1};
  Color BackImgColor_Yellow{250 / 255.0f, 1, 182 / 255.0f, 1};
  // Model tints of a reached but locked level and of an unreached one; set at
  // start-up. The stage buttons read them before and after.
  Color FishShadowMaterialColor{0.3f, 0.3f, 0.3f, 1};
  Color FishBlackMaterialColor{0, 0, 0, 1};

  // A row of three items (a MyFish_3Item), and the four last panels: levels
  // 74 and 75, then 76, 77 and 78, each with its fish model in place.
  ObjectTemplate MyFish_3Item_Panel_Template;
  ObjectTemplate MyFish_Item_71_72_Panel_Template, MyFish_Item_73_Panel_Template,
      MyFish_Item_74_Panel_Template, MyFish_Item_75_Panel_Template;
  Link<SceneObject> MyFishContentPanel{this,
                                       "MyFish_Menu.MyFishContentPanel"};  // the scrolling content
  Link<UiScrollView> MyFishScrollView{
      this, "MyFish_Menu.MyFishScrollView"};  // scrolls MyFishContentPanel

  // Index = fish level.
  std::vector<UiButton*> MyFish_Button_List;
  std::vector<SceneObject*> MyFish_Object_List;  // the object carrying each model's mesh
  std::vector<Color> MyFish_Material_Color_List;
  std::vector<UiImage*> MyFish_LockImg_List, MyFish_BackImg_List;
  std::vector<UiText*> MyFish_CountText_List;
  std::vector<SceneObject*> MyFish_CountText_Back_List;

  Link<SceneObject> UnLock_Image{this, "MyFish_Menu.UnLock_Image"};
  Link<UiText> UnlockFishCount_Txt{this, "MyFish_Menu.UnlockFishCount_Txt"};
  Link<UiText> UnlockFishTotalCount_Txt{this, "MyFish_Menu.UnlockFishTotalCount_Txt"};
  Link<UiText> UnLockValue_Txt{this, "MyFish_Menu.UnLockValue_Txt"};
  Link<SceneObject> Add_Image{this, "MyFish_Menu.Add_Image"};
  Link<UiText> AddValue_Txt{this, "MyFish_Menu.AddValue_Txt"};
  Link<UiText> SellValue_Txt{this, "MyFish_Menu.SellValue_Txt"};
  Link<UiText> BuyFishCount_Txt{this, "MyFish_Menu.BuyFishCount_Txt"};

  int selectedFishIndex = -1;
  int selectedFishCondition_Code = -1;
  int UnlockFishCount = 0, UnlockFishTotalCount = 0, UnLockValue = 0;
  int AddValue = 0, SellValue = 0;
  int GameCompletedFishLevel = 1;
  Vec3 positionFish{0, 0, -100};
  Quat rotationFish = Quat::Euler(0, 90, 0);
  Vec3 vectorZero{0, 0, 0}, vectorOne{1, 1, 1}, vector_0_85{0.85f, 0.85f, 0.85f};
  Quat rotationZero = Quat::Identity();

  // Builds every item (start-up); later calls change nothing.
  void FirstSetting();
  void MyFishMenuSetAndActive();
  // Saves the game state, then hides the menu.
  void SetActiveFalse();
  // Selects `level`: the unlock panel for a locked level, the buy panel for
  // an unlocked one; an unreached level clears the selection.
  void FishSetAndActive(int level);
  void UnLock_Btn_OnClick();
  void Buy_Fish_Btn_OnClick();
  void Sell_Fish_Btn_OnClick();
  void FishItem_Condition_Set(int index);
  // 0 unreached, 1 reached but locked, 2 unlocked.
  int FishItem_Condition_Code_Get(int index) const;
  void FishItem_Count_Set(int index);
  void BuyFishCount_Text_Set(int level);

  // The models turn gently while the book shows.
  void Update() override;
  void Register(Registry& r);

 private:
  void AddItem(UiButton* btn, UiImage* back, UiImage* lock, UiText* count, SceneObject* badge);
  void AddModel(int level, SceneObject* model);
  void AttachModel(UiButton& btn, int level);
  bool ValidLevel(int level) const { return level >= 0 && level < kLevels; }
  // Fish in the tank counted without wrapping; negative counts count as none.
  int64_t TankCount() const;
  Json ItemLook(int level) const;
};

}  // namespace tl
