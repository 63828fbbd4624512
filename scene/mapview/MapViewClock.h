#pragma once
// A clock on the map showing the device's local time (engine::Time::GetLocalNow, which
// tests fix with engine::Time::SetLocalNowOverride). The second hand ticks once a second;
// the hour and minute hands are refreshed when the second reads 0.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Node;
}

namespace scene {

class MapViewClock : public engine::Behaviour {
  ENGINE_COMPONENT_NO_FIELDS(MapViewClock, engine::Behaviour)

 public:
  // Second hand at −6° per second.
  void UpdateSecond(int32_t val);
  // Hour hand at −30° per hour plus its share of the minutes (hourVal taken modulo 12),
  // minute hand at −6° per minute.
  void UpdateTime(int32_t hourVal, int32_t minuteVal);

  void Start() override;
  void LateUpdate() override;

  // Seconds since the last tick.
  float timer = 0.0f;
  engine::Ref<engine::Node> hour;
  engine::Ref<engine::Node> minute;
  engine::Ref<engine::Node> second;
};

}  // namespace scene
