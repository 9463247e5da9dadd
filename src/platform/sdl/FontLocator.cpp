/*
 * Asks fontconfig for the installed scalable faces that contain every sample character, drops bold
 * and italic ones and picks one by a fixed order. The sample string is thus the actual
 * requirement: adding a character to it can rule out fonts accepted so far.
 */
#include "platform/sdl/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <vector>

namespace tl {

const char32_t* UiFontCoverageSample() {
  // Latin, French and German accents, Cyrillic, Hangul, hiragana, katakana,
  // traditional and simplified Han, full-width punctuation.
  return U"Aa\u00e9\u00ea\u00df\u00f6\u0153\u0416\u044b\uac00\ud55c\u3042\u30a2\u9b5a\u95dc"
         U"\u8bf7\uff1f";
}

std::optional<FontFile> FindUiFont(std::string* error) {
  if (!FcInit()) {
    if (error) *error = "fontconfig could not start";
    return std::nullopt;
  }
  FcCharSet* need = FcCharSetCreate();
  // Walks up to the literal's terminating zero.
  for (const char32_t* c = UiFontCoverageSample(); *c; ++c) FcCharSetAddChar(need, *c);
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddCharSet(pattern, FC_CHARSET, need);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Only the properties named here come back in the list, so any other one read below must be
  // added; the null ends the arguments.
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FAMILY, FC_STYLE, nullptr);
  FcFontSet* fonts = FcFontList(nullptr, pattern, objects);

  std::vector<FontFile> found;
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    FcChar8* style = nullptr;
    int index = 0;
    // A face without a file cannot be opened and is skipped; the other properties are optional and
    // keep their defaults.
    if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
    FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index);
    FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family);
    FcPatternGetString(fonts->fonts[i], FC_STYLE, 0, &style);
    // Regular weights read best at small sizes; skip bold and italic faces.
    std::string st = style ? reinterpret_cast<const char*>(style) : "";
    if (st.find("Bold") != std::string::npos || st.find("Italic") != std::string::npos) continue;
    // The strings belong to the font set, so they are copied before it is destroyed below.
    found.push_back({reinterpret_cast<const char*>(file), index,
                     family ? reinterpret_cast<const char*>(family) : ""});
  }
  if (fonts) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  FcCharSetDestroy(need);

  if (found.empty()) {
    if (error)
      *error =
          "no installed font covers Latin, Cyrillic, Hangul, kana and Han; install "
          "fonts-wqy-microhei";
    return std::nullopt;
  }
  auto rank = [](const FontFile& f) {
    return f.family.find("Micro Hei") != std::string::npos ? 0 : 1;
  };
  // Path and face index settle ties, so the choice does not depend on fontconfig's listing order:
  // of faces 0 and 1 in one collection, 0 wins.
  std::sort(found.begin(), found.end(), [&](const FontFile& a, const FontFile& b) {
    if (rank(a) != rank(b)) return rank(a) < rank(b);
    if (a.path != b.path) return a.path < b.path;
    return a.index < b.index;
  });
  return found.front();
}

}  // namespace tl
