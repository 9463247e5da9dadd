/*
 * Lays out widgets, edits text fields and turns pointer state into widget events. A RectTransform
 * works out its rectangle in canvas units from its parent's, and UiSystem multiplies it by the
 * canvas scale to get pixels for hit tests and slider drags. Canvases register themselves when
 * attached and unregister in their destructor, so the UiSystem has to outlive them. Process
 * carries the pressed object and the focused field from one call to the next, which is how a
 * release is matched to its press.
 */
#include "platform/Ui.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"

namespace tl {

namespace {

const Canvas* FindCanvas(const SceneObject* o) {
  for (; o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>()) return c;
  return nullptr;
}

}  // namespace

void Canvas::OnAttached() { engine().ui.AddCanvas(this); }

// registered_ stays null on a canvas that was never attached, and then there is nothing to undo.
Canvas::~Canvas() {
  if (registered_) registered_->RemoveCanvas(this);
}

void UiSystem::AddCanvas(Canvas* c) {
  canvases_.push_back(c);
  c->registered_ = this;
}

// Keeps the order of the canvases that remain; Hit relies on it to settle equal sorting orders.
void UiSystem::RemoveCanvas(Canvas* c) {
  canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end());
}

// Expand takes the smaller ratio, so neither side of the canvas falls below the reference:
// 1280x1440 against 1280x720 gives min(1, 2) = 1 and a canvas of 1280x1440.
float Canvas::ScaleFactor() const {
  const Screen& s = engine().screen;
  if (screenMatchMode == ScreenMatch::Expand)
    return std::min(static_cast<float>(s.width) / referenceResolution.x,
                    static_cast<float>(s.height) / referenceResolution.y);
  // Blending logarithms makes doubling and halving cancel out: ratios 2 and 0.5 at a match of 0.5
  // give log2 values 1 and -1, hence a factor of 1, where a plain average would give 1.25.
  float lw = std::log2(static_cast<float>(s.width) / referenceResolution.x);
  float lh = std::log2(static_cast<float>(s.height) / referenceResolution.y);
  return std::exp2(lw + (lh - lw) * matchWidthOrHeight);
}

Vec2 Canvas::CanvasSize() const {
  const Screen& s = engine().screen;
  float f = ScaleFactor();
  return {static_cast<float>(s.width) / f, static_cast<float>(s.height) / f};
}

// Recurses up the parents and caches nothing, so a moved parent takes effect at once. Only the
// direct parent counts: if it has no RectTransform, the whole canvas is the frame, and without a
// canvas the frame is an empty rectangle at the origin.
UiRect RectTransform::CanvasRect() const {
  UiRect p;
  const SceneObject* par = gameObject().parent();
  const RectTransform* prt = par ? par->GetComponent<RectTransform>() : nullptr;
  if (prt) {
    p = prt->CanvasRect();
  } else if (const Canvas* c = FindCanvas(&gameObject())) {
    Vec2 sz = c->CanvasSize();
    p = {0, 0, sz.x, sz.y};
  }
  // With anchors 0 and 1 in a parent 400 wide at x = 0, a sizeDelta.x of -20 gives w = 380; a
  // centred pivot puts px at 200 and the left edge at 10, a margin of 10 on both sides.
  float ax0 = p.x + p.w * anchorMin.x, ax1 = p.x + p.w * anchorMax.x;
  float ay0 = p.y + p.h * anchorMin.y, ay1 = p.y + p.h * anchorMax.y;
  // The object's own scale grows or shrinks the rectangle about its pivot.
  const Vec3 sc = gameObject().localScale;
  float w = ((ax1 - ax0) + sizeDelta.x) * sc.x, h = ((ay1 - ay0) + sizeDelta.y) * sc.y;
  float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
  float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
  return {px - w * pivot.x, py - h * pivot.y, w, h};
}

// An unchanged value returns early, so setting the same value from a callback does not recurse.
// The loop walks the live list: a callback must not add or remove entries.
void UiSlider::SetValue(float v) {
  v = Clamp(v, minValue, maxValue);
  if (wholeNumbers) v = std::round(v);
  if (v == value) return;
  value = v;
  for (auto& f : onValueChanged) f(value);
}

namespace {
bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }
}  // namespace

// The end of the text counts as a boundary and is never read. An offset inside a sequence moves
// back to its first byte: in a text of one two-byte character, 1 becomes 0.
size_t UiInputField::Caret() const {
  size_t c = std::min(caret, text.size());
  while (c > 0 && c < text.size() && IsContinuation(static_cast<unsigned char>(text[c]))) --c;
  return c;
}

// Both the limit and `count` are in characters, while `at` is in bytes.
void UiInputField::Type(const std::string& utf8) {
  size_t at = Caret();
  size_t count = 0;
  for (unsigned char b : text) count += !IsContinuation(b);
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    // The lead byte tells the length: 0xE2 >> 4 is 14, so three bytes. A sequence cut off at the
    // end of the input is shortened by substr.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    std::string ch = utf8.substr(i, len);
    i += len;
    if (ch == "\n" || ch == "\r") continue;
    // The size test also turns away digits of other scripts, which take several bytes.
    if (digitsOnly && !(ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9')) continue;
    // Tested after the filters, so dropped characters do not use up the limit.
    if (characterLimit > 0 && static_cast<int>(count) >= characterLimit) break;
    text.insert(at, ch);
    at += ch.size();
    ++count;
  }
  caret = at;
}

// Steps back over continuation bytes to the lead byte, so a whole character goes: with a one-byte
// and a two-byte character and the caret at 3, bytes 1 and 2 are erased and the caret lands on 1.
void UiInputField::Backspace() {
  size_t at = Caret();
  if (at == 0) return;
  size_t from = at - 1;
  while (from > 0 && IsContinuation(static_cast<unsigned char>(text[from]))) --from;
  text.erase(from, at - from);
  caret = from;
}

void UiInputField::Delete() {
  size_t at = Caret();
  if (at >= text.size()) return;
  size_t to = at + 1;
  while (to < text.size() && IsContinuation(static_cast<unsigned char>(text[to]))) ++to;
  text.erase(at, to - at);
  caret = at;
}

void UiInputField::CaretLeft() {
  size_t at = Caret();
  if (at == 0) return;
  --at;
  while (at > 0 && IsContinuation(static_cast<unsigned char>(text[at]))) --at;
  caret = at;
}

void UiInputField::CaretRight() {
  size_t at = Caret();
  if (at >= text.size()) return;
  ++at;
  while (at < text.size() && IsContinuation(static_cast<unsigned char>(text[at]))) ++at;
  caret = at;
}

// Only scales, with no flip of y, so points compared with the result need a bottom-left origin
// too.
UiRect UiSystem::ScreenRect(const SceneObject& o) const {
  auto* rt = o.GetComponent<RectTransform>();
  const Canvas* c = FindCanvas(&o);
  if (!rt || !c) return {};
  UiRect r = rt->CanvasRect();
  float f = c->ScaleFactor();
  return {r.x * f, r.y * f, r.w * f, r.h * f};
}

namespace {

// Buttons, sliders and input fields take the pointer whatever their image's raycastTarget says,
// and a button does so even when it is not interactable.
bool TakesPointer(const SceneObject& o) {
  if (auto* img = o.GetComponent<UiImage>(); img && img->enabled && img->raycastTarget) return true;
  if (auto* t = o.GetComponent<UiText>(); t && t->enabled && t->raycastTarget) return true;
  if (o.GetComponent<UiButton>() || o.GetComponent<UiSlider>() || o.GetComponent<UiInputField>())
    return true;
  return false;
}

// Visits parents before children and siblings in order, overwriting `best`, so the last match is
// the one drawn on top. Without a mask, a child can be hit outside its parent's rectangle.
void Collect(const UiSystem& ui, const SceneObject& o, Vec2 p, SceneObject*& best) {
  if (!o.activeSelf()) return;
  const bool has = o.GetComponent<RectTransform>() != nullptr;
  if (has && TakesPointer(o) && ui.ScreenRect(o).Contains(p)) best = const_cast<SceneObject*>(&o);
  // Nothing under a mask takes the pointer outside the mask's rectangle.
  if (const auto* m = o.GetComponent<UiRectMask>();
      has && m && m->enabled && !ui.ScreenRect(o).Contains(p))
    return;
  for (auto* ch : o.children()) Collect(ui, *ch, p, best);
}

}  // namespace

SceneObject* UiSystem::Hit(Vec2 screen) const {
  // A member buffer: hit tests run on every pointer frame and must not allocate.
  std::vector<const Canvas*>& canvases = sorted_;
  canvases.clear();
  for (const Canvas* c : canvases_)
    if (c->gameObject().activeInHierarchy()) canvases.push_back(c);
  // Insertion sort: stable, allocation-free, and there are only a few canvases.
  for (size_t i = 1; i < canvases.size(); ++i)
    for (size_t j = i; j > 0 && canvases[j - 1]->sortingOrder > canvases[j]->sortingOrder; --j)
      std::swap(canvases[j - 1], canvases[j]);
  SceneObject* best = nullptr;
  // Higher sorting orders come later and overwrite earlier hits; among equals the canvas created
  // last wins.
  for (auto* c : canvases) Collect(*this, c->gameObject(), screen, best);
  return best;
}

bool UiSystem::IsOverUI(Vec2 screen) const { return Hit(screen) != nullptr; }

bool UiSystem::IsPointerOverUI() const { return IsOverUI(engine_.input.pointerPosition); }

namespace {

// The widget that handles a press: the hit object or its nearest ancestor
// with a button, slider or input field.
SceneObject* Handler(SceneObject* o) {
  for (; o; o = o->parent())
    if (o->GetComponent<UiButton>() || o->GetComponent<UiSlider>() ||
        o->GetComponent<UiInputField>())
      return o;
  return nullptr;
}

// A bar 200 pixels wide at x = 100 with the pointer at 150 gives 0.25, so a range of 0 to 10
// yields 2.5. Clamp01 holds the end value when the pointer leaves the bar.
void DragSlider(const UiSystem& ui, SceneObject& o, Vec2 p) {
  auto* s = o.GetComponent<UiSlider>();
  UiRect r = ui.ScreenRect(o);
  if (!s || r.w <= 0) return;
  s->SetValue(s->minValue + (s->maxValue - s->minValue) * Clamp01((p.x - r.x) / r.w));
}

}  // namespace

void UiSystem::Process() {
  const Input& in = engine_.input;
  // A field whose menu was closed takes no more typing.
  if (focusedField && !focusedField->gameObject().activeInHierarchy()) {
    // Unlike a press elsewhere, this way of losing focus does not run onEndEdit.
    focusedField->focused = false;
    focusedField = nullptr;
  }
  if (pressedObject_ && !pressedObject_->activeInHierarchy()) {
    if (auto* b = pressedObject_->GetComponent<UiButton>()) b->pressed = false;
    pressedObject_ = nullptr;
  }
  if (in.pointerDown) {
    SceneObject* h = Handler(Hit(in.pointerPosition));
    pressedObject_ = h;
    UiInputField* field = h ? h->GetComponent<UiInputField>() : nullptr;
    if (focusedField && focusedField != field) {
      focusedField->focused = false;
      for (auto& f : focusedField->onEndEdit) f(focusedField->text);
    }
    // Only a newly focused field gets its caret moved; a second press on the same field leaves it
    // in place.
    if (field && focusedField != field) field->caret = field->text.size();
    focusedField = field;
    if (field) field->focused = true;
    if (h) {
      if (auto* b = h->GetComponent<UiButton>(); b && b->interactable) b->pressed = true;
      if (auto* s = h->GetComponent<UiSlider>()) {
        s->dragging = true;
        DragSlider(*this, *h, in.pointerPosition);
      }
    }
  } else if (pressedObject_ && in.pointerHeld) {
    if (auto* s = pressedObject_->GetComponent<UiSlider>(); s && s->dragging)
      DragSlider(*this, *pressedObject_, in.pointerPosition);
  }
  // Not an else branch: a press and release within one frame still clicks.
  if (in.pointerUp && pressedObject_) {
    SceneObject* o = pressedObject_;
    pressedObject_ = nullptr;
    if (auto* s = o->GetComponent<UiSlider>()) s->dragging = false;
    if (auto* b = o->GetComponent<UiButton>()) {
      // UiScrollView clears `pressed` when a press turns into a drag, and that is what stops the
      // click here.
      bool was = b->pressed;
      b->pressed = false;
      if (was && b->interactable && Handler(Hit(in.pointerPosition)) == o) {
        // Copy: a handler may rebind the button.
        auto names = b->onClick;
        auto fns = b->onClickFns;
        for (auto& n : names) engine_.registry.CallQuiet(n);
        for (auto& f : fns) f();
      }
    }
  }
}

}  // namespace tl
