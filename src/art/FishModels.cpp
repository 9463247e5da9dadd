/*
 * Turns a level number, or one of the special fish, into a recipe and hands it to BuildFish for
 * the mesh. The steps run in a fixed order: seed a generator, make the palette, override colours
 * by hand, apply a body kind, then override proportions and parts. Colours come before the kind
 * because it copies them into fins, tail and lips; proportions come after because it would
 * overwrite them. Details that a recipe cannot express travel in a callback that draws straight
 * onto the builder. Fixed seeds make a given fish come out the same on each call.
 */
#include "art/FishModels.h"

#include <cmath>
#include <string>

#include "art/FishRecipe.h"

namespace tl::art {
namespace {

using namespace detail;

// One row per ordinary level (0..73): body kind, pattern and hue in degrees.
// Kinds: R round, S slender, D disc, B box, P perch, F flatfish, T torpedo,
// N long nose, E eel, Y ray, W wrasse, C catfish, L lionfish, A angler,
// K shark, G grouper, X barracuda, H piranha. The order keeps neighbours
// different and moves from cute reef fish to predators.
constexpr const char* kKinds =
    "RSDBPRSFDPBWSD"
    "RPTNYWCEDSFL"
    "TPHNEYCWLGXR"
    "KDTHAENGYXLW"
    "KGXAHENTYCLK"
    "XAGKEHNYTKAG";
// Patterns: p plain, b bands, k clown bands, s stripes, l lateral line,
// d dark spots, w light spots, g gradient, a saddles, t tiger, r net, o eye-spot.
constexpr const char* kPatterns =
    "glbdkwldtswggo"
    "daslwbpbsswb"
    "gtpsddrstdaw"
    "pbldprgbwtsg"
    "arldttsapdbw"
    "drtslbadtrta";
// Indexed by level together with kKinds and kPatterns, so the three must stay 74 long and in step:
// level 0 is kind R, pattern g, hue 50. Missing hues would silently become 0, and a short string
// would be read past its end.
constexpr short kHues[74] = {50,  200, 45,  55,  22, 330, 190, 35,  15,  110, 210, 280, 170, 50,  //
                             90,  0,   215, 160, 30, 130, 40,  60,  300, 230, 100, 5,             //
                             200, 30,  355, 190, 70, 210, 30,  180, 20,  25,  200, 40,            //
                             210, 260, 220, 0,   20, 50,  215, 150, 220, 190, 340, 10,            //
                             30,  0,   200, 270, 20, 80,  230, 350, 240, 60,  270, 200,           //
                             220, 180, 25,  190, 0,  300, 30,  0,   220, 270, 10,  240};
// Levels from here up skip the tables and go to GreatRecipe, so raising this means extending the
// three tables too.
constexpr int kOrdinaryLevels = 74;

// The letter p has no case of its own and lands in the default, as does a mistyped letter, which
// therefore gives a plain fish instead of an error.
Pattern PatternFor(char c) {
  switch (c) {
    case 'b':
      return Pattern::Bands;
    case 'k':
      return Pattern::ClownBands;
    case 's':
      return Pattern::Stripes;
    case 'l':
      return Pattern::Lateral;
    case 'd':
      return Pattern::DarkSpots;
    case 'w':
      return Pattern::LightSpots;
    case 'g':
      return Pattern::Gradient;
    case 'a':
      return Pattern::Saddles;
    case 't':
      return Pattern::Tiger;
    case 'r':
      return Pattern::Reticulate;
    case 'o':
      return Pattern::Ocellus;
    default:
      return Pattern::Plain;
  }
}

// Keeps table lookups in range: -3 becomes 0, and a level past the end becomes the last one.
int ClampLevel(int level) {
  return level < 0 ? 0 : (level >= kLevelFishCount ? kLevelFishCount - 1 : level);
}

// The palette is computed here from the menace passed in, so changing r.menace later does not
// recolour the fish. MakePalette shares the caller's generator, so this call belongs before
// ApplyKind in the random sequence.
Recipe BaseRecipe(float hue, float menace, Pattern pattern, uint32_t seed, Rng& rng) {
  Recipe r;
  r.seed = seed;
  r.menace = menace;
  r.pattern = pattern;
  r.pal = MakePalette(hue, menace, pattern, rng);
  return r;
}

// The great fish, levels 74..79: hand-set on top of a body kind.
Recipe GreatRecipe(int level, Rng& rng, std::function<void(FishBuilder&)>& extra) {
  // From 74/79 = 0.937 up to 1, so these fish take the menacing branch of whichever kind they
  // build on.
  float m = FishMenace(level);
  Recipe r;
  switch (level) {
    case 74: {  // great white shark: slate back, white belly, a grin of teeth
      r = BaseRecipe(205, m, Pattern::Plain, 74, rng);
      r.pal.back = {0.28f, 0.33f, 0.4f};
      r.pal.side = {0.45f, 0.5f, 0.56f};
      r.pal.belly = {0.95f, 0.95f, 0.93f};
      r.pal.fin = {0.33f, 0.38f, 0.45f};
      r.pal.finEdge = {0.2f, 0.23f, 0.28f};
      r.pal.iris = {0.05f, 0.05f, 0.06f};
      ApplyKind('K', r, rng);
      // Fixed sizes replace the random ones from the kind; blunt, stalk and maxAt keep their
      // variation.
      r.body.top = 0.15f, r.body.bottom = 0.14f, r.body.width = 0.11f;
      // Relies on kind K adding its front dorsal first.
      r.fins[0].height = 0.2f;
      r.teeth = 0.03f, r.teethCount = 10;
      r.eye.brow = 0.6f;
      break;
    }
    case 75: {  // killer whale: black and white with a tall dorsal and flukes
      r = BaseRecipe(220, m, Pattern::Plain, 75, rng);
      r.pal.back = {0.03f, 0.03f, 0.05f};
      r.pal.side = {0.06f, 0.06f, 0.08f};
      r.pal.belly = {0.97f, 0.97f, 0.97f};
      r.pal.fin = {0.05f, 0.05f, 0.07f};
      r.pal.finEdge = {0.1f, 0.1f, 0.12f};
      r.pal.iris = {0.6f, 0.1f, 0.1f};
      ApplyKind('T', r, rng);
      r.body.top = 0.16f, r.body.bottom = 0.15f, r.body.width = 0.12f, r.body.blunt = 0.55f;
      // The torpedo's fins and finlets go, leaving the single tall dorsal added next.
      r.fins.clear();
      r.AddFin(0.36f, 0.52f, true, 0.28f, FinShape::Triangle, 0, 0.25f);
      // Assigns the whole tail, in the field order of TailSpec, so the palette colours that the
      // kind had copied must be given again.
      r.tail = {TailShape::Whale, 0.24f, 0.24f, 0.2f, r.pal.fin, r.pal.finEdge, 0.05f};
      r.pecLen = 0.16f, r.pecDroop = 0.9f;
      r.mouthLen = 0.12f, r.mouthUp = -0.15f, r.mouthDrop = 0.05f, r.mouthWidth = 0.012f;
      r.teeth = 0.018f, r.teethCount = 9;
      r.gillArc = false;
      extra = [](FishBuilder& b) {
        Color white{0.97f, 0.97f, 0.97f}, grey{0.55f, 0.58f, 0.62f};
        (void)grey;
        // Two overlapping discs, 0.035 apart in t and about that in radius, merge into one
        // elongated patch.
        b.Disc(0.2f, 0.34f, 0.035f, {{0, white}, {1, white}});  // eye patch
        b.Disc(0.235f, 0.32f, 0.03f, {{0, white}, {1, white}});
      };
      break;
    }
    case 76: {  // abyssal angler: a spiky black monster with a blazing lure
      r = BaseRecipe(280, m, Pattern::LightSpots, 76, rng);
      r.pal.pattern = {0.45f, 1.0f, 0.95f};
      r.spots = 16;
      r.patternScale = 1.8f;
      ApplyKind('A', r, rng);
      r.body.top = 0.26f, r.body.bottom = 0.27f, r.body.width = 0.18f;
      r.backSpikes = 7;
      r.teeth = 0.06f, r.teethCount = 8;
      r.mouthLen = 0.26f;
      break;
    }
    case 77: {  // blue whale: vast, mottled blue-grey, grooved throat
      // The palette is made at a mild 0.4, then the next line restores the level's real menace for
      // ApplyKind.
      r = BaseRecipe(212, 0.4f, Pattern::LightSpots, 77, rng);
      r.menace = m;
      r.spots = 14;
      r.patternScale = 2.2f;
      r.pal.back = {0.16f, 0.24f, 0.38f};
      r.pal.side = {0.3f, 0.4f, 0.55f};
      r.pal.belly = {0.7f, 0.76f, 0.82f};
      r.pal.pattern = {0.55f, 0.62f, 0.72f};
      r.pal.fin = {0.22f, 0.3f, 0.44f};
      r.pal.finEdge = {0.14f, 0.2f, 0.3f};
      ApplyKind('T', r, rng);
      r.body.top = 0.13f, r.body.bottom = 0.15f, r.body.width = 0.12f;
      r.body.maxAt = 0.26f, r.body.blunt = 0.45f, r.body.stalk = 0.1f, r.body.noseY = 0.1f;
      r.body.rings = 44;
      r.fins.clear();
      r.AddFin(0.74f, 0.8f, true, 0.035f, FinShape::Triangle, 0, 0.8f);
      r.tail = {TailShape::Whale, 0.2f, 0.22f, 0.22f, r.pal.fin, r.pal.finEdge, 0.04f};
      r.pecT = 0.3f, r.pecLen = 0.2f, r.pecDroop = 0.8f;
      r.mouthLen = 0.2f, r.mouthUp = -0.05f, r.mouthDrop = 0.2f, r.mouthWidth = 0.01f;
      // At this menace the torpedo kind has already added teeth, so they are taken away again.
      r.teeth = 0;
      r.eye.t = 0.22f, r.eye.up = -0.05f;
      r.gillArc = false;
      extra = [](FishBuilder& b) {
        Color groove{0.5f, 0.56f, 0.64f};
        // Five parallel lines run from t = 0.12 to 0.42, at up = -0.45, -0.55 and so on down to
        // -0.85, which keeps them on the lower flank.
        for (int i = 0; i < 5; ++i) {
          float up = -0.45f - 0.1f * i;
          b.SurfaceStrip(
              [=](float s) {
                return Vec2{0.12f + 0.3f * s, up};
              },
              8, 0.006f, [=](float) { return groove; });
        }
      };
      break;
    }
    case 78: {  // leviathan: a horned, spiked sea serpent with glowing seams
      r = BaseRecipe(160, m, Pattern::Lateral, 78, rng);
      r.pal.back = {0.05f, 0.07f, 0.08f};
      r.pal.side = {0.1f, 0.16f, 0.17f};
      r.pal.belly = {0.45f, 0.42f, 0.3f};
      r.pal.pattern = {0.2f, 0.95f, 0.75f};
      r.pal.fin = {0.25f, 0.05f, 0.08f};
      r.pal.finEdge = {0.8f, 0.12f, 0.1f};
      r.pal.iris = {1.0f, 0.2f, 0.05f};
      ApplyKind('E', r, rng);
      r.body.top = 0.095f, r.body.bottom = 0.085f, r.body.width = 0.07f, r.body.maxAt = 0.14f;
      r.body.rings = 60, r.body.segments = 16;
      r.fins.clear();
      r.AddFin(0.18f, 0.9f, true, 0.09f, FinShape::Round, 12, 0.3f).notch = 0.3f;
      r.AddFin(0.5f, 0.92f, false, 0.04f, FinShape::Low);
      r.tail = {TailShape::Lunate, 0.16f, 0.14f, 0.3f, r.pal.fin, r.pal.finEdge, 0.1f};
      // Kind E switches the pectorals off in its moray form, which this menace selects, so they
      // have to be switched on again here.
      r.pectorals = true, r.pecT = 0.16f, r.pecLen = 0.1f;
      r.mouthLen = 0.1f, r.mouthWidth = 0.022f, r.teeth = 0.03f, r.teethCount = 7;
      r.whiskers = 2;
      r.eye.radius = 0.028f, r.eye.brow = 1.3f;
      extra = [](FishBuilder& b) {
        Color horn{0.85f, 0.8f, 0.65f}, tip{0.3f, 0.25f, 0.2f};
        for (int i = 0; i < 2; ++i) {
          Vec3 p = b.Surface(0.06f + 0.03f * i, kPi * 0.42f);
          b.Spike(p, {0.3f, 0.8f, -0.9f}, 0.12f - 0.04f * i, 0.015f, horn, tip);
        }
        Color glow{0.4f, 1.0f, 0.8f};
        // Nine pores from t = 0.2 to 0.84. The colour stops run from a white centre to the glow
        // colour at half radius, which then holds to the rim.
        for (int i = 0; i < 9; ++i) {  // glowing pores along the flank
          b.Disc(0.2f + 0.08f * i, -0.35f, 0.012f, {{0, {1, 1, 1}}, {0.5f, glow}, {1, glow}});
        }
      };
      break;
    }
    // Callers clamp the level, so 79 is the one value expected to arrive here.
    default: {  // 79, megalodon: a coal-black giant shark scarred red
      r = BaseRecipe(0, m, Pattern::Tiger, 79, rng);
      r.pal.back = {0.04f, 0.04f, 0.05f};
      r.pal.side = {0.14f, 0.14f, 0.16f};
      r.pal.belly = {0.55f, 0.5f, 0.48f};
      r.pal.pattern = {0.55f, 0.06f, 0.05f};
      r.pal.fin = {0.09f, 0.09f, 0.1f};
      r.pal.finEdge = {0.5f, 0.05f, 0.05f};
      r.pal.iris = {1.0f, 0.15f, 0.05f};
      r.patternScale = 0.8f;
      ApplyKind('K', r, rng);
      r.body.top = 0.17f, r.body.bottom = 0.16f, r.body.width = 0.12f, r.body.blunt = 0.7f;
      r.fins[0].height = 0.22f;
      r.fins[0].spines = 3, r.fins[0].notch = 0.8f;
      r.mouthLen = 0.16f, r.mouthWidth = 0.03f, r.mouthUp = -0.3f;
      r.teeth = 0.04f, r.teethCount = 10;
      r.backSpikes = 5;
      r.eye.brow = 1.3f;
      break;
    }
  }
  return r;
}

// Expects a clamped level, as it indexes the tables directly. The generator is seeded from the
// level alone (level 0 gives 11, level 1 gives 7930), so the result is repeatable. The callback
// stays empty for ordinary levels and for those great fish that set none.
Recipe LevelRecipe(int level, std::function<void(FishBuilder&)>& extra) {
  Rng rng(static_cast<uint64_t>(level) * 7919 + 11);
  if (level >= kOrdinaryLevels) return GreatRecipe(level, rng, extra);
  Recipe r = BaseRecipe(kHues[level], FishMenace(level), PatternFor(kPatterns[level]),
                        static_cast<uint32_t>(level + 1), rng);
  // Drawn between the palette and the kind; moving this line would shift the random values that
  // ApplyKind receives and reshape the ordinary fish.
  r.patternScale = rng.Range(0.85f, 1.25f);
  ApplyKind(kKinds[level], r, rng);
  return r;
}

}  // namespace

// Linear from 0 at the first level to 1 at the last. It clamps for itself, so an out-of-range
// level still gives a value in 0..1.
float FishMenace(int level) {
  return static_cast<float>(ClampLevel(level)) / (kLevelFishCount - 1);
}

// Rebuilds the recipe without a mesh and drops the callback. Because the seed is the same, the
// colour matches the side colour of the fish from MakeLevelFish.
Color FishTint(int level) {
  std::function<void(FishBuilder&)> extra;
  return LevelRecipe(ClampLevel(level), extra).pal.side;
}

// Clamps before naming, so the mesh name agrees with the fish built: level -5 gives fish_0.
MeshRef MakeLevelFish(int level) {
  level = ClampLevel(level);
  std::function<void(FishBuilder&)> extra;
  Recipe r = LevelRecipe(level, extra);
  return BuildFish(r, "fish_" + std::to_string(level), extra);
}

// Menace 0.3 lies below the 0.35 threshold in ApplyKind, so this stays a plain eel with pectorals;
// raising it past that would bring in the moray's proportions and teeth settings.
MeshRef MakeElectricFish() {
  Rng rng(1000);
  Recipe r = BaseRecipe(55, 0.3f, Pattern::Lateral, 1000, rng);
  r.pal.back = {0.95f, 0.75f, 0.05f};
  r.pal.side = {1.0f, 0.93f, 0.2f};
  r.pal.belly = {1.0f, 1.0f, 0.75f};
  r.pal.pattern = {0.3f, 1.0f, 1.0f};
  r.pal.fin = {0.2f, 0.9f, 1.0f};
  r.pal.finEdge = {0.75f, 1.0f, 1.0f};
  r.pal.iris = {0.2f, 1.0f, 1.0f};
  ApplyKind('E', r, rng);
  r.body.top = 0.075f, r.body.bottom = 0.07f, r.body.width = 0.055f;
  r.fins.clear();
  r.AddFin(0.2f, 0.96f, true, 0.05f, FinShape::Round, 9, 0.4f).notch = 0.45f;
  r.AddFin(0.35f, 0.96f, false, 0.045f, FinShape::Round, 7, 0.4f).notch = 0.45f;
  r.eye.brow = 0;
  r.eye.radius = 0.03f;
  r.eye.sclera = {0.8f, 1.0f, 1.0f};
  r.eye.irisRatio = 0.8f;
  r.eye.slit = false;
  r.teeth = 0;
  r.lip = {0.2f, 0.6f, 0.7f};
  return BuildFish(r, "fish_electric", [](FishBuilder& b) {
    // Lightning bolts along both flanks.
    Color bolt{0.85f, 1.0f, 1.0f};
    // Bolts start at t = 0.16, 0.43 and 0.70 and each covers 0.2, which leaves gaps of 0.07
    // between them.
    for (int k = 0; k < 3; ++k) {
      float t0 = 0.16f + 0.27f * k;
      b.SurfaceStrip(
          [=](float s) {
            // Folds s into a triangle wave between 0 and 1, so the line swings between up 0.55 and
            // -0.55. At s = 0.3 the remainder 1.5 folds to 0.5, giving up 0. Evenly spread from 0
            // to 1, the 11 samples step by 0.1 and hit the corners at s = 0.2, 0.4 and so on;
            // another count could cut them off.
            float zig = std::fmod(s * 5.0f, 2.0f);
            zig = zig < 1 ? zig : 2 - zig;
            return Vec2{t0 + 0.2f * s, 0.55f - 1.1f * zig};
          },
          11, 0.012f, [=](float) { return bolt; });
    }
    // Six small balls from t = 0.2 to 0.85, lifted 0.055 above the back, just over the height of
    // 0.05 given to the dorsal fin.
    for (int k = 0; k < 6; ++k) {
      Vec3 p = b.Surface(0.2f + 0.13f * k, kPi / 2);
      b.Ball(p + Vec3{0, 0.055f, 0}, 0.012f, {0.6f, 1.0f, 1.0f}, 3, 6);
    }
  });
}

// Out-of-range colours are clamped to 0..2, which also protects the two lookup tables. Seeds start
// at 2000, apart from the electric fish's 1000.
MeshRef MakePassingFish(int color) {
  color = color < 0 ? 0 : (color > 2 ? 2 : color);
  static constexpr float kHue[3] = {355, 220, 145};
  static constexpr Pattern kPattern[3] = {Pattern::Tiger, Pattern::Lateral, Pattern::Stripes};
  Rng rng(2000 + color);
  Recipe r = BaseRecipe(kHue[color], 0.55f, kPattern[color], 2000 + color, rng);
  // The red fish sets no pattern colour and keeps the one from MakePalette, unlike the other two.
  if (color == 0) {
    r.pal.side = {0.8f, 0.12f, 0.12f};
    r.pal.back = {0.35f, 0.03f, 0.05f};
    r.pal.belly = {1.0f, 0.8f, 0.6f};
    r.pal.fin = {0.95f, 0.6f, 0.1f};
    r.pal.finEdge = {0.5f, 0.05f, 0.03f};
  } else if (color == 1) {
    r.pal.side = {0.15f, 0.35f, 0.85f};
    r.pal.back = {0.05f, 0.1f, 0.35f};
    r.pal.belly = {0.9f, 0.95f, 1.0f};
    r.pal.pattern = {0.6f, 0.95f, 1.0f};
    r.pal.fin = {0.2f, 0.75f, 0.95f};
    r.pal.finEdge = {0.05f, 0.2f, 0.5f};
  } else {
    r.pal.side = {0.1f, 0.6f, 0.35f};
    r.pal.back = {0.03f, 0.25f, 0.15f};
    r.pal.belly = {0.95f, 0.95f, 0.7f};
    r.pal.pattern = {1.0f, 0.8f, 0.15f};
    r.pal.fin = {1.0f, 0.78f, 0.2f};
    r.pal.finEdge = {0.5f, 0.35f, 0.05f};
  }
  r.pal.iris = {1.0f, 0.85f, 0.1f};
  ApplyKind('G', r, rng);
  // Fixing these four makes the three fish close in build; blunt, stalk and dorsal height still
  // vary with the seed.
  r.body.top = 0.18f, r.body.bottom = 0.17f, r.body.width = 0.12f, r.body.maxAt = 0.32f;
  // Replaces the grouper's round tail with a forked one, so the fin colours are passed again.
  r.tail = {TailShape::Forked, 0.26f, 0.22f, 0.35f, r.pal.fin, r.pal.finEdge, 0.1f};
  r.mouthLen = 0.16f, r.mouthWidth = 0.035f;
  r.teeth = 0.03f, r.teethCount = 8;
  r.pecLen = 0.16f;
  return BuildFish(r, "fish_passing_" + std::to_string(color));
}

}  // namespace tl::art
