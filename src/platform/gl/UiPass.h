#pragma once
// The UI of every active canvas in screen pixels: canvases by sorting order,
// then each canvas's tree in order, later on top. Images honour their fill
// mode, their sprite's nine-slice border and a button's pressed or disabled
// look; texts their alignment, colour, size and outline.
// A model shown inside the UI (a fish on a button) is a MeshRenderer on an
// object without a RectTransform under a UI object. It is drawn in the tree's
// order: over what came before it and under what follows.
#include <vector>

#include "platform/Engine.h"
#include "platform/gl/MeshPass.h"
#include "platform/gl/PassContext.h"
#include "platform/gl/QuadBatch.h"

namespace tl::gl {

struct UiModel {
  size_t vertexStart;  // the batch's vertex count when the model's turn came
  // In screen pixels from the bottom left; z is pixels into the screen.
  MeshPass::Placed placed;
  // Screen pixels the model is cut to, when it lies under a UiRectMask.
  bool clipped = false;
  UiRect clip;
};

// `models` (optional) receives the UI models in draw order.
void BuildUiQuads(const Engine& engine, const PassContext& ctx, QuadBatch& batch,
                  std::vector<UiModel>* models = nullptr);
// Whether `o` sits under a UI object, so that it belongs to the UI pass.
bool InUi(const SceneObject& o);

// A panel of text lines drawn over everything (the developer console): the
// last lines of `lines` from the top of a screen `width` x `height` pixels.
void BuildOverlayQuads(const std::vector<std::string>& lines, int width, int height,
                       const PassContext& ctx, QuadBatch& batch);

}  // namespace tl::gl
