/*
 * Plays one clip at a time as a small state machine driven by Update: counting down, then
 * lingering after the reward, then dismissed. Close can end it in either phase.
 */
#include "platform/video/VideoClip.h"

#include <algorithm>

namespace tl {

void VideoClip::Play(Request r) {
  if (playing_) {
    if (r.onDismissed) r.onDismissed();
    return;
  }
  request_ = std::move(r);
  playing_ = true;
  watched_ = false;
  elapsed_ = sinceWatched_ = 0;
  ++plays_;
  if (onDuck) onDuck(true);
  if (onStart) onStart();
  Draw();
}

float VideoClip::remaining() const {
  if (!playing_ || watched_) return 0;
  return std::max(0.0f, request_.seconds - elapsed_);
}

void VideoClip::Close() {
  if (playing_) Dismiss();
}

void VideoClip::Update(float dt) {
  if (!playing_) return;
  elapsed_ += dt;
  if (!watched_ && elapsed_ >= request_.seconds) {
    watched_ = true;
    Draw();
    if (request_.onWatched) request_.onWatched();
    return;
  }
  if (watched_) {
    sinceWatched_ += dt;
    if (sinceWatched_ >= lingerSeconds) return Dismiss();
  }
  Draw();
}

void VideoClip::Dismiss() {
  playing_ = false;
  Draw();
  if (onDuck) onDuck(false);
  // The callback is taken out and playing_ is already false, so it may start the next clip without
  // its request being overwritten here.
  auto done = std::move(request_.onDismissed);
  request_.onDismissed = nullptr;
  request_.onWatched = nullptr;
  if (done) done();
}

}  // namespace tl
