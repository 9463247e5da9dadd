#include "platform/gl/TextureCache.h"

namespace tl::gl {

TextureCache::~TextureCache() {
  for (auto& [p, e] : entries_) gl_.DeleteTextures(1, &e.texture);
}

GLuint TextureCache::Get(const ImageRef& image) {
  if (!image) return 0;
  auto it = entries_.find(image.get());
  if (it != entries_.end()) {
    if (it->second.image.lock() == image) return it->second.texture;
    // Another image now lives at the same address: upload it afresh.
    gl_.DeleteTextures(1, &it->second.texture);
    entries_.erase(it);
    ++generation_;
  }
  if (image->width <= 0 || image->height <= 0 ||
      image->rgba.size() < static_cast<size_t>(image->width) * image->height * 4)
    return 0;
  GLuint t = 0;
  gl_.GenTextures(1, &t);
  ++generation_;
  gl_.BindTexture(GL_TEXTURE_2D, t);
  gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image->rgba.data());
  // No mipmaps: building them costs start-up time and memory, and choosing a
  // level per pixel costs a software rasteriser more than the bilinear read.
  // Images are drawn near their own size, where one level looks the same.
  gl_.SampleClamped(GL_LINEAR);
  entries_[image.get()] = {image, t};
  return t;
}

ImageRef TextureCache::Keep(const ImageRef& image) {
  const GLuint t = Get(image);
  if (!t) return nullptr;
  auto bare = std::make_shared<Image>();
  bare->name = image->name;
  bare->width = image->width;
  bare->height = image->height;
  bare->sliceBorder = image->sliceBorder;
  entries_.erase(image.get());
  entries_[bare.get()] = {bare, t};
  return bare;
}

void TextureCache::Prune() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.image.expired()) {
      gl_.DeleteTextures(1, &it->second.texture);
      it = entries_.erase(it);
      ++generation_;
    } else {
      ++it;
    }
  }
}

}  // namespace tl::gl
