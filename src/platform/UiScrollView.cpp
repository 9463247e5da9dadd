/*
 * Scrolls a stacked list by keeping one number, `offset`, and placing everything from it. Update
 * turns wheel, drag and bar input into a new offset, which may be out of range until Layout, its
 * last step, clamps it. Layout then moves the content, switches rows on or off and fits the bar's
 * handle. Pointer distances are in pixels and the offset is in canvas units, so drags are
 * converted on the way.
 */
#include "platform/UiScrollView.h"

#include <algorithm>

#include "platform/Engine.h"

namespace tl {

namespace {

// sizeDelta alone gives the height because Layout sets both vertical anchors of a row to the same
// value, leaving no stretch.
float HeightOf(const SceneObject& o) {
  const auto* rt = o.GetComponent<RectTransform>();
  return rt ? rt->sizeDelta.y * o.localScale.y : 0.0f;
}

}  // namespace

// Inactive children count as well, since Layout itself switches off rows out of view. Three rows
// of 100 with a spacing of 10 give 320, as gaps lie only between rows.
float UiScrollView::ContentHeight() const {
  if (!content) return 0;
  float h = 0;
  int n = 0;
  for (const SceneObject* ch : content->children()) {
    if (!ch->GetComponent<RectTransform>()) continue;
    h += HeightOf(*ch);
    ++n;
  }
  return n > 0 ? h + spacing * static_cast<float>(n - 1) : 0.0f;
}

float UiScrollView::ViewportHeight() const {
  const auto* rt = gameObject().GetComponent<RectTransform>();
  return rt ? rt->CanvasRect().h : 0.0f;
}

float UiScrollView::MaxOffset() const { return std::max(0.0f, ContentHeight() - ViewportHeight()); }

float UiScrollView::NormalizedPosition() const {
  const float m = MaxOffset();
  return m > 0 ? offset / m : 0.0f;
}

void UiScrollView::SetNormalizedPosition(float t) { offset = Clamp01(t) * MaxOffset(); }

// A row at 220 with height 100 in a view of 300 at offset 0 ends at 320, so the offset becomes 20.
// The bottom test runs last, so a row taller than the view shows its lower end.
void UiScrollView::ScrollIntoView(const SceneObject* child) {
  if (!content) return;
  float top = 0;
  for (const SceneObject* ch : content->children()) {
    if (!ch->GetComponent<RectTransform>()) continue;
    const float h = HeightOf(*ch);
    if (ch == child) {
      const float view = ViewportHeight();
      if (top < offset) offset = top;
      if (top + h > offset + view) offset = top + h - view;
      offset = Clamp(offset, 0.0f, MaxOffset());
      return;
    }
    top += h + spacing;
  }
}

void UiScrollView::Layout() {
  offset = Clamp(offset, 0.0f, MaxOffset());
  const float view = ViewportHeight();
  if (content) {
    if (auto* crt = content->GetComponent<RectTransform>()) {
      crt->anchorMin = {0, 1};
      crt->anchorMax = {1, 1};
      crt->pivot = {0.5f, 1};
      crt->sizeDelta = {0, ContentHeight()};
      // With y up, a positive offset lifts the content and brings lower rows into view.
      crt->anchoredPosition = {0, offset};
    }
    float top = 0;
    // The active state of each row is set here on every pass, so a row hidden by other code comes
    // back once it is in view.
    for (SceneObject* ch : content->children()) {
      auto* rt = ch->GetComponent<RectTransform>();
      if (!rt) continue;
      const float h = HeightOf(*ch);
      rt->anchorMin = rt->anchorMax = {0.5f, 1};
      rt->pivot = {0.5f, 1};
      rt->anchoredPosition = {0, -top};
      // A child partly inside shows in part (a UiRectMask on the viewport
      // cuts it); one wholly outside is switched off, so long lists cost
      // only their visible rows.
      ch->SetActive(top + h > offset && top < offset + view);
      top += h + spacing;
    }
  }
  if (scrollBar && scrollHandle) {
    auto* track = scrollBar->GetComponent<RectTransform>();
    auto* handle = scrollHandle->GetComponent<RectTransform>();
    const float total = ContentHeight();
    if (track && handle) {
      const float trackH = track->CanvasRect().h;
      const float share = total > view && total > 0 ? view / total : 1.0f;
      // A view of 300 over a total of 1200 on a track of 300 gives a handle of 75. It does not
      // shrink below 40 units, or below the track's height if that is less.
      const float h = std::max(trackH * share, std::min(40.0f, trackH));
      handle->anchorMin = handle->anchorMax = {0.5f, 1};
      handle->pivot = {0.5f, 1};
      handle->sizeDelta.y = h;
      handle->anchoredPosition = {0, -(trackH - h) * NormalizedPosition()};
    }
    scrollBar->SetActive(total > view);
  }
}

// Clears the whole subtree because the scroll view does not know which button was pressed;
// UiSystem::Process then finds `pressed` false on release.
void UiScrollView::CancelPresses(SceneObject& o) {
  if (auto* b = o.GetComponent<UiButton>()) b->pressed = false;
  for (SceneObject* ch : o.children()) CancelPresses(*ch);
}

void UiScrollView::Update() {
  const Input& in = engine().input;
  UiSystem& ui = engine().ui;
  const UiRect view = ui.ScreenRect(gameObject());
  const float units = ViewportHeight();
  const float pixelsPerUnit = units > 0 ? view.h / units : 1.0f;
  const UiRect bar =
      scrollBar && scrollBar->activeInHierarchy() ? ui.ScreenRect(*scrollBar) : UiRect{};
  // The handle's centre follows the pointer along the bar.
  const float handleH = scrollHandle ? ui.ScreenRect(*scrollHandle).h : 0.0f;
  // A bar from y = 100 to 300 with a handle of 50 maps a pointer at 275 to 0 and one at 125 to 1.
  // A handle that fills the bar has no travel, and the test avoids dividing by zero.
  auto barTo = [&](float y) {
    if (bar.h > handleH)
      SetNormalizedPosition((bar.y + bar.h - y - handleH * 0.5f) / (bar.h - handleH));
  };
  if (in.wheel != 0 && view.Contains(in.pointerPosition)) offset -= in.wheel * wheelStep;
  if (in.pointerDown) {
    onBar_ = bar.h > 0 && bar.Contains(in.pointerPosition);
    pressInside_ = onBar_ || view.Contains(in.pointerPosition);
    dragging_ = false;
    pressY_ = in.pointerPosition.y;
    pressOffset_ = offset;
    if (onBar_) barTo(in.pointerPosition.y);
  } else if (in.pointerHeld && pressInside_) {
    if (onBar_) {
      barTo(in.pointerPosition.y);
    } else {
      const float dy = in.pointerPosition.y - pressY_;
      if (!dragging_ && std::abs(dy) > dragThreshold) {
        // A press that turned into a drag is not a click on what it began on.
        dragging_ = true;
        if (content) CancelPresses(*content);
      }
      // Measured from where the press began instead of added up by frame, so clamping at an end
      // causes no drift between pointer and list.
      if (dragging_) offset = pressOffset_ + dy / pixelsPerUnit;
    }
  }
  if (!in.pointerHeld) pressInside_ = onBar_ = dragging_ = false;
  Layout();
}

}  // namespace tl
