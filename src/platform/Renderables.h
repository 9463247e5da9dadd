#pragma once
// What the renderer draws in the world. Components only describe; the
// renderer backend reads them each frame.
#include <string>

#include "platform/Image.h"
#include "platform/Mesh.h"
#include "platform/Scene.h"

namespace tl {

// A mesh drawn with the object's transform. Fish bend to swim: the renderer
// offsets each vertex sideways by its `bend` weight times `swimAmplitude`,
// a wave running at `swimRate` cycles per second from `swimPhase`.
class MeshRenderer : public Component {
 public:
  bool Passive() const override { return true; }
  MeshRef mesh;
  Color tint{1, 1, 1, 1};
  float swimAmplitude = 0.08f;  // model units at the tail tip
  float swimRate = 1.2f;        // cycles per second
  float swimPhase = 0;          // 0..1, varied per fish so schools do not sync
  float greyed = 0;             // 0 own colours .. 1 only their brightness
};

// A flat textured rectangle facing the camera: backdrops, signs, icons in the
// world. `size` is in world units before the object's scale.
class SpriteRenderer : public Component {
 public:
  bool Passive() const override { return true; }
  std::string sprite;  // art sprite name
  ImageRef image;      // or an image of its own (takes precedence)
  Vec2 size{1, 1};
  Color color{1, 1, 1, 1};
  int sortingOrder = 0;
};

// Text shown in the world (coin bubbles, reward displays), facing the camera.
class TextMesh : public Component {
 public:
  bool Passive() const override { return true; }
  std::string text;
  Color color{1, 1, 1, 1};
  float characterSize = 0.3f;  // world units per line
};

}  // namespace tl
