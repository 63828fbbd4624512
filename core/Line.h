#pragma once
// A straight line between two nodes (a fishing rod's line to its bait, a rope to its
// target), drawn by the node's line renderer 0.04 world units wide. The items that use it
// set the two points.
#include "engine/Component.h"
#include "engine/LineRenderer.h"
#include "engine/Node.h"
#include "engine/Object.h"

namespace core {

class Line : public engine::Behaviour {
  ENGINE_COMPONENT(Line, engine::Behaviour)

 public:
  static constexpr float LINE_WIDTH = 0.04f;

  void Start() override;
  void Update() override;

  engine::Ref<engine::Node> point1;
  engine::Ref<engine::Node> point2;
  engine::Ref<engine::LineRenderer> line;
};

}  // namespace core
