#pragma once
// UI widgets laid out on a canvas in reference units. The canvas is scaled
// from a reference resolution, so a widget of 90 units is the same share of
// the screen on every window size. Layout follows anchors: a RectTransform's
// rectangle is placed inside its parent's by anchorMin/anchorMax (0..1 of the
// parent), pivot, anchoredPosition and sizeDelta. UI units have y up.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/Image.h"
#include "platform/Math.h"
#include "platform/Scene.h"

namespace tl {

class UiSystem;

struct UiRect {
  float x = 0, y = 0, w = 0, h = 0;  // bottom-left corner and size
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

class RectTransform : public Component {
 public:
  bool Passive() const override { return true; }
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};
  // Rectangle in canvas units, scaled about the pivot by the object's local
  // scale. Objects without a RectTransform parent are placed in the whole
  // canvas.
  UiRect CanvasRect() const;
};

// The root of a UI tree. Draw order is the tree order (later on top).
class Canvas : public Component {
 public:
  bool Passive() const override { return true; }
  Vec2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 0.5f;  // 0 = scale by width, 1 = by height
  // Expand: the canvas is at least the reference size both ways, so a layout
  // made for the reference screen fits every aspect, wide, narrow or
  // portrait; anchors share out the extra room.
  enum class ScreenMatch {
    MatchWidthOrHeight,
    Expand
  } screenMatchMode = ScreenMatch::MatchWidthOrHeight;
  int sortingOrder = 0;
  // Pixels per canvas unit for the current screen.
  float ScaleFactor() const;
  Vec2 CanvasSize() const;  // in canvas units
  Vec2 ScreenToCanvas(Vec2 screen) const { return screen * (1.0f / ScaleFactor()); }
  void OnAttached() override;
  ~Canvas() override;

 private:
  friend class UiSystem;
  UiSystem* registered_ = nullptr;
};

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class UiText : public Component {
 public:
  bool Passive() const override { return true; }
  std::string text;  // UTF-8
  // The layout's own text this field shows in the player's language; empty
  // for texts the game writes at run time (counts, prices).
  std::string textKey;
  Color color{1, 1, 1, 1};
  // Canvas units. A text that does not fit its rectangle wraps, and when it
  // still does not fit it is drawn smaller.
  float fontSize = 28;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool raycastTarget = false;
  bool outline = true;
};

class UiImage : public Component {
 public:
  bool Passive() const override { return true; }
  std::string sprite;  // name of a sprite made by the art module; empty = plain colour
  ImageRef image;      // a picture of its own (a screenshot); takes precedence over `sprite`
  Color color{1, 1, 1, 1};
  enum class Fill { None, Horizontal, Vertical, Radial360 } fill = Fill::None;
  float fillAmount = 1;  // 0..1, used with a fill mode
  bool raycastTarget = true;
  bool preserveAspect = false;
};

// Cuts what is drawn under this object, models included, to its rectangle,
// and lets the pointer reach it only inside: a scrolled list shows the rows
// at its edges in part.
class UiRectMask : public Component {
 public:
  bool Passive() const override { return true; }
};

// A button reacts to a press that starts and ends over it. Handlers are names
// of registered operations, so the layout can bind them as data.
class UiButton : public Component {
 public:
  bool Passive() const override { return true; }
  std::vector<std::string> onClick;  // operation names, run in order
  std::vector<std::function<void()>> onClickFns;
  bool interactable = true;
  // Drawn as a disabled button, yet still pressed and handled: the purse is
  // short, and the press is refused by the handler as before.
  bool looksUnavailable = false;
  Color normalColor{1, 1, 1, 1}, pressedColor{0.78f, 0.78f, 0.78f, 1};
  bool pressed = false;  // pointer went down on it and is held
};

class UiSlider : public Component {
 public:
  bool Passive() const override { return true; }
  float minValue = 0, maxValue = 1, value = 0;
  bool wholeNumbers = false;
  std::vector<std::function<void(float)>> onValueChanged;
  void SetValue(float v);
  bool dragging = false;
};

class UiInputField : public Component {
 public:
  bool Passive() const override { return true; }
  std::string text;
  int characterLimit = 0;  // 0 = no limit
  bool digitsOnly = false;
  bool focused = false;
  std::vector<std::function<void(const std::string&)>> onEndEdit;
  // Byte offset of the caret in `text`, always on a character boundary;
  // edits happen there. Focusing the field puts it at the end; Caret()
  // clamps it to text set from outside.
  size_t caret = 0;
  // Inserts typed or pasted text at the caret, keeping the limit and the
  // digits-only rule; line breaks of a paste are dropped.
  void Type(const std::string& utf8);
  // Deletes the character before / after the caret.
  void Backspace();
  void Delete();
  // Moves the caret one character left or right, or to either end.
  void CaretLeft();
  void CaretRight();
  void CaretHome() { caret = 0; }
  void CaretEnd() { caret = text.size(); }
  size_t Caret() const;
};

// Turns pointer input into button clicks and slider drags, and answers whether
// the pointer is over the UI. Runs before the scene update each frame.
class UiSystem {
 public:
  explicit UiSystem(Engine& engine) : engine_(engine) {}
  void Process();
  // True when the pointer is over an active widget that takes the pointer.
  bool IsPointerOverUI() const;
  bool IsOverUI(Vec2 screen) const;
  // Topmost widget object under a screen point, or nullptr.
  SceneObject* Hit(Vec2 screen) const;
  // Screen-pixel rectangle of a UI object.
  UiRect ScreenRect(const SceneObject& o) const;
  UiInputField* focusedField = nullptr;
  void AddCanvas(Canvas* c);
  void RemoveCanvas(Canvas* c);

 private:
  Engine& engine_;
  SceneObject* pressedObject_ = nullptr;
  std::vector<Canvas*> canvases_;              // every canvas, in creation order
  mutable std::vector<const Canvas*> sorted_;  // reused by hit tests
};

}  // namespace tl
