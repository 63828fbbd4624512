#pragma once
// The head: its sprite and tint.
#include <cstdint>

#include "characters/CharacterComponent.h"

namespace scene {
class BodyData;
}

namespace characters {

class Head : public CharacterComponent {
 public:
  // The head node goes to local z depth × DEPTH_UNIT.
  Head(engine::Node* node, int32_t depth);

  int32_t headId = 0;
  engine::Color32 color{0, 0, 0, 0};

  // Nothing for a null row or an unchanged typeId.
  void SetHead(const scene::BodyData* row);
  void SetHead(int32_t id, engine::Node* templateNode);
  void SetColor(engine::Color32 color);
  void SetBoxColliderEnabled(bool val);
};

}  // namespace characters
