#pragma once
// What every layout file shares: the anchor points of a rectangle (0..1 of
// its parent, from the bottom left) and the palette of the UI's words.
#include "platform/Math.h"

namespace tl::layout {

inline constexpr Vec2 kCenter{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0}, kLeft{0, 0.5f},
    kRight{1, 0.5f}, kTopLeft{0, 1}, kTopRight{1, 1}, kBottomLeft{0, 0}, kBottomRight{1, 0};
inline const Color kGold{1, 0.86f, 0.35f, 1};             // titles, prices, highlights
inline const Color kPale{0.85f, 0.95f, 1, 1};             // body text on dark panels
inline const Color kDialogColor{0.16f, 0.36f, 0.58f, 1};  // every dialog's panel, opaque

}  // namespace tl::layout
