#pragma once
// The hint panel: closes itself once its countdown has run out. The countdown
// starts at 5 s when the panel is made and is never reset.
#include "platform/Link.h"
#include "platform/Ui.h"
#include "state/Menu.h"

namespace tl {

class DisplayTextPanel : public Menu {
 public:
  using Menu::Menu;
  Link<UiButton> FirstClickTextBtn{this, "DisplayTextPanel.FirstClickTextBtn"};
  Link<UiText> FirstClickText{this, "DisplayTextPanel.FirstClickText"};
  Link<UiButton> AquariumFishFullTextBtn{this, "DisplayTextPanel.AquariumFishFullTextBtn"};
  Link<UiText> AquariumFishFullText{this, "DisplayTextPanel.AquariumFishFullText"};
  Link<UiButton> CreateBaseFishTextBtn{this, "DisplayTextPanel.CreateBaseFishTextBtn"};
  Link<UiText> CreateBaseFishText{this, "DisplayTextPanel.CreateBaseFishText"};
  Link<UiButton> ViewSizeTextBtn{this, "DisplayTextPanel.ViewSizeTextBtn"};
  Link<UiText> ViewSizeText{this, "DisplayTextPanel.ViewSizeText"};
  Link<UiButton> FinalLevelTextBtn{this, "DisplayTextPanel.FinalLevelTextBtn"};
  Link<UiText> FinalLevelText{this, "DisplayTextPanel.FinalLevelText"};
  float disAppealLeftTime = 5;

  void DisplayTextPanel_Close() { Hide(); }
  void Update() override;
  void Register(Registry& r);
};

}  // namespace tl
