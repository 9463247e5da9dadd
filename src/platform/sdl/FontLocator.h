#pragma once
// Finds the UI font through fontconfig by what it covers, not by a path: the
// game's texts need Latin with French and German accents, Cyrillic, Hangul,
// kana and traditional Chinese characters in one face, since SDL_ttf does not
// fall back between fonts.
#include <optional>
#include <string>

namespace tl {

struct FontFile {
  std::string path;
  int index = 0;  // face within a collection (.ttc)
  std::string family;
};

// The installed face covering every script the game shows; WenQuanYi Micro
// Hei is preferred when several do, so that every machine draws the same
// pixels. nullopt with the reason in `error` when none is installed.
std::optional<FontFile> FindUiFont(std::string* error);

// Code points the font must cover, one or more of each script.
const char32_t* UiFontCoverageSample();

}  // namespace tl
