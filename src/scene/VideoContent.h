#pragma once
// The rewards' scene content: the stand-in video networks and their clip,
// the reward menu's two panels and the floating reward display template.
namespace tl {

class GameScene;
class Registry;

namespace VideoContent {
// After the UI exists; before the components start.
void Build(GameScene& gs);
void Register(GameScene& gs, Registry& r);
}  // namespace VideoContent

}  // namespace tl
