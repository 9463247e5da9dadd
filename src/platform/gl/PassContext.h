#pragma once
// What the quad-building passes share within one frame.
#include <functional>
#include <string>

#include "platform/Image.h"
#include "platform/gl/TextureCache.h"
#include "platform/text/GlyphAtlas.h"

namespace tl::gl {

struct PassContext {
  TextureCache& textures;
  // The image of an art sprite name, or nullptr when there is none.
  std::function<ImageRef(const std::string&)> sprite;
  GlyphAtlas* atlas = nullptr;  // nullptr: no font, texts are not drawn
  uint32_t glyphTexture = 0;

  uint32_t Texture(const ImageRef& image) const { return textures.Get(image); }
};

}  // namespace tl::gl
