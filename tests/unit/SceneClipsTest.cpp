// The scene's clips as the game gets them with a sound device: made on a
// worker, the stage track only once something asks for it.
#include <gtest/gtest.h>

#include <chrono>

#include "art/SoundSynth.h"
#include "scene/Assets.h"

namespace tl {
namespace {

bool Ready(const AudioClipRef& c, std::chrono::milliseconds wait) {
  return c->later.wait_for(wait) == std::future_status::ready;
}

TEST(SceneClips, TheStageTrackIsMadeOnlyOnceItIsWanted) {
  SceneAssets assets = MakeSceneAssets(true);
  AudioClipRef stage = assets.clips("GameMusic_Clip");
  ASSERT_NE(stage, nullptr);
  ASSERT_TRUE(stage->want);
  EXPECT_FLOAT_EQ(stage->Length(), ClipTiming("GameMusic_Clip")->Length());
  for (const std::string& name : AllClipNames()) {
    AudioClipRef c = assets.clips(name);
    if (c == stage) continue;
    EXPECT_FALSE(c->want) << name;
    ASSERT_TRUE(Ready(c, std::chrono::seconds(120))) << name;
  }
  // Everything else is made; the stage track waits for a player.
  EXPECT_FALSE(Ready(stage, std::chrono::milliseconds(300)));
  EXPECT_TRUE(stage->pending());
  stage->want();
  stage->want();
  ASSERT_TRUE(Ready(stage, std::chrono::seconds(120)));
  const AudioClip* made = stage->Audible();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->samples, SynthesizeClip("GameMusic_Clip")->samples);
}

TEST(SceneClips, AGameLeftBeforeTheStageTrackIsWantedEndsAtOnce) {
  AudioClipRef stage;
  {
    SceneAssets assets = MakeSceneAssets(true);
    stage = assets.clips("GameMusic_Clip");
  }
  // The worker is gone: the clip comes to nothing and asking is harmless.
  ASSERT_TRUE(Ready(stage, std::chrono::seconds(0)));
  EXPECT_EQ(stage->Audible(), nullptr);
  stage->want();
}

}  // namespace
}  // namespace tl
