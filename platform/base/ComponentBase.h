#pragma once
// Base of every service component. The hub (GameEntry) registers the components it finds
// on its node, ticks them each frame and shuts them down when it goes; a component never
// registers itself.
#include "engine/Component.h"

namespace platform {

class ComponentBase : public engine::Component {
  ENGINE_COMPONENT_NO_FIELDS(ComponentBase, engine::Component)

 public:
  void Awake() override {}
  // Each frame, from the hub: scaled and unscaled frame time in seconds.
  virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) {}
  // When the hub is destroyed.
  virtual void Shutdown() {}
};

}  // namespace platform
