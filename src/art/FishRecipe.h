#pragma once
// A fish recipe: body shape, colours, pattern and the parts to put on it.
// Kinds (FishKinds.cpp) fill a recipe; BuildFish turns it into a mesh.
// Internal to src/art.
#include <functional>
#include <string>
#include <vector>

#include "art/FishBuilder.h"

namespace tl::art::detail {

struct Palette {
  Color back, side, belly, pattern, fin, finEdge, iris;
};

enum class Pattern {
  Plain,
  Bands,       // dark vertical bands
  ClownBands,  // white bands with dark edges
  Stripes,     // lengthwise stripes
  Lateral,     // one bright stripe along the flank
  DarkSpots,
  LightSpots,
  Gradient,    // head colour fading to the pattern colour at the tail
  Saddles,     // dark blotches over the back
  Tiger,       // thin wavy bars
  Reticulate,  // light net over a dark body
  Ocellus,     // an eye-spot near the tail
};

struct Recipe {
  BodyShape body;
  Palette pal;
  Pattern pattern = Pattern::Plain;
  float patternScale = 1;  // pattern density: above 1 more, smaller marks
  uint32_t seed = 1;
  float menace = 0;  // 0 harmless .. 1 great fish

  std::vector<FinSpec> fins;  // ridge fins: dorsal, anal, pelvic
  TailSpec tail;              // tail.length 0 = no tail fin
  bool pectorals = true;
  float pecT = 0.3f, pecUp = -0.25f, pecLen = 0.12f, pecDroop = 0.5f;
  EyeSpec eye;
  float mouthLen = 0.05f, mouthUp = -0.1f, mouthDrop = 0.08f, mouthWidth = 0.012f;
  Color lip{0.25f, 0.05f, 0.08f};
  float teeth = 0;
  int teethCount = 0;
  bool gillArc = true;
  int gillSlits = 0;
  int whiskers = 0;    // pairs of barbels at the mouth
  bool lure = false;   // a glowing lure on a stalk over the head
  float bill = 0;      // length of a spear nose beyond the snout
  int backSpikes = 0;  // spikes along the back ridge
  int bodySpikes = 0;  // spikes over the whole skin (porcupine fish)
  int spots = 0;       // crisp spot decals for the spot patterns (0 = by pattern)
  float whip = 0;      // length of a ray's whip tail behind the body

  FinSpec& AddFin(float t0, float t1, bool top, float height, FinShape shape, int spines = 0,
                  float sweep = 0.5f);
};

Palette MakePalette(float hueDeg, float menace, Pattern pattern, Rng& rng);
// Fills body, fins and parts for a kind code (see FishKinds.cpp) at a menace.
void ApplyKind(char kind, Recipe& r, Rng& rng);
// Adjusts eyes, teeth and fins to the recipe's menace; called by ApplyKind.
void ApplyMenace(Recipe& r);
MeshRef BuildFish(const Recipe& r, const std::string& name,
                  const std::function<void(FishBuilder&)>& extra = nullptr);

}  // namespace tl::art::detail
