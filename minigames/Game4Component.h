#pragma once
// The tile embedding game: tiles scattered at random over the play area are dragged into the
// sockets of their names, where they snap and blink. Game8Component is the same game with
// another play area.
#include <vector>

#include "minigames/OperationComponent.h"

namespace minigames {

class Game4Component : public OperationGameComponent {
  ENGINE_COMPONENT_NO_FIELDS(Game4Component, OperationGameComponent)

 public:
  // A tile this near its socket on both axes snaps into it.
  static constexpr float SNAP_DISTANCE = 0.1f;
  // The longest name of a tile; its socket's name is longer.
  static constexpr size_t MAX_TILE_NAME = 5;

  // The play area in local coordinates, set by Init.
  float MIN_X = 0.0f;
  float MAX_X = 0.0f;
  float MIN_Y = 0.0f;
  float MAX_Y = 0.0f;
  engine::Ref<engine::Node> touchTile;
  engine::Ref<engine::Node> targetTileBox;
  engine::Vector2 lastTouchPoint;
  std::vector<engine::Ref<engine::Node>> completeTiles;
  float newX = 0.0f;
  float newY = 0.0f;

  // ---- virtual operations after the screen's ----
  // Sets the play area; called first on creation.
  virtual void Init();

  // Lays out the tiles.
  void Awake() override;
  void TouchDown(scene::TouchEventData& touchEventData) override;
  void TouchMove(scene::TouchEventData& touchEventData) override;

 private:
  bool IsComplete(const engine::Node* tile) const;
};

class Game8Component : public Game4Component {
  ENGINE_COMPONENT_NO_FIELDS(Game8Component, Game4Component)

 public:
  void Init() override;
};

}  // namespace minigames
