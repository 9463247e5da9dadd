#pragma once
// Procedural sound: every music track and effect of the game is rendered from
// code at start-up, so the game ships no sound files.
#include <string>
#include <vector>

#include "platform/AudioClip.h"

namespace tl {

// The clip names SynthesizeClip knows (the clip fields of Sound_Control), in a
// stable order: the two music tracks first, then the effects.
std::vector<std::string> AllClipNames();

// Renders the clip called `name` as a new kAudioRate stereo clip, or returns
// nullptr for a name not in AllClipNames().
//
// Music tracks ("CommonMusic_Clip", "GameMusic_Clip") are 20-40 s loops whose
// last frame leads straight into the first, peaking near -6 dBFS. Effects are
// under 4 s, end in silence and peak near -1 dBFS, so a volume scale of 1 is
// the loudest the game plays them.
//
// The output depends only on the name (noise comes from fixed seeds), and no
// state is shared between calls, so clips may be rendered on several threads.
AudioClipRef SynthesizeClip(const std::string& name);

// The same clip's name and length without its samples, made at no cost; for
// runs without a sound device. nullptr for an unknown name.
AudioClipRef ClipTiming(const std::string& name);

}  // namespace tl
