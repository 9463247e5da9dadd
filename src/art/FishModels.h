#pragma once
// Procedural fish models. Every model faces +z (nose forward), back up +y,
// thickness along x; it is about one unit long and centred on its bounds.
// Vertex colours carry the whole look; `bend` runs from 0 at the nose to 1 at
// the tail tip. Models are deterministic: the same call gives the same mesh.
#include "platform/Mesh.h"

namespace tl::art {

constexpr int kLevelFishCount = 80;  // fish levels 0..79
constexpr int kPassingFishColors = 3;

// The fish of a level: small, bright and cute at level 0, darker, spikier and
// toothier as the level rises; 74..79 are the great fish. Levels outside
// 0..79 are clamped into it.
MeshRef MakeLevelFish(int level);
// The stunning electric fish: a glowing yellow eel with cyan lightning.
MeshRef MakeElectricFish();
// The big passing fish in colour 0..2 (clamped): 0 crimson, 1 royal blue,
// 2 emerald with gold.
MeshRef MakePassingFish(int color);

// How dangerous a level looks, 0 (harmless) to 1 (the last great fish);
// rises strictly with the level. Drives eye size, teeth, spines and darkness.
float FishMenace(int level);
// The main flank colour of a level, for tinting UI pictures of the fish.
Color FishTint(int level);

}  // namespace tl::art
