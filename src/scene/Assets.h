#pragma once
#include "scene/GameScene.h"

namespace tl {

// The looks and sounds of the scene from the art module. With `realSound`
// the clips are synthesised one after another on a worker thread that keeps
// going after this returns: each clip is handed out at once, knows its
// length, and is pending (AudioClip::pending) until made. Without, each clip
// keeps only its length, which is all a run without a sound device needs.
SceneAssets MakeSceneAssets(bool realSound);

}  // namespace tl
