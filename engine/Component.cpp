/*
 * Delivers a component's life-cycle hooks and records in flags what has already run, so that Awake
 * runs at most once and OnEnable and OnDisable alternate. Hooks go through SafeCall, which logs an
 * exception and lets the sequence carry on. Destruction closes the sequence and then frees the
 * component.
 */
#include "engine/Component.h"

#include <exception>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

const TypeInfo& Component::StaticType() { return BuildType<Component, void>("Component"); }

void Component::Reflect(TypeBuilder<Component>& t) { t.Field("enabled", &Component::enabled); }

Behaviour::Behaviour() { isBehaviour = true; }

Component::~Component() = default;

bool Component::IsActiveAndEnabled() const {
  return enabled && node && node->IsActiveInHierarchy() && !destroyStarted;
}

void Component::SetEnabled(bool value) {
  if (enabled == value) return;
  enabled = value;
  // The new value is kept even when no hook may run yet; RunEnable reads it later.
  if (!node || !node->IsActiveInHierarchy() || !awakeCalled || destroyStarted) return;
  if (value) {
    RunEnable();
  } else {
    RunDisable();
  }
}

void Component::CopyFrom(const Component& source, const CloneContext& ctx) {
  // Types are compared by address, so each type needs a single TypeInfo object.
  if (&source.GetType() != &GetType()) {
    Log::Error("CopyFrom: %s cannot copy from %s", GetType().name.c_str(), source.GetType().name.c_str());
    return;
  }
  for (const TypeInfo* t = &GetType(); t; t = t->base) {
    for (const FieldInfo& f : t->fields) f.copy(source, *this, ctx);
  }
}

void Component::ReportHookException(const char* hook) noexcept {
  try {
    // Rethrows the exception being handled to learn its type, so this may only be called from
    // inside a catch block.
    throw;
  } catch (const std::exception& e) {
    Log::Error("%s.%s threw: %s", GetType().name.c_str(), hook, e.what());
  } catch (...) {
    Log::Error("%s.%s threw an unknown exception", GetType().name.c_str(), hook);
  }
}

void Component::RunAwake() {
  if (awakeCalled) return;
  // Set before the hook, so a nested call cannot run Awake twice.
  awakeCalled = true;
  SafeCall("Awake", &Component::Awake);
}

void Component::RunEnable() {
  if (enableDelivered || !enabled) return;
  enableDelivered = true;
  SafeCall("OnEnable", &Component::OnEnable);
  if (!startCalled) {
    if (Engine* e = Engine::TryGet()) e->QueueStart(this);
  }
}

void Component::RunDisable() {
  if (!enableDelivered) return;
  enableDelivered = false;
  SafeCall("OnDisable", &Component::OnDisable);
}

void Component::DestroyNow() {
  if (destroyStarted) return;
  // Set first, so a hook that destroys the component again returns at once, and SetEnabled
  // delivers nothing more.
  destroyStarted = true;
  destroyPending = true;
  if (enableDelivered) RunDisable();
  if (awakeCalled) SafeCall("OnDestroy", &Component::OnDestroy);
  Node* owner = node;
  if (!owner) {
    delete this;
    return;
  }
  for (auto it = owner->components.begin(); it != owner->components.end(); ++it) {
    if (it->get() == this) {
      // Ownership moves out before the erase, so the list no longer holds the entry when the
      // destructor runs. No member may be touched after this block.
      std::unique_ptr<Component> self = std::move(*it);
      owner->components.erase(it);
      return;  // `self` frees the component here
    }
  }
}

}  // namespace engine
