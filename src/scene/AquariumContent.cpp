/*
 * Gives the fish population factory functions that create fish, particles and other objects on
 * demand, and creates the backdrops, an egg and the control pad at once. Build does both, then
 * links population, camera, whale and menus by pointer, so those components must exist before it
 * is called. A model is fetched when a factory first needs it and kept in a slot shared by later
 * clones. The factories refer to the scene's context and assets, so the GameScene must outlive
 * their use.
 */
#include "scene/AquariumContent.h"

#include <memory>
#include <string>
#include <vector>

#include "aquarium/FishCoinBubble.h"
#include "aquarium/FishMove.h"
#include "aquarium/FishObject.h"
#include "aquarium/Fish_Egg.h"
#include "camera/MainCamera.h"
#include "platform/Effects.h"
#include "platform/Physics.h"
#include "platform/Renderables.h"
#include "platform/Ui.h"
#include "scene/GameScene.h"
#include "shell/UI_Control.h"
#include "stage/LuckyItem.h"
#include "stage/PassingFish.h"
#include "stage/Whale_Game.h"

namespace tl {

namespace {

constexpr int kLevelFishTemplates = 80;  // levels 0..79
constexpr int kPassFishColours = 3;

// A model fetched from its provider on first use and shared by every clone.
struct LazyMesh {
  // Stays empty when the assets supply no provider; get() then returns a null mesh and the
  // template falls back to a fixed collider size.
  std::function<MeshRef()> fetch;
  bool fetched = false;
  MeshRef mesh;
  const MeshRef& get() {
    if (!fetched) {
      // Set before the call, so a provider that returns null is not asked again for every clone.
      fetched = true;
      if (fetch) mesh = fetch();
    }
    return mesh;
  }
};

// A fish object: tag, collider from the model's bounds (else `fallback`),
// the model, and the behaviour.
SceneObject* MakeFish(GameContext& ctx, const std::string& name, LazyMesh& model, Vec3 fallback,
                      Vec3 position, Quat rotation) {
  SceneObject* o = ctx.engine.scene.Create(name);
  o->tag = "Com";
  o->localPosition = position;
  o->localRotation = rotation;
  const MeshRef& mesh = model.get();
  auto* box = mesh ? o->AddComponent<BoxCollider>(mesh->BoundsSize(), mesh->BoundsCenter())
                   : o->AddComponent<BoxCollider>(fallback);
  auto* r = o->AddComponent<MeshRenderer>();
  r->mesh = mesh;
  // Spreads the swim cycle over sixteen starting phases, so fish made one after another do not
  // move in step: id 35 gives 35 % 16 = 3, hence 0.1875.
  r->swimPhase = static_cast<float>(o->id() % 16) / 16.0f;
  auto* m = o->AddComponent<FishMove>(ctx);
  m->CollisionBoxObject = box;
  return o;
}

ParticleSystem* MakeParticle(GameContext& ctx, const std::string& name, const char* kind,
                             Color color, float duration, bool loop, Vec3 position, Quat rotation) {
  SceneObject* o = ctx.engine.scene.Create(name);
  o->localPosition = position;
  o->localRotation = rotation;
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->kind = kind;
  ps->color = color;
  ps->duration = duration;
  ps->loop = loop;
  // Only looping effects are set to play on awake; the one-shot appear and hit effects have it
  // off.
  ps->playOnAwake = loop;
  return ps;
}

RectTransform* MakeRect(Scene& scene, const char* name, SceneObject* parent, Vec2 anchor, Vec2 pos,
                        Vec2 size) {
  SceneObject* o = scene.Create(name, parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = anchor;
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return rt;
}

// Each lambda below only records how to build an object: nothing is created and no model fetched
// until it is called with a position and rotation. Loop values are captured by copy, the context
// by reference.
void BuildTemplates(GameScene& gs) {
  GameContext& ctx = gs.ctx;
  FishObject& fo = *gs.fishObject;
  SceneAssets& assets = gs.assets;

  // Every level template holds a share of this vector, which keeps the slots alive after this
  // function has returned.
  auto levelMeshes = std::make_shared<std::vector<LazyMesh>>(kLevelFishTemplates);
  for (int level = 0; level < kLevelFishTemplates; ++level) {
    if (assets.levelFishMesh)
      (*levelMeshes)[level].fetch = [&assets, level] { return assets.levelFishMesh(level); };
    fo.LevelFishTemplate_List.push_back([&ctx, levelMeshes, level](Vec3 p, Quat q) {
      return MakeFish(ctx, "Fish_" + std::to_string(level), (*levelMeshes)[level],
                      AquariumContent::FishBoxSize(level), p, q);
    });
  }
  auto electric = std::make_shared<LazyMesh>();
  if (assets.electricFishMesh) electric->fetch = [&assets] { return assets.electricFishMesh(); };
  fo.EffectFishTemplate_List.push_back([&ctx, electric](Vec3 p, Quat q) {
    return MakeFish(ctx, "ElectricFish", *electric, AquariumContent::ElectricFishBoxSize(), p, q);
  });

  auto passMeshes = std::make_shared<std::vector<LazyMesh>>(kPassFishColours);
  for (int c = 0; c < kPassFishColours; ++c) {
    if (assets.passingFishMesh)
      (*passMeshes)[c].fetch = [&assets, c] { return assets.passingFishMesh(c); };
    fo.PassFishTemplate_List.push_back([&ctx, passMeshes, c](Vec3 p, Quat q) {
      Scene& scene = ctx.engine.scene;
      SceneObject* o = scene.Create("PassFish_" + std::to_string(c));
      o->tag = "Pass";
      o->localPosition = p;
      o->localRotation = q;
      const MeshRef& mesh = (*passMeshes)[c].get();
      if (mesh)
        o->AddComponent<BoxCollider>(mesh->BoundsSize(), mesh->BoundsCenter());
      else
        o->AddComponent<BoxCollider>(Vec3{0.8f, 1.4f, 3.2f});
      o->AddComponent<PassingFish>(ctx);
      // The root carries the collider and the behaviour, this child the renderer and the "move"
      // clip, so the clip belongs to the model and not to the object that is hit-tested.
      SceneObject* model = scene.Create("Model", o);
      model->AddComponent<MeshRenderer>()->mesh = mesh;
      auto* ani = model->AddComponent<Animation>();
      ani->clips["move"] = {1.0f, true};
      return o;
    });
  }

  fo.LuckyItem_Template = [&ctx](Vec3 p, Quat q) {
    SceneObject* o = ctx.engine.scene.Create("LuckyItem");
    o->tag = "Lucky";
    o->localPosition = p;
    o->localRotation = q;
    o->AddComponent<BoxCollider>(Vec3{0.6f, 0.6f, 0.6f});
    o->AddComponent<SpriteRenderer>()->sprite = "lucky_item";
    o->AddComponent<LuckyItem>(ctx);
    return o;
  };
  fo.elecParticle_Template = [&ctx](Vec3 p, Quat q) {
    return &MakeParticle(ctx, "Elec_Particle", "stun", {0.6f, 0.85f, 1}, 0.4f, true, p, q)
                ->gameObject();
  };
  fo.catchedParticle_Template = [&ctx](Vec3 p, Quat q) {
    return &MakeParticle(ctx, "Catched_Particle", "caught", {1, 0.4f, 0.3f}, 0.8f, true, p, q)
                ->gameObject();
  };
  fo.appearParticle_Template = [&ctx](Vec3 p, Quat q) {
    return &MakeParticle(ctx, "Appear_Particle", "appear", {0.85f, 0.95f, 1}, 0.9f, false, p, q)
                ->gameObject();
  };
  // Static, so the hit templates can still read it when called after this function has returned.
  // The index picks both name and colour: n = 2 makes Hit_Particle_2 in {0.95, 0.3, 0.35}.
  static const Color kHitColours[4] = {
      {1, 0.9f, 0.3f}, {1, 0.55f, 0.2f}, {0.95f, 0.3f, 0.35f}, {0.7f, 0.5f, 1}};
  for (int n = 0; n < 4; ++n)
    fo.Hit_Particle_Template_List.push_back([&ctx, n](Vec3 p, Quat q) {
      return &MakeParticle(ctx, "Hit_Particle_" + std::to_string(n), "hit", kHitColours[n], 0.6f,
                           false, p, q)
                  ->gameObject();
    });
  fo.FishCoinBubbleTemplate = [&ctx](Vec3 p, Quat q) {
    SceneObject* o = ctx.engine.scene.Create("FishCoinBubble");
    o->localPosition = p;
    o->localRotation = q;
    auto* t = o->AddComponent<TextMesh>();
    t->color = {1, 0.88f, 0.25f};
    auto* b = o->AddComponent<FishCoinBubble>(ctx);
    b->ValueText = t;
    return o;
  };
}

SceneObject* MakeBackdrop(Scene& scene, const char* name, const char* sprite, Vec2 size) {
  SceneObject* o = scene.Create(name);
  // GameScene puts the camera at x 910, so a backdrop lies 990 units from it along the x axis.
  o->localPosition = {-80, 0, 0};
  auto* s = o->AddComponent<SpriteRenderer>();
  s->sprite = sprite;
  s->size = size;
  s->sortingOrder = -10;
  return o;
}

// Builds the pad hidden and hands its parts to the camera component. The four objects named Back
// or Panel with Left or Right have zero size and serve as mounting points; the pad base starts
// under the left one and the effect panel under the right one.
void BuildPad(GameScene& gs) {
  Scene& scene = gs.ctx.engine.scene;
  MainCamera& mc = *gs.mainCamera;
  // The pad's canvas. The stage's play screen shows it; the pad's own images
  // take no pointer, so dragging on them steers.
  SceneObject* root = scene.Create("UI_Root");
  auto* padCanvas = root->AddComponent<Canvas>();
  padCanvas->sortingOrder = 5;
  padCanvas->screenMatchMode = Canvas::ScreenMatch::Expand;
  root->SetActive(false);
  mc.UI_Root = root;
  mc.Ctrl_Back_Left_Rect =
      &MakeRect(scene, "Ctrl_Back_Left_Rect", root, {0, 0}, {170, 170}, {0, 0})->gameObject();
  // Anchored to the right edge, so the negative offset mirrors the left mount: on a canvas 1280
  // wide the left one is at x 170 and this one at 1280 - 170 = 1110.
  mc.Ctrl_Back_Right_Rect =
      &MakeRect(scene, "Ctrl_Back_Right_Rect", root, {1, 0}, {-170, 170}, {0, 0})->gameObject();
  mc.Effect_Panel_Left_Rect =
      &MakeRect(scene, "Effect_Panel_Left_Rect", root, {0, 0}, {250, 70}, {0, 0})->gameObject();
  mc.Effect_Panel_Right_Rect =
      &MakeRect(scene, "Effect_Panel_Right_Rect", root, {1, 0}, {-250, 70}, {0, 0})->gameObject();
  RectTransform* back =
      MakeRect(scene, "Ctrl_Back", mc.Ctrl_Back_Left_Rect, {0.5f, 0.5f}, {0, 0}, {200, 200});
  auto* backImg = back->gameObject().AddComponent<UiImage>();
  backImg->sprite = "pad_base";
  backImg->raycastTarget = false;
  mc.Ctrl_Back = &back->gameObject();
  // The knob hangs from the root and not from the base, so moving the base to another mount does
  // not carry it along. It starts at the left mount's own offset, 170, 170, and so lies over the
  // base.
  RectTransform* ball = MakeRect(scene, "Ctrl_Ball", root, {0, 0}, {170, 170}, {90, 90});
  auto* ballImg = ball->gameObject().AddComponent<UiImage>();
  ballImg->sprite = "pad_knob";
  ballImg->raycastTarget = false;
  mc.Ctrl_Ball = &ball->gameObject();
  mc.Effect_Panel =
      &MakeRect(scene, "Effect_Panel", mc.Effect_Panel_Right_Rect, {0.5f, 0.5f}, {0, 0}, {460, 110})
           ->gameObject();
}

}  // namespace

// The level must not be negative, since the table index would be too. Level 0 gives length 0.55,
// height 0.55 * 0.32 = 0.176 and depth 0.0792; level 79 gives length 2.2, entry 237 % 7 = 6, so
// height 0.924 and depth 0.4158.
Vec3 AquariumContent::FishBoxSize(int level) {
  const float t = static_cast<float>(level) / 79.0f;
  const float length = 0.55f + 1.65f * t;
  // Seven body shapes from slender to tall, spread over the levels.
  static const float kHeightShare[7] = {0.32f, 0.45f, 0.38f, 0.6f, 0.28f, 0.52f, 0.42f};
  // The step of 3 shares no factor with 7, so seven levels in a row use each shape once: levels 0
  // to 6 take entries 0, 3, 6, 2, 5, 1, 4.
  const float height = length * kHeightShare[(level * 3) % 7];
  return {height * 0.45f, height, length};
}

// Runs at the end of GameScene::BuildCore, once the pointers read here are set; several are
// dereferenced at once, so it cannot move earlier.
void AquariumContent::Build(GameScene& gs) {
  GameContext& ctx = gs.ctx;
  Scene& scene = ctx.engine.scene;
  FishObject& fo = *gs.fishObject;
  MainCamera& mc = *gs.mainCamera;

  BuildTemplates(gs);

  mc.BackgroundImage = MakeBackdrop(scene, "BackgroundImage", "aquarium_backdrop", {7.16f, 5.97f});
  mc.GameBackgroundImage_1 =
      MakeBackdrop(scene, "GameBackgroundImage_1", "stage_tile_0", {13, 7.5f});
  mc.GameBackgroundImage_2 =
      MakeBackdrop(scene, "GameBackgroundImage_2", "stage_tile_1", {13, 7.5f});

  // An egg resting in the scene, hidden until something shows it.
  SceneObject* egg = scene.Create("Fish_Egg");
  egg->localPosition = {350, 0, 0};
  egg->AddComponent<SpriteRenderer>()->sprite = "fish_egg";
  // RegisterAll does not cover the egg, so it is registered here.
  egg->AddComponent<Fish_Egg>(ctx)->Register(ctx.engine.registry, "Fish_Egg");
  egg->SetActive(false);

  BuildPad(gs);

  fo.uiControl = gs.uiControl;
  fo.mainCamera = gs.camera;
  fo.gameMenu = gs.gameMenu;
  fo.DataControl = gs.data;
  fo.sound = gs.sound;
  fo.whaleObject = &gs.whale->gameObject();
  fo.Whale_Game_Class = gs.whale;
  gs.whale->fishObject = &fo;

  mc.mainCamera = gs.camera;
  mc.fishObject = &fo;
  mc.uiControl = gs.uiControl;
  mc.sound = gs.sound;

  gs.uiControl->RegisterCamera(ctx.engine.registry);
}

}  // namespace tl
