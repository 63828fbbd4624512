#pragma once
// The razor: it buzzes while carried and, held to a character's head for a moment, shaves
// the hair off.
#include <memory>

#include "engine/Math.h"
#include "items/care/GroomingSteps.h"
#include "items/framework/BaseItem.h"

namespace items::care {

// How far a razor's model strays while it buzzes.
inline constexpr float RAZOR_SHAKE = 0.01f;

class RazorItem : public BaseItem {
  ENGINE_COMPONENT_NO_FIELDS(RazorItem, BaseItem)

 public:
  // ---- fields, in order ----
  HeadContact head;
  engine::Vector3 originalPos;

  // ---- overrides, in slot order ----
  void Init(std::shared_ptr<scene::ItemArchiveData> data) override;
  void LateUpdate() override;
  void OnItemCompTriggerEnter(ColliderData collData) override;
  void OnItemCompTriggerExit(ColliderData collData) override;
  void TouchUp(scene::TouchEventData& touchEventData) override;
};

// One frame of a razor after its base update: the head wait, shaving when it passes, and the
// buzz while dragged.
void UpdateRazor(HeadContact& head, engine::Node* model, const engine::Vector3& originalPos, bool isDrag);

}  // namespace items::care
