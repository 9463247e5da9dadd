// The real game drawn offscreen: the aquarium at start-up shows its fish, and
// a locked stage button shows its lock over its fish's silhouette.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "RenderTestSupport.h"
#include "app/Game.h"
#include "aquarium/FishObject.h"
#include "platform/Camera.h"
#include "scene/Assets.h"
#include "shell/UI_Control.h"
#include "stage/GamePlayBtn.h"
#include "stage/Game_Menu.h"

namespace tl {
namespace {

struct RealGame {
  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<Game> game;
  std::string error;

  RealGame() {
    auto r = test::OpenOffscreenRenderer(640, 360, window, &error);
    if (!r) return;
    gl::GlRenderer* gl = r.get();
    GameOptions o;
    o.mode = RunMode::Offscreen;
    o.screenWidth = window->drawableWidth();
    o.screenHeight = window->drawableHeight();
    game = std::make_unique<Game>(o, std::make_unique<MemoryStore>(), nullptr, std::move(r),
                                  MakeSceneAssets(false));
    gl->SetSpriteSource(game->scene().assets.images);
  }
  ~RealGame() {
    if (game) game->SetRenderer(std::make_unique<NullRenderer>());
  }
  Image Shot() {
    game->Frame();
    Image img;
    EXPECT_TRUE(game->renderer().Capture(img));
    return img;
  }
};

int Diff(const Image& a, const Image& b, int x, int y) {
  const uint8_t* p = a.Pixel(x, y);
  const uint8_t* q = b.Pixel(x, y);
  return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]);
}

TEST(RenderAquarium, StartupAquariumShowsItsFishWhereTheySwim) {
  RealGame g;
  if (!g.game) GTEST_SKIP() << "no offscreen GL: " << g.error;
  ASSERT_TRUE(g.game->started());
  g.game->scene().uiControl->AquariumMenuBtn();
  for (int i = 0; i < 10; ++i) g.game->Frame();
  FishObject& fo = *g.game->scene().fishObject;
  std::vector<SceneObject*> fish;
  for (SceneObject* o : fo.LevelFish_List)
    if (o->activeSelf()) fish.push_back(o);
  ASSERT_EQ(fish.size(), 5u);

  // The same frame with the fish and without them: every fish changes the
  // pixels around its own screen position, and the picture is not blank.
  Image with = g.Shot();
  for (SceneObject* o : fish) o->SetActive(false);
  g.game->engine().time.time -= g.game->options().dt;  // redraw the same moment
  Image without = g.Shot();
  for (SceneObject* o : fish) o->SetActive(true);

  Camera& cam = *g.game->engine().mainCamera;
  for (SceneObject* o : fish) {
    Vec3 s = cam.WorldToScreenPoint(o->position());
    int cx = static_cast<int>(s.x), cy = with.height - 1 - static_cast<int>(s.y);
    int changed = 0;
    for (int dy = -6; dy <= 6; ++dy)
      for (int dx = -6; dx <= 6; ++dx) {
        int x = std::clamp(cx + dx, 0, with.width - 1), y = std::clamp(cy + dy, 0, with.height - 1);
        changed += Diff(with, without, x, y) > 30;
      }
    EXPECT_GT(changed, 10) << o->name << " at " << s.x << "," << s.y;
  }
  std::set<uint32_t> colours;
  for (int y = 0; y < with.height; y += 7)
    for (int x = 0; x < with.width; x += 7) {
      const uint8_t* p = with.Pixel(x, y);
      colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
    }
  EXPECT_GT(colours.size(), 50u) << "the picture is nearly one colour";
}

TEST(RenderMenus, ALockedStageButtonShowsItsLockOverTheSilhouette) {
  RealGame g;
  if (!g.game) GTEST_SKIP() << "no offscreen GL: " << g.error;
  ASSERT_TRUE(g.game->started());
  g.game->scene().uiControl->Game_Level_MenuBtn();
  for (int i = 0; i < 5; ++i) g.game->Frame();
  Game_Menu& gm = *g.game->scene().gameMenu;
  ASSERT_GT(gm.GamePlayBtnClass_List.size(), 1u);
  GamePlayBtn& locked = *gm.GamePlayBtnClass_List[1];  // the second stage, not yet open
  ASSERT_TRUE(locked.Lock_Img && locked.Lock_Img->activeInHierarchy());
  ASSERT_TRUE(locked.FishModel);
  const UiRect r = g.game->engine().ui.ScreenRect(*locked.Lock_Img);
  Engine& e = g.game->engine();
  // Three pictures of the same moment: lock and fish, lock alone, fish alone.
  auto shot = [&](bool lock, bool fish) {
    locked.Lock_Img->SetActive(lock);
    locked.FishModel->SetActive(fish);
    e.time.time -= g.game->options().dt;
    return g.Shot();
  };
  g.Shot();
  Image both = shot(true, true), lockOnly = shot(true, false), fishOnly = shot(false, true),
        none = shot(false, false);
  // Where both the lock and the fish draw, the lock must show.
  int overlap = 0, hidden = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
      const int row = both.height - 1 - y;
      if (Diff(lockOnly, none, x, row) <= 30 || Diff(fishOnly, none, x, row) <= 30) continue;
      ++overlap;
      hidden += Diff(both, lockOnly, x, row) > 30;
    }
  EXPECT_GT(overlap, 50);
  // Only the lock's soft rim may blend with what lies under it.
  EXPECT_LT(hidden, overlap / 10) << "pixels of the lock covered by the fish";
}

}  // namespace
}  // namespace tl
