#include "platform/web/WebAudioDevice.h"

#include <emscripten.h>

#include <climits>

// The page's JavaScript, kept as written (clang-format would space its operators).
// clang-format off
// The page's side: Module.tlAudio = {ctx, buffers, voices}, made by the page
// script (tidelorn.js in web/), resumed by the first touch or click.
EM_JS(int, tl_audio_upload, (int id, const int16_t* pcm, int frames, int rate), {
  const a = Module.tlAudio;
  if (!a || !a.ctx) return 0;
  const buf = a.ctx.createBuffer(2, Math.max(1, frames), rate);
  const l = buf.getChannelData(0), r = buf.getChannelData(1);
  const base = pcm >> 1;
  for (let i = 0; i < frames; i++) {
    l[i] = HEAP16[base + 2 * i] / 32768;
    r[i] = HEAP16[base + 2 * i + 1] / 32768;
  }
  a.buffers.set(id, buf);
  return 1;
});

EM_JS(void, tl_audio_play, (int voice, int buffer, float gain, int loop), {
  const a = Module.tlAudio;
  if (!a || !a.ctx || a.ctx.state !== "running" || !a.buffers.has(buffer)) return;
  const src = a.ctx.createBufferSource();
  src.buffer = a.buffers.get(buffer);
  src.loop = !!loop;
  const g = a.ctx.createGain();
  g.gain.value = gain;
  src.connect(g).connect(a.ctx.destination);
  src.onended = () => a.voices.delete(voice);
  a.voices.set(voice, {src, g});
  src.start();
});

EM_JS(void, tl_audio_stop, (int voice), {
  const a = Module.tlAudio;
  const v = a && a.voices.get(voice);
  if (!v) return;
  a.voices.delete(voice);
  try {
    v.src.stop();
  } catch (e) {
  }
});

EM_JS(void, tl_audio_gain, (int voice, float gain), {
  const a = Module.tlAudio;
  const v = a && a.voices.get(voice);
  if (v) v.g.gain.value = gain;
});

EM_JS(void, tl_audio_stop_all, (), {
  const a = Module.tlAudio;
  if (!a) return;
  for (const v of a.voices.values()) {
    try {
      v.src.stop();
    } catch (e) {
    }
  }
  a.voices.clear();
});

// clang-format on

namespace tl {

WebAudioDevice::~WebAudioDevice() { StopAll(); }

float WebAudioDevice::Gain(float volume) {
  if (!(volume > 0)) return 0;  // NaN too
  return volume > 1 ? 1 : volume;
}

int WebAudioDevice::BufferFor(const AudioClip& clip, const AudioClipRef& keep) {
  auto it = buffers_.find(&clip);
  if (it != buffers_.end()) return it->second.id;
  const int id = nextBuffer_++;
  const int frames = static_cast<int>(clip.samples.size() / kAudioChannels);
  if (!tl_audio_upload(id, clip.samples.data(), frames, kAudioRate)) return 0;
  buffers_[&clip] = {keep, id};
  return id;
}

int WebAudioDevice::Play(const AudioClipRef& clip, float volume, bool loop) {
  if (!clip) return -1;
  const AudioClip* audible = clip->Audible();
  if (!audible || audible->samples.empty()) return -1;
  // The finished clip behind a pending one is kept by that one's future.
  const int buffer = BufferFor(*audible, audible == clip.get() ? clip : clip->later.get());
  if (buffer == 0) return -1;
  const int voice = nextVoice_;
  nextVoice_ = nextVoice_ == INT_MAX ? 1 : nextVoice_ + 1;  // wraps after two billion sounds
  tl_audio_play(voice, buffer, Gain(volume), loop ? 1 : 0);
  return voice;
}

void WebAudioDevice::Stop(int voice) { tl_audio_stop(voice); }
void WebAudioDevice::SetVolume(int voice, float volume) { tl_audio_gain(voice, Gain(volume)); }
void WebAudioDevice::StopAll() { tl_audio_stop_all(); }

}  // namespace tl
