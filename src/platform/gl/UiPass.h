#pragma once
// The UI of every active canvas in screen pixels: canvases by sorting order,
// then each canvas's tree in order, later on top. Images honour their fill
// mode and a button's pressed or disabled look; texts their alignment,
// colour, size and outline.
#include "platform/Engine.h"
#include "platform/gl/PassContext.h"
#include "platform/gl/QuadBatch.h"

namespace tl::gl {

void BuildUiQuads(const Engine& engine, const PassContext& ctx, QuadBatch& batch);

// A panel of text lines drawn over everything (the developer console): the
// last lines of `lines` from the top of a screen `width` x `height` pixels.
void BuildOverlayQuads(const std::vector<std::string>& lines, int width, int height,
                       const PassContext& ctx, QuadBatch& batch);

}  // namespace tl::gl
