/*
 * Keeps a two-point line stretched between two nodes: Start finds or adds the renderer, and Update
 * copies the nodes' world positions into it.
 */
#include "core/Line.h"

namespace core {

void Line::Reflect(engine::TypeBuilder<Line>& t) {
  t.Field("point1", &Line::point1).Field("point2", &Line::point2);
}

void Line::Start() {
  engine::LineRenderer* renderer = GetNode()->GetComponent<engine::LineRenderer>();
  if (!renderer) renderer = GetNode()->AddComponent<engine::LineRenderer>();
  line = renderer;
  renderer->SetWidth(LINE_WIDTH, LINE_WIDTH);
  renderer->SetPositionCount(2);
}

void Line::Update() {
  engine::LineRenderer* renderer = line.Get();
  engine::Node* a = point1.Get();
  engine::Node* b = point2.Get();
  // With an end missing, the line keeps its last positions.
  if (!renderer || !a || !b) return;
  renderer->SetPosition(0, a->GetPosition());
  renderer->SetPosition(1, b->GetPosition());
}

}  // namespace core
