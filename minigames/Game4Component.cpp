/*
 * Awake scatters the tiles within the bounds that Init sets. TouchDown pairs the tile hit with the
 * socket that bears its name plus "Box", and TouchMove drags that tile until it is close enough to
 * snap. A tile and its socket are compared in local coordinates, so both need the same parent.
 */
#include "minigames/Game4Component.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/AudioManager.h"
#include "core/ZPTransform.h"
#include "core/consts/AudioConst.h"
#include "engine/Collider2D.h"
#include "engine/Random.h"
#include "scene/TouchEventData.h"

namespace minigames {

namespace {
const std::string TILE = "Tile";
const std::string BOX = "Box";
}  // namespace

void Game4Component::Init() {
  MIN_X = -1.5f;
  MAX_X = 1.43f;
  MIN_Y = -2.3f;
  MAX_Y = 3.1f;
}

// Only the bounds differ; Awake reaches this version through the virtual call.
void Game8Component::Init() {
  MIN_X = -2.2f;
  MAX_X = 2.1f;
  MIN_Y = -1.82f;
  MAX_Y = 2.59f;
}

void Game4Component::Awake() {
  // Has to run before the scatter, since the bounds are all 0 until then and each tile would land
  // at (0, 0).
  Init();
  btnBack = FindPart("BtnBack");
  for (engine::Node* child : GetNode()->GetChildren()) {
    const std::string& name = child->GetName();
    // "Tile1" has five characters and is scattered; "Tile1Box" also contains "Tile" but has eight,
    // so the socket stays in place.
    if (name.find(TILE) == std::string::npos || name.size() > MAX_TILE_NAME) continue;
    const float x = engine::Random::Range(MIN_X, MAX_X);
    const float y = engine::Random::Range(MIN_Y, MAX_Y);
    core::ZPTransform::SetLocalXY(child, x, y);
  }
}

bool Game4Component::IsComplete(const engine::Node* tile) const {
  return std::any_of(completeTiles.begin(), completeTiles.end(),
                     [tile](const engine::Ref<engine::Node>& done) { return done.Get() == tile; });
}

void Game4Component::TouchDown(scene::TouchEventData& touchEventData) {
  touchTile = nullptr;
  targetTileBox = nullptr;
  engine::Node* hit = nullptr;
  if (!StartTouchDown(touchEventData, hit)) return;
  if (hit && hit->GetName().find(TILE) != std::string::npos && !IsComplete(hit)) {
    // Without a socket the tile is not picked up, and TouchMove leaves it alone.
    if (engine::Node* socket = GetNode()->FindChild(hit->GetName() + BOX)) {
      targetTileBox = socket;
      touchTile = hit;
    }
  }
  lastTouchPoint = touchEventData.curPos;
}

void Game4Component::TouchMove(scene::TouchEventData& touchEventData) {
  engine::Node* tile = touchTile.Get();
  engine::Node* socket = targetTileBox.Get();
  if (tile && socket) {
    const engine::Vector3 local = tile->GetLocalPosition();
    newX = engine::Mathf::Clamp(local.x + touchEventData.curPos.x - lastTouchPoint.x, MIN_X, MAX_X);
    newY = engine::Mathf::Clamp(local.y + touchEventData.curPos.y - lastTouchPoint.y, MIN_Y, MAX_Y);
    const engine::Vector3 target = socket->GetLocalPosition();
    // Both axes must be within the distance: 0.05 off in x and 0.15 off in y does not snap.
    if (std::fabs(newX - target.x) < SNAP_DISTANCE && std::fabs(newY - target.y) < SNAP_DISTANCE) {
      core::ZPTransform::SetLocalXY(tile, target.x, target.y);
      core::AudioManager::Instance().PlaySound(core::AudioConst::EMBED, 0);
      Blink(tile->GetPosition());
      completeTiles.emplace_back(tile);
      if (auto* coll = tile->GetComponent<engine::BoxCollider2D>()) coll->SetEnabled(false);
      // Ends the drag at once, so later moves of the same touch cannot pull the tile out again.
      touchTile = nullptr;
      targetTileBox = nullptr;
    } else {
      core::ZPTransform::SetLocalXY(tile, newX, newY);
    }
  }
  // Updated even when the tile was clamped, so it follows as soon as the finger turns back.
  lastTouchPoint = touchEventData.curPos;
}

}  // namespace minigames
