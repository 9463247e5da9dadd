/*
 * Adds to an already built scene what a stage needs while it is played: the effects on the
 * player's fish, the factories for passing fish and lucky items, the warning sign, and the HUD
 * with its power-up buttons. Build is the entry point and runs after the menus exist, because the
 * HUD hangs on the play screen's root held by the game menu. The factories are stored on the fish
 * manager and run later, during play, so they keep their counters and models in shared pointers
 * and rely on the GameScene outliving them.
 */
#include "scene/StagePlayContent.h"

#include <memory>
#include <string>

#include "aquarium/FishObject.h"
#include "camera/MainCamera.h"
#include "platform/Camera.h"
#include "platform/Effects.h"
#include "platform/Physics.h"
#include "platform/Renderables.h"
#include "platform/Ui.h"
#include "scene/GameScene.h"
#include "scene/UiBuilder.h"
#include "shell/UI_Control.h"
#include "stage/Game_Menu.h"
#include "stage/Game_Result_Menu.h"
#include "stage/LuckyItem.h"
#include "stage/PassFishInsertImage.h"
#include "stage/PassingFish.h"
#include "stage/Whale_Game.h"

namespace tl {

namespace {

constexpr int kPassFishColours = 3;
constexpr float kAppearSeconds = 1.5f;  // how long a fresh or revived player cannot be swallowed

// Shows the pad's canvas exactly while the play screen shows: the pad lives
// on a canvas of its own, outside the play screen's tree.
class PlayScreenPadLink : public Component {
 public:
  SceneObject* playScreen = nullptr;
  SceneObject* padCanvas = nullptr;
  void Update() override {
    if (!playScreen || !padCanvas) return;
    // Asks for the state in the hierarchy, since the play screen also disappears when a parent of
    // it is hidden. The pad's own flag is compared first, so SetActive is called just on a change.
    const bool on = playScreen->activeInHierarchy();
    if (padCanvas->activeSelf() != on) padCanvas->SetActive(on);
  }
};

// Makes a square sprite. A null parent puts it at the scene's root, as for the warning sign; a
// higher order draws over a lower one.
SceneObject* Sprite(Scene& scene, const std::string& name, SceneObject* parent,
                    const std::string& sprite, float size, Color c, int order = 2) {
  SceneObject* o = scene.Create(name, parent);
  auto* s = o->AddComponent<SpriteRenderer>();
  s->sprite = sprite;
  s->size = {size, size};
  s->color = c;
  s->sortingOrder = order;
  return o;
}

// The effects carried by the player's fish. Sizes are in units of the fish's
// normalised size: every model is scaled so that the square root of its
// collider's height times length is the same, and the effect holders are
// scaled back by that root when a stage gives the fish its model.
void BuildPlayerEffects(GameScene& gs) {
  Scene& scene = gs.ctx.engine.scene;
  Whale_Game& w = *gs.whale;
  SceneObject* self = &w.gameObject();

  SceneObject* appear = scene.Create("Appear_Effect", self);
  auto* ps = appear->AddComponent<ParticleSystem>();
  ps->kind = "appear";
  ps->color = {0.85f, 0.95f, 1, 1};
  ps->duration = kAppearSeconds;
  w.Appear_Effect = ps;

  const Color magnet{1, 0.85f, 0.3f, 0.55f};
  w.Magnet_Effect_Object = Sprite(scene, "Magnet_Effect", self, "ring", 2.6f, magnet);
  // A child of the larger ring, so hiding that one hides both.
  w.Magnet_Effect_Object_Bic =
      Sprite(scene, "Magnet_Effect_Bic", w.Magnet_Effect_Object, "ring", 1.3f, magnet);
  w.Magnet_Effect_Object->SetActive(false);

  const Color shield{0.45f, 0.8f, 1, 0.45f};
  struct Sphere {
    int shield;
    const char* name;
    float size;
  };
  // The first number is the index of the holder a sphere goes under. The order within a shield
  // matters, because the ring loop below picks the first and the last child.
  static const Sphere kSpheres[] = {{0, "Spiral_02.3 Domain", 2.2f},
                                    {1, "Spiral_02.3 Domain_1", 1.6f},
                                    {1, "Spiral_02.3 Domain_2", 1.6f},
                                    {2, "Spiral_02.3 Domain_2", 1.7f},
                                    {2, "Spiral_02.3 Domain_3", 1.7f}};
  for (int i = 0; i < 3; ++i) {
    SceneObject* o = scene.Create("Defense_Effect_" + std::to_string(i), self);
    o->SetActive(false);
    w.Defense_Effect_Object_List[i] = o;
  }
  for (const Sphere& s : kSpheres)
    Sprite(scene, s.name, w.Defense_Effect_Object_List[s.shield], "bubble", s.size, shield);
  // Two rings go to each shield: i / 2 picks the holder, an even i its first sphere and an odd i
  // its last. For i = 3 that is holder 1, child 1. Shield 0 has a single sphere, so that one
  // carries both of its rings. The rings hang on the spheres, so the holders' child counts do not
  // change during the loop.
  for (int i = 0; i < 6; ++i) {
    SceneObject* parent = w.Defense_Effect_Object_List[i / 2];
    SceneObject* sphere =
        parent->Child(static_cast<size_t>(i % 2 == 0 ? 0 : parent->children().size() - 1));
    w.Defense_Effect_Object_Bic_List.push_back(
        Sprite(scene, "Defense_Effect_Bic_" + std::to_string(i), sphere, "ring", 1.25f,
               {0.6f, 0.9f, 1, 0.6f}));
  }
}

void BuildTemplates(GameScene& gs) {
  GameContext& ctx = gs.ctx;
  FishObject& fo = *gs.fishObject;
  SceneAssets& assets = gs.assets;
  Game_Menu* menu = gs.gameMenu;

  // One model per colour, made on first use and shared by every clone.
  auto meshes = std::make_shared<std::vector<MeshRef>>(kPassFishColours);
  // Kept apart from the model, so a colour whose model came back null is not asked for again with
  // each new fish.
  auto fetched = std::make_shared<std::vector<bool>>(kPassFishColours, false);
  auto counter = std::make_shared<int>(0);
  // Emptied first, so that building again does not append a second set; the index in the list is
  // the colour.
  fo.PassFishTemplate_List.clear();
  for (int c = 0; c < kPassFishColours; ++c) {
    fo.PassFishTemplate_List.push_back(
        [&ctx, &assets, meshes, fetched, counter, c](Vec3 p, Quat q) {
          if (!(*fetched)[c]) {
            (*fetched)[c] = true;
            if (assets.passingFishMesh) (*meshes)[c] = assets.passingFishMesh(c);
          }
          const MeshRef& mesh = (*meshes)[c];
          Scene& scene = ctx.engine.scene;
          SceneObject* o = scene.Create("PassFish_" + std::to_string(c));
          o->tag = "Pass";
          o->localPosition = p;
          o->localRotation = q;
          // The collider follows the model's bounds. Without a model a fixed box stands in, so the
          // fish can still be touched.
          if (mesh)
            o->AddComponent<BoxCollider>(mesh->BoundsSize(), mesh->BoundsCenter());
          else
            o->AddComponent<BoxCollider>(Vec3{0.8f, 1.4f, 3.2f});
          auto* pf = o->AddComponent<PassingFish>(ctx);
          SceneObject* model = scene.Create("Model", o);
          auto* r = model->AddComponent<MeshRenderer>();
          r->mesh = mesh;
          r->swimRate = 1.6f;
          auto* ani = model->AddComponent<Animation>();
          ani->clips["move"] = {1.0f, true};
          ani->clips["attack"] = {0.6f, false};
          // The colours share one counter, so names stay distinct across them: a fish of colour 2
          // followed by one of colour 0 gives PassingFish[0] and PassingFish[1].
          pf->Register(ctx.engine.registry, "PassingFish[" + std::to_string((*counter)++) + "]");
          return o;
        });
  }

  // Shared with the factory, which goes on counting after this function has returned.
  auto items = std::make_shared<int>(0);
  fo.LuckyItem_Template = [&ctx, menu, items](Vec3 p, Quat q) {
    Scene& scene = ctx.engine.scene;
    SceneObject* o = scene.Create("LuckyItem");
    o->tag = "Lucky";
    o->localPosition = p;
    o->localRotation = q;
    o->AddComponent<BoxCollider>(Vec3{0.8f, 0.8f, 0.8f});
    auto* item = o->AddComponent<LuckyItem>(ctx);
    item->gameMenu = menu;
    item->BubbleBackImg = Sprite(scene, "BubbleBackImg", o, "bubble", 1.0f, {1, 1, 1, 0.8f}, 3);
    SceneObject* bubbles = scene.Create("BubbleParticle", o);
    auto* ps = bubbles->AddComponent<ParticleSystem>();
    ps->kind = "bubbles";
    ps->loop = true;
    ps->playOnAwake = true;
    ps->duration = 1.2f;
    item->BubbleParticle = bubbles;
    // The position in this table is the item's type. Types 5 and 6 share the bomb picture, so type
    // 6 is drawn larger and tinted red.
    static const char* kPictures[LuckyItem::kTypeCount] = {
        "bottle_0",     "power_magnet", "spark",      "power_defense",
        "power_escort", "power_bomb",   "power_bomb", "diamond"};
    for (int t = 0; t < LuckyItem::kTypeCount; ++t) {
      const Color tint = t == 6 ? Color{1, 0.45f, 0.4f, 1} : Color{1, 1, 1, 1};
      SceneObject* pic = Sprite(scene, "Type_" + std::to_string(t), o, kPictures[t],
                                t == 6 ? 0.8f : 0.65f, tint, 4);
      // Pictures start hidden in the order of their types, so the item can show the one at its own
      // index. Order 4 puts them in front of the bubble at 3.
      pic->SetActive(false);
      item->TypeImageList.push_back(pic);
    }
    item->Register(ctx.engine.registry, "LuckyItem[" + std::to_string((*items)++) + "]");
    return o;
  };
}

// A power-up button: icon, ring around it, and the stock count at its lower
// right. Buttons stand 92 units apart, so rings of 84 keep a
// gap between them.
void PowerButton(UiBuilder& ui, SceneObject* panel, float x, const char* name, const char* icon,
                 const char* handler, Link<UiImage>& ring, Link<UiText>& count) {
  SceneObject* b = ui.Box(name, panel, {0, 0.5f}, {x, 0}, {80, 80});
  ui.Image(b, "bubble", {0.1f, 0.25f, 0.4f, 0.7f});
  // A null handler leaves out the button, as for the extra life, which is shown but cannot be
  // pressed.
  if (handler) b->AddComponent<UiButton>()->onClick = {handler};
  SceneObject* pic = ui.Box("Icon", b, {0.5f, 0.5f}, {0, 0}, {56, 56});
  ui.Image(pic, icon)->raycastTarget = false;
  SceneObject* r = ui.Box("Ring", b, {0.5f, 0.5f}, {0, 0}, {84, 84});
  ring = ui.Image(r, "ring", {1, 0.85f, 0.35f, 1});
  ring->raycastTarget = false;
  // The ring starts empty and fills around the circle as fillAmount goes from 0 to 1.
  ring->fill = UiImage::Fill::Radial360;
  ring->fillAmount = 0;
  // Outlined, in the corner the ring leaves free.
  count = ui.Text("Count", b, {1, 0}, {2, 4}, {30, 28}, "", 24, {1, 1, 1, 1});
}

void BuildHud(GameScene& gs) {
  UiBuilder ui(gs.ctx.engine);
  Game_Menu& m = *gs.gameMenu;
  Whale_Game& w = *gs.whale;
  SceneObject* play = m.Game_Play_Menu;
  if (!play) return;

  SceneObject* barBack = ui.Box("GameEatenProgressBar_Back", play, {0.5f, 1}, {0, -40}, {520, 36});
  ui.Image(barBack, "panel", {0, 0.1f, 0.2f, 0.6f})->raycastTarget = false;
  SceneObject* bar = ui.Box("GameEatenProgressBar", barBack, {0.5f, 0.5f}, {0, 0}, {500, 22});
  m.GameEatenProgressBar = ui.Image(bar, "", {0.35f, 0.9f, 0.55f, 1});
  m.GameEatenProgressBar->raycastTarget = false;
  m.GameEatenProgressBar->fill = UiImage::Fill::Horizontal;
  m.GameEatenProgressBar->fillAmount = 0;
  m.GameLevelText = ui.Text("GameLevelText", play, {0.5f, 1}, {-320, -40}, {100, 44}, "", 34,
                            {1, 0.86f, 0.35f, 1});
  SceneObject* coin = ui.Box("GameCoinImg", play, {0.5f, 1}, {300, -40}, {40, 40});
  ui.Image(coin, "coin")->raycastTarget = false;
  m.GameCoinImgText = ui.Text("GameCoinImgText", play, {0.5f, 1}, {385, -40}, {110, 40}, "", 28,
                              {1, 0.86f, 0.35f, 1});
  m.GameCoinImgText->alignment = TextAnchor::MiddleLeft;

  // The buttons sit on the power-up panel of the pad's canvas, on the side
  // opposite the pad.
  SceneObject* panel = gs.mainCamera->Effect_Panel ? gs.mainCamera->Effect_Panel : play;
  // The first button stands at 46 and the others follow at steps of 92, the fifth at 414. With
  // rings of 84 the row runs from 4 to 456 units from the panel's left edge. Where the camera has
  // no such panel, the buttons hang on the play screen itself.
  PowerButton(ui, panel, 46, "Magnet_Btn", "power_magnet", "Whale_Game.Magnet_Effect_OnClick",
              w.Magnet_Ring_Image, w.Magnet_Count_Text);
  PowerButton(ui, panel, 138, "Defense_Btn", "power_defense", "Whale_Game.Defense_Effect_OnClick",
              w.Defense_Ring_Image, w.Defense_Count_Text);
  PowerButton(ui, panel, 230, "D_PassFish_Btn", "power_escort",
              "Whale_Game.DefencePassingFish_OnClick", w.D_PassFish_Ring_Image,
              w.D_PassFish_Count_Text);
  PowerButton(ui, panel, 322, "CatchBomb_Btn", "power_bomb", "Whale_Game.CatchBomb_Btn_OnClick",
              w.CatchBomb_Ring_Image, w.CatchBomb_Count_Text);
  PowerButton(ui, panel, 414, "FishLifeAgain_Img", "power_life", nullptr,
              w.FishLifeAgain_Ring_Image, w.FishLifeAgain_Count_Text);
  // The bomb and life rings are whole circles shown while stock remains.
  w.CatchBomb_Ring_Image->fill = UiImage::Fill::None;
  // This has to follow PowerButton, which sets a radial fill at 0 and would leave the ring
  // invisible.
  w.FishLifeAgain_Ring_Image->fill = UiImage::Fill::None;

  if (gs.mainCamera->UI_Root) {
    // The link sits on an object of its own because it must keep updating while the play screen
    // and the pad are hidden; on either of them it would stop and could not bring the pad back.
    auto* link = gs.ctx.engine.scene.Create("PlayScreenPadLink")->AddComponent<PlayScreenPadLink>();
    link->playScreen = play;
    link->padCanvas = gs.mainCamera->UI_Root;
  }
}

}  // namespace

// Needs the fish manager, the whale, the game menu and the main camera control, which are
// dereferenced unchecked. The camera and the result menu may be null.
void StagePlayContent::Build(GameScene& gs) {
  GameContext& ctx = gs.ctx;
  Scene& scene = ctx.engine.scene;
  FishObject& fo = *gs.fishObject;
  Whale_Game& w = *gs.whale;
  Game_Menu& m = *gs.gameMenu;

  BuildPlayerEffects(gs);
  BuildTemplates(gs);

  SceneObject* sign =
      Sprite(scene, "PassFishInsertImage", nullptr, "warning", 1.3f, {1, 1, 1, 1}, 8);
  sign->localPosition = {905, 0, 0};
  auto* warning = sign->AddComponent<PassFishInsertImage>(ctx);
  warning->fishObject = &fo;
  warning->mainCamera = gs.camera ? &gs.camera->gameObject() : nullptr;
  sign->SetActive(false);
  fo.passFishInsertImage = warning;

  w.gameMenu = &m;
  w.mainCamera = gs.camera;
  w.mainCameraControl = gs.mainCamera;
  w.fishObject = &fo;
  w.sound = gs.sound;
  w.passFishInsertImage = warning;
  m.fishObject = &fo;
  m.mainCamera = gs.mainCamera;
  // This link and gameResultMenu are also set in GameScene::WireStageMenus from the same fields,
  // so a change to one place belongs in the other.
  m.whaleGame = &w;
  m.gameResultMenu = gs.gameResultMenu;
  if (gs.gameResultMenu) gs.gameResultMenu->gameMenu = &m;

  BuildHud(gs);

  Registry& r = ctx.engine.registry;
  m.RegisterStage(r);
  warning->Register(r);
}

}  // namespace tl
