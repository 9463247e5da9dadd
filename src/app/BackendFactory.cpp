/*
 * Chooses the factory for a run mode and does the start-up work that the modes share. OpenStore is
 * static and needs no factory, while OpenDevices runs the virtual hooks of the chosen subclass;
 * both fill the same Backends. The path that OpenStore leaves there is what ReportStartupFailure
 * names to the player.
 */
#include "app/BackendFactory.h"

#include <cstdio>

#include "app/HeadlessFactory.h"
#include "app/OffscreenFactory.h"
#include "app/WindowFactory.h"
#include "platform/TextCut.h"
#include "platform/desktop/DesktopApplication.h"
#include "platform/headless/RecordingShare.h"
#include "platform/store/SettingsFile.h"

namespace tl {

std::unique_ptr<BackendFactory> BackendFactory::Create(RunMode mode) {
  switch (mode) {
    case RunMode::Headless:
      return std::make_unique<HeadlessFactory>();
    case RunMode::Offscreen:
      return std::make_unique<OffscreenFactory>();
    case RunMode::Window:
      break;
  }
  return std::make_unique<WindowFactory>();
}

bool BackendFactory::OpenStore(const GameOptions& options, Backends& out, std::string* error) {
  SettingsFile file = OpenSettingsFile(
      options.dataDir.empty() ? DesktopApplication::DefaultDataDir() : options.dataDir);
  out.storePath = file.path;
  out.store = std::move(file.store);
  if (!out.store && error) *error = file.error;
  return out.store != nullptr;
}

bool BackendFactory::OpenDevices(GameOptions& options, Backends& out, std::string* error) {
  // The display goes first because only it reports failure; a false return leaves audio and share
  // unopened.
  if (!OpenDisplay(options, out, error)) return false;
  OpenAudio(options, out);
  OpenShare(out);
  return true;
}

void BackendFactory::OpenShare(Backends& out) { out.share = std::make_unique<RecordingShare>(); }

std::string OneBoundedLine(const std::string& text, size_t maxCodePoints) {
  std::string line = CutText(text, maxCodePoints);
  // Without the cast, where char is signed, UTF-8 bytes from 0x80 up would be negative, count as
  // below 0x20 and become spaces.
  for (char& c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  return line;
}

// The reason is cut to 300 code points on its own, so that a long one cannot push the path out of
// the line.
std::string BackendFactory::StartupFailureText(const std::string& what,
                                               const std::string& storePath) {
  // Whatever a damaged value or an error of a library holds, the player gets
  // one line of a readable length.
  return OneBoundedLine("cannot start: " + OneBoundedLine(what, 300) + ". The settings file " +
                            storePath + " was left untouched.",
                        4096);
}

void BackendFactory::ReportStartupFailure(const std::string& what, const Backends& backends) {
  std::fprintf(stderr, "tidelorn: %s\n", StartupFailureText(what, backends.storePath).c_str());
}

}  // namespace tl
