/*
 * Ends the game from the quit question, saving first, and opens recommend links picked by number.
 * Register puts the same methods on the console, so a script and a button take the same path.
 */
#include "shell/Finish_Menu.h"

#include "state/Data.h"

namespace tl {

void Finish_Menu::FinishYesBtn_OnClick() {
  DataControl->DataSaveCheckAndCommand();
  // Set after the save and before Quit, so that whatever runs during the quit already finds the
  // save marked as done.
  ctx_.data.FinishSavedCheck = true;
  ctx_.engine.app->Quit();
}

std::string Finish_Menu::RecommendLink(int index) const {
  const GameConfig& c = ctx_.config;
  switch (index) {
    case 0:
      return c.RecommendLink0;
    case 1:
      return c.RecommendLink1;
    case 10:
      return c.RecommendLink10;
    case 50:
      return ctx_.data.GooglePlayMarketURL;
    default:
      return "";
  }
}

void Finish_Menu::Recommend_Btn_OnClick(int index) {
  std::string link = RecommendLink(index);
  // An unknown index and a link configured as empty both arrive here as "", and neither reaches
  // OpenURL.
  if (!link.empty()) ctx_.engine.app->OpenURL(link);
}

void Finish_Menu::Register(Registry& r) {
  BindActions(r, "Finish_Menu", *this,
              {TL_ACTION(Finish_Menu, Finish_Menu_SetActive),
               TL_ACTION(Finish_Menu, Finish_Menu_Close, "close the quit question and play on")});
  r.AddOp(
      "Finish_Menu.ActiveStateGet",
      [this](const Args&) -> std::optional<Json> { return Json(ActiveStateGet()); },
      "whether the quit question is shown");
  r.AddAction(
      "Finish_Menu.FinishYesBtn_OnClick", [this] { FinishYesBtn_OnClick(); },
      "save the game and quit");
  r.AddProc("Finish_Menu.Recommend_Btn_OnClick",
            [this](const Args& a) { Recommend_Btn_OnClick(ArgInt(a, 0)); });
  r.AddObject("Finish_Menu", [this] { return &gameObject(); });
}

}  // namespace tl
