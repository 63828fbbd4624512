#pragma once
// Engine subsystems (rendering, physics, input, routines, tweens, audio, HTTP...) plug into
// the frame through these hooks. A system is created on first use by Engine::GetSystem<T>()
// and lives until the engine shuts down. Within one phase, systems run by Order(), lower
// first, then by creation. The frame order itself is described in engine/README.md.
#include <cstdint>

namespace engine {

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;

  // Sort key within each phase; lower runs first.
  virtual int32_t Order() const { return 0; }

  // Right after time advances: hand finished asynchronous work to the game thread.
  virtual void OnBeginFrame() {}
  // Once per fixed step, before the behaviours' fixed updates (physics sync and contacts).
  virtual void OnFixedStep(float fixedDeltaTime) {}
  // After the fixed steps: take the input snapshot for this frame.
  virtual void OnInput() {}
  // After every Update: routines waiting on the next frame or on time, scheduled calls,
  // tweens.
  virtual void OnAfterUpdate() {}
  // After every LateUpdate: cameras render.
  virtual void OnRender() {}
  // Routines waiting for the end of the frame, just before deferred destruction.
  virtual void OnEndOfFrame() {}
  // After deferred destruction of the frame.
  virtual void OnAfterDestroy() {}
};

}  // namespace engine
