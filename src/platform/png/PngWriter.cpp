/*
 * Encodes an image as PNG in memory with stb_image_write and can write the result to a disk file.
 */
#include "platform/PngWriter.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

#include <fstream>

namespace tl {

// Drops the alpha channel: a 2 x 1 image shrinks from 8 bytes to 6. Width and height must be
// positive, which WritePng checks beforehand.
std::vector<unsigned char> EncodePng(const Image& image) {
  std::vector<unsigned char> rgb(static_cast<size_t>(image.width) * image.height * 3);
  for (size_t i = 0, n = static_cast<size_t>(image.width) * image.height; i < n; ++i)
    for (int c = 0; c < 3; ++c) rgb[i * 3 + c] = image.rgba[i * 4 + c];
  std::vector<unsigned char> out;
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) {
        // Appends to `out`, passed as the context pointer, since a captureless lambda is needed
        // for the C callback.
        auto* v = static_cast<std::vector<unsigned char>*>(ctx);
        auto* p = static_cast<unsigned char*>(data);
        v->insert(v->end(), p, p + size);
      },
      &out, image.width, image.height, 3, rgb.data(), image.width * 3);
  return out;
}

bool WritePng(const std::string& path, const Image& image) {
  if (image.width <= 0 || image.height <= 0) return false;
  auto bytes = EncodePng(image);
  if (bytes.empty()) return false;
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // False when the open or the write has failed.
  return static_cast<bool>(f);
}

}  // namespace tl
