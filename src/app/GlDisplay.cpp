/*
 * Opens the window, then the font atlas, then the renderer that takes the atlas over; only the
 * window and the renderer can make it fail.
 */
#include "app/GlDisplay.h"

#include "platform/sdl/FontLocator.h"
#include "platform/sdl/TtfGlyphRasterizer.h"

namespace tl {

bool OpenGlDisplay(const WindowOptions& options, int atlasSize, GlDisplay& out,
                   std::string* error) {
  out.window = SdlWindow::Open(options, error);
  if (!out.window) return false;
  std::unique_ptr<GlyphAtlas> atlas;
  if (auto font = FindUiFont(&out.textError)) {
    atlas = OpenTtfAtlas(font->path, font->index, atlasSize, &out.textError);
    if (atlas) out.fontPath = font->path;
  }
  // An atlas was made, so a reason written to textError along the way no longer applies.
  if (atlas) out.textError.clear();
  std::string err;
  out.renderer = gl::GlRenderer::Create(&SdlWindow::GetProcAddress, gl::GlslDialect::Desktop330,
                                        std::move(atlas), &err);
  if (!out.renderer) {
    if (error) *error = "cannot start the renderer: " + err;
    return false;
  }
  return true;
}

}  // namespace tl
