#pragma once
#include <string>
#include <vector>

#include "platform/Image.h"

namespace tl {
// Encodes as an RGB PNG (alpha dropped). False when the file cannot be written.
bool WritePng(const std::string& path, const Image& image);
std::vector<unsigned char> EncodePng(const Image& image);
}  // namespace tl
