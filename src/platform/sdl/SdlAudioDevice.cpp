#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

#include "platform/headless/NullAudioDevice.h"

namespace tl {
namespace {

constexpr int kStartChannels = 32;
// Channels grow past the start count only when that many sounds overlap.
constexpr int kMaxChannels = 128;
// Generations wrap before generation * kMaxChannels + channel leaves int.
constexpr uint32_t kGenerations = static_cast<uint32_t>(INT32_MAX / kMaxChannels);

std::atomic<bool> gOpen{false};

// Opens the mixer in exactly our clip format: no rate or channel changes
// allowed, so SDL converts for the hardware and raw chunks play as written.
bool OpenMixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudioDevice(kAudioRate, AUDIO_S16SYS, kAudioChannels, 1024, nullptr, 0) == 0) {
    return true;
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

}  // namespace

std::unique_ptr<AudioDevice> OpenSdlAudio(bool verbose) {
  if (gOpen.exchange(true)) {
    if (verbose) std::fprintf(stderr, "audio: mixer already open, sound off for this device\n");
    return std::make_unique<NullAudioDevice>();
  }
  if (OpenMixer()) {
    if (verbose) std::fprintf(stderr, "audio: opened driver %s\n", SDL_GetCurrentAudioDriver());
    return std::unique_ptr<AudioDevice>(new SdlAudioDevice(verbose));
  }
  if (verbose) std::fprintf(stderr, "audio: no sound device (%s), using dummy\n", SDL_GetError());
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  const bool opened = OpenMixer();
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (opened) return std::unique_ptr<AudioDevice>(new SdlAudioDevice(verbose));
  if (verbose)
    std::fprintf(stderr, "audio: dummy driver failed too (%s), no sound\n", SDL_GetError());
  gOpen = false;
  return std::make_unique<NullAudioDevice>();
}

SdlAudioDevice::SdlAudioDevice(bool verbose)
    : generation_(static_cast<size_t>(Mix_AllocateChannels(kStartChannels)), 0), verbose_(verbose) {
  Mix_MasterVolume(kMasterVolume);
  Mix_SetPostMix(
      [](void* self, Uint8* stream, int len) {
        static_cast<SdlAudioDevice*>(self)->limiter_.Process(
            reinterpret_cast<int16_t*>(stream), static_cast<size_t>(len) / sizeof(int16_t),
            kAudioChannels);
      },
      this);
}

SdlAudioDevice::~SdlAudioDevice() {
  Mix_SetPostMix(nullptr, nullptr);  // the limiter goes with this object
  Mix_HaltChannel(-1);               // no channel may read a chunk while it is freed
  for (auto& [clip, entry] : chunks_) Mix_FreeChunk(entry.chunk);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  gOpen = false;
}

int SdlAudioDevice::MixerVolume(float volume) {
  if (!(volume > 0)) return 0;  // also NaN
  return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

Mix_Chunk* SdlAudioDevice::ChunkFor(const AudioClipRef& clip) {
  if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
  // A clip still being made has nothing to play yet; it is looked up again
  // on the next Play.
  const AudioClip* sound = clip->Audible();
  if (!sound) return nullptr;
  // Whole frames only: a torn last frame would swap the channels' order.
  const size_t frames = sound->samples.size() / kAudioChannels;
  const size_t bytes = std::min<size_t>(frames * kAudioChannels * sizeof(int16_t), UINT32_MAX);
  if (bytes == 0) return nullptr;
  // The chunk borrows the samples (SDL only reads them); the cache holds the
  // clip, and through it the finished clip, so they outlive the chunk.
  auto* data = const_cast<Uint8*>(reinterpret_cast<const Uint8*>(sound->samples.data()));
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(data, static_cast<Uint32>(bytes));
  if (!chunk) {
    if (verbose_)
      std::fprintf(stderr, "audio: cannot load %s: %s\n", clip->name.c_str(), Mix_GetError());
    return nullptr;
  }
  chunks_.emplace(clip.get(), Chunk{clip, chunk});
  return chunk;
}

int SdlAudioDevice::FreeChannel() {
  for (int ch = 0; ch < static_cast<int>(generation_.size()); ++ch) {
    if (!Mix_Playing(ch)) return ch;
  }
  const int have = static_cast<int>(generation_.size());
  if (have >= kMaxChannels) return -1;
  const int now = Mix_AllocateChannels(std::min(kMaxChannels, have * 2));
  generation_.resize(static_cast<size_t>(now), 0);
  return now > have ? have : -1;
}

int SdlAudioDevice::Play(const AudioClipRef& clip, float volume, bool loop) {
  if (!clip) return -1;
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return -1;
  const int ch = FreeChannel();
  if (ch < 0) {
    if (verbose_)
      std::fprintf(stderr, "audio: %d sounds at once, %s dropped\n", kMaxChannels,
                   clip->name.c_str());
    return -1;
  }
  // Volume first, so the sound never starts at the channel's old volume.
  Mix_Volume(ch, MixerVolume(volume));
  if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) != ch) {
    if (verbose_)
      std::fprintf(stderr, "audio: cannot play %s: %s\n", clip->name.c_str(), Mix_GetError());
    return -1;
  }
  uint32_t& gen = generation_[static_cast<size_t>(ch)];
  gen = (gen + 1) % kGenerations;
  return static_cast<int>(gen) * kMaxChannels + ch;
}

int SdlAudioDevice::ChannelOf(int voice) const {
  if (voice < 0) return -1;
  const int ch = voice % kMaxChannels;
  const uint32_t gen = static_cast<uint32_t>(voice / kMaxChannels);
  if (ch >= static_cast<int>(generation_.size()) || generation_[static_cast<size_t>(ch)] != gen) {
    return -1;
  }
  return ch;
}

void SdlAudioDevice::Stop(int voice) {
  if (const int ch = ChannelOf(voice); ch >= 0) Mix_HaltChannel(ch);
}

void SdlAudioDevice::SetVolume(int voice, float volume) {
  if (const int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, MixerVolume(volume));
}

void SdlAudioDevice::StopAll() { Mix_HaltChannel(-1); }

bool SdlAudioDevice::IsPlaying(int voice) const {
  const int ch = ChannelOf(voice);
  return ch >= 0 && Mix_Playing(ch) != 0;
}

}  // namespace tl
