#pragma once
#include "scene/GameScene.h"

namespace tl {

// The looks and sounds of the scene from the art module. With `realSound`
// the clips are synthesised (on several threads); without, each clip keeps
// only its length, which is all a run without a sound device needs.
SceneAssets MakeSceneAssets(bool realSound);

}  // namespace tl
