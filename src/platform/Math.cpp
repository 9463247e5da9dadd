/*
 * Builds rotations from an axis or Euler angles, blends and compares them, and reads the angles
 * back. Inverse is only the conjugate, so Angle and vector rotation need unit quaternions. Euler
 * and EulerAngles must keep the same axis order.
 */
#include "platform/Math.h"

namespace tl {

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.Normalized();
  // Quaternions hold half angles: 90 degrees about y gives w = y = 0.707.
  float h = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {std::cos(h), n.x * s, n.y * s, n.z * s};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  float hx = xDeg * kDeg2Rad * 0.5f, hy = yDeg * kDeg2Rad * 0.5f, hz = zDeg * kDeg2Rad * 0.5f;
  Quat qx{std::cos(hx), std::sin(hx), 0, 0};
  Quat qy{std::cos(hy), 0, std::sin(hy), 0};
  Quat qz{std::cos(hz), 0, 0, std::sin(hz)};
  return qy * qx * qz;
}

Quat Quat::Normalized() const {
  float l = std::sqrt(w * w + x * x + y * y + z * z);
  if (l < 1e-12f) return Identity();
  return {w / l, x / l, y / l, z / l};
}

Quat Quat::Lerp(Quat a, Quat b, float t) {
  t = Clamp01(t);
  // b and -b are the same rotation; flipping the sign when the dot is negative takes the shorter
  // arc.
  float sign = Dot(a, b) < 0 ? -1.0f : 1.0f;
  Quat r{a.w + (b.w * sign - a.w) * t, a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t,
         a.z + (b.z * sign - a.z) * t};
  return r.Normalized();
}

float Quat::Angle(Quat a, Quat b) {
  // atan2 keeps precision for small angles, where acos of a dot near 1 does not.
  Quat d = a.Inverse() * b;
  float v = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  return 2.0f * std::atan2(v, std::fabs(d.w)) * kRad2Deg;
}

Vec3 Quat::operator*(Vec3 v) const {
  // v' = v + 2w(q x v) + 2 q x (q x v)
  Vec3 q{x, y, z};
  Vec3 t = Vec3::Cross(q, v) * 2.0f;
  return v + t * w + Vec3::Cross(q, t);
}

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler(): R = Ry * Rx * Rz. Matrix elements from the quaternion.
  float m12 = 2 * (y * z - w * x);  // row 1, col 2
  float sx = -m12;
  // Rounding can push sx just past 1, where asin returns NaN.
  sx = sx > 1 ? 1 : (sx < -1 ? -1 : sx);
  float ex, ey, ez;
  if (std::fabs(sx) < 0.9999f) {
    ex = std::asin(sx);
    float m02 = 2 * (x * z + w * y), m22 = 1 - 2 * (x * x + y * y);
    float m10 = 2 * (x * y + w * z), m11 = 1 - 2 * (x * x + z * z);
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // Near 90 degrees of pitch, y and z turn about the same axis, so z is set to 0 and y carries
    // the whole turn.
    ex = sx > 0 ? 1.5707963f : -1.5707963f;
    float m20 = 2 * (x * z - w * y), m00 = 1 - 2 * (y * y + z * z);
    ey = std::atan2(-m20, m00);
    ez = 0;
  }
  auto wrap = [](float d) {
    d = std::fmod(d * kRad2Deg, 360.0f);
    if (d < 0) d += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360.
    if (d >= 360.0f) d -= 360.0f;
    return d;
  };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

}  // namespace tl
