#pragma once
// A fresh game for the stage-menu tests: in-memory store, silent named clips
// so the sound cues can be told apart, and helpers to read what shows.
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "app/Game.h"
#include "stage/Game_Effect_Menu.h"
#include "stage/Game_Menu.h"
#include "stage/Game_Result_Menu.h"
#include "state/Sound_Control.h"

namespace tl::test {

struct StageGame {
  StageGame() {
    auto s = std::make_unique<MemoryStore>();
    store = s.get();
    GameOptions o;
    o.dataDir = dir.str();
    SceneAssets assets;
    assets.clips = [](const std::string& name) {
      auto c = std::make_shared<AudioClip>();
      c->name = name;
      c->samples.assign(static_cast<size_t>(kAudioRate) * kAudioChannels, 0);
      return c;
    };
    game = std::make_unique<Game>(o, std::move(s), nullptr, nullptr, assets);
  }
  TempDir dir;
  MemoryStore* store;
  std::unique_ptr<Game> game;
  GameScene& s() { return game->scene(); }
  DataRecord& d() { return s().ctx.data; }
  Game_Menu& menu() { return *s().gameMenu; }
  Game_Effect_Menu& effect() { return *s().gameEffectMenu; }
  Game_Result_Menu& result() { return *s().gameResultMenu; }
  static bool on(const SceneObject* o) { return o && o->activeSelf(); }

  // Which of the four stage screens show: selection, items, play, result.
  std::vector<bool> Screens() {
    return {on(menu().Game_Level_Menu), effect().ActiveSelf(), on(menu().Game_Play_Menu),
            result().Game_Result_Menu_ActiveSelf()};
  }
  // Effect sounds started from now on, by clip name.
  void MarkSounds() { soundMark_ = s().sound->Sound_Audio->playCount; }
  std::vector<std::string> SoundsSinceMark() {
    const AudioSource& a = *s().sound->Sound_Audio;
    const size_t n = static_cast<size_t>(a.playCount - soundMark_);
    std::vector<std::string> r;
    for (size_t i = a.history.size() > n ? a.history.size() - n : 0; i < a.history.size(); ++i)
      r.push_back(a.history[i].clip);
    return r;
  }
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / 0.05f + 0.5f); i < n; ++i) game->Frame(0.05f);
  }

 private:
  uint64_t soundMark_ = 0;
};

}  // namespace tl::test
