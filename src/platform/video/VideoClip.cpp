#include "platform/video/VideoClip.h"

#include <algorithm>
#include <cmath>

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
  if (root) root->SetActive(true);
  if (networkText) networkText->text = request_.network;
  if (onDuck) onDuck(true);
  if (onStart) onStart();
  ShowState();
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
    ShowState();
    if (request_.onWatched) request_.onWatched();
    return;
  }
  if (watched_) {
    sinceWatched_ += dt;
    if (sinceWatched_ >= lingerSeconds) return Dismiss();
  }
  ShowState();
}

void VideoClip::ShowState() {
  if (countdownText)
    countdownText->text =
        watched_ ? std::string("Reward earned!")
                 : "Reward in " + std::to_string(static_cast<int>(std::ceil(remaining())));
  if (buttonText) buttonText->text = !watched_ && request_.skippable ? "Skip" : "Close";
  if (fish) {
    // Across and back, turning at each side, twice over the clip.
    const float period = std::max(1.0f, request_.seconds / 2);
    const float phase = std::fmod(elapsed_, period) / period;  // 0..1
    const bool outward = phase < 0.5f;
    const float s = outward ? phase * 2 : (1 - phase) * 2;  // 0..1..0
    fish->localPosition.x = (s * 2 - 1) * fishTravel;
    fish->localPosition.y = std::sin(elapsed_ * 1.7f) * 40;
    fish->localRotation = Quat::Euler(0, outward ? 90.0f : -90.0f, 0);
  }
}

void VideoClip::Dismiss() {
  playing_ = false;
  if (root) root->SetActive(false);
  if (onDuck) onDuck(false);
  auto done = std::move(request_.onDismissed);
  request_.onDismissed = nullptr;
  request_.onWatched = nullptr;
  if (done) done();
}

}  // namespace tl
