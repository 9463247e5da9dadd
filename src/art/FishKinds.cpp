// Body plans of the ordinary fish. Each kind sets proportions, fins and parts
// with a little seeded variation, so two fish of one kind still differ.
#include <cmath>

#include "art/FishRecipe.h"

namespace tl::art::detail {
namespace {

// Multiplies by a random factor within +-`spread` (fraction).
float J(Rng& rng, float x, float spread = 0.1f) { return x * rng.Range(1 - spread, 1 + spread); }

void Body(Recipe& r, Rng& rng, float top, float bottom, float width, float maxAt, float blunt,
          float stalk, float taper) {
  BodyShape& b = r.body;
  b.top = J(rng, top);
  b.bottom = J(rng, bottom);
  b.width = J(rng, width);
  b.maxAt = J(rng, maxAt, 0.06f);
  b.blunt = J(rng, blunt, 0.08f);
  b.stalk = J(rng, stalk);
  b.taper = taper;
}

// Sets position and size only; colours, pupil, brow and facingCamera keep what the recipe already
// holds.
void Eye(Recipe& r, float t, float up, float radius) {
  r.eye.t = t;
  r.eye.up = up;
  r.eye.radius = radius;
}

// Copies the fin colours out of the palette at the moment of the call, so a palette change made
// after ApplyKind does not reach the tail. The ray strength is not touched.
void Tail(Recipe& r, TailShape shape, float length, float span, float notch = 0.4f) {
  r.tail.shape = shape;
  r.tail.length = length;
  r.tail.span = span;
  r.tail.notch = notch;
  r.tail.base = r.pal.fin;
  r.tail.edge = r.pal.finEdge;
}

// Derives the lip from the back colour blended with dark red and then darkened, so the palette
// must be final before this runs. It also replaces a lip colour set earlier.
void Toothy(Recipe& r, float size, int count) {
  r.teeth = size;
  r.teethCount = count;
  r.lip = Scale(Mix(r.pal.back, {0.5f, 0.05f, 0.08f}, 0.6f), 0.6f);
}

}  // namespace

// Fills in an existing recipe in place. The caller must have set r.menace and r.pal first, since
// menace picks variants and tooth sizes and the palette is copied into parts. Whatever the caller
// assigns afterwards wins over both the kind and ApplyMenace, which is how the special fish are
// made.
void ApplyKind(char kind, Recipe& r, Rng& rng) {
  const float m = r.menace;
  // Menace is level / 79 for levels 0..79, so level 27 (0.342) still gets the mild form and level
  // 28 (0.354) the spiky one.
  const bool spiky = m > 0.35f;
  switch (kind) {
    case 'R': {  // round puffer-like ball; porcupine spikes once it means business
      Body(r, rng, 0.3f, 0.29f, 0.26f, 0.42f, 0.5f, 0.3f, 1.6f);
      r.AddFin(0.62f, 0.8f, true, 0.07f, FinShape::Round);
      r.AddFin(0.64f, 0.8f, false, 0.06f, FinShape::Round);
      Tail(r, TailShape::Round, J(rng, 0.18f), 0.14f);
      Eye(r, 0.2f, 0.3f, 0.075f);
      r.pecT = 0.36f, r.pecUp = 0.0f, r.pecLen = 0.1f, r.pecDroop = 0.2f;
      r.mouthLen = 0.03f, r.mouthUp = -0.15f;
      if (spiky) r.bodySpikes = 40;
      break;
    }
    case 'D': {  // tall disc with sail fins (angelfish, discus, batfish)
      Body(r, rng, 0.27f, 0.26f, 0.06f, 0.4f, 0.62f, 0.22f, 1.0f);
      // One draw decides the shape for both fins, so the back and belly sails match.
      bool trailing = rng.Next() < 0.5f;
      auto shape = trailing ? FinShape::Trailing : FinShape::Sail;
      r.AddFin(0.3f, 0.84f, true, J(rng, 0.24f), shape, 0, 0.9f);
      r.AddFin(0.38f, 0.84f, false, J(rng, 0.22f), shape, 0, 0.9f);
      Tail(r, rng.Next() < 0.5f ? TailShape::Truncate : TailShape::Round, 0.16f, 0.15f);
      Eye(r, 0.17f, 0.25f, 0.06f);
      r.pecT = 0.32f, r.pecLen = 0.1f;
      r.mouthLen = 0.03f, r.mouthUp = 0.0f, r.mouthDrop = 0.02f;
      if (spiky) Toothy(r, 0.02f, 4);
      break;
    }
    case 'S': {  // slender minnow or herring
      Body(r, rng, 0.1f, 0.09f, 0.055f, 0.32f, 0.8f, 0.3f, 1.0f);
      r.AddFin(0.38f, 0.55f, true, J(rng, 0.09f), FinShape::Triangle);
      r.AddFin(0.62f, 0.78f, false, 0.055f, FinShape::Triangle);
      r.AddFin(0.4f, 0.48f, false, 0.04f, FinShape::Triangle).xOffset = 0.02f;
      Tail(r, TailShape::Forked, J(rng, 0.24f), 0.15f, 0.35f);
      Eye(r, 0.12f, 0.2f, 0.045f);
      r.mouthLen = 0.04f, r.mouthUp = -0.05f;
      break;
    }
    case 'P': {  // perch or snapper with a spiny dorsal
      Body(r, rng, 0.17f, 0.14f, 0.075f, 0.33f, 0.7f, 0.3f, 1.1f);
      r.AddFin(0.2f, 0.5f, true, J(rng, 0.12f), FinShape::Round, 5 + rng.Int(0, 2), 0.4f);
      r.AddFin(0.5f, 0.74f, true, 0.09f, FinShape::Round);
      r.AddFin(0.6f, 0.8f, false, 0.08f, FinShape::Round);
      r.AddFin(0.33f, 0.43f, false, 0.06f, FinShape::Triangle).xOffset = 0.03f;
      // The array must have an entry for each index that Int(0, 2) can return, so change the list
      // and that bound together.
      TailShape tails[] = {TailShape::Truncate, TailShape::Round, TailShape::Forked};
      Tail(r, tails[rng.Int(0, 2)], J(rng, 0.2f), 0.15f, 0.6f);
      Eye(r, 0.13f, 0.25f, 0.05f);
      r.mouthLen = 0.05f;
      // Teeth grow with menace: just past the spiky threshold they are about 0.02, at full menace
      // 0.03.
      if (spiky) Toothy(r, 0.015f + 0.015f * m, 5);
      break;
    }
    case 'B': {  // box or cow fish
      Body(r, rng, 0.19f, 0.19f, 0.15f, 0.45f, 0.45f, 0.25f, 2.0f);
      // Well above the ellipse value of 2, this squares off the cross-section. It follows Body,
      // which leaves the exponent alone.
      r.body.square = 3.6f;
      r.AddFin(0.7f, 0.82f, true, 0.06f, FinShape::Round);
      r.AddFin(0.7f, 0.82f, false, 0.05f, FinShape::Round);
      Tail(r, TailShape::Round, J(rng, 0.16f), 0.12f);
      Eye(r, 0.2f, 0.35f, 0.065f);
      r.pecT = 0.35f, r.pecUp = -0.1f, r.pecLen = 0.08f, r.pecDroop = 0.1f;
      r.mouthLen = 0.025f, r.mouthUp = -0.2f, r.mouthDrop = -0.03f;
      r.gillArc = false;
      if (rng.Next() < 0.5f) r.backSpikes = 2;
      break;
    }
    case 'F': {  // flatfish seen from above: oval with a fringe fin all round
      // The thin axis is x, towards the camera: half-thickness 0.035 against half-heights near
      // 0.3. The viewer therefore faces the broad side, which stands in for the top of the fish.
      Body(r, rng, 0.31f, 0.29f, 0.035f, 0.42f, 0.6f, 0.14f, 1.3f);
      // The fringe spans 0.8 of the body, so it gets more samples than FinSpec's default of 10 to
      // follow the outline.
      r.AddFin(0.08f, 0.88f, true, 0.06f, FinShape::Low).samples = 16;
      r.AddFin(0.14f, 0.88f, false, 0.055f, FinShape::Low).samples = 16;
      Tail(r, TailShape::Round, 0.14f, 0.1f);
      Eye(r, 0.16f, 0.2f, 0.045f);
      r.eye.facingCamera = true;
      r.pectorals = false;
      r.gillArc = false;
      r.mouthLen = 0.04f, r.mouthUp = -0.55f, r.mouthDrop = 0.1f;
      if (spiky) Toothy(r, 0.015f, 4);
      break;
    }
    case 'T': {  // torpedo: tuna, mackerel, bonito
      Body(r, rng, 0.13f, 0.12f, 0.09f, 0.38f, 0.75f, 0.12f, 1.3f);
      r.AddFin(0.3f, 0.45f, true, J(rng, 0.1f), FinShape::Triangle, 0, 0.7f);
      r.AddFin(0.55f, 0.62f, true, 0.09f, FinShape::Triangle, 0, 0.9f);
      r.AddFin(0.58f, 0.65f, false, 0.08f, FinShape::Triangle, 0, 0.9f);
      // A notch of 0.2 cuts deep between the four spines (1 would be no notch), so this low strip
      // reads as a row of separate finlets.
      r.AddFin(0.66f, 0.88f, true, 0.03f, FinShape::Low, 4, 0.6f).notch = 0.2f;
      r.AddFin(0.68f, 0.88f, false, 0.03f, FinShape::Low, 4, 0.6f).notch = 0.2f;
      Tail(r, TailShape::Lunate, J(rng, 0.24f), 0.26f, 0.25f);
      Eye(r, 0.12f, 0.15f, 0.04f);
      r.pecLen = 0.14f, r.pecDroop = 0.3f;
      r.mouthLen = 0.06f, r.mouthUp = -0.1f;
      if (spiky) Toothy(r, 0.012f + 0.01f * m, 6);
      break;
    }
    case 'N': {  // long nose: halfbeak and gar, swordfish once big
      // A second threshold, above the spiky one: with levels 0..79 the swordfish starts at level
      // 36 (0.456). The branches set body, fins, tail, bill and eye; the mouth below is shared.
      if (m < 0.45f) {
        Body(r, rng, 0.075f, 0.07f, 0.05f, 0.45f, 1.0f, 0.35f, 1.0f);
        r.AddFin(0.7f, 0.86f, true, 0.07f, FinShape::Triangle);
        r.AddFin(0.7f, 0.86f, false, 0.06f, FinShape::Triangle);
        Tail(r, TailShape::Forked, 0.18f, 0.12f, 0.45f);
        r.bill = J(rng, 0.28f);
        Eye(r, 0.12f, 0.2f, 0.035f);
      } else {
        Body(r, rng, 0.14f, 0.12f, 0.08f, 0.35f, 0.9f, 0.14f, 1.2f);
        r.AddFin(0.18f, 0.4f, true, J(rng, 0.22f), FinShape::Triangle, 0, 0.6f);
        r.AddFin(0.6f, 0.68f, false, 0.07f, FinShape::Triangle, 0, 0.9f);
        Tail(r, TailShape::Lunate, 0.26f, 0.3f, 0.2f);
        r.bill = J(rng, 0.36f);
        Eye(r, 0.1f, 0.15f, 0.04f);
      }
      r.mouthLen = 0.04f, r.mouthUp = -0.1f;
      break;
    }
    case 'E': {  // eel; a moray once it means business
      Body(r, rng, 0.06f, 0.055f, 0.045f, 0.16f, 0.75f, 0.2f, 0.75f);
      // The long thin body takes more rings along its length than the default 34 and fewer
      // segments round it than the default 18.
      r.body.rings = 56, r.body.segments = 14;
      r.AddFin(0.22f, 0.97f, true, J(rng, 0.045f), FinShape::Low).samples = 18;
      r.AddFin(0.5f, 0.97f, false, 0.04f, FinShape::Low).samples = 12;
      Tail(r, TailShape::Pointed, 0.1f, 0.05f);
      Eye(r, 0.05f, 0.35f, 0.022f);
      r.pecT = 0.13f, r.pecLen = 0.05f;
      r.mouthLen = 0.05f, r.mouthUp = -0.1f;
      r.gillArc = false;
      // The moray reworks the eel already set up above. Top and bottom are multiplied, so their
      // random variation survives (top ends up between about 0.073 and 0.089), while stalk and
      // maxAt are replaced by fixed values and lose theirs.
      if (spiky) {
        r.body.top *= 1.35f;
        r.body.bottom *= 1.3f;
        r.body.stalk = 0.1f;
        r.body.maxAt = 0.2f;
        r.pectorals = false;
        r.mouthLen = 0.07f, r.mouthWidth = 0.018f;
        Toothy(r, 0.012f + 0.01f * m, 6);
      }
      break;
    }
    case 'Y': {  // ray seen from above, with a whip tail
      // Here top and bottom act as the wings: about 0.84 across in y against a length of 0.75, so
      // the ray is wider than it is long. The thin x axis faces the camera, as with the flatfish.
      Body(r, rng, 0.42f, 0.42f, 0.05f, 0.3f, 0.7f, 0.04f, 2.4f);
      r.body.square = 1.7f;
      r.body.length = 0.75f;
      r.fins.clear();
      r.tail.length = 0;
      Eye(r, 0.2f, 0.12f, 0.04f);
      r.eye.facingCamera = true;
      r.pectorals = false;
      r.gillArc = false;
      r.mouthLen = 0;
      r.whip = J(rng, 0.55f);
      // Moves the widest point back and sharpens the nose exponent towards 1, replacing the varied
      // values from Body. With levels 0..79 this starts at level 40.
      if (m > 0.5f) r.body.maxAt = 0.38f, r.body.blunt = 0.9f;  // pointed eagle wings
      break;
    }
    case 'W': {  // wrasse; a humphead when big
      Body(r, rng, 0.17f, 0.14f, 0.08f, 0.35f, 0.55f, 0.32f, 1.0f);
      // The hump grows steadily with menace rather than switching on: 0.1 at menace 0.2, 0.4 at
      // 0.8.
      r.body.hump = m * 0.5f;
      r.AddFin(0.25f, 0.8f, true, J(rng, 0.07f), FinShape::Round, 7, 0.3f).notch = 0.8f;
      r.AddFin(0.56f, 0.8f, false, 0.07f, FinShape::Round);
      Tail(r, TailShape::Round, J(rng, 0.18f), 0.15f);
      Eye(r, 0.13f, 0.3f, 0.045f);
      r.mouthLen = 0.04f, r.mouthWidth = 0.02f;
      r.lip = Scale(r.pal.side, 0.6f);
      break;
    }
    case 'C': {  // catfish with barbels
      Body(r, rng, 0.12f, 0.1f, 0.1f, 0.25f, 0.5f, 0.25f, 0.9f);
      // Measured in units of top, so the nose sits about 0.3 * 0.12 = 0.036 below the axis.
      r.body.noseY = -0.3f;
      r.body.square = 2.4f;
      r.AddFin(0.25f, 0.36f, true, J(rng, 0.13f), FinShape::Triangle, 0, 0.5f);
      r.AddFin(0.66f, 0.72f, true, 0.03f, FinShape::Round);
      r.AddFin(0.55f, 0.88f, false, 0.05f, FinShape::Low);
      Tail(r, TailShape::Forked, 0.2f, 0.13f, 0.5f);
      Eye(r, 0.1f, 0.35f, 0.03f);
      r.whiskers = 2;
      r.mouthLen = 0.06f, r.mouthUp = -0.2f, r.mouthDrop = 0.05f, r.mouthWidth = 0.016f;
      if (spiky) Toothy(r, 0.01f, 6);
      break;
    }
    case 'L': {  // lionfish: deep-notched spiny fans
      Body(r, rng, 0.15f, 0.13f, 0.08f, 0.3f, 0.6f, 0.28f, 1.0f);
      // The reference points into the recipe's own list of fins. Finish with it before the next
      // AddFin, because adding to a vector may move its elements and leave the reference dangling.
      auto& d = r.AddFin(0.14f, 0.62f, true, J(rng, 0.22f), FinShape::Round, 8, 0.7f);
      d.notch = 0.25f;
      d.edge = r.pal.pattern;
      r.AddFin(0.62f, 0.82f, true, 0.1f, FinShape::Round);
      r.AddFin(0.62f, 0.82f, false, 0.09f, FinShape::Round);
      Tail(r, TailShape::Round, 0.2f, 0.16f);
      r.tail.edge = r.pal.pattern;
      Eye(r, 0.12f, 0.3f, 0.04f);
      r.pecLen = 0.3f, r.pecDroop = 0.6f;
      r.mouthLen = 0.045f;
      // Teeth come a little later than the shared spiky threshold, from level 32 with levels
      // 0..79.
      if (m > 0.4f) Toothy(r, 0.018f, 5);
      break;
    }
    case 'A': {  // anglerfish: a huge toothy mouth and a glowing lure
      Body(r, rng, 0.22f, 0.24f, 0.16f, 0.3f, 0.45f, 0.28f, 1.4f);
      r.body.noseY = 0.25f;
      r.AddFin(0.7f, 0.82f, true, 0.08f, FinShape::Round);
      r.AddFin(0.7f, 0.82f, false, 0.07f, FinShape::Round);
      Tail(r, TailShape::Round, 0.18f, 0.15f);
      Eye(r, 0.16f, 0.55f, 0.035f);
      // The mouth reaches back to t = 0.22, past the eye at t = 0.16. The eye has to sit high (up
      // 0.55) to stay clear of it.
      r.mouthLen = 0.22f, r.mouthUp = 0.15f, r.mouthDrop = 0.25f, r.mouthWidth = 0.05f;
      Toothy(r, 0.03f + 0.02f * m, 7);
      r.lure = true;
      r.gillArc = false;
      r.pecT = 0.45f;
      break;
    }
    case 'K': {  // shark
      Body(r, rng, 0.12f, 0.11f, 0.09f, 0.32f, 0.85f, 0.16f, 1.2f);
      r.body.noseY = 0.25f;
      // Keep this fin first: the great sharks in FishModels.cpp enlarge fins[0] and expect the
      // front dorsal there.
      r.AddFin(0.3f, 0.45f, true, J(rng, 0.16f), FinShape::Triangle, 0, 0.8f);
      r.AddFin(0.72f, 0.78f, true, 0.04f, FinShape::Triangle, 0, 0.8f);
      r.AddFin(0.72f, 0.78f, false, 0.035f, FinShape::Triangle, 0, 0.8f);
      r.AddFin(0.52f, 0.6f, false, 0.05f, FinShape::Triangle, 0, 0.8f).xOffset = 0.03f;
      Tail(r, TailShape::Shark, J(rng, 0.28f), 0.24f);
      Eye(r, 0.1f, 0.2f, 0.03f);
      r.eye.highlight = false;
      r.pecT = 0.27f, r.pecUp = -0.4f, r.pecLen = 0.17f, r.pecDroop = 0.75f;
      r.gillArc = false;
      // Five slits take the place of the single gill arc switched off above.
      r.gillSlits = 5;
      r.mouthLen = 0.13f, r.mouthUp = -0.4f, r.mouthDrop = 0.05f, r.mouthWidth = 0.018f;
      Toothy(r, 0.018f + 0.012f * m, 8);
      break;
    }
    case 'G': {  // grouper: heavy, big-mouthed
      Body(r, rng, 0.19f, 0.17f, 0.11f, 0.36f, 0.6f, 0.35f, 1.0f);
      r.body.noseY = -0.1f;
      r.AddFin(0.25f, 0.78f, true, J(rng, 0.09f), FinShape::Round, 8, 0.3f);
      r.AddFin(0.62f, 0.8f, false, 0.09f, FinShape::Round);
      Tail(r, TailShape::Round, 0.2f, 0.17f);
      Eye(r, 0.13f, 0.35f, 0.035f);
      r.pecLen = 0.13f;
      r.mouthLen = 0.13f, r.mouthUp = -0.05f, r.mouthDrop = 0.12f, r.mouthWidth = 0.03f;
      Toothy(r, 0.015f + 0.012f * m, 7);
      break;
    }
    case 'X': {  // barracuda or pike
      // A nose exponent above 1 gives a needle-like head. Even the lowest random value, 1.1 * 0.92
      // = 1.012, stays above 1.
      Body(r, rng, 0.085f, 0.08f, 0.055f, 0.4f, 1.1f, 0.3f, 1.0f);
      r.body.noseY = -0.1f;
      r.AddFin(0.38f, 0.46f, true, 0.08f, FinShape::Triangle, 3, 0.6f);
      r.AddFin(0.66f, 0.74f, true, 0.06f, FinShape::Triangle, 0, 0.6f);
      r.AddFin(0.66f, 0.74f, false, 0.055f, FinShape::Triangle, 0, 0.6f);
      Tail(r, TailShape::Forked, J(rng, 0.22f), 0.16f, 0.3f);
      Eye(r, 0.13f, 0.25f, 0.032f);
      r.mouthLen = 0.12f, r.mouthUp = -0.05f, r.mouthDrop = 0.02f, r.mouthWidth = 0.014f;
      Toothy(r, 0.016f + 0.012f * m, 9);
      break;
    }
    case 'H': {  // piranha: deep body, underbite, big teeth, red belly
      Body(r, rng, 0.22f, 0.23f, 0.09f, 0.36f, 0.55f, 0.25f, 1.1f);
      r.body.noseY = -0.35f;
      r.AddFin(0.4f, 0.55f, true, 0.1f, FinShape::Triangle, 0, 0.7f);
      r.AddFin(0.72f, 0.78f, true, 0.04f, FinShape::Round);
      r.AddFin(0.6f, 0.82f, false, 0.09f, FinShape::Triangle, 0, 0.6f);
      Tail(r, TailShape::Forked, 0.2f, 0.17f, 0.55f);
      Eye(r, 0.15f, 0.3f, 0.04f);
      // Overwrites the palette's belly, so a belly colour chosen by the caller before ApplyKind is
      // lost for this kind. Brightness falls with menace, from 0.95 at 0 through 0.775 at 0.5 to
      // 0.6 at 1.
      r.pal.belly = Hsv(0.01f, 0.85f, Lerp(0.95f, 0.6f, m));
      r.mouthLen = 0.08f, r.mouthUp = -0.35f, r.mouthDrop = -0.1f, r.mouthWidth = 0.02f;
      Toothy(r, 0.03f, 6);
      break;
    }
    // An unknown letter is not an error: the recipe keeps its current body and parts and still
    // goes through the two steps below.
    default:
      break;
  }
  // Raises a smaller ring count to 30 and leaves larger ones, such as the eel's 56, as they are.
  // Callers that set rings after ApplyKind bypass this floor.
  r.body.rings = std::max(r.body.rings, 30);
  // Runs last so that it works on the finished kind, including the teeth and spikes chosen above.
  ApplyMenace(r);
}

}  // namespace tl::art::detail
