#pragma once
// A tool on a cord from its home machine (named by the kind's script parameters): it rests
// on the home's place point and, let go elsewhere, springs back there.
#include <memory>

#include "engine/Math.h"
#include "items/framework/BaseItem.h"

namespace items {

class HadRopeItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(HadRopeItem, BaseItem)

 public:
  // The share of the way home covered per second of the spring back, and where it snaps.
  static constexpr float BACK_SPEED = 10.0f;
  static constexpr float BACK_SNAP = 0.01f;

  // ---- fields ----
  engine::Ref<BaseItem> placeItem;
  // The spring back is due.
  bool needBack = false;
  engine::Vector3 newPosition;
  engine::Vector3 targetPosition;
  // Set by a tool whose rest is not its home's place point: the node it springs back to.
  engine::Ref<engine::Node> originalPoint;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  // Taken from a character by anything but a drag, the tool goes home.
  void OnReleaseAttachItem(BaseItem* oldParent) override;

  // Finds the home and, for a tool hanging nowhere, puts it on the home's point at once.
  void InitPlaceItem();
  // Hands the tool back to its home, where it springs back from where it is.
  void PutBackPlaceItem();
  // One frame of the spring back; concrete tools call it after the base late update.
  void UpdatePutBackAnim();

 private:
  // The home takes the tool on its place point, or on originalPoint when that is set.
  void AttachToHome(bool updatePosition);
  bool puttingBack = false;
};

}  // namespace items
