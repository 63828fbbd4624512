#pragma once
// A hanging rope or cable whose chain of links ends at a node of another item: at scene load
// the free end is tied to that node, and a corded tool tied to it springs back to the rope's
// fixed end.
#include <memory>
#include <string>

#include "engine/Joint2D.h"
#include "items/framework/BaseItem.h"
#include "items/framework/RopeJoint.h"

namespace play {

class RopeItem : public items::BaseItem, public items::RopeJoint {
  ENGINE_COMPONENT_NO_FIELDS(RopeItem, items::BaseItem)

 public:
  // Just behind the target in depth.
  static constexpr float BEHIND_TARGET_Z = 0.00001f;

  std::string targetId;
  std::string targetName;
  engine::Ref<engine::Node> target;
  engine::Ref<engine::HingeJoint2D> joint;

  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void ResetState() override;

  void InitJoint();
  // Re-anchors the chain at the target's current position.
  void ResetJoint() override;
};

}  // namespace play
