#pragma once
// Builds the service layer's node for the boot scene: the hub and the standard service
// components, added while the node is inactive so that every component exists before the
// hub wakes and looks them up.
#include <functional>
#include <string>

#include "engine/Node.h"

namespace platform {

class BaseComponent;
class LocalizationComponent;

struct ComponentCenterOptions {
  std::string name = "PublicComponentCenter";
  // Runs before the node wakes, to set the components' scene values.
  std::function<void(engine::Node* node)> configure;
};

engine::Node* CreateComponentCenter(const ComponentCenterOptions& options = {});

}  // namespace platform
