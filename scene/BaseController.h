#pragma once
// The base of the game's controllers: an event object with one hook for its process-wide
// bindings. C++ cannot reach a derived override from a base constructor, so a derived
// controller calls BindGlobalEvents as the first step of its own constructor; its global
// bindings then exist before the rest of that constructor runs.
#include "core/EventObject.h"

namespace scene {

class BaseController : public core::EventObject {
 public:
  BaseController();
  ~BaseController() override;

  // Binds the controller's global handlers; empty here.
  virtual void BindGlobalEvents() {}
};

}  // namespace scene
