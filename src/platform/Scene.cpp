/*
 * Keeps the object tree and runs its components. Objects own their components, while the scene
 * holds a second list of raw pointers to the non-passive ones, and that list drives Start, Update
 * and the broadcasts. World transforms are not stored: a read walks up the parents each time.
 * Destroy only sets flags, so pointers stay valid until FlushDestroyed drops the raw pointers and
 * then frees the objects.
 */
#include "platform/Scene.h"

#include <algorithm>

#include "platform/Engine.h"

namespace tl {

Engine& Component::engine() const { return owner_->scene().engine(); }

std::string SceneObject::Path() const {
  std::string path = name;
  for (const SceneObject* p = parent(); p; p = p->parent()) path = p->name + "/" + path;
  return path;
}

SceneObject::SceneObject(Scene& scene, std::string n)
    : name(std::move(n)), scene_(scene), id_(scene.nextId_++) {}

SceneObject::~SceneObject() = default;

// The owner is set before OnAttached, so the hook can already reach its object and scene. Passive
// is asked only here; a different answer later does not move the component in or out of the update
// list.
void SceneObject::Attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  if (!raw->Passive()) scene_.components_.push_back(raw);
  raw->OnAttached();
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorld) {
  if (newParent == parent_) return;
  // Read before the parent changes, since both are computed through it. Without `keepWorld` the
  // local values stay, so the object moves into its new parent's space; scale is not compensated
  // either way.
  Vec3 wp = position();
  Quat wr = rotation();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorld) {
    SetPosition(wp);
    SetRotation(wr);
  }
}

Quat SceneObject::rotation() const {
  return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void SceneObject::SetRotation(Quat world) {
  localRotation = parent_ ? (parent_->rotation().Inverse() * world).Normalized() : world;
}

Vec3 SceneObject::lossyScale() const {
  return parent_ ? Vec3::Scale(parent_->lossyScale(), localScale) : localScale;
}

Vec3 SceneObject::TransformPoint(Vec3 p) const {
  Vec3 local = localRotation * Vec3::Scale(localScale, p) + localPosition;
  return parent_ ? parent_->TransformPoint(local) : local;
}

Vec3 SceneObject::position() const {
  return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

// Undoes the parent's transform in reverse: offset, rotation, then scale. Under an unrotated
// parent at x 10 with scale 2, world x 16 becomes local (16 - 10) / 2 = 3. An axis whose scale is
// zero gets 0 rather than a division by zero.
void SceneObject::SetPosition(Vec3 world) {
  if (!parent_) {
    localPosition = world;
    return;
  }
  Vec3 rel = parent_->rotation().Inverse() * (world - parent_->position());
  Vec3 s = parent_->lossyScale();
  localPosition = {s.x != 0 ? rel.x / s.x : 0, s.y != 0 ? rel.y / s.y : 0,
                   s.z != 0 ? rel.z / s.z : 0};
}

SceneObject* SceneObject::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (auto* ch : children_) {
    if (ch->name == head) {
      if (slash == std::string_view::npos) return ch;
      // Siblings may share a name, so a failed descent goes on to the next match instead of giving
      // up.
      if (auto* r = ch->Find(path.substr(slash + 1))) return r;
    }
  }
  return nullptr;
}

Scene::~Scene() {
  // Components may hold pointers into each other; clear the update list first.
  components_.clear();
  objects_.clear();
}

SceneObject* Scene::Create(std::string name, SceneObject* parent) {
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject* o = objects_.back().get();
  if (parent) o->SetParent(parent);
  return o;
}

void Scene::Destroy(SceneObject* obj) {
  if (!obj || obj->destroyed_) return;
  obj->destroyed_ = true;
  obj->active_ = false;
  for (auto& c : obj->components_) c->destroyed_ = true;
  for (auto* ch : obj->children_) Destroy(ch);
  pendingDestroy_ = true;
}

void Scene::Update() {
  // Index loop: components created during this pass join next frame.
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c->destroyed_ || !c->enabled || !c->owner_->activeInHierarchy()) continue;
    if (!c->started_) {
      c->started_ = true;
      c->Start();
      // Start may have destroyed, disabled or deactivated its own object, so the test is repeated
      // before Update.
      if (c->destroyed_ || !c->enabled || !c->owner_->activeInHierarchy()) continue;
    }
    c->Update();
  }
}

void Scene::StartPending() {
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c->started_ || c->destroyed_ || !c->enabled || !c->owner_->activeInHierarchy()) continue;
    c->started_ = true;
    c->Start();
  }
}

void Scene::FlushDestroyed() {
  if (!pendingDestroy_) return;
  pendingDestroy_ = false;
  // Has to come before the objects are freed: the test reads each component through its raw
  // pointer.
  components_.erase(std::remove_if(components_.begin(), components_.end(),
                                   [](Component* c) { return c->destroyed_; }),
                    components_.end());
  // Detach destroyed roots of destroyed subtrees from live parents.
  for (auto& o : objects_) {
    if (o->destroyed_ && o->parent_ && !o->parent_->destroyed_) {
      auto& sib = o->parent_->children_;
      sib.erase(std::remove(sib.begin(), sib.end(), o.get()), sib.end());
      o->parent_ = nullptr;
    }
  }
  objects_.erase(
      std::remove_if(objects_.begin(), objects_.end(),
                     [](const std::unique_ptr<SceneObject>& o) { return o->destroyed_; }),
      objects_.end());
}

void Scene::BroadcastPause(bool paused) {
  // The size is read afresh each round, so components that a handler adds are notified too.
  for (size_t i = 0; i < components_.size(); ++i)
    if (!components_[i]->destroyed_) components_[i]->OnApplicationPause(paused);
}

void Scene::BroadcastQuit() {
  for (size_t i = 0; i < components_.size(); ++i)
    if (!components_[i]->destroyed_) components_[i]->OnApplicationQuit();
}

}  // namespace tl
