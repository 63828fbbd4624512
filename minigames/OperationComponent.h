#pragma once
// The screens of the operating-room display. Each screen is a behaviour on a fresh copy of
// one of the display's template nodes; the display hands it the touches it receives. The
// pieces a screen taps carry colliders on the default layer and are found by a point query.
#include <span>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"

namespace scene {
class TouchEventData;
}

namespace minigames {

class OperationDisplayerItem;

class OperationComponent : public engine::Behaviour {
  ENGINE_COMPONENT_NO_FIELDS(OperationComponent, engine::Behaviour)

 public:
  // Length of the screens' point query.
  static constexpr float RAY_LENGTH = 15.0f;

  // The display that made the screen; set right after the screen is added.
  engine::Ref<OperationDisplayerItem> displayer;

  // ---- virtual operations, in slot order ----
  virtual void TouchDown(scene::TouchEventData& touchEventData);
  virtual void TouchMove(scene::TouchEventData& touchEventData);
  virtual void TouchUp(scene::TouchEventData& touchEventData);
  // Called by the display just before the screen's node goes, while everything the screen
  // put under it is still there. Base: nothing.
  virtual void Leave();

  // The node of the first default-layer collider under the finger (nearer first, then older
  // first); null when there is none.
  static engine::Node* HitAt(const scene::TouchEventData& touchEventData);

 protected:
  // The screen node's direct child `name`; null with the warning "<screen> 未配置<name>".
  engine::Node* FindPart(const std::string& name) const;
};

// What every game screen shares: the back button, the blink and the effects it shows.
class OperationGameComponent : public OperationComponent {
  ENGINE_COMPONENT_NO_FIELDS(OperationGameComponent, OperationComponent)

 public:
  // Seconds a blink effect is shown.
  static constexpr float BLINK_TIME = 3.0f;

  engine::Ref<engine::Node> btnBack;
  // Effects shown, parented under the game's node.
  std::vector<engine::Ref<engine::Node>> efcs;

  // Hands the effects still under the game's node back to their pool.
  void Leave() override;

 protected:
  // The start of every game's touch-down. False when the touch ends here: no display yet,
  // or the back button (its sound, then the menu). Otherwise `hit` is the node under the
  // finger, null when none.
  bool StartTouchDown(const scene::TouchEventData& touchEventData, engine::Node*& hit);
  // "sound_blink" and the blink effect at `position` just in front, under the game's node.
  void Blink(const engine::Vector3& position);
  // The effects still under the game's node back to their pool; an effect that went back
  // by itself may meanwhile serve someone else and is left alone.
  void ReleaseEfcs();
};

// A uniformly drawn index into a list of `size` entries (0 < size).
int32_t RandomIndex(size_t size);

// A rectangle of a screen's local coordinates that a piece is put in at random.
struct SlotArea {
  float minX;
  float maxX;
  float minY;
  float maxY;
};
// A random point of slot `index` (x drawn first, then y, both ends possible); (0, 0) for
// an index outside the list.
engine::Vector2 RandomSlotPoint(std::span<const SlotArea> slots, int32_t index);

}  // namespace minigames
