#pragma once
// A vertical scrolling list. The children of `content` are stacked from the
// top of this object's rectangle (the viewport), each as tall as its
// rectangle times its local scale, `spacing` units apart. The mouse wheel, a
// drag that starts inside the viewport and a press or drag on `scrollBar`
// move the list. Children wholly outside the viewport are switched off; give
// the viewport a UiRectMask so that those at its edges show in part.
#include "platform/Scene.h"
#include "platform/Ui.h"

namespace tl {

class UiScrollView : public Component {
 public:
  SceneObject* content = nullptr;       // RectTransform child of this object
  SceneObject* scrollBar = nullptr;     // the track, a RectTransform with an image
  SceneObject* scrollHandle = nullptr;  // child of the track, moved and sized by the list
  float spacing = 0;                    // canvas units between children
  float wheelStep = 120;                // canvas units per wheel notch
  float dragThreshold = 10;             // pixels before a press becomes a drag

  // Canvas units the list is scrolled down from its top, 0..MaxOffset().
  float offset = 0;

  float ContentHeight() const;
  float ViewportHeight() const;
  float MaxOffset() const;
  // 0 at the top, 1 at the bottom.
  float NormalizedPosition() const;
  void SetNormalizedPosition(float t);
  // Scrolls the least distance that shows `child` (a child of `content`) whole.
  void ScrollIntoView(const SceneObject* child);
  // Places the children for the current offset; runs every frame.
  void Layout();
  void Update() override;
  bool dragging() const { return dragging_; }

 private:
  void CancelPresses(SceneObject& o);
  bool pressInside_ = false, onBar_ = false, dragging_ = false;
  float pressY_ = 0, pressOffset_ = 0;
};

}  // namespace tl
