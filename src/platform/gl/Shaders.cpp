/*
 * Holds the GLSL text of two pipelines. Meshes are bent, placed, lit and hazed entirely in the
 * vertex stage, so their fragment stage only writes the interpolated colour. Quads share one
 * vertex stage, which feeds either the image or the shape fragment stage. The attribute locations
 * are fixed here, so vertex buffers have to be laid out to match, and each `out` of a vertex stage
 * needs the same name and type in the fragment stage it is linked with.
 */
#include "platform/gl/Shaders.h"

namespace tl::gl {

// The 200 vectors hold 40 instances: the last, number 39, reads 195 to 199, so larger batches have
// to be split. The swim offset is added before scale and rotation, so its amplitude is in model
// units, and a vertex of bend 0 stays still. Normals are divided by the scale to stay
// perpendicular on unevenly scaled models, so no scale component may be 0. Haze starting at 10 and
// full at 30 with strength 0.5 gives 0.25 at depth 20; the max() avoids a division by zero when
// both depths are equal.
const char* const kMeshVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aBend;

// Five vectors per instance: position, scale, rotation (quaternion x, y, z,
// w), tint, swim (amplitude, cycles per second, phase). Uniforms rather than
// instanced attributes keep the vertex layout fixed, which software
// rasterisers would otherwise recompile for.
uniform vec4 uInstances[200];
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform float uTime;
uniform vec3 uLightDirection;  // towards the key light
uniform vec3 uViewDirection;   // towards the viewer
uniform vec3 uHalfway;         // between the two above, for highlights
uniform vec3 uFogColor;
uniform vec3 uFog;             // depth where haze starts, where it is full, its strength

out vec4 vColor;

vec3 Rotate(vec4 q, vec3 v) {
  vec3 t = 2.0 * cross(q.xyz, v);
  return v + q.w * t + cross(q.xyz, t);
}

// Lit per vertex: fish meshes are dense enough that this looks the same as
// per-pixel lighting, and it keeps the fill cost of software rasterisers low.
vec3 Light(vec3 n, vec3 base) {
  // Thin fins are seen from both sides: light the side that faces us.
  if (dot(n, uViewDirection) < 0.0) n = -n;
  float wrap = clamp(dot(n, uLightDirection) * 0.6 + 0.4, 0.0, 1.0);
  vec3 color = base * (0.34 + 0.78 * wrap * wrap);
  // Cool bounce light from below, as light scattered by the water.
  color += base * vec3(0.08, 0.14, 0.20) * clamp(-n.y, 0.0, 1.0);
  // Powers by repeated products: a software rasteriser's pow is an exp and
  // a log per vertex.
  float s = max(dot(n, uHalfway), 0.0);
  float s4 = (s * s) * (s * s);
  float s8 = s4 * s4;
  float s32 = (s8 * s8) * (s8 * s8);
  color += vec3(0.32) * (s32 * s4);  // the 36th power
  float rim = 1.0 - max(dot(n, uViewDirection), 0.0);
  color += vec3(0.45, 0.75, 1.0) * (rim * rim * rim * 0.42);
  return color;
}

void main() {
  int base = gl_InstanceID * 5;
  vec3 iPosition = uInstances[base].xyz;
  vec3 iScale = uInstances[base + 1].xyz;
  vec4 iRotation = uInstances[base + 2];
  vec4 iTint = uInstances[base + 3];
  vec4 iSwim = uInstances[base + 4];
  // A wave runs from nose to tail: the phase lags along the body and the
  // sideways offset (model x) grows with the bend weight.
  float wave = 6.2831853 * (iSwim.y * uTime + iSwim.z) - aBend * 3.2;
  float offset = sin(wave) * iSwim.x * aBend;
  vec3 p = aPosition + vec3(offset, 0.0, 0.0);
  // Turn the normal with the local slope of the bent body.
  vec3 n = aNormal;
  n.z -= cos(wave) * iSwim.x * aBend * 1.5 * aNormal.x;
  vec3 world = iPosition + Rotate(iRotation, p * iScale);
  vec4 c = aColor * iTint;
  // Greyed models (locked items) keep only the brightness of their colours.
  c.rgb = mix(c.rgb, vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114))), iSwim.w);
  vec3 lit = Light(normalize(Rotate(iRotation, n / iScale)), c.rgb);
  float depth = dot(world - uCameraPosition, uCameraForward);
  float haze = clamp((depth - uFog.x) / max(uFog.y - uFog.x, 1.0), 0.0, 1.0) * uFog.z;
  vColor = vec4(mix(lit, uFogColor, haze), c.a);
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Haze and lighting are already in vColor, and its alpha is the vertex colour's times the tint's,
// so translucency depends on the blend state at the draw.
const char* const kMeshFragmentShader = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

const char* const kQuadVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;

uniform mat4 uViewProjection;

out vec2 vUv;
out vec4 vColor;
flat out float vMode;

void main() {
  vUv = aUv;
  vColor = aColor;
  vMode = aMode;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Images, glyphs and plain colours: one texture read, no branches, so that
// software rasterisers fill large backdrops quickly. Mode 0 uses the texture's
// colour, 1 its red channel as coverage, 2 none of it.
const char* const kImageFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
flat in float vMode;

uniform sampler2D uTexture;

out vec4 fragColor;

void main() {
  vec4 t = texture(uTexture, vUv);
  vec4 k = vMode < 0.5 ? t : (vMode < 1.5 ? vec4(1.0, 1.0, 1.0, t.r) : vec4(1.0));
  fragColor = vColor * k;
}
)";

// Procedural particle shapes on the quad's uv from 0 to 1: 3 soft dot,
// 4 ring, 5 four-pointed spark, 6 bubble.
const char* const kShapeFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
flat in float vMode;

out vec4 fragColor;

void main() {
  vec4 c = vColor;
  vec2 q = vUv * 2.0 - 1.0;
  float d = length(q);
  if (vMode < 3.5) {
    float k = clamp(1.0 - d, 0.0, 1.0);
    c.a *= k * k;
  } else if (vMode < 4.5) {
    c.a *= clamp(1.0 - abs(d - 0.82) / 0.14, 0.0, 1.0);
  } else if (vMode < 5.5) {
    float star = max(1.0 - abs(q.x) * 7.0 - abs(q.y) * 1.1, 1.0 - abs(q.y) * 7.0 - abs(q.x) * 1.1);
    c.a *= clamp(max(star, 1.0 - d * 2.5), 0.0, 1.0);
  } else {
    float rim = clamp(1.0 - abs(d - 0.85) / 0.15, 0.0, 1.0);
    float body = d < 1.0 ? 0.18 : 0.0;
    float shine = clamp(1.0 - length(q - vec2(-0.35, 0.35)) / 0.22, 0.0, 1.0);
    c.a *= max(max(rim, body), shine);
  }
  if (c.a <= 0.003) discard;
  fragColor = c;
}
)";

}  // namespace tl::gl
