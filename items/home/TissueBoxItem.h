#pragma once
// Tissue boxes. The plain box always offers one tissue to pull out and rustles when one is
// taken; the pop-up box drops a new tissue from its slot on each tap while fewer than its
// kind's number are out, and shows the tissue sticking out of its slot while it can.
#include <memory>

#include "items/framework/BaseItem.h"
#include "items/framework/CreateItemBoxItem.h"

namespace items {

class TissueBoxItem : public CreateItemBoxItem {
  ENGINE_COMPONENT_NO_FIELDS(TissueBoxItem, CreateItemBoxItem)

 public:
  void ReleaseAttachItem(BaseItem* item) override;
};

class TissueBoxBItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(TissueBoxBItem, BaseItem)

 public:
  // The new tissue's burst: how long, and where from the tissue.
  static constexpr float EXPLODE_TIME = 2.0f;
  static constexpr float EXPLODE_Y = 0.4f;
  static constexpr float EXPLODE_Z = -0.001f;

  // ---- fields ----
  engine::Ref<engine::Node> tissue;

  // ---- overrides ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void QuicklyTouch(scene::TouchEventData& touchEventData) override;
  // A tissue gone lets the box hand out another.
  void RemoveCreateItem(BaseItem* item) override;

  // "Tissue" shows while fewer tissues are out than the kind allows.
  void CheckState();
};

}  // namespace items
