#pragma once
// A link from one component to another that the scene sets once while it
// wires the game, for a component that cannot work without it. Following an
// unset link throws std::logic_error naming it ("Data.Admob"), where a raw
// pointer would crash or a guard would skip the work without a word; the
// scene's check (scene/LinkCheck.h) names every unset link as soon as the
// scene is built. A link the component can truly do without stays a plain
// pointer with a guard and a comment saying why.
#include <stdexcept>
#include <string>

#include "platform/Scene.h"

namespace tl {

class LinkBase {
 public:
  LinkBase(const LinkBase&) = delete;
  LinkBase& operator=(const LinkBase&) = delete;
  // "Component.member", as the console names the component's fields.
  const char* name() const { return name_; }
  bool set() const { return target_ != nullptr; }
  explicit operator bool() const { return set(); }

 protected:
  // Registers the link with `owner`, whose member it is.
  LinkBase(Component* owner, const char* name) : name_(name) { owner->links_.push_back(this); }
  ~LinkBase() = default;
  [[noreturn]] void Missing() const {
    throw std::logic_error(std::string("the link ") + name_ + " is not set");
  }
  void* target_ = nullptr;

 private:
  const char* name_;
};

template <class T>
class Link : public LinkBase {
 public:
  Link(Component* owner, const char* name) : LinkBase(owner, name) {}
  Link& operator=(T* target) {
    target_ = target;
    return *this;
  }
  // The linked component; throws std::logic_error while the link is unset.
  T& get() const {
    if (!target_) Missing();
    return *static_cast<T*>(target_);
  }
  T* operator->() const { return &get(); }
  T& operator*() const { return get(); }
  // The target or nullptr, for handing on where a null is allowed (the
  // scene's check has named an unset link by then).
  T* ptr() const { return static_cast<T*>(target_); }
  operator T*() const { return ptr(); }
};

}  // namespace tl
