#pragma once
// Components live on nodes. Every component gets the life-cycle hooks; a Behaviour also
// takes part in the per-frame updates.
#include <string>

#include "engine/Object.h"
#include "engine/Reflect.h"

namespace engine {

class Node;
class Collider2D;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  static const TypeInfo& StaticType();
  virtual const TypeInfo& GetType() const { return StaticType(); }
  static void Reflect(TypeBuilder<Component>& t);

  // The owning node; never null while the component is attached.
  Node* GetNode() const { return node; }

  bool IsEnabled() const { return enabled; }
  void SetEnabled(bool value);
  // Enabled and on a node that is active in the hierarchy.
  bool IsActiveAndEnabled() const;

  // Copies the serialised fields from another component of the same type (used by
  // cloning); override to copy more, calling the base first.
  virtual void CopyFrom(const Component& source, const CloneContext& ctx);

  // ---- hooks ----
  // When the component is created on an active node, or when its node first becomes active.
  virtual void Awake() {}
  // Each time the component becomes active and enabled.
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  // Before its first update, once it is active and enabled.
  virtual void Start() {}
  // When it is destroyed (only after Awake ran).
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool hasFocus) {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationQuit() {}
  // Trigger contacts: `other` is the collider of the other party.
  virtual void OnTriggerEnter2D(Collider2D* other) {}
  virtual void OnTriggerExit2D(Collider2D* other) {}

 protected:
  void DestroyNow() override;

 private:
  friend class Node;
  friend class Engine;
  friend class Behaviour;
  void RunAwake();
  void RunEnable();
  void RunDisable();
  void SafeCall(const char* hook, void (Component::*fn)()) { CallHook(hook, [this, fn] { (this->*fn)(); }); }
  template <class F>
  void CallHook(const char* hook, F&& fn) noexcept {
    try {
      fn();
    } catch (...) {
      ReportHookException(hook);
    }
  }
  void ReportHookException(const char* hook) noexcept;

  Node* node = nullptr;
  bool enabled = true;
  bool awakeCalled = false;
  bool enableDelivered = false;
  bool startCalled = false;
  bool isBehaviour = false;
};

class Behaviour : public Component {
  ENGINE_COMPONENT_NO_FIELDS(Behaviour, Component)

 public:
  Behaviour();
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
};

}  // namespace engine
