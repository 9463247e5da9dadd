#include <gtest/gtest.h>

#include <future>
#include <map>

#include "TestSupport.h"
#include "app/Game.h"
#include "state/Sound_Control.h"

namespace tl {
namespace {

// Silent clips with real lengths: 1 s effects, 20 s music.
AudioClipRef Clip(const std::string& name) {
  auto c = std::make_shared<AudioClip>();
  c->name = name;
  float seconds = name.find("Music") != std::string::npos ? 20.0f : 1.0f;
  c->samples.assign(static_cast<size_t>(seconds * kAudioRate) * kAudioChannels, 0);
  return c;
}

struct SoundGame {
  explicit SoundGame(int musicOn = 1) {
    MemoryStore seed;
    seed.SetInt("MusicOn", musicOn);
    SceneAssets assets;
    assets.clips = Clip;
    GameOptions o;
    o.dataDir = dir.str();
    game = std::make_unique<Game>(o, std::make_unique<MemoryStore>(seed), nullptr, nullptr, assets);
  }
  test::TempDir dir;  // never the player's own data folder
  std::unique_ptr<Game> game;
  Sound_Control& sound() { return *game->scene().sound; }
  AudioSource& music() { return *sound().Music_Audio; }
  AudioSource& effects() { return *sound().Sound_Audio; }
  DataRecord& d() { return game->scene().ctx.data; }
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / 0.05f + 0.5f); i < n; ++i) game->Frame(0.05f);
  }
};

TEST(SoundCues, StartupMusicThenStageAndResultHandOver) {
  SoundGame g;
  // Loading with music on starts the common track at once.
  EXPECT_EQ(g.music().playingClipName(), "CommonMusic_Clip");
  g.Run(0.1f);
  EXPECT_EQ(g.music().playCount, 1u);
  // Stage start: the common track stops now, the stage track starts 1.9 s later.
  g.sound().GameMusic_Play();
  g.Run(1.85f);
  EXPECT_EQ(g.music().playCount, 1u);
  g.Run(0.1f);
  EXPECT_EQ(g.music().playCount, 2u);
  EXPECT_EQ(g.music().history.back().clip, "GameMusic_Clip");
  // Result: the stage track stops, the common track comes 4.1 s later.
  g.sound().CommonMusic_Play(4.1f);
  g.Run(4.05f);
  EXPECT_EQ(g.music().playCount, 2u);
  g.Run(0.1f);
  EXPECT_EQ(g.music().history.back().clip, "CommonMusic_Clip");
}

TEST(SoundCues, MusicOffNeitherStopsNorStarts) {
  SoundGame g(0);
  EXPECT_FALSE(g.music().isPlaying());
  g.d().MusicOn = 1;
  g.sound().CommonMusic_Play(0);
  g.d().MusicOn = 0;
  g.sound().GameMusic_Play();
  g.Run(3);
  EXPECT_EQ(g.music().playingClipName(), "CommonMusic_Clip");
  EXPECT_EQ(g.music().playCount, 1u);
}

TEST(SoundCues, EffectsUseTheirVolumesAndOverlap) {
  SoundGame g;
  struct Case {
    void (Sound_Control::*cue)();
    const char* clip;
    float volume;
  };
  const Case cases[] = {{&Sound_Control::ButtonPushSound_Play, "Button_Clip", 0.7f},
                        {&Sound_Control::Coin_Play, "Coin_Clip", 1},
                        {&Sound_Control::Completion_false_Play, "Completion_false_Clip", 0.8f},
                        {&Sound_Control::Defense_Play, "Defense_Clip", 0.85f},
                        {&Sound_Control::Magnet_Play, "Magnet_Clip", 0.7f},
                        {&Sound_Control::Eatten_Play, "Eatten_Clip", 1},
                        {&Sound_Control::Boast_Play, "Boast_Clip", 1}};
  for (const Case& c : cases) {
    (g.sound().*c.cue)();
    EXPECT_EQ(g.effects().history.back().clip, c.clip);
    EXPECT_FLOAT_EQ(g.effects().history.back().volume, c.volume);
  }
  // Two coin rewards in one frame: two overlapping coin sounds.
  uint64_t before = g.effects().playCount;
  g.sound().Coin_Play();
  g.sound().Coin_Play();
  EXPECT_EQ(g.effects().playCount, before + 2);
}

TEST(SoundCues, SmallFishesPressesFourTimesAndRechecksTheSetting) {
  SoundGame g;
  g.sound().SmallFishes_Play();
  EXPECT_EQ(g.effects().playCount, 1u);
  g.Run(0.4f);
  EXPECT_EQ(g.effects().playCount, 4u);
  // Sound switched off within 0.35 s: the remaining presses stay silent.
  g.sound().SmallFishes_Play();
  g.Run(0.2f);
  EXPECT_EQ(g.effects().playCount, 6u);
  g.d().SoundOn = 0;
  g.Run(0.3f);
  EXPECT_EQ(g.effects().playCount, 6u);
  g.sound().SmallFishes_Play();
  g.sound().Bomb_Play();
  g.Run(0.5f);
  EXPECT_EQ(g.effects().playCount, 6u);
}

// Starts each voice it is asked for, as the SDL device does: a clip that
// has no sound yet is refused.
struct StartLog final : AudioDevice {
  std::vector<std::pair<std::string, bool>>* started;
  explicit StartLog(std::vector<std::pair<std::string, bool>>* log) : started(log) {}
  int Play(const AudioClipRef& clip, float, bool loop) override {
    if (!clip || !clip->Audible()) return -1;
    started->emplace_back(clip->name, loop);
    return static_cast<int>(started->size());
  }
  void Stop(int) override {}
  void SetVolume(int, float) override {}
  void StopAll() override {}
};

// The clips arrive while the game runs (they are made on a worker thread):
// the start-up music, asked for before it exists, is heard once it does; an
// effect played before it exists is not heard late.
TEST(SoundCues, MusicMadeAfterItsCueStartsOnceReady) {
  std::vector<std::pair<std::string, bool>> started;
  std::map<std::string, std::promise<AudioClipRef>> making;
  std::map<std::string, AudioClipRef> clips;
  for (const char* name : {"CommonMusic_Clip", "Coin_Clip"}) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->silentFrames = Clip(name)->samples.size() / kAudioChannels;
    c->later = making[name].get_future().share();
    clips[name] = c;
  }
  SceneAssets assets;
  assets.clips = [&](const std::string& n) { return clips.count(n) ? clips[n] : nullptr; };
  test::TempDir dir;
  GameOptions o;
  o.dataDir = dir.str();
  Game game(o, nullptr, std::make_unique<StartLog>(&started), nullptr, assets);
  Sound_Control& sound = *game.scene().sound;
  EXPECT_EQ(sound.Music_Audio->playingClipName(), "CommonMusic_Clip");
  sound.Coin_Play();
  game.Frame(0.05f);
  EXPECT_TRUE(started.empty());
  for (auto& [name, p] : making) p.set_value(Clip(name));
  game.Frame(0.05f);
  game.Frame(0.05f);
  const std::vector<std::pair<std::string, bool>> once = {{"CommonMusic_Clip", true}};
  EXPECT_EQ(started, once);
  EXPECT_EQ(sound.Music_Audio->playCount, 1u);
  sound.Coin_Play();
  EXPECT_EQ(started.back(), (std::pair<std::string, bool>{"Coin_Clip", false}));
}

}  // namespace
}  // namespace tl
