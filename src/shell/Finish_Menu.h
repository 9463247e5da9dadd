#pragma once
// The quit confirmation, with the recommend links.
#include <string>

#include "platform/Link.h"
#include "platform/Ui.h"
#include "state/Menu.h"

namespace tl {

class AdMob;
class Data;

class Finish_Menu : public Menu {
 public:
  using Menu::Menu;
  Link<AdMob> adMob{this, "Finish_Menu.adMob"};             // AdMob
  Link<Data> DataControl{this, "Finish_Menu.DataControl"};  // the Data component
  Link<UiText> FinishAskText{this, "Finish_Menu.FinishAskText"};
  Link<UiText> FinishYesText{this, "Finish_Menu.FinishYesText"};
  Link<UiText> FinishCloseText{this, "Finish_Menu.FinishCloseText"};
  Link<UiText> Recommend_Text{this, "Finish_Menu.Recommend_Text"};

  void Finish_Menu_SetActive() { Show(); }
  void Finish_Menu_Close() { Hide(); }
  // Saves now, marks the save done so pause and quit do not save again, quits.
  void FinishYesBtn_OnClick();
  // Opens the store link of `index` (0, 1, 10 or 50); other indices do nothing.
  void Recommend_Btn_OnClick(int index);
  // The link of a recommend index, or "" when there is none.
  std::string RecommendLink(int index) const;
  void Register(Registry& r);
};

}  // namespace tl
