/*
 * Paints an unchanged UI once into an offscreen picture and from then on copies only the tiles it
 * covers. SetKey or Skip comes first in each frame, then Draw compares three keys: this frame's,
 * the last frame's and that of the kept picture. A new UI is refused on its first frame, painted
 * on its second and merely composited after that.
 */
#include "platform/gl/UiLayer.h"

#include <algorithm>
#include <cmath>

#include "platform/gl/QuadRenderer.h"

namespace tl::gl {

namespace {
constexpr int kTile = 16;  // pixels each way

// Tiles of kTile pixels that any triangle of `batch` may reach, as runs along
// each row of tiles, drawn from `texture` (the layer, pixel for pixel).
void TileQuads(const QuadBatch& batch, int width, int height, uint32_t texture, QuadBatch& out) {
  // Rounded up so that a partial tile at the edge counts: a width of 100 gives 7 columns.
  const int cols = (width + kTile - 1) / kTile, rows = (height + kTile - 1) / kTile;
  std::vector<uint8_t> used(static_cast<size_t>(cols) * static_cast<size_t>(rows), 0);
  const auto& v = batch.vertices();
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    // A triangle's pixels lie inside its bounding box.
    float x0 = std::min({v[i].x, v[i + 1].x, v[i + 2].x});
    float x1 = std::max({v[i].x, v[i + 1].x, v[i + 2].x});
    float y0 = std::min({v[i].y, v[i + 1].y, v[i + 2].y});
    float y1 = std::max({v[i].y, v[i + 1].y, v[i + 2].y});
    // Written as a negation because comparisons with NaN are false; such a box is skipped before
    // its bounds are cast to int.
    if (!(x1 >= 0 && y1 >= 0 && x0 <= static_cast<float>(width) &&
          y0 <= static_cast<float>(height)))
      continue;  // off screen, or not a number
    // Both ends are inclusive, and the clamp keeps them inside the grid: on a width of 96, an x1
    // of 96 gives column 6, which becomes 5.
    int c0 = std::clamp(static_cast<int>(std::floor(x0)) / kTile, 0, cols - 1);
    int c1 = std::clamp(static_cast<int>(std::ceil(x1)) / kTile, 0, cols - 1);
    int r0 = std::clamp(static_cast<int>(std::floor(y0)) / kTile, 0, rows - 1);
    int r1 = std::clamp(static_cast<int>(std::ceil(y1)) / kTile, 0, rows - 1);
    for (int r = r0; r <= r1; ++r)
      std::fill(used.begin() + r * cols + c0, used.begin() + r * cols + c1 + 1, uint8_t{1});
  }
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols;) {
      if (!used[static_cast<size_t>(r * cols + c)]) {
        ++c;
        continue;
      }
      int end = c;
      while (end < cols && used[static_cast<size_t>(r * cols + end)]) ++end;
      const float x0 = static_cast<float>(c * kTile), y0 = static_cast<float>(r * kTile);
      // The last tile may overhang the screen: at a width of 100 the run ends at 100, not 112.
      const float x1 = std::min(w, static_cast<float>(end * kTile));
      const float y1 = std::min(h, static_cast<float>((r + 1) * kTile));
      // The v coordinates run from top to bottom here, since a framebuffer's texture has its first
      // row at the bottom, unlike an uploaded image.
      out.Rect(texture, QuadMode::Image, x0, y0, x1 - x0, y1 - y0, Color{1, 1, 1, 1}, x0 / w,
               y1 / h, x1 / w, y0 / h);
      c = end;
    }
}
}  // namespace

void UiLayer::Release() {
  picture_.Release();
  kept_.Clear();
  tiles_.Clear();
}

void UiLayer::SetKey(int width, int height, const QuadBatch& ui, uint64_t textures,
                     uint64_t glyphs) {
  // Meant for one call per frame: a second with the same quads would make both keys equal and pass
  // for a still UI.
  previous_.swap(key_);
  key_.Clear();
  width_ = width;
  height_ = height;
  const int size[2] = {width, height};
  const uint64_t versions[2] = {textures, glyphs};
  key_.Add(size, 2).Add(versions, 2).Add(ui);
}

// With key_ empty Draw returns -1, and the next SetKey moves that empty key into previous_. The
// kept picture survives, so the same UI can be composited at once when it returns.
void UiLayer::Skip() {
  previous_.Clear();
  key_.Clear();
}

int UiLayer::Draw(QuadRenderer& quads, const QuadBatch& ui) {
  if (key_.empty() || ui.vertices().empty()) return -1;
  if (kept_ != key_) {
    // Kept only once the same UI shows a second frame running.
    if (key_ != previous_) return -1;
    // Release also clears kept_, so no later frame composites a picture that has no storage.
    if (!picture_.Ensure(width_, height_)) {
      Release();
      return -1;
    }
    gl_.BindFramebuffer(GL_FRAMEBUFFER, picture_.framebuffer());
    gl_.Viewport(0, 0, width_, height_);
    gl_.ClearColor(0, 0, 0, 0);
    gl_.Clear(GL_COLOR_BUFFER_BIT);
    // Colours straight from the quads, coverage into alpha: the layer holds
    // premultiplied colours.
    quads.Draw(ui, PixelProjection(width_, height_));
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    // Key and tiles change together with the picture, so Composite can rely on tiles_ covering
    // what was painted.
    kept_ = key_;
    tiles_.Clear();
    TileQuads(ui, width_, height_, picture_.texture(), tiles_);
  }
  return Composite(quads);
}

int UiLayer::Composite(QuadRenderer& quads) {
  // The colours already carry their alpha: half-opaque red is stored as 0.5, and GL_SRC_ALPHA
  // would halve it again to 0.25. The straight-colour blend is put back afterwards for the caller.
  gl_.BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  int calls = quads.Draw(tiles_, PixelProjection(width_, height_));
  gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  return calls;
}

}  // namespace tl::gl
