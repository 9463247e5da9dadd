#pragma once
// The scene camera: the aquarium and stage framings with the view-limit
// record, the stage follow over a two-tile backdrop with the camera shake,
// and the player's finger (aquarium taps, the stage control pad, the back
// key).
//
// World axes: y up, z rightwards on screen, x depth. The camera sits at depth
// 910 and looks towards smaller x; the view is measured on the plane x = 0.
#include "platform/Camera.h"
#include "platform/Link.h"
#include "platform/Scene.h"
#include "state/GameContext.h"

namespace tl {

class FishObject;
class Sound_Control;
class UI_Control;

class MainCamera : public Component {
 public:
  explicit MainCamera(GameContext& ctx) : ctx_(ctx) {}

  // Scene references.
  Link<Camera> mainCamera{this, "MainCamera.mainCamera"};
  Link<SceneObject> BackgroundImage{this, "MainCamera.BackgroundImage"};  // aquarium backdrop
  Link<SceneObject> GameBackgroundImage_1{this, "MainCamera.GameBackgroundImage_1"};  // stage tiles
  Link<SceneObject> GameBackgroundImage_2{this, "MainCamera.GameBackgroundImage_2"};
  Link<FishObject> fishObject{this,
                              "MainCamera.fishObject"};  // FishObject; through it the player's fish
  Link<UI_Control> uiControl{this, "MainCamera.uiControl"};  // UI_Control
  Link<Sound_Control> sound{this, "MainCamera.sound"};       // Sound_Control
  // Control pad. UI_Root is the canvas of the pad; its world units per UI unit
  // stand for the "local scale" of a camera-space canvas.
  Link<SceneObject> UI_Root{this, "MainCamera.UI_Root"};
  Link<SceneObject> Ctrl_Back{this, "MainCamera.Ctrl_Back"};
  Link<SceneObject> Ctrl_Ball{this, "MainCamera.Ctrl_Ball"};
  Link<SceneObject> Ctrl_Back_Left_Rect{this, "MainCamera.Ctrl_Back_Left_Rect"};
  Link<SceneObject> Ctrl_Back_Right_Rect{this, "MainCamera.Ctrl_Back_Right_Rect"};
  Link<SceneObject> Effect_Panel{this, "MainCamera.Effect_Panel"};
  Link<SceneObject> Effect_Panel_Left_Rect{this, "MainCamera.Effect_Panel_Left_Rect"};
  Link<SceneObject> Effect_Panel_Right_Rect{this, "MainCamera.Effect_Panel_Right_Rect"};

  // Measured view (world units on the plane x = 0).
  float viewRight = 3, viewLeft = -3, viewUp = 2, viewDown = -2, viewWidth = 0;
  float viewHeight_6 = 0, viewWidth_6 = 0, viewHeight_4 = 0;
  // Stage backdrop tiles.
  float GameBackground_H = 0, GameBackground_W = 0;
  float GameBackground_H_half = 0, GameBackground_W_half = 0;
  Vec3 GameBackgroundImage_1_Position{-80, 0, 0}, GameBackgroundImage_2_Position{-80, 0, 0};
  int GameBackground_portion_int = 0;
  float GameBackground_rest = 0;
  bool GameBackground_Right = true;
  // Stage camera bounds: camera y range, and the player heights that pin it.
  float cameraLimit_Up = 0, cameraLimit_Down = 0;
  float cameraLimit_Whale_Up = 0, cameraLimit_Whale_Down = 0;
  Vec3 MainCameraOrtPosition{910, 0, 0};
  Vec3 CameraPosition_InGame{910, 0, 0};  // stage target; x never changes
  Vec3 CameraPositionNow;
  float whale_Y = 0, whale_Z = 0;
  Vec3 BackgroundImageScale;
  Vec3 BackgroundImagePosition{-80, 0, 0};
  float CameraShake_LeftTime = -1;  // seconds of shake left; -1 none

  // Pad and tap state.
  Vec3 ControlPad_Position;  // world centre of the pad's base
  float ControlPad_Gap = 0;  // the knob's travel, world units
  Vec3 MouseWorldPositon;    // where the knob is drawn
  float Ctrl_distance = 0;
  Vec3 Ctrl_Normalize;
  float Ctrl_UpDownValue = 0;  // degrees
  Vec3 hitViewPosition{-2, 0, 0};
  float distance = 0;

  void Start() override;
  // Per frame: back key to the UI controller, then the pad (stage side) or
  // the tap (aquarium side).
  void Update() override;
  // Applies the framing Data.GamePlaying selects and recomputes the limits.
  void ViewSetting();
  // One follow step of the stage camera, then the backdrop tiling.
  void CameraPositionSet_InGame();
  void touchContinue();
  void touchClick();
  // Places the pad and the power-up panel on opposite sides by
  // Data.ControlPad_RightCheck and measures the knob's travel.
  void ControlPadSet();
  void Register(Registry& r);

  // World units per UI unit of the pad's canvas.
  float UiWorldScale() const;
  // World point at the centre of a UI object, on the plane x = 0.
  Vec3 UiWorldPosition(const SceneObject& o) const;
  // Moves a UI object so that its centre shows at a world point.
  void SetUiWorldPosition(SceneObject& o, Vec3 world) const;

 private:
  void MeasureView();
  void CameraShake();
  GameContext& ctx_;
};

}  // namespace tl
