#pragma once
// GL textures of the images the scene draws, uploaded on first use and freed
// once the image itself is gone.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/Image.h"
#include "platform/gl/GlFunctions.h"

namespace tl::gl {

class TextureCache {
 public:
  explicit TextureCache(const Functions& gl) : gl_(gl) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture of `image` (0 for an empty image). Textures are bilinear,
  // without mipmaps, and clamped at the edges.
  GLuint Get(const ImageRef& image);
  // Uploads `image` and returns a copy of it without pixels (name, size and
  // slice border only) that Get knows by that texture, so the caller can let
  // the pixels go. nullptr for an empty image.
  ImageRef Keep(const ImageRef& image);
  // Frees the textures of images nobody holds any more.
  void Prune();
  size_t size() const { return entries_.size(); }
  // Rises whenever a texture is made or deleted, so that a GL name seen
  // before may now hold other pixels.
  uint64_t generation() const { return generation_; }

 private:
  struct Entry {
    std::weak_ptr<const Image> image;
    GLuint texture = 0;
  };
  const Functions& gl_;
  std::unordered_map<const Image*, Entry> entries_;
  uint64_t generation_ = 0;
};

}  // namespace tl::gl
