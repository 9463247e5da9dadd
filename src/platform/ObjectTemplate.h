#pragma once
// A template (prefab): a factory that builds a fresh scene object at a world
// position and rotation. "Cloning the template" is calling it. An empty
// template builds nothing.
#include <functional>

#include "platform/Math.h"

namespace tl {

class SceneObject;

using ObjectTemplate = std::function<SceneObject*(Vec3 position, Quat rotation)>;

}  // namespace tl
