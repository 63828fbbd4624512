/*
 * Pans the main camera from the arrow keys, one direction per frame, with no state kept between
 * frames.
 */
#include "scene/mapview/MapEditor.h"

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Time.h"

namespace scene {

void MapEditor::Update() {
  engine::Camera* camera = engine::Camera::GetMain();
  if (!camera) return;
  engine::Vector2 move;
  if (engine::Input::GetKey(engine::KeyCode::LeftArrow)) {
    move.x = -1.0f;
  } else if (engine::Input::GetKey(engine::KeyCode::RightArrow)) {
    move.x = 1.0f;
  } else if (engine::Input::GetKey(engine::KeyCode::UpArrow)) {
    move.y = 1.0f;
  } else if (engine::Input::GetKey(engine::KeyCode::DownArrow)) {
    move.y = -1.0f;
  } else {
    return;
  }
  // Scaling by frame time keeps the speed independent of the frame rate: a frame of 0.02 s moves
  // the camera 0.04 units.
  const float step = CAMERA_SPEED * engine::Time::GetDeltaTime();
  engine::Node* node = camera->GetNode();
  const engine::Vector3 p = node->GetPosition();
  node->SetPosition({p.x + move.x * step, p.y + move.y * step, p.z});
}

}  // namespace scene
