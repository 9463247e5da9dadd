#include "platform/AudioSource.h"

#include "platform/Engine.h"

namespace tl {

double AudioSource::now() const { return engine().time.time; }

void AudioSource::Record(const AudioClipRef& c, float v) {
  ++playCount;
  history.push_back({c ? c->name : std::string(), v, now()});
  if (history.size() > 64) history.pop_front();
}

namespace {
void Want(const AudioClipRef& c) {
  if (c && c->want && c->pending()) c->want();
}
}  // namespace

void AudioSource::StartMain() {
  pending_ = false;
  if (!clip) return;
  Want(clip);
  mainPlaying_ = true;
  mainStart_ = now();
  // A clip still being made starts sounding from Update once it is ready.
  mainWaiting_ = clip->pending();
  mainVoice_ = engine().audio->Play(clip, volume * duck_, loop);
  Record(clip, volume);
}

void AudioSource::Play() {
  Stop();
  StartMain();
}

void AudioSource::PlayDelayed(float delaySeconds) {
  Stop();
  if (delaySeconds <= 0) {
    StartMain();
    return;
  }
  // A clip made on demand is asked for now, so that it is ready by then.
  Want(clip);
  pending_ = true;
  pendingAt_ = now() + delaySeconds;
}

void AudioSource::PlayOneShot(const AudioClipRef& c, float volumeScale) {
  if (!c) return;
  Want(c);
  float v = volume * volumeScale;
  shots_.push_back({engine().audio->Play(c, v * duck_, false), now() + c->Length(), v});
  Record(c, v);
}

void AudioSource::Stop() {
  pending_ = false;
  if (mainPlaying_) engine().audio->Stop(mainVoice_);
  mainPlaying_ = mainWaiting_ = false;
  mainVoice_ = -1;
  for (auto& s : shots_) engine().audio->Stop(s.voice);
  shots_.clear();
}

void AudioSource::SetDuck(float factor) {
  duck_ = factor;
  if (mainPlaying_ && mainVoice_ >= 0) engine().audio->SetVolume(mainVoice_, volume * duck_);
  for (const Shot& s : shots_)
    if (s.voice >= 0) engine().audio->SetVolume(s.voice, s.volume * duck_);
}

bool AudioSource::isPlaying() const { return mainPlaying_ || pending_ || !shots_.empty(); }

std::string AudioSource::playingClipName() const {
  return (mainPlaying_ || pending_) && clip ? clip->name : std::string();
}

void AudioSource::Update() {
  double t = now();
  if (pending_ && t >= pendingAt_) StartMain();
  if (mainPlaying_ && !loop && clip && t >= mainStart_ + clip->Length()) {
    mainPlaying_ = mainWaiting_ = false;
    mainVoice_ = -1;
  }
  if (mainWaiting_ && !clip->pending()) {
    // A loop is heard from its start as soon as it exists. A one-shot that
    // missed its start stays silent: begun late it would outlast the game's
    // clock of it.
    mainWaiting_ = false;
    if (loop) mainVoice_ = engine().audio->Play(clip, volume * duck_, loop);
  }
  for (auto it = shots_.begin(); it != shots_.end();) it = it->end <= t ? shots_.erase(it) : it + 1;
}

}  // namespace tl
