#pragma once
// Builds the backends of one run mode: headless, offscreen or window. Each
// mode is one subclass; `Create` picks it from the mode flag.
#include <memory>
#include <string>

#include "app/Backends.h"
#include "app/Game.h"

namespace tl {

// `text` cut to `maxCodePoints` (with an ellipsis) and with every control
// character, line breaks included, made a space: one line for stderr or a
// message box.
std::string OneBoundedLine(const std::string& text, size_t maxCodePoints);

class BackendFactory {
 public:
  static std::unique_ptr<BackendFactory> Create(RunMode mode);
  virtual ~BackendFactory() = default;

  // Opens the data folder's settings file into `out` (the same in every
  // mode). False with the reason in `error`; `out.storePath` is set either
  // way. Called before the devices, so a damaged file opens no window.
  static bool OpenStore(const GameOptions& options, Backends& out, std::string* error);
  // Opens the window, renderer and sound device of this mode into `out`, and
  // sets the options' screen size to what is drawn. False with the reason in
  // `error` when the mode cannot run here.
  bool OpenDevices(GameOptions& options, Backends& out, std::string* error);
  // Sets `out.services`, the same in every mode: the embedded services in the
  // data folder by default, or the server of --services / $TIDELORN_SERVICES,
  // over libcurl (in ServicesFactory.cpp).
  void OpenServices(const GameOptions& options, Backends& out);

  // Tells the player that the game cannot start, `what` saying why: one line
  // on standard error with the settings file's path, in every mode.
  virtual void ReportStartupFailure(const std::string& what, const Backends& backends);

  // That line, without the program name.
  static std::string StartupFailureText(const std::string& what, const std::string& storePath);

 protected:
  virtual bool OpenDisplay(GameOptions& options, Backends& out, std::string* error) = 0;
  // Sets `out.audio` and `out.sound`.
  virtual void OpenAudio(const GameOptions& options, Backends& out) = 0;
  // Sets `out.share`: by default one that only records, for scripts.
  virtual void OpenShare(Backends& out);
};

}  // namespace tl
