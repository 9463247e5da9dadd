// The finger and the back key of the camera component: aquarium taps, the
// stage control pad, and the console names of the whole component.
#include <cmath>

#include "aquarium/FishMove.h"
#include "aquarium/FishObject.h"
#include "camera/MainCamera.h"
#include "platform/Ui.h"
#include "stage/Whale_Game.h"
#include "state/CalledByName.h"
#include "state/Sound_Control.h"

namespace tl {

namespace {

// Returns the nearest canvas, starting with the object itself and climbing through its parents; a
// null object gives null.
const Canvas* CanvasOf(const SceneObject* o) {
  for (; o; o = o->parent())
    if (const Canvas* c = o->GetComponent<Canvas>()) return c;
  return nullptr;
}

constexpr int kFleeingLevelMax = 72;  // fish above this level ignore taps
constexpr float kPadTravelUi = 90;    // knob travel in UI units

}  // namespace

// Multiplies pixels per canvas unit by world units per pixel, the view being twice
// orthographicSize high. With a scale factor of 2, a size of 5.5 and a screen 1100 pixels high,
// one canvas unit is 0.01 * 2 = 0.02 world units. Without a canvas or a screen height the result
// is 0.
float MainCamera::UiWorldScale() const {
  const Canvas* c = CanvasOf(UI_Root);
  const float h = static_cast<float>(ctx_.engine.screen.height);
  if (!c || h <= 0) return 0;
  return c->ScaleFactor() * 2 * mainCamera->orthographicSize / h;
}

// Takes the centre of the canvas rectangle, scales it to pixels and projects it onto the plane. An
// object without a RectTransform or a canvas gives its plain position instead.
Vec3 MainCamera::UiWorldPosition(const SceneObject& o) const {
  const auto* rt = o.GetComponent<RectTransform>();
  const Canvas* c = CanvasOf(&o);
  if (!rt || !c) return o.position();
  const UiRect r = rt->CanvasRect();
  const float f = c->ScaleFactor();
  const float toDepth0 = mainCamera->gameObject().position().x;
  return mainCamera->ScreenToWorldPoint({(r.x + r.w * 0.5f) * f, (r.y + r.h * 0.5f) * f, toDepth0});
}

// Works back from the world point to pixels, then canvas units, then the anchored position that
// puts the centre there. The size is left alone, and an object without a RectTransform or a canvas
// is not moved.
void MainCamera::SetUiWorldPosition(SceneObject& o, Vec3 world) const {
  auto* rt = o.GetComponent<RectTransform>();
  const Canvas* c = CanvasOf(&o);
  if (!rt || !c) return;
  const Vec3 s = mainCamera->WorldToScreenPoint(world);
  const float f = c->ScaleFactor();
  const Vec2 want{s.x / f, s.y / f};  // wanted centre, canvas units
  UiRect parent;
  const SceneObject* par = o.parent();
  if (const auto* prt = par ? par->GetComponent<RectTransform>() : nullptr) {
    parent = prt->CanvasRect();
  } else {
    // With no parent rectangle, the anchors are taken relative to the whole canvas.
    const Vec2 sz = c->CanvasSize();
    parent = {0, 0, sz.x, sz.y};
  }
  // Inverse of RectTransform::CanvasRect for the centre of the rectangle.
  const UiRect r = rt->CanvasRect();
  const float ax0 = parent.x + parent.w * rt->anchorMin.x;
  const float ax1 = parent.x + parent.w * rt->anchorMax.x;
  const float ay0 = parent.y + parent.h * rt->anchorMin.y;
  const float ay1 = parent.y + parent.h * rt->anchorMax.y;
  // The anchored position places the pivot, not the centre, so the wanted centre is shifted by the
  // pivot's offset: a width of 100 and a pivot of 0 move x = 700 to 650.
  const float px = want.x + r.w * (rt->pivot.x - 0.5f);
  const float py = want.y + r.h * (rt->pivot.y - 0.5f);
  // Subtracts the pivot's reference point between the two anchors. With a parent 1000 wide from 0,
  // both anchors at 0.5 and px = 650, the result is 650 - 500 = 150.
  rt->anchoredPosition = {px - ax0 - (ax1 - ax0) * rt->pivot.x,
                          py - ay0 - (ay1 - ay0) * rt->pivot.y};
}

void MainCamera::Update() {
  if (ctx_.engine.input.backDown) {
    // The UI controller takes one step back; it is reached by name so the
    // camera does not depend on its menus.
    Registry& r = ctx_.engine.registry;
    // A back press does nothing when no operation is registered under that name.
    if (r.HasOp(by_name::kEscapeKeyDown)) r.CallQuiet(by_name::kEscapeKeyDown);
  }
  if (ctx_.data.GamePlaying)
    touchContinue();
  else
    touchClick();
}

void MainCamera::ControlPadSet() {
  // The travel depends on the current zoom and screen height, and touchContinue does not remeasure
  // it, so this has to run again after either changes.
  ControlPad_Gap = UiWorldScale() * kPadTravelUi;
  const bool right = ctx_.data.ControlPad_RightCheck != 0;
  // Re-parenting keeps the local placement, so each jumps to its holder's corner.
  Ctrl_Back->SetParent(right ? Ctrl_Back_Right_Rect : Ctrl_Back_Left_Rect);
  Effect_Panel->SetParent(right ? Effect_Panel_Left_Rect : Effect_Panel_Right_Rect);
  // Read after the re-parenting, so that the knob is centred on the pad's new place.
  ControlPad_Position = UiWorldPosition(*Ctrl_Back);
  SetUiWorldPosition(*Ctrl_Ball, ControlPad_Position);
}

// Turns the held finger into a knob position, a speed and a heading for the player's fish, then
// moves the camera. The knob is handled first, so the fish gets this frame's values.
void MainCamera::touchContinue() {
  const Input& in = ctx_.engine.input;
  const bool idle = !in.pointerHeld || ctx_.engine.ui.IsPointerOverUI();
  if (idle) {
    SetUiWorldPosition(*Ctrl_Ball, UiWorldPosition(*Ctrl_Back));
    // Zero distance is the signal below to stop the fish; the knob has already gone back to the
    // base's centre.
    Ctrl_distance = 0;
  } else {
    ControlPad_Position = UiWorldPosition(*Ctrl_Back);
    const float toDepth0 = mainCamera->gameObject().position().x;
    const Vec3 finger =
        mainCamera->ScreenToWorldPoint({in.pointerPosition.x, in.pointerPosition.y, toDepth0});
    // The pad's own depth is used, so the distance covers only the screen directions y and z.
    MouseWorldPositon = {ControlPad_Position.x, finger.y, finger.z};
    Ctrl_distance = Vec3::Distance(ControlPad_Position, MouseWorldPositon);
    // The direction is taken before the travel is limited, so the knob stops at the rim on the
    // line towards the finger.
    Ctrl_Normalize = (MouseWorldPositon - ControlPad_Position).Normalized();
    if (Ctrl_distance > ControlPad_Gap) {
      // With an unmeasured travel of 0 this makes the distance 0 as well, so the division by
      // ControlPad_Gap below is not reached.
      Ctrl_distance = ControlPad_Gap;
      MouseWorldPositon = ControlPad_Position + Ctrl_Normalize * ControlPad_Gap;
    }
    SetUiWorldPosition(*Ctrl_Ball, MouseWorldPositon);
  }

  Whale_Game* w = fishObject->Whale_Game_Class.ptr();
  if (w) {
    // MoveRight is left as it was, so letting go does not turn the fish round.
    if (Ctrl_distance == 0) {
      w->Speed = 0;
      w->UpDownValue = 0;
      w->Ctrl_Normalize = {};
    } else {
      // Full speed at the pad's rim or beyond.
      w->Speed = Ctrl_distance / ControlPad_Gap * ctx_.data.Whale_Game_Speed;
      // Size of the horizontal part. MoveRight carries the side, so the angle is the same for both
      // and stays within 90 degrees of level. Upwards is negative: a heading of y = 0.6, z = -0.8
      // gives h = 0.8 and about -36.9 degrees, limited to -30.
      float h;
      if (Ctrl_Normalize.z > 0) {
        w->MoveRight = true;
        h = Ctrl_Normalize.z;
      } else {
        w->MoveRight = false;
        h = -Ctrl_Normalize.z;
      }
      // The body tilts at most 30 degrees; the heading itself is not clamped.
      const float a = Clamp(std::atan2(Ctrl_Normalize.y, h) * -180.0f / 3.14159265f, -30, 30);
      Ctrl_UpDownValue = a;
      w->UpDownValue = a;
      w->Ctrl_Normalize = Ctrl_Normalize;
    }
  }
  // The follow step sets the camera's position outright, so the shake has to come after it or its
  // offset would be lost within the frame.
  CameraPositionSet_InGame();
  CameraShake();
}

// Reacts to a press outside the UI: shows the ripple, plays the sound and startles the active fish
// near the tap.
void MainCamera::touchClick() {
  const Input& in = ctx_.engine.input;
  if (!in.pointerDown || ctx_.engine.ui.IsPointerOverUI()) return;
  // The aquarium view is orthographic and looks along x, so the ray's origin already has the y and
  // z of the tapped point.
  const Ray ray = mainCamera->ScreenPointToRay({in.pointerPosition.x, in.pointerPosition.y, 0});
  hitViewPosition = {-2, ray.origin.y, ray.origin.z};  // the ripple sits behind every fish
  fishObject->AppearParticleInstanceGet(hitViewPosition, 1);
  sound->ButtonPushSound_Play();
  Random& rnd = ctx_.engine.random;
  const float escapeDistance = ctx_.view.escapeDistanceFromHit;
  const auto& fish = fishObject->LevelFish_List;
  const auto& moves = fishObject->LevelFishMove_List;
  // The two lists are read in step, entry i of each belonging to the same fish; the loop ends with
  // the shorter one.
  for (size_t i = 0; i < fish.size() && i < moves.size(); ++i) {
    FishMove* m = moves[i];
    if (!fish[i]->activeSelf() || m->fishLevel > kFleeingLevelMax) continue;
    const Vec3 f = fish[i]->position();
    // Depth is left out, so a fish counts as near when it looks near on the screen.
    const float dy = hitViewPosition.y - f.y, dz = hitViewPosition.z - f.z;
    distance = std::sqrt(dy * dy + dz * dz);
    if (!(distance < escapeDistance)) continue;
    // Away from the tap, at once and steeply.
    m->MoveRight = hitViewPosition.z < f.z;
    m->speedRandomLeftTime = rnd.Range(0.5f, 1);
    m->Speed = 4.5f;
    m->SpeedNow = 4.5f;
    m->xRandomLeftTime = rnd.Range(0.1f, 0.5f);
    // Negative is upwards, as with the control pad: a fish above the tap gets a negative angle and
    // swims up, any other a positive one.
    m->UpDownValue = hitViewPosition.y < f.y ? rnd.Range(-40, -5) : rnd.Range(40, 5);
    m->escape = true;
  }
}

// Publishes the component's state, actions and objects under console names. The callbacks keep
// this component's address, so it has to live as long as they can be called.
void MainCamera::Register(Registry& r) {
  ViewLimits& v = ctx_.view;
  // The limits live in the shared context but go under the same prefix as the component's own
  // fields below, so no name may appear in both lists.
  BindMembers(r, "MainCamera", v,
              {TL_FIELD(ViewLimits, leftLimit), TL_FIELD(ViewLimits, rightLimit),
               TL_FIELD(ViewLimits, upLimit), TL_FIELD(ViewLimits, downLimit),
               TL_FIELD(ViewLimits, gameLeftLimit), TL_FIELD(ViewLimits, gameRightLimit),
               TL_FIELD(ViewLimits, eggLeftLimit), TL_FIELD(ViewLimits, eggRightLimit),
               TL_FIELD(ViewLimits, viewHeight), TL_FIELD(ViewLimits, viewHeight_half),
               TL_FIELD(ViewLimits, viewWidth_half), TL_FIELD(ViewLimits, viewUnit_H),
               TL_FIELD(ViewLimits, viewUnit_W), TL_FIELD(ViewLimits, escapeDistanceFromHit)});

  BindMembers(r, "MainCamera", *this,
              {TL_FIELD(MainCamera, viewRight),
               TL_FIELD(MainCamera, viewLeft),
               TL_FIELD(MainCamera, viewUp),
               TL_FIELD(MainCamera, viewDown),
               TL_FIELD(MainCamera, viewWidth),
               TL_FIELD(MainCamera, viewHeight_6),
               TL_FIELD(MainCamera, viewWidth_6),
               TL_FIELD(MainCamera, viewHeight_4),
               TL_FIELD(MainCamera, GameBackground_H),
               TL_FIELD(MainCamera, GameBackground_W),
               TL_FIELD(MainCamera, GameBackground_H_half),
               TL_FIELD(MainCamera, GameBackground_W_half),
               TL_FIELD(MainCamera, GameBackgroundImage_1_Position),
               TL_FIELD(MainCamera, GameBackgroundImage_2_Position),
               TL_FIELD(MainCamera, GameBackground_portion_int),
               TL_FIELD(MainCamera, GameBackground_rest),
               TL_FIELD(MainCamera, GameBackground_Right),
               TL_FIELD(MainCamera, cameraLimit_Up),
               TL_FIELD(MainCamera, cameraLimit_Down),
               TL_FIELD(MainCamera, cameraLimit_Whale_Up),
               TL_FIELD(MainCamera, cameraLimit_Whale_Down),
               TL_FIELD(MainCamera, MainCameraOrtPosition),
               TL_FIELD(MainCamera, CameraPosition_InGame),
               TL_FIELD(MainCamera, CameraPositionNow),
               TL_FIELD(MainCamera, whale_Y),
               TL_FIELD(MainCamera, whale_Z),
               TL_FIELD(MainCamera, BackgroundImageScale),
               TL_FIELD(MainCamera, BackgroundImagePosition),
               TL_FIELD(MainCamera, CameraShake_LeftTime),
               TL_FIELD(MainCamera, ControlPad_Position),
               TL_FIELD(MainCamera, ControlPad_Gap),
               TL_FIELD(MainCamera, MouseWorldPositon),
               TL_FIELD(MainCamera, Ctrl_distance),
               TL_FIELD(MainCamera, Ctrl_Normalize),
               TL_FIELD(MainCamera, Ctrl_UpDownValue),
               TL_FIELD(MainCamera, hitViewPosition),
               TL_FIELD(MainCamera, distance)});
  // Read through a callback on each request, because the value belongs to the camera and changes
  // with the framing.
  r.BindReadOnly("MainCamera.orthographicSize",
                 [this] { return Json(mainCamera->orthographicSize); });
  r.BindReadOnly("MainCamera.position",
                 [this] { return Vec3Json(mainCamera->gameObject().position()); });

  BindActions(r, "MainCamera", *this,
              {TL_ACTION(MainCamera, ViewSetting,
                         "frame the camera for the aquarium or the stage and set the view limits"),
               TL_ACTION(MainCamera, CameraPositionSet_InGame),
               TL_ACTION(MainCamera, touchContinue), TL_ACTION(MainCamera, touchClick),
               TL_ACTION(MainCamera, ControlPadSet,
                         "put the control pad on the side and at the size the options choose")});

  auto obj = [&](const char* name, Link<SceneObject> MainCamera::*field) {
    // The member pointer is captured by value because the parameter is gone once the helper
    // returns; the link is resolved on each lookup, so a later change to it is seen.
    r.AddObject(std::string("MainCamera.") + name, [this, field] { return (this->*field).ptr(); });
  };
  obj("BackgroundImage", &MainCamera::BackgroundImage);
  obj("GameBackgroundImage_1", &MainCamera::GameBackgroundImage_1);
  obj("GameBackgroundImage_2", &MainCamera::GameBackgroundImage_2);
  obj("UI_Root", &MainCamera::UI_Root);
  obj("Ctrl_Back", &MainCamera::Ctrl_Back);
  obj("Ctrl_Ball", &MainCamera::Ctrl_Ball);
  obj("Ctrl_Back_Left_Rect", &MainCamera::Ctrl_Back_Left_Rect);
  obj("Ctrl_Back_Right_Rect", &MainCamera::Ctrl_Back_Right_Rect);
  obj("Effect_Panel", &MainCamera::Effect_Panel);
  obj("Effect_Panel_Left_Rect", &MainCamera::Effect_Panel_Left_Rect);
  obj("Effect_Panel_Right_Rect", &MainCamera::Effect_Panel_Right_Rect);
  // Registered without the component's prefix, unlike the objects above.
  r.AddObject("Main Camera", [this] { return &mainCamera->gameObject(); });
  // Which holder the pad and the power-up panel sit in.
  r.BindReadOnly("MainCamera.Ctrl_Back.parent",
                 [this] { return Json(Ctrl_Back->parent() ? Ctrl_Back->parent()->name : ""); });
  // A panel without a holder reports an empty name.
  r.BindReadOnly("MainCamera.Effect_Panel.parent", [this] {
    return Json(Effect_Panel->parent() ? Effect_Panel->parent()->name : "");
  });
}

}  // namespace tl
