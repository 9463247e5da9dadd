#pragma once
// The sound clips of the web build, made on the main loop instead of on a
// worker thread (the page runs no threads): every clip is handed out at once,
// knows its length and plays as silence until made; each frame makes at most
// one. The stage track is made only once it is first wanted, as on the
// desktop.
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioClip.h"

namespace tl {

class WebClipMaker {
 public:
  WebClipMaker();
  ~WebClipMaker();  // clips not made by then stay silent
  WebClipMaker(const WebClipMaker&) = delete;
  WebClipMaker& operator=(const WebClipMaker&) = delete;

  // The clip called `name`, or nullptr for a name the synthesiser does not know.
  AudioClipRef Get(const std::string& name) const;
  // Makes the next clip due: the next one in order, or a lazy one that was
  // asked for. False once there is nothing left to make now.
  bool Step();

 private:
  struct Job {
    std::string name;
    bool lazy = false;
    bool made = false;
    std::promise<AudioClipRef> done;
  };
  std::vector<Job> jobs_;
  // Set by a lazy clip's `want`; shared so that a clip outliving the maker
  // asks nobody.
  std::shared_ptr<std::vector<bool>> wanted_;
  std::map<std::string, AudioClipRef> clips_;
};

}  // namespace tl
