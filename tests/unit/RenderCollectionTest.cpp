// The collection drawn offscreen: the book's three item looks, and the
// screenshot file with the share intent that carries it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "RenderTestSupport.h"
#include "app/Game.h"
#include "collection/MyFish_Menu.h"
#include "platform/Share.h"
#include "platform/headless/RecordingShare.h"
#include "scene/Assets.h"
#include "shell/Picture_Menu.h"
#include "shell/ToastMessage.h"
#include "shell/UI_Control.h"
#include "state/Data.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

struct CollectionGame {
  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<Game> game;
  std::string error;
  fs::path dir;

  CollectionGame() {
    dir = fs::temp_directory_path() /
          ("tidelorn-collection-" +
           std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    auto r = test::OpenOffscreenRenderer(640, 360, window, &error);
    if (!r) return;
    gl::GlRenderer* gl = r.get();
    GameOptions o;
    o.mode = RunMode::Offscreen;
    o.dataDir = dir.string();
    o.screenWidth = window->drawableWidth();
    o.screenHeight = window->drawableHeight();
    game = std::make_unique<Game>(o, std::make_unique<MemoryStore>(), nullptr, std::move(r),
                                  MakeSceneAssets(false));
    gl->SetSpriteSource(game->scene().assets.images);
  }
  ~CollectionGame() {
    if (game) game->SetRenderer(std::make_unique<NullRenderer>());
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  DataRecord& d() { return game->scene().ctx.data; }
  UI_Control& ui() { return *game->scene().uiControl; }
  Image Shot() {
    game->Frame();
    Image img;
    EXPECT_TRUE(game->renderer().Capture(img));
    return img;
  }
  const Intent& LastIntent() { return dynamic_cast<RecordingShare&>(game->share()).last; }
};

// Pixels of an item's rectangle that are not its background, sorted into
// near-black, grey and vivid.
struct Looks {
  int model = 0, dark = 0, grey = 0, vivid = 0;
};

Looks ItemPixels(const Image& img, const UiRect& r, Color back) {
  Looks l;
  const int bg[3] = {static_cast<int>(back.r * 255), static_cast<int>(back.g * 255),
                     static_cast<int>(back.b * 255)};
  for (int y = static_cast<int>(r.y + r.h * 0.15f); y < static_cast<int>(r.y + r.h * 0.85f); ++y)
    for (int x = static_cast<int>(r.x + r.w * 0.2f); x < static_cast<int>(r.x + r.w * 0.8f); ++x) {
      const uint8_t* p = img.Pixel(x, img.height - 1 - y);
      if (std::abs(p[0] - bg[0]) + std::abs(p[1] - bg[1]) + std::abs(p[2] - bg[2]) < 40) continue;
      ++l.model;
      const int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
      if (hi < 45)
        ++l.dark;
      else if (hi - lo < 24)
        ++l.grey;
      else if (hi - lo > 70)
        ++l.vivid;
    }
  return l;
}

TEST(RenderCollection, BookShowsColourShadowAndSilhouette) {
  CollectionGame g;
  if (!g.game) GTEST_SKIP() << "no offscreen GL: " << g.error;
  ASSERT_TRUE(g.game->started());
  // Level 2 is reached but locked, level 3 unreached, level 0 unlocked.
  g.d().GameFinalFishLevel = 3;
  g.d().FishLevelPermission_List[2] = 0;
  g.ui().AquariumMenuBtn();
  g.ui().MyFish_Menu_Open();
  for (int i = 0; i < 3; ++i) g.game->Frame();
  Image img = g.Shot();
  MyFish_Menu& m = *g.game->scene().myFishMenu;
  auto looks = [&](int level) {
    UiImage* back = m.MyFish_BackImg_List[static_cast<size_t>(level)];
    return ItemPixels(img, g.game->engine().ui.ScreenRect(back->gameObject()), back->color);
  };
  const Looks colour = looks(0), shadow = looks(2), silhouette = looks(3);
  EXPECT_GT(colour.model, 150);
  EXPECT_GT(colour.vivid, colour.model / 3);
  EXPECT_GT(shadow.model, 150);
  EXPECT_GT(shadow.grey, shadow.model / 2);
  EXPECT_LT(shadow.vivid, shadow.model / 10);
  EXPECT_GT(silhouette.model, 150);
  EXPECT_GT(silhouette.dark, silhouette.model / 2);
  EXPECT_LT(silhouette.vivid, silhouette.model / 10);
}

std::vector<char> ReadFile(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void ExpectPng(const fs::path& p, int w, int h) {
  std::vector<char> bytes = ReadFile(p);
  int x = 0, y = 0, comp = 0;
  ASSERT_TRUE(stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                    static_cast<int>(bytes.size()), &x, &y, &comp))
      << p;
  EXPECT_EQ(x, w);
  EXPECT_EQ(y, h);
}

TEST(RenderCollection, ScreenshotIsThePictureOfTheScreenAndIsShared) {
  CollectionGame g;
  if (!g.game) GTEST_SKIP() << "no offscreen GL: " << g.error;
  ASSERT_TRUE(g.game->started());
  const fs::path file = g.d().screenShotFile;
  const int w = g.game->engine().screen.width, h = g.game->engine().screen.height;

  // No picture yet: the link alone.
  g.ui().ShareAndroidScreenShotWithText();
  EXPECT_EQ(g.LastIntent().action, Intent::ACTION_SEND);
  EXPECT_EQ(g.LastIntent().type, "image/*");
  EXPECT_FALSE(g.LastIntent().hasExtra(Intent::EXTRA_STREAM));
  EXPECT_EQ(g.LastIntent().extras.at(Intent::EXTRA_TEXT), g.d().GooglePlayURL);
  EXPECT_EQ(g.LastIntent().extras.at(Intent::EXTRA_SUBJECT), "");
  EXPECT_EQ(g.LastIntent().extras.at(Intent::EXTRA_TITLE), "");

  // The picture menu's capture: a PNG of the screen, shown 500 units high.
  g.ui().AquariumMenuBtn();
  g.game->Frame();
  g.ui().ScreenShotCapture(1);
  g.game->Frame();
  ExpectPng(file, w, h);
  EXPECT_TRUE(g.game->scene().pictureMenu->ActiveStateGet());
  EXPECT_FLOAT_EQ(g.ui().pictureImageSize.y, 500.0f);
  EXPECT_FLOAT_EQ(g.ui().pictureImageSize.x, static_cast<float>(w) * 500.0f / h);
  const std::vector<char> first = ReadFile(file);

  // The boast menu's capture replaces the file and is shared at once.
  g.ui().Unlock_Boast_Menu_Open(5);
  g.game->Frame();
  g.ui().ScreenShotCapture(0);
  g.game->Frame();
  ExpectPng(file, w, h);
  EXPECT_NE(ReadFile(file), first);
  EXPECT_EQ(g.LastIntent().extras.at(Intent::EXTRA_STREAM), FileUri(file.string()));
  EXPECT_EQ(g.LastIntent().extras.at(Intent::EXTRA_TEXT), g.d().GooglePlayURL);
  EXPECT_FALSE(fs::exists(file.string() + ".tmp"));

  // The save button keeps a copy named by the time in the pictures folder.
  g.game->scene().pictureMenu->SaveBtnOnClick();
  ASSERT_FALSE(g.ui().lastSavedPicture.empty());
  const fs::path saved = g.ui().lastSavedPicture;
  EXPECT_EQ(saved.parent_path(), fs::path(g.d().saveImgFilePath));
  EXPECT_EQ(saved.filename().string().size(), std::string("yyMMdd_HHmmss.png").size());
  ExpectPng(saved, w, h);
}

TEST(RenderCollection, FailedPictureWriteKeepsThePreviousPicture) {
  CollectionGame g;
  if (!g.game) GTEST_SKIP() << "no offscreen GL: " << g.error;
  ASSERT_TRUE(g.game->started());
  const fs::path file = g.d().screenShotFile;
  g.ui().ScreenShotCapture(2);
  g.game->Frame();
  const std::vector<char> before = ReadFile(file);
  ASSERT_FALSE(before.empty());
  // The temporary file the write goes through cannot be made (even as root).
  fs::create_directory(file.string() + ".tmp");
  g.ui().Unlock_Boast_Menu_Open(3);
  g.game->Frame();
  g.ui().ScreenShotCapture(0);
  g.game->Frame();
  EXPECT_EQ(ReadFile(file), before);
  EXPECT_EQ(g.game->scene().toast->MessageText->text, "The picture could not be saved");
  // The older picture is not passed off as this one: the link goes alone.
  EXPECT_FALSE(g.LastIntent().hasExtra(Intent::EXTRA_STREAM));
  EXPECT_EQ(g.LastIntent().extras.at(Intent::EXTRA_TEXT), g.d().GooglePlayURL);
  // Nor by the picture menu's share button after its capture failed.
  g.ui().ScreenShotCapture(1);
  g.game->Frame();
  g.ui().ShareAndroidScreenShotWithText();
  EXPECT_FALSE(g.LastIntent().hasExtra(Intent::EXTRA_STREAM));

  // A named pipe in place of the temporary file is not waited on.
  fs::remove(file.string() + ".tmp");
  ASSERT_EQ(mkfifo((file.string() + ".tmp").c_str(), 0600), 0);
  g.game->scene().toast->MessageText->text.clear();
  g.ui().ScreenShotCapture(0);
  g.game->Frame();
  EXPECT_EQ(ReadFile(file), before);
  EXPECT_EQ(g.game->scene().toast->MessageText->text, "The picture could not be saved");

  // A pictures folder that is a file is told when a picture is saved there.
  const fs::path pictures = g.d().saveImgFilePath;
  fs::remove_all(pictures);
  std::ofstream(pictures) << "not a folder";
  g.game->scene().pictureMenu->SaveBtnOnClick();
  EXPECT_EQ(g.game->scene().toast->MessageText->text,
            "The picture could not be saved in " + pictures.string());
}

}  // namespace
}  // namespace tl
