/*
 * Builds what surrounds a rewarded video: the offers in the bonus menu, the full-screen clip with
 * its swimming fish, and the factory for the floating coin reward. Build creates the VideoStandIns
 * component, attaches the clip's screen to it through the view, onStart and onDuck callbacks, and
 * then hands its two networks to AdMob. The callbacks keep pointers to the scene's components, so
 * those must outlive the clip. Build has to follow the UI layout, which makes the bonus dialog,
 * and Register has to follow Build, which sets videoStandIns.
 */
#include "scene/VideoContent.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Renderables.h"
#include "platform/video/VideoStandIns.h"
#include "scene/GameScene.h"
#include "scene/LayoutStyle.h"
#include "scene/UiBuilder.h"
#include "shell/AdMob.h"
#include "shell/Localizing.h"
#include "shell/RewardItemValue.h"
#include "shell/Reward_Menu.h"
#include "shell/UI_Control.h"
#include "state/Sound_Control.h"

namespace tl {

namespace {

using namespace layout;
constexpr float kDuck = 0.2f;  // share of the volume heard while a clip plays

// Completes the dialog begun by GameScene::BuildRewardMenu and stores its parts in the Reward_Menu
// fields. Without a "Panel" child it returns early and leaves those fields untouched.
void BuildRewardMenu(GameScene& gs, UiBuilder& ui) {
  Reward_Menu& m = *gs.rewardMenu;
  SceneObject* panel = m.gameObject().Find("Panel");
  if (!panel) return;
  // The strip covers 75 to 185 below the panel's top and the review strip 195 to 305, so they are
  // 10 apart. The close button starts at 325, which leaves no room for a third strip at this panel
  // height.
  SceneObject* coin = ui.Box("Coin_Panel", panel, kTop, {0, -130}, {640, 110});
  ui.Image(coin, "panel", {0.1f, 0.25f, 0.45f, 1});
  ui.Image(ui.Box("Coin", coin, kLeft, {45, 0}, {56, 56}), "coin")->raycastTarget = false;
  // The amount is written into the sentence once, from the value CoinValue has now; a later change
  // of it does not alter this text by itself.
  m.CoinAskText = ui.Text("CoinAskText", coin, kLeft, {240, 0}, {320, 90},
                          "Watch a video for " + std::to_string(m.CoinValue) + " coins?", 26);
  UiButton* yes = ui.Button("CoinRewardYesBtn", coin, kRight, {-100, 0}, {170, 64}, "Watch",
                            {"Reward_Menu.CoinRewardYesBtn_OnClick"}, "button", kGold);
  m.CoinRewardYesText = yes->gameObject().Find("Text")->GetComponent<UiText>();
  m.Coin_Panel = coin;

  SceneObject* review = ui.Box("Review_Panel", panel, kTop, {0, -250}, {640, 110});
  ui.Image(review, "panel", {0.1f, 0.25f, 0.45f, 1});
  ui.Image(ui.Box("Diamond", review, kLeft, {45, 0}, {56, 56}), "diamond")->raycastTarget = false;
  m.ReviewAskText = ui.Text("ReviewAskText", review, kLeft, {240, 0}, {320, 90},
                            "Enjoying the game? A review pays 10000 coins!", 24);
  UiButton* rv = ui.Button("ReviewRewardYesBtn", review, kRight, {-100, 0}, {170, 64}, "Review",
                           {"Reward_Menu.ReviewRewardYesBtn_OnClick"}, "button", kGold);
  m.ReviewRewardYesText = rv->gameObject().Find("Text")->GetComponent<UiText>();
  m.Review_Panel = review;

  // This button belongs to the dialog's frame and already exists, so it is looked up; if it is
  // missing, the link simply stays unset.
  if (SceneObject* close = panel->Find("CloseBtn"))
    if (SceneObject* t = close->Find("Text")) m.CoinRewardCloseText = t->GetComponent<UiText>();

  // Over the panel: keeps a tap that was meant for what lay below from
  // landing on the offer as the menu appears.
  SceneObject* block = ui.Fill("DontClickPanel", panel);
  // Fully transparent, yet still a target for taps, unlike the icons above that switch
  // raycastTarget off. Being created last puts it over the strips and the close button.
  ui.Image(block, "", {0, 0, 0, 0});
  block->SetActive(false);
  m.DontClickPanel = block;
}

void BuildRewardDisplay(GameScene& gs) {
  GameContext& ctx = gs.ctx;
  Sound_Control* sound = gs.sound;
  // A factory, not a shared object: each call creates a new display at the given place and returns
  // it. It captures the context by reference and the sound by pointer, so both must outlive the
  // controller that holds it.
  gs.uiControl->RewardItemValue_Template = [&ctx, sound](Vec3 p, Quat q) {
    SceneObject* o = ctx.engine.scene.Create("RewardItemValue");
    o->localPosition = p;
    o->localRotation = q;
    auto* d = o->AddComponent<RewardItemValue>(ctx);
    d->sound = sound;
    // The display keeps its turned rotation; its parts turn back to face
    // the camera the way the renderer draws sprites and texts.
    SceneObject* face = ctx.engine.scene.Create("Face", o);
    face->localRotation = Quat::Euler(0, 90, 0);
    SceneObject* icon = ctx.engine.scene.Create("RewardItemValue_Image", face);
    icon->localPosition = {0, 0, -0.55f};
    auto* s = icon->AddComponent<SpriteRenderer>();
    s->sprite = d->CoinManyImage;
    s->size = {0.42f, 0.42f};
    s->sortingOrder = 20;
    d->RewardItemValue_Image = s;
    SceneObject* back = ctx.engine.scene.Create("ValueText_Back", face);
    // A dark copy of the number, 0.025 lower and 0.02 aside of the gold one, serves as its shadow.
    // Both need the same characterSize to line up.
    back->localPosition = {-0.5f, -0.025f, 0.17f};
    d->ValueText_Back = back->AddComponent<TextMesh>();
    d->ValueText_Back->color = {0.1f, 0.06f, 0, 1};
    d->ValueText_Back->characterSize = 0.42f;
    SceneObject* front = ctx.engine.scene.Create("ValueText", face);
    front->localPosition = {0, 0, 0.15f};
    d->ValueText = front->AddComponent<TextMesh>();
    d->ValueText->color = kGold;
    d->ValueText->characterSize = 0.42f;
    return o;
  };
}

void BuildClip(GameScene& gs, UiBuilder& ui, VideoStandIns& v) {
  Scene& scene = gs.ctx.engine.scene;
  SceneObject* canvas = scene.Create("VideoClipCanvas");
  auto* clipCanvas = canvas->AddComponent<Canvas>();
  // Above the pause menu's canvas, which uses 50, so a clip covers that as well.
  clipCanvas->sortingOrder = 100;
  clipCanvas->screenMatchMode = Canvas::ScreenMatch::Expand;
  SceneObject* root = ui.Fill("VideoClip", canvas);
  ui.Image(root, "stage_tile_1");  // takes every tap while the clip shows
  ui.Image(ui.Fill("Shade", root), "", {0, 0.05f, 0.15f, 0.35f})->raycastTarget = false;
  ui.Text("Title", root, kTop, {0, -120}, {1000, 90}, "Tidelorn", 80, kGold);
  ui.Text("Subtitle", root, kTop, {0, -190}, {1000, 44},
          "Hunt, grow, and meet the great fish of the deep", 30, kPale);
  SceneObject* stage = ui.Box("FishStage", root, kCenter, {0, -40}, {1200, 360});
  SceneObject* fish = scene.Create("GreatFish", stage);
  fish->localPosition = {0, 0, -200};
  MeshRenderer* mesh = fish->AddComponent<MeshRenderer>();
  mesh->swimAmplitude = 0.12f;
  VideoClip& clip = v.clip;
  // What the player is shown, not which network serves it.
  ui.Text("Network", root, kTopLeft, {230, -40}, {420, 44}, "Video ad", 26, kPale)->alignment =
      TextAnchor::MiddleLeft;
  // Starts empty, so UiBuilder::Text gives it no textKey; the view callback writes its words,
  // already translated.
  UiText* countdown = ui.Text("Countdown", root, kBottom, {0, 70}, {600, 60}, "", 40, kGold);
  UiButton* close = ui.Button("CloseBtn", root, kTopRight, {-90, -45}, {150, 64}, "Close",
                              {"VideoClip.Close"}, "button", {1, 1, 1, 0.85f});
  UiText* button = close->gameObject().Find("Text")->GetComponent<UiText>();
  root->SetActive(false);
  GameScene* scene_ = &gs;
  // Redraws the whole screen from the clip's state and keeps none of its own, so it can be called
  // at any time. It also shows and hides the root, and does nothing more when no clip is playing.
  clip.view = [root, countdown, button, fish, scene_](const VideoClip& c) {
    root->SetActive(c.playing());
    if (!c.playing()) return;
    const Localizing* loc = scene_->localizing;
    // Falls back to the key itself when there is no localizing component.
    auto words = [loc](const std::string& key, std::initializer_list<std::string> args = {}) {
      return loc ? loc->Format(key, args) : key;
    };
    // Rounds up, so 4.2 seconds left reads as 5 and 0 does not appear while time remains.
    countdown->text =
        c.watched()
            ? words("Reward earned!")
            : words("Reward in {}", {std::to_string(static_cast<int>(std::ceil(c.remaining())))});
    // "Skip" appears only while the reward is still unearned and the clip may be left; both
    // captions run the same VideoClip.Close operation.
    button->text = words(!c.watched() && c.skippable() ? "Skip" : "Close");
    // Across and back, turning at each side, twice over the clip.
    const float period = std::max(1.0f, c.seconds() / 2);
    // For a 30-second clip the period is 15. At 18 seconds the phase is 3 / 15 = 0.2, k is 0.4 and
    // x is (0.8 - 1) * 480 = -96, on the way out. The lower bound of 1 on the period keeps a very
    // short clip from dividing by zero.
    const float phase = std::fmod(c.elapsed(), period) / period;  // 0..1
    const bool outward = phase < 0.5f;
    const float k = outward ? phase * 2 : (1 - phase) * 2;  // 0..1..0
    fish->localPosition.x = (k * 2 - 1) * 480;
    fish->localPosition.y = std::sin(c.elapsed() * 1.7f) * 40;
    // Turns the fish to face the way it swims; the flip falls at phase 0.5 and at the wrap to 0,
    // exactly where the motion reverses.
    fish->localRotation = Quat::Euler(0, outward ? 90.0f : -90.0f, 0);
  };

  // The fish's model is made on the first show, so start-up does not wait.
  auto levelMesh = gs.assets.levelFishMesh;
  // Runs at each start but loads only once, since a mesh already set ends it. If the loader
  // returns nothing, the clip plays without the fish and the next start tries again.
  clip.onStart = [mesh, fish, levelMesh] {
    if (mesh->mesh || !levelMesh) return;
    mesh->mesh = levelMesh(78);
    if (!mesh->mesh) return;
    const Vec3 b = mesh->mesh->BoundsSize();
    // Evens out models of different proportions: the square root of height times length becomes
    // 0.5975, then 300 converts it to canvas units, about 179. Bounds of 1 by 4 give k = 0.5975 /
    // 2, about 0.299, and a scale near 90. A flat or empty model would divide by zero, so it gets
    // 1.
    const float k = b.y * b.z > 0 ? 0.5975f / std::sqrt(b.y * b.z) : 1.0f;
    fish->localScale = Vec3::One() * (k * 300.0f);
  };
  Sound_Control* sound = gs.sound;
  clip.onDuck = [sound](bool on) {
    // Music and effects are turned down together, and both return to 1 when the clip ends the
    // ducking. A source that is not set is skipped.
    for (AudioSource* a : {sound->Music_Audio.ptr(), sound->Sound_Audio.ptr()})
      if (a) a->SetDuck(on ? kDuck : 1.0f);
  };
}

}  // namespace

namespace VideoContent {

void Build(GameScene& gs) {
  UiBuilder ui(gs.ctx.engine);
  SceneObject* host = gs.ctx.engine.scene.Create("VideoNetworks");
  VideoStandIns* v =
      host->AddComponent<VideoStandIns>(gs.ctx.config.video, gs.ctx.config.SecondVideoGameId);
  gs.videoStandIns = v;
  BuildClip(gs, ui, *v);
  BuildRewardMenu(gs, ui);
  BuildRewardDisplay(gs);
  AdMob& ad = *gs.admob;
  // AdMob receives plain pointers while the component keeps ownership, so the host object must
  // stay alive as long as AdMob may use them.
  ad.firstNetwork = v->first.get();
  ad.secondNetwork = v->second.get();
  ad.app_id = gs.ctx.config.VideoAppId;
  ad.adRewardVideo_id = gs.ctx.config.VideoRewardedUnitId;
  // Asks the clip at each call, so the answer is current and there is no flag to keep in step.
  ad.VideoShowing = [v] { return v->clip.playing(); };
}

void Register(GameScene& gs, Registry& r) {
  // Skipped when Build has not run, so the two sound values below can be registered without any
  // video content.
  if (gs.videoStandIns) gs.videoStandIns->Register(r);
  // How far the clip has turned the sound down (1: not at all).
  Sound_Control* sound = gs.sound;
  r.BindReadOnly("Sound_Control.Music_Audio.duck", [sound] {
    // Read afresh at each query. A missing source reports 1, the same as one that is not turned
    // down.
    return FloatJson(sound->Music_Audio ? sound->Music_Audio->duck() : 1.0f);
  });
  r.BindReadOnly("Sound_Control.Sound_Audio.duck", [sound] {
    return FloatJson(sound->Sound_Audio ? sound->Sound_Audio->duck() : 1.0f);
  });
}

}  // namespace VideoContent

}  // namespace tl
