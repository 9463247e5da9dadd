/*
 * Builds the video settings by laying the environment values that parse over the defaults, so an
 * unset or empty variable changes nothing.
 */
#include "platform/VideoSettings.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace tl {

namespace {

const char* Env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}

// Seconds from 0 to one hour; anything else keeps `value`.
void TakeSeconds(const char* name, float& value) {
  const char* v = Env(name);
  if (!v) return;
  char* end = nullptr;
  const float f = std::strtof(v, &end);
  // The whole string has to be a number, so "2s" is refused, and isfinite turns away "inf" and
  // "nan".
  if (end && *end == '\0' && std::isfinite(f) && f >= 0 && f <= 3600) value = f;
}

void TakeMode(const char* name, VideoNetworkSettings& n) {
  const char* v = Env(name);
  if (!v) return;
  const std::string s = v;
  if (s == "fill") {
    n.fill = true;
    n.showFails = false;
  } else if (s == "nofill") {
    // showFails is left alone here; the words match exactly, and an unknown one changes neither
    // flag.
    n.fill = false;
  } else if (s == "showfail") {
    n.fill = true;
    n.showFails = true;
  }
}

}  // namespace

VideoSettings VideoSettings::FromEnvironment() {
  VideoSettings s;
  if (const char* v = Env("TIDELORN_VIDEO")) s.off = std::string(v) == "off";
  TakeMode("TIDELORN_VIDEO1", s.first);
  TakeMode("TIDELORN_VIDEO2", s.second);
  TakeSeconds("TIDELORN_VIDEO1_LOAD", s.first.loadSeconds);
  TakeSeconds("TIDELORN_VIDEO2_LOAD", s.second.loadSeconds);
  TakeSeconds("TIDELORN_VIDEO_CLIP", s.clipSeconds);
  // TakeSeconds accepts 0 to 1 as well, so a clip of 0.5 is raised to 1 here.
  if (s.clipSeconds < 1) s.clipSeconds = 1;
  return s;
}

}  // namespace tl
