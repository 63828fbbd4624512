#pragma once
// Base of the service layer's UI forms. When the form wakes, every label under its node
// (hidden ones included) whose text is not empty is taken as a dictionary key and shows
// that key's text; "|" in a text is a line break.
#include "engine/Component.h"

namespace platform {

class UGuiForm : public engine::Behaviour {
  ENGINE_COMPONENT_NO_FIELDS(UGuiForm, engine::Behaviour)

 public:
  void Awake() override;
  void Start() override {}
  virtual void UpdateAllText();
};

}  // namespace platform
