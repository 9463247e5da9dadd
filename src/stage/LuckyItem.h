#pragma once
// A lucky item: a bubble drifting across the stage view with one reward,
// taken by the player's bite. Types: 0 coin bottle (sinks from above),
// 1 magnet, 2 catch, 3 shield, 4 escort fish, 5 bomb, 6 big bomb,
// 7 fish school (all rising from below).
#include <string>
#include <vector>

#include "platform/Scene.h"
#include "state/GameContext.h"

namespace tl {

class FishObject;
class UI_Control;
class Sound_Control;
class Game_Menu;
class SpriteRenderer;

class LuckyItem : public Component {
 public:
  explicit LuckyItem(GameContext& ctx) : ctx_(ctx) {}
  static constexpr int kTypeCount = 8;

  // Set by the pool as it makes the item, after the scene's link check, so
  // plain pointers.
  FishObject* fishObject = nullptr;  // FishObject
  UI_Control* uiControl = nullptr;   // UI_Control: the bottle sprites
  Sound_Control* sound = nullptr;    // Sound_Control
  Game_Menu* gameMenu = nullptr;     // Game_Menu: the stage's small-fish levels
  float floatTemp = 0;
  SceneObject* BubbleBackImg = nullptr;   // behind a power-up picture
  SceneObject* BubbleParticle = nullptr;  // shown with a coin bottle
  Vec3 lockyItemPosition{701, 0, 0};
  std::vector<SceneObject*> TypeImageList;  // picture of each type; 0 the bottle
  bool UpCheck = true;                      // rising from below
  int CoinValue = 0;                        // coins of a coin bottle
  int Type = 0;
  int bottleIndex = 0;  // bottle kind 0..3
  float updataLeftTime = 0;
  bool rotateRight = true;
  float rotateValue = 0;  // rocking angle, degrees

  // Shows an item of `Type` 0..7 just outside the view; any other type hides
  // the item.
  void InseartLuckyItem(int Type);
  // Gives the reward and removes the item.
  void Command();
  bool ActiveSelf() const { return gameObject().activeSelf(); }
  void Remove() { gameObject().SetActive(false); }
  void Update() override;
  void Register(Registry& r, const std::string& prefix);

 private:
  GameContext& ctx_;
};

}  // namespace tl
