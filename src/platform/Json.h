#pragma once
// The JSON reader and writer for plain records and the console.
#include <nlohmann/json.hpp>

namespace tl {
using Json = nlohmann::ordered_json;

// A float as the shortest decimal that reads back to the same float
// (3.1f prints as 3.1, not 3.0999999046325684).
Json FloatJson(float f);
// Floats in an array, each as above.
Json FloatArrayJson(const float* f, size_t n);
}  // namespace tl
