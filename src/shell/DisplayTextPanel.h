#pragma once
// The hint panel: closes itself once its countdown has run out. The countdown
// starts at 5 s when the panel is made and is never reset.
#include "platform/Ui.h"
#include "state/Menu.h"

namespace tl {

class DisplayTextPanel : public Menu {
 public:
  using Menu::Menu;
  UiButton* FirstClickTextBtn = nullptr;
  UiText* FirstClickText = nullptr;
  UiButton* AquariumFishFullTextBtn = nullptr;
  UiText* AquariumFishFullText = nullptr;
  UiButton* CreateBaseFishTextBtn = nullptr;
  UiText* CreateBaseFishText = nullptr;
  UiButton* ViewSizeTextBtn = nullptr;
  UiText* ViewSizeText = nullptr;
  UiButton* FinalLevelTextBtn = nullptr;
  UiText* FinalLevelText = nullptr;
  float disAppealLeftTime = 5;

  void DisplayTextPanel_Close() { Hide(); }
  void Update() override;
  void Register(Registry& r);
};

}  // namespace tl
