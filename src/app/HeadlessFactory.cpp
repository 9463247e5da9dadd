/*
 * Supplies the null renderer and null audio device and always reports success; the window and gl
 * members are left untouched.
 */
#include "app/HeadlessFactory.h"

#include "platform/headless/NullAudioDevice.h"
#include "platform/headless/NullRenderer.h"

namespace tl {

bool HeadlessFactory::OpenDisplay(GameOptions&, Backends& out, std::string*) {
  out.renderer = std::make_unique<NullRenderer>();
  return true;
}

void HeadlessFactory::OpenAudio(const GameOptions&, Backends& out) {
  out.audio = std::make_unique<NullAudioDevice>();
  out.sound = false;
}

}  // namespace tl
