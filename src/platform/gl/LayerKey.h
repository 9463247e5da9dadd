#pragma once
// The bytes a cached layer's pixels are drawn from, compared whole from one
// frame to the next: equal keys draw equal pixels.
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gl/QuadBatch.h"

namespace tl::gl {

class LayerKey {
 public:
  template <typename T>
  LayerKey& Add(const T* data, size_t count) {
    const size_t at = bytes_.size(), n = sizeof(T) * count;
    if (n == 0) return *this;
    bytes_.resize(at + n);
    std::memcpy(bytes_.data() + at, data, n);
    return *this;
  }
  // Runs field by field (their padding is not part of the key), then the
  // vertices.
  LayerKey& Add(const QuadBatch& batch) {
    for (const QuadBatch::Run& r : batch.runs()) {
      const uint32_t run[4] = {r.texture, r.shapes ? 1u : 0u, r.first, r.count};
      Add(run, 4);
    }
    return Add(batch.vertices().data(), batch.vertices().size());
  }
  void Clear() { bytes_.clear(); }
  bool empty() const { return bytes_.empty(); }
  void swap(LayerKey& other) { bytes_.swap(other.bytes_); }
  bool operator==(const LayerKey& o) const { return bytes_ == o.bytes_; }
  bool operator!=(const LayerKey& o) const { return bytes_ != o.bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace tl::gl
