#pragma once
// The clip a stand-in network shows in place of an advertisement: a
// full-screen showcase with a countdown, the network's name and a close (or
// skip) button. It runs on the game clock, on the main loop; the networks
// hear how it ended through the request's two callbacks.
#include <functional>
#include <string>

namespace tl {

class VideoClip {
 public:
  struct Request {
    std::string network;  // shown on the clip
    float seconds = 15;   // until the reward is earned
    bool skippable = false;
    std::function<void()> onWatched;    // the countdown reached 0
    std::function<void()> onDismissed;  // the clip went away, watched or not
  };

  // Draws the clip's state (the scene's UI); called on every start, frame
  // and end. Empty in tests.
  std::function<void(const VideoClip&)> view;
  std::function<void(bool)> onDuck;  // true while playing: sound goes down
  std::function<void()> onStart;     // each start, before the first frame
  float lingerSeconds = 2;           // shown after the reward, then it closes

  // Starts `r`. While another clip plays, `r` is dismissed at once instead.
  void Play(Request r);
  // The close / skip button: ends the clip, watched or not.
  void Close();
  // One frame of `dt` game seconds.
  void Update(float dt);

  bool playing() const { return playing_; }
  bool watched() const { return watched_; }
  bool skippable() const { return request_.skippable; }
  const std::string& network() const { return request_.network; }
  // Seconds until the reward; 0 once watched or when nothing plays.
  float remaining() const;
  float elapsed() const { return elapsed_; }  // seconds since the start
  float seconds() const { return request_.seconds; }
  int plays() const { return plays_; }

 private:
  void Dismiss();
  void Draw() {
    if (view) view(*this);
  }

  Request request_;
  bool playing_ = false, watched_ = false;
  float elapsed_ = 0, sinceWatched_ = 0;
  int plays_ = 0;
};

}  // namespace tl
