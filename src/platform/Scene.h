#pragma once
// Scene objects and components: the small engine core the game runs on.
//
// A SceneObject has a name, a tag, a transform (local position, rotation and
// scale under an optional parent) and an active flag with active-in-hierarchy
// semantics. It owns its components. The Scene owns every object; objects are
// never freed during a frame (Destroy takes effect at the end of the frame).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace tl {

class Scene;
class SceneObject;
class LinkBase;
struct Engine;

class Component {
 public:
  virtual ~Component() = default;
  // Runs once, before the first Update on an active object.
  virtual void Start() {}
  // Runs every frame while the object is active in the hierarchy and enabled.
  virtual void Update() {}
  // Application notifications, broadcast to every component.
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  // Runs once when the component is added to its object.
  virtual void OnAttached() {}
  // A passive component has no Start, Update or notifications of its own
  // (layout, looks, colliders): the scene then never visits it, which keeps
  // a frame's cost to the components that act.
  virtual bool Passive() const { return false; }

  SceneObject& gameObject() const { return *owner_; }
  const SceneObject* owner() const { return owner_; }
  Engine& engine() const;
  bool enabled = true;
  // The component's checked links to others (platform/Link.h), in the order
  // they are declared.
  const std::vector<const LinkBase*>& links() const { return links_; }

 private:
  friend class SceneObject;
  friend class Scene;
  friend class LinkBase;
  std::vector<const LinkBase*> links_;
  SceneObject* owner_ = nullptr;
  bool started_ = false;
  bool destroyed_ = false;
};

class SceneObject {
 public:
  SceneObject(Scene& scene, std::string name);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  std::string name;
  std::string tag = "Untagged";
  // The names from the root down, joined by "/" ("Canvas/Main_Menu/OptionBtn").
  std::string Path() const;

  // Local transform, relative to the parent.
  Vec3 localPosition;
  Quat localRotation;
  Vec3 localScale = Vec3::One();

  SceneObject* parent() const { return parent_; }
  const std::vector<SceneObject*>& children() const { return children_; }
  // Re-parents; with `keepWorld` the world position and rotation are kept.
  void SetParent(SceneObject* newParent, bool keepWorld = false);

  Vec3 position() const;
  void SetPosition(Vec3 world);
  Quat rotation() const;
  void SetRotation(Quat world);
  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }
  Vec3 lossyScale() const;
  // World point of a point given in this object's local space.
  Vec3 TransformPoint(Vec3 local) const;

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (!o->active_) return false;
    return true;
  }
  void SetActive(bool active) { active_ = active; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren() const {
    if (auto* t = GetComponent<T>()) return t;
    for (auto* ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Child by name; "a/b" descends. Returns nullptr when absent.
  SceneObject* Find(std::string_view path) const;
  SceneObject* Child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }

  Scene& scene() const { return scene_; }
  uint64_t id() const { return id_; }

 private:
  friend class Scene;
  void Attach(std::unique_ptr<Component> c);
  Scene& scene_;
  uint64_t id_;
  bool active_ = true;
  bool destroyed_ = false;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

class Scene {
 public:
  explicit Scene(Engine& engine) : engine_(engine) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  SceneObject* Create(std::string name, SceneObject* parent = nullptr);
  // Marks the object and its children for removal at the end of the frame.
  void Destroy(SceneObject* obj);

  // Starts new components, then updates every active one, in creation order.
  void Update();
  // Runs Start on every component of an active object that has not started;
  // used once at start-up so the game is ready before its first frame.
  void StartPending();
  // Frees destroyed objects. Called by the engine at the end of each frame.
  void FlushDestroyed();
  void BroadcastPause(bool paused);
  void BroadcastQuit();

  const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
  size_t componentCount() const { return components_.size(); }
  Engine& engine() const { return engine_; }

 private:
  friend class SceneObject;
  Engine& engine_;
  uint64_t nextId_ = 1;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<Component*> components_;  // update order
  bool pendingDestroy_ = false;
};

}  // namespace tl
