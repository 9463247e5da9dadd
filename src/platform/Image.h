#pragma once
// An 8-bit RGBA picture, rows top to bottom. Sprites, icons, backdrops and
// screenshots all use it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tl {

struct Image {
  std::string name;
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes
  // Pixels along each edge that a UI image keeps at their own shape when it
  // stretches the picture (nine-slice): corners keep their size, edges
  // stretch along their length, the middle both ways. 0: stretched whole.
  int sliceBorder = 0;

  Image() = default;
  Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
  uint8_t* Pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  const uint8_t* Pixel(int x, int y) const {
    return &rgba[(static_cast<size_t>(y) * width + x) * 4];
  }
};

using ImageRef = std::shared_ptr<const Image>;

}  // namespace tl
