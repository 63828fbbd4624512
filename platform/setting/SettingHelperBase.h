#pragma once
// Base of the settings stores that live as components.
#include "engine/Component.h"
#include "platform/setting/ISettingHelper.h"

namespace platform {

class SettingHelperBase : public engine::Component, public ISettingHelper {
  ENGINE_COMPONENT_NO_FIELDS(SettingHelperBase, engine::Component)
};

}  // namespace platform
