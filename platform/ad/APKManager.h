#pragma once
// Service pages bound to on-screen controls.
#include "engine/Component.h"

namespace platform {

class APKManager : public engine::Behaviour {
  ENGINE_COMPONENT_NO_FIELDS(APKManager, engine::Behaviour)

 public:
  void Privacy();
  void Service();
  void More();
  void CleanPackage();
};

}  // namespace platform
